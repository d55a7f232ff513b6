#pragma once

#include <string>
#include <vector>

namespace core {

// A term the game's screens and tutorials name in code rather than through a content record,
// with the number of ordered arguments ({0}, {1}...) the screen hands it.
struct FixedTerm {
    std::string Key;
    int Args = 0;
};

// Every fixed term. Screens look their texts up by these keys; the content check makes sure the
// term table has each of them in every language and nothing it does not need. A screen that
// names a new term adds it here.
const std::vector<FixedTerm>& FixedTerms();

}  // namespace core
