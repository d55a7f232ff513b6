#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine::ui {

class Screen;

// Every screen and window a program can open by name, with how to open it over a context the
// program gives (its running game, its stacks). The shot and check tools, input scripts and
// tests open screens through it; each screen's author registers it once.
template <typename Context>
class ScreenRegistry {
public:
    struct Entry {
        std::string name;
        std::string description;
        // Opens the screen (and what it needs under it) and returns the screen to look at.
        std::function<Screen*(Context&)> open;
    };

    // A second registration of a name replaces the first.
    void Register(std::string name, std::string description, std::function<Screen*(Context&)> open) {
        for (auto& e : _entries) {
            if (e.name == name) {
                e = {std::move(name), std::move(description), std::move(open)};
                return;
            }
        }
        _entries.push_back({std::move(name), std::move(description), std::move(open)});
    }
    const Entry* Find(const std::string& name) const {
        for (auto& e : _entries) {
            if (e.name == name) return &e;
        }
        return nullptr;
    }
    const std::vector<Entry>& Entries() const { return _entries; }

private:
    std::vector<Entry> _entries;
};

}  // namespace engine::ui
