#pragma once

#include "content/ContentSet.h"

#include <string>
#include <vector>

namespace core {

// The authoring errors in the parameters of every condition, effect and filter of the perks,
// news and rival profiles: one message per problem, naming the file, record and place.
std::vector<std::string> CheckRuleParameters(const ContentSet& content);

}  // namespace core
