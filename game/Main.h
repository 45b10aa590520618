// The native entry point: puts the activity table in place and creates the one
// application object. `main()` calls it on the desktop and in the scenario runner;
// on Android the library's load hook does. The object lives for the process.
#pragma once

#include <span>

namespace fq {
class Application;
}

namespace felquist {

/// Writes the start-up log line and creates the application object.
fq::Application* nativeEntryPoint();

/// The pictures the title loads as the launch builds it, which a platform may read and decode
/// before the launch (a phone does while its host makes the GL context).
std::span<const char* const> titlePictures();

}  // namespace felquist
