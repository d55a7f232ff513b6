#pragma once

#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace app {

// `marketglobe ui check [--sizes ...] [--langs ...] [--screens ...] [--state FILE]`: opens every
// registered screen and window at every shape and language over a running level (a new game,
// or the saved game given), lists every problem the interface check finds (the screen, the
// shape, the language, the node's path, what is wrong) and exits non-zero when there is any.
// No window is needed: texts are measured on the CPU.
struct UiCheckOptions {
    bool requested = false;
    std::vector<std::string> sizes;  // empty: the five standard shapes
    std::vector<std::string> langs{"en", "ru"};
    std::vector<std::string> screens;  // empty: every registered screen
    std::string state;
    std::string data;
};

void AddUiCheckCommand(CLI::App& cli, UiCheckOptions& options);
int RunUiCheck(const UiCheckOptions& options);

}  // namespace app
