// Trade airplanes (spawn attempts, pairing of airports, the flight and the pool) and the
// conquest effects (not in the level's first days, every effect object of the market, timings).
#include "GlobeFixtures.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "globe/Airplanes.h"
#include "globe/ConquerEffects.h"
#include "globe/Planet.h"

#include <gtest/gtest.h>

#include <set>

using namespace globe;
using core::CountryId;
using globe::test::FakeLevel;

namespace {

int ActiveCount(const AirplanesController& c) {
    int n = 0;
    for (auto& p : c.Pool().All()) n += p->active ? 1 : 0;
    return n;
}

struct PlanesFixture : ::testing::Test {
    GlobeRig rig;
    GlobeInput input;
    Planet planet{rig, input};
    // Four airports a quarter turn apart (1.41 units), and one 0.5 units from the first.
    std::vector<glm::vec3> airports{{0, 0, 1.005f},
                                    {1.005f, 0, 0},
                                    {0, 1.005f, 0},
                                    {-1.005f, 0, 0},
                                    glm::normalize(glm::vec3(0.5f, 0, 1)) * 1.005f};
};

}  // namespace

TEST_F(PlanesFixture, OneOrTwoAsTheMostMakesOneAttemptPerSpawnTime) {
    for (int most : {1, 2}) {
        AirplanesController c(planet, airports);
        c.maxSpawnCount = most;
        int started = 0;
        for (int i = 0; i < 200; ++i) {
            int before = static_cast<int>(c.Pool().All().size());
            c.SpawnOnce();
            int now = static_cast<int>(c.Pool().All().size());
            EXPECT_LE(now - before, 1) << "spawn " << i;
            started += now - before;
        }
        // Most attempts find a valid pair (none is wasted on the same airport every time).
        EXPECT_GT(started, 100);
    }
    // With more allowed, some spawn times start several.
    AirplanesController c(planet, airports);
    c.maxSpawnCount = 5;
    int most = 0;
    for (int i = 0; i < 200; ++i) {
        int before = ActiveCount(c);
        c.SpawnOnce();
        most = std::max(most, ActiveCount(c) - before);
    }
    EXPECT_GE(most, 2);
    EXPECT_LE(most, 4);
}

TEST_F(PlanesFixture, AirportsLessThanOneUnitApartAreNeverPaired) {
    AirplanesController close(planet, {airports[0], airports[4]});
    for (int i = 0; i < 100; ++i) close.SpawnOnce();
    EXPECT_TRUE(close.Pool().All().empty());

    AirplanesController c(planet, airports);
    c.maxSpawnCount = 4;
    for (int i = 0; i < 100; ++i) {
        c.SpawnOnce();
        for (auto& p : c.Pool().All()) {
            if (!p->active || p->scale > 0.0f) continue;  // just started
            EXPECT_GE(glm::distance(p->_rb.position, p->Target()), 1.0f);
        }
        c.StepPhysics(0.02f);
    }
}

TEST_F(PlanesFixture, AnAirplaneGrowsFliesToItsTargetShrinksAndIsReused) {
    AirplanesController c(planet, {airports[0], airports[1]});
    c.maxSpawnCount = 1;
    while (c.Pool().All().empty()) c.SpawnOnce();
    Airplane& plane = *c.Pool().All().front();
    glm::vec3 start = plane._rb.position, target = plane.Target();
    EXPECT_TRUE(plane._rb.isKinematic);
    c.StepPhysics(0.5f);
    EXPECT_NEAR(plane.scale, plane._defaultScale * 0.5f, plane._defaultScale * 0.05f);
    EXPECT_NEAR(glm::distance(plane._rb.position, start), 0.0f, 1e-5f);  // still growing in place
    c.StepPhysics(0.6f);
    EXPECT_FALSE(plane._rb.isKinematic);

    float nearest = 1e9f, height = 0.0f;
    float t = 0;
    while (plane.active && t < 60.0f) {
        c.StepPhysics(0.02f);
        t += 0.02f;
        if (!plane.active) break;
        nearest = std::min(nearest, glm::distance(plane._rb.position, target));
        height = std::max(height, std::fabs(glm::length(plane._rb.position) - 1.005f));
    }
    EXPECT_FALSE(plane.active) << "still flying after 60 s";
    EXPECT_LE(nearest, 0.15f);
    EXPECT_LT(height, 0.01f);                                          // it kept to the surface
    EXPECT_EQ(plane._rb.position, glm::vec3(-10000, -10000, -10000));  // parked

    // The pool hands the same airplane out again.
    while (ActiveCount(c) == 0) c.SpawnOnce();
    EXPECT_EQ(c.Pool().All().size(), 1u);
}

