#pragma once

namespace engine {

// One frame of the program: the clock advances, then the scenes run (loads, components,
// routines, clean-up). The windowed game and the headless runner both call it.
void RunFrame(float realDeltaSeconds);

// Puts every long-lived engine service back to a fresh state (tests).
void ResetEngineForTests();

}  // namespace engine
