/*
 * Picks the perk a rival wants, without buying it. ChooseEnemyPerk first puts the rival's profile
 * conditions through CheckRules, then chooses by type among the rival's own perk states and
 * returns the matching content record. The choice depends on the shared random generator or, for
 * two types, on price alone. Nothing here writes to the rival or the level.
 */
#include "rules/RivalBehaviour.h"

#include "engine/core/Random.h"

#include <algorithm>

namespace core {

std::string ProfileRecord(EnemyType type) { return "rival profile " + EnumName(type); }

namespace {
bool CategoryIs(const ContentSet& content, const PerkState& state, PerkCategory category) {
    // A perk missing from the content, or one without a category, matches no category.
    const PerkData* data = content.GetPerk(state.PerkId);
    return data && data->PerkCategory() && data->PerkCategory()->Category() == category;
}
}  // namespace

PerkState* GetRandomNotPurchasedPerk(const ContentSet& content, UserState& user, bool checkMoney, bool checkCategory,
                                     PerkCategory category) {
    const int n = static_cast<int>(user.Perks.size());
    // Also keeps the modulo below from dividing by zero.
    if (n == 0) return nullptr;
    // With five perks and start 3 the order is 3, 4, 0, 1, 2, so each is tried once. The odds are
    // uneven: if only 0 and 1 qualify, starts 2, 3, 4 and 0 all give 0.
    const int start = engine::Random::Shared().Range(0, n);
    for (int k = 0; k < n; ++k) {
        PerkState& perk = user.Perks[static_cast<size_t>((start + k) % n)];
        if (perk.State == PerkStateType::Purchased) continue;
        if (checkCategory && !CategoryIs(content, perk, category)) continue;
        if (checkMoney && !(perk.GetPrice(user) <= user.Budjet)) continue;
        return &perk;
    }
    return nullptr;
}

const PerkData* ChooseEnemyPerk(const ContentSet& content, LevelState& level, EnemyState& enemy) {
    const EnemyProfileData* profile = nullptr;
    for (const EnemyProfileData& p : content.EnemyProfiles)
        if (p.Type() == enemy.Type) {
            profile = &p;
            break;
        }
    // Without a profile nothing gates the purchase; such a rival stays out of the perk market.
    if (!profile) return nullptr;
    {
        // RuleContext keeps only a view of this text, so it needs a named string that outlives the
        // CheckRules call.
        std::string record = ProfileRecord(enemy.Type);
        RuleContext c{content, level, record};
        if (!CheckRules(profile->Rules(), c, enemy)) return nullptr;
    }

    PerkState* chosen = nullptr;
    switch (enemy.Type) {
        case EnemyType::CalmLeader:
        case EnemyType::Cow:
        case EnemyType::Boy:
            // With checkCategory false the Science argument is ignored.
            chosen = GetRandomNotPurchasedPerk(content, enemy, true, false, PerkCategory::Science);
            break;
        case EnemyType::Innovator: {
            int r = engine::Random::Shared().Range(0, 100);
            // A draw of 69 gives Science, 70 gives Production; Producer below mirrors this.
            auto category = r >= 70 ? PerkCategory::Production : PerkCategory::Science;
            chosen = GetRandomNotPurchasedPerk(content, enemy, true, true, category);
            break;
        }
        case EnemyType::Producer: {
            int r = engine::Random::Shared().Range(0, 100);
            auto category = r < 70 ? PerkCategory::Production : PerkCategory::Science;
            chosen = GetRandomNotPurchasedPerk(content, enemy, true, true, category);
            break;
        }
        case EnemyType::Randomizer:
        case EnemyType::Shark: {
            std::vector<PerkState*> byPrice;
            for (PerkState& p : enemy.Perks) byPrice.push_back(&p);
            // Stable, so equally priced perks keep their order in enemy.Perks.
            std::stable_sort(byPrice.begin(), byPrice.end(), [&](const PerkState* a, const PerkState* b) {
                return a->GetPrice(enemy) < b->GetPrice(enemy);
            });
            for (PerkState* p : byPrice)
                if (p->State != PerkStateType::Purchased && p->GetPrice(enemy) <= enemy.Budjet) {
                    chosen = p;
                    break;
                }
            break;
        }
        default:
            break;
    }
    return chosen ? content.GetPerk(chosen->PerkId) : nullptr;
}

}  // namespace core
