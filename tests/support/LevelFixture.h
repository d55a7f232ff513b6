/*
 * Loads the fixture content and builds a level on it for each test that derives from the class.
 * The constructor reads the content first because Build takes every country's wealth from it.
 * Build can be called again to return the level and player to their start, while content keeps any
 * change the test made.
 */
#pragma once

#include "rules/Rule.h"
#include "support/FixtureContent.h"

#include <gtest/gtest.h>

#include <memory>

namespace testing_support {

// A small hand-built level on the fixture content: the player based in US and rivals in RU, KZ
// and FR, in the Cars industry (which starts on 1 July 2025), each with a market.
class LevelFixture : public ::testing::Test {
public:
    LevelFixture() {
        auto loaded = LoadJson(FixtureJson());
        content = loaded.Content;
        Build();
    }

    // Replaces the level and the player with new objects, so a pointer or reference taken from the
    // old ones must not be used after a second call.
    void Build() {
        level = core::LevelState();
        level.IndustryId = core::IndustryId::Cars;
        level.CurrentDate = std::make_shared<core::DateEntry>(15, 3, 2026);
        player = std::make_shared<core::PlayerState>();
        player->CountryId = core::CountryId::US;
        level.Player = player;
        for (auto id : {core::CountryId::RU, core::CountryId::KZ, core::CountryId::FR}) {
            auto e = std::make_shared<core::EnemyState>();
            e->CountryId = id;
            level.Enemies.push_back(e);
        }
        std::vector<core::CountryId> users{core::CountryId::RU, core::CountryId::KZ, core::CountryId::FR,
                                           core::CountryId::US};
        for (auto id : {core::CountryId::US, core::CountryId::RU, core::CountryId::KZ, core::CountryId::FR,
                        core::CountryId::CA, core::CountryId::CH})
            level.Countries.emplace_back(id, content->GetCountry(id)->Wealth(), users);
    }

    core::RuleContext Context() { return core::RuleContext{*content, level, "test record"}; }
    // Follows the order of the list in Build: 0 is RU, 1 is KZ, 2 is FR. The index is not checked.
    core::EnemyState& Enemy(size_t i) { return *level.Enemies[i]; }

    std::shared_ptr<core::ContentSet> content;
    core::LevelState level;
    std::shared_ptr<core::PlayerState> player;
};

inline core::PerkState MakePerk(int id, core::PerkStateType state, core::DateEntry date = {}) {
    core::PerkState p(id, 100.0f);
    p.State = state;
    p.PurchasedDate = date;
    return p;
}

}  // namespace testing_support
