#pragma once

#include "cli/GalleryCommand.h"

namespace engine {
class Window;
}

namespace app {

// `shot --scene level --state FILE`: draws the level's globe of a saved game (every market in
// its leader's colour, the view on the player's home or --look-at, --zoom, --select) offscreen
// at w x h and writes the PNG. Needs SDL's video to be started.
int RunLevelShot(const GalleryOptions& options, int w, int h);

// Opens the small hidden window whose GL context the offscreen shots draw with.
bool OpenShotWindow(engine::Window& window);

}  // namespace app
