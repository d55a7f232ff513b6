#pragma once

#include "content/ContentSet.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace core {

// What `marketglobe content check` asks of the authored perks and news beyond what the game
// needs to load them: no field the game would ignore, rule parameters that can ever hold, effects
// that do something and repeat in a way that ends, conditions on news and perks that exist in
// the industries of the record, and the amount of content a release wants (news per category,
// every kind of repetition, at least 12 perks in every perk tree). The game still starts with
// content that fails here; the authors' check does not pass. perksJson and newsJson are the
// files as written (for the field names); either may be null.
std::vector<std::string> CheckAuthoring(const ContentSet& content, const nlohmann::json& perksJson,
                                        const nlohmann::json& newsJson);

// Perks a perk tree wants at least, per industry and perk category.
inline constexpr int MIN_PERKS_PER_TREE = 12;
// News a release wants at least: ordinary ones and jokes.
inline constexpr int MIN_ORDINARY_NEWS = 80;
inline constexpr int MIN_JOKE_NEWS = 20;

}  // namespace core
