#pragma once

#include <vector>

namespace tutorial {

// The tutorials by id, as the saved progress lists them once finished.
struct TutorialNames {
    static constexpr int FIRST_ENTER = 0;
    static constexpr int SCIENCE = 1;
    static constexpr int PRODUCTION = 2;
    static constexpr int GOVERNMENT = 3;
    static constexpr int CENTRAL_BANK = 4;  // reserved: no tutorial of its own
    static constexpr int END_TUTORIAL = 5;
    static constexpr int FIRST_KEYRATE = 6;
};

// Whether a tutorial is in the player's list of finished ones.
inline bool IsCompleted(const std::vector<int>& completed, int id) {
    for (int c : completed) {
        if (c == id) return true;
    }
    return false;
}

// Adds a finished tutorial once, in the order they were finished.
inline void MarkCompleted(std::vector<int>& completed, int id) {
    if (!IsCompleted(completed, id)) completed.push_back(id);
}

}  // namespace tutorial
