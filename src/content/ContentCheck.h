#pragma once

#include "content/ContentSet.h"

#include <string>
#include <vector>

namespace core {

// Checks the loaded content as a whole for what the game relies on (complete country, industry
// and faction records, enough rivals for every industry, unique ids and colours, valid links).
// Returns one message per problem; empty when the content is sound.
std::vector<std::string> CheckContent(const ContentSet& content);

// Rival candidates and profiles every industry needs: the choice screen offers up to 8 rivals.
inline constexpr int MIN_RIVAL_CANDIDATES = 8;

}  // namespace core
