#pragma once

#include "rules/Rule.h"

namespace core {

// A rival's daily choice of a perk to buy: nothing when its profile's conditions fail, else a
// perk picked by its type. The caller buys it (BuyPerk) and raises the stats event.
const PerkData* ChooseEnemyPerk(const ContentSet& content, LevelState& level, EnemyState& enemy);

// A perk the user does not own yet, visited from a random start and wrapping round; with
// checkMoney only one it can pay for, with checkCategory only one of that category.
PerkState* GetRandomNotPurchasedPerk(const ContentSet& content, UserState& user, bool checkMoney, bool checkCategory,
                                     PerkCategory category);

std::string ProfileRecord(EnemyType type);

}  // namespace core
