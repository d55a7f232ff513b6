#pragma once

#include <string>

namespace app {

struct WindowedOptions {
    // 0: run until the window is closed.
    long long frames = 0;
    // Written from the last frame before the program ends (needs frames > 0).
    std::string screenshot;
    // With a screenshot or a frame count the frames are this long (reproducible pictures);
    // otherwise real time is used.
    float dt = 1.0f / 60.0f;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool devOverlay = false;  // start with the developer overlay shown
    // An input script to play (see engine/ui/InputScript.h): the run then goes at the fixed step
    // (and is seeded, see Program.cpp) and ends after the script's last line (or after
    // `frames`), non-zero when a line fails.
    std::string input;
};

// The game in its window: the scenes from the launcher on, the interface tree drawn over the
// animated backdrop, pointer input, the developer overlay behind F1, and the picture of the last
// frame on request. Returns the process exit code.
int RunWindowed(const WindowedOptions& options);

// One frame of the game, the same with a window and without: the clock and the scenes, the
// tweens, and the interface tree's own motion.
void RunGameFrame(float realDeltaSeconds);

}  // namespace app
