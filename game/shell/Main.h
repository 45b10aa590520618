// The native entry point: creates the one application object. `main()` calls it
// on the desktop and in the scenario runner; on Android the library's load hook
// does. The object lives for the process.
#pragma once

namespace fq {
class Application;
}

namespace felquist {

/// Writes the start-up log line and creates the application object.
fq::Application* nativeEntryPoint();

}  // namespace felquist
