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

// Reads the list of fixed terms (data/l10n/fixed_terms.tsv: a "Key<TAB>Args" header, then one
// term a line; lines starting with # are comments). Screens look their texts up by these keys;
// the content check makes sure the term table has each of them in every language and nothing it
// does not need. Problems go to `errors`, naming the line.
std::vector<FixedTerm> ParseFixedTerms(const std::string& text, std::vector<std::string>& errors);

}  // namespace core
