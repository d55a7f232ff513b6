#pragma once

namespace app {

// Runs the program's scenes with no window and no audio device, at a fixed frame step.
struct HeadlessOptions {
    long long frames = 600;
    float dt = 1.0f / 60.0f;
};

int RunHeadless(const HeadlessOptions& options);

}  // namespace app
