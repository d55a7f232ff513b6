#pragma once

// A hidden 64x64 window with a GL context on Mesa's offscreen driver, for the tests that draw.

#include "engine/core/Paths.h"
#include "engine/render/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace testsupport {

inline ::testing::AssertionResult OpenOffscreenWindow(engine::Window& window) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return ::testing::AssertionFailure() << "SDL_Init: " << SDL_GetError();
    engine::WindowOptions o;
    o.hidden = true;
    o.width = o.height = 64;
    if (!window.Open(o)) return ::testing::AssertionFailure() << "no GL context on the offscreen driver";
    engine::Paths::SetAssetDir(MG_ASSET_DIR);
    return ::testing::AssertionSuccess();
}

}  // namespace testsupport
