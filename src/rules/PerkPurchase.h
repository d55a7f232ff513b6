#pragma once

#include "rules/Rule.h"

namespace core {

// The level's perk operations, without the level controller's event (its BuyPerk raises
// OnStatsChanged after this).

// user buys perk: applies the perk's effects, withdraws the bought alternatives the perk lists
// in its Exclusion, marks it Purchased and charges its price at the index before the purchase.
// Nothing is refused: the caller has checked state and budget. A user without a state for the
// perk is charged nothing and keeps no date (there is no state to mark); the effects still apply.
void BuyPerk(const RuleContext& context, const PerkData& perk, UserState& user);
// The player's availability: every perk not yet bought becomes Accessible when all its
// PerkRules hold for the player, else Blocked.
void UpdatePerkStates(const ContentSet& content, LevelState& level);
// Daily perk price index step of one economy from its inflation change over the last day.
void CalcPerkPrice(const LevelState& level, UserState& user);

std::string PerkRecord(int perkId);

}  // namespace core