TEST(ConquestEffects, NoneInTheFirstDaysThenOnEveryEffectObjectOfTheMarket) {
    FakeLevel level;
    level.playerColor = {0.2f, 0.9f, 0.3f, 1};
    // In a live scene, so that it listens to the level's conquests while enabled.
    auto* object = engine::SceneManager::Main().PersistentScene().CreateObject("ConquerEffects");
    auto* effects = object->AddComponent<ConquerEffectsMainController>(level);
    effects->Effects().emplace_back(CountryId::US, glm::vec3(0, 0, 1));
    effects->Effects().emplace_back(CountryId::CA, glm::vec3(0, 1, 0));
    effects->Effects().emplace_back(CountryId::US, glm::vec3(1, 0, 0));

    level.days = 3;
    level.OnCountryConquered.Raise(CountryId::US);
    for (auto& e : effects->Effects()) EXPECT_FALSE(e.FireworksActive());

    level.days = 4;
    level.OnCountryConquered.Raise(CountryId::US);
    auto& e = effects->Effects();
    EXPECT_TRUE(e[0].FireworksActive());
    EXPECT_TRUE(e[2].FireworksActive());
    EXPECT_FALSE(e[1].FireworksActive());
    EXPECT_EQ(e[0].PlusColor(), level.playerColor);

    // The plus sign two seconds later, everything gone five seconds after that.
    effects->Advance(1.9f);
    EXPECT_FALSE(e[0].PlusActive());
    effects->Advance(0.2f);
    EXPECT_TRUE(e[0].PlusActive());
    EXPECT_TRUE(e[2].PlusActive());
    // A paused game advances the effects by nothing.
    for (int i = 0; i < 100; ++i) effects->Advance(0.0f);
    EXPECT_TRUE(e[0].PlusActive());
    effects->Advance(4.8f);
    EXPECT_TRUE(e[0].FireworksActive());
    effects->Advance(0.2f);
    EXPECT_FALSE(e[0].FireworksActive());
    EXPECT_FALSE(e[0].PlusActive());

    // Switched off, it no longer listens.
    effects->SetEnabled(false);
    level.OnCountryConquered.Raise(CountryId::CA);
    EXPECT_FALSE(e[1].FireworksActive());
    object->Destroy();
}

TEST(ConquestEffects, ThePlusSignPopsUpPunchesAndShrinksAway) {
    ConquerPopTween pop;
    pop._scaleSpeed = 1.0f;
    pop.Animate();
    EXPECT_FLOAT_EQ(pop.Scale(), 0.0f);
    pop.Advance(0.25f);
    EXPECT_NEAR(pop.Scale(), 5.0f, 1e-4f);
    pop.Advance(0.25f);
    EXPECT_NEAR(pop.Scale(), 10.0f, 1e-4f);
    // The punch swings above and below full size and settles back to it.
    float high = 0, low = 100;
    for (int i = 0; i < 100; ++i) {
        pop.Advance(0.01f);
        high = std::max(high, pop.Scale());
        low = std::min(low, pop.Scale());
    }
    EXPECT_GT(high, 10.2f);
    EXPECT_LT(low, 9.9f);
    EXPECT_LE(high, 11.0f);
    EXPECT_NEAR(pop.Scale(), 10.0f, 0.05f);
    pop.Advance(0.25f);
    EXPECT_NEAR(pop.Scale(), 5.0f, 0.05f);
    pop.Advance(0.3f);
    EXPECT_FLOAT_EQ(pop.Scale(), 0.0f);
    EXPECT_TRUE(pop.Done());
}
