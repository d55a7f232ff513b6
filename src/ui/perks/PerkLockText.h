#pragma once

#include <string>
#include <vector>

namespace core {
class ContentSet;
class LevelState;
class PlayerState;
class PerkData;
}  // namespace core

namespace gameui {

// What still keeps a locked perk closed, in the player's words and language: one line for each
// of the perk's conditions that does not hold now ("Opens after: Research Institute", "2 months
// after Applied Research Lab is bought", "Inflation < 20 %"...). Empty when every condition holds.
std::vector<std::string> PerkLockLines(const core::ContentSet& content, core::LevelState& level,
                                       const core::PlayerState& player, const core::PerkData& perk);

}  // namespace gameui
