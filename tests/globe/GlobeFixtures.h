/*
 * Builds small in-memory levels for the globe tests: MakeLevel lays out competitors and markets
 * with zero shares, SetShare then gives a market its leader, and FakeLevel answers the globe's
 * level queries from plain fields.
 */
#pragma once

#include "globe/CountriesList.h"
#include "globe/LevelLink.h"
#include "state/GameState.h"

#include <memory>
#include <vector>

namespace globe::test {

// A level link with plain fields.
class FakeLevel : public LevelLink {
public:
    // Not tied to any LevelState: a test sets it to the level's Countries.size() after building
    // the level, so a painting round covers its markets.
    int countries = 0;
    engine::Color playerColor{1, 0, 1, 1};
    int days = 10;
    bool paused = false;
    int CountriesCount() const override { return countries; }
    bool IsPaused() const override { return paused; }
    engine::Color PlayerColor() const override { return playerColor; }
    int DaysFromStart() const override { return days; }
};

struct Competitor {
    core::CountryId id;
    core::ColorData color;
};

// A level with the given rivals and player (last), and one market per id with a zero share for
// every competitor.
inline core::LevelState MakeLevel(const std::vector<Competitor>& rivals, Competitor player,
                                  const std::vector<core::CountryId>& markets) {
    core::LevelState level;
    for (auto& r : rivals) {
        auto e = std::make_shared<core::EnemyState>();
        e->CountryId = r.id;
        e->CountryColor = r.color;
        level.Enemies.push_back(e);
    }
    level.Player = std::make_shared<core::PlayerState>();
    level.Player->CountryId = player.id;
    level.Player->CountryColor = player.color;
    for (auto m : markets) {
        core::CountryState c;
        c.CountryId = m;
        for (auto& r : rivals) c.MarketShare.emplace_back(r.id, 0.0f);
        // The player's share comes last, and ties go to the earlier entry: at 0.5 each, a rival
        // leads.
        c.MarketShare.emplace_back(player.id, 0.0f);
        level.Countries.push_back(c);
    }
    return level;
}

inline void SetShare(core::LevelState& level, core::CountryId market, core::CountryId who, float rate) {
    // Both lookups are dereferenced unchecked, so the market and competitor must have been given
    // to MakeLevel.
    level.FindCountry(market)->FindShare(who)->Rate = rate;
}

}  // namespace globe::test
