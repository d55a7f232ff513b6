#pragma once

#include "content/FixedTerms.h"

#include "content/ContentLoader.h"
#include "content/ContentSet.h"

#include <map>
#include <string>
#include <vector>

namespace core {

// Checks the loaded content as a whole for what the game relies on (complete country, industry
// and faction records, enough rivals for every industry, unique ids and colours, valid links).
// Returns one message per problem; empty when the content is sound.
std::vector<std::string> CheckContent(const ContentSet& content);

// The rule, filter and effect parameters of every perk, news and rival profile against their
// grammars, and the perk and news ids they name against the records. Part of CheckContent.
std::vector<std::string> CheckRuleParams(const ContentSet& content);
// Per industry, every perk it offers can be bought: its prerequisites can be met, it does not
// forbid what it requires, and it does not need two perks that exclude each other. Part of
// CheckContent.
std::vector<std::string> CheckPerkReachability(const ContentSet& content);
// The perk tree layouts (perk_trees.json text): one tree per industry and perk category, a slot
// for each perk it offers and for nothing else, and a link for each prerequisite and no other.
std::vector<std::string> CheckPerkTrees(const ContentSet& content, const std::string& treesJson);

// A term table as the check sees it: the language codes in order and, per term, its text in
// each of them (empty when the table has none).
struct TermTable {
    std::vector<std::string> Languages;
    std::map<std::string, std::vector<std::string>> Texts;
    // Terms the code names (data/l10n/fixed_terms.tsv).
    std::vector<FixedTerm> Fixed;
};
// Every term the content or the code uses exists with a text in every language, no term is
// unused, and a term's {0}, {1} and {[NAME]} placeholders are the same in every language and no
// more than its users hand it.
std::vector<std::string> CheckTerms(const ContentSet& content, const TermTable& terms);

// ContentLoader::LoadDirectory followed by the whole-content check (CheckContent): what the game
// and the content command use before a game may start.
ContentLoadResult LoadAndCheckContent(const std::string& dir);

// Rival candidates and profiles every industry needs: the choice screen offers up to 8 rivals.
inline constexpr int MIN_RIVAL_CANDIDATES = 8;

}  // namespace core
