// The web platform's pieces: the page's canvas as its window (WebGL 1 through the GL ES
// renderer) and Web Audio as its sound. The store is a file in the page's persistent folder
// and the assets a folder of the page's file system; the entry point (web/main.cpp) sets both.
#pragma once

#include "engine/backend/Platform.h"
#include "engine/platform/web/WebCanvas.h"

namespace fq {

class WebSound;

/// The pieces around `canvas`; a new WebSound reading `soundFolder` at each launch, handed to
/// `madeSound` too (null: not told) so the entry point can read what it played.
Platform webPlatform(WebCanvas& canvas, const std::string& soundFolder, WebSound** madeSound = nullptr);

}  // namespace fq
