/*
 * Checks how the level music moves from piece to piece. The rule tests call the static NextMusic
 * directly with a piece, a perk count, a market share and a random source. The scene tests let the
 * manager play clips to their end with a LevelMusicBehaviour beside it, and change the player
 * between ends. Their timings rest on the clip lengths of the base fixture: 20 s for the
 * beginning, 30 s for the emergence and 40 s for the concurrence.
 */
#include "AudioTestScene.h"

#include "audio/LevelMusicBehaviour.h"
#include "engine/core/Random.h"
#include "state/GameState.h"

using audio::AudioClipNames;
using audio::LevelMusicBehaviour;

namespace {

TEST(LevelMusicRules, TheNextPieceFollowsThePlayersGame) {
    struct Case {
        const char* current;
        int perks;
        float share;
        const char* next;  // nullptr: no change
    };
    using N = AudioClipNames;
    // The concurrence rows stay outside the shares from 0.1 to 0.6, where the outcome is drawn at
    // random: 0.61 is above the range and 0.09 below it. The table therefore holds for whatever
    // seed is used.
    const Case cases[] = {
        {N::MUSIC_BEGINNING, 2, 0.9f, nullptr},
        {N::MUSIC_BEGINNING, 3, 0.0f, N::MUSIC_EMERGENCE},
        {N::MUSIC_EMERGENCE, 0, 0.0f, N::MUSIC_CONCURRENCE},
        {N::MUSIC_CONCURRENCE, 0, 0.61f, N::MUSIC_VICTORY_IS_SOON},
        {N::MUSIC_CONCURRENCE, 9, 0.09f, nullptr},
        {N::MUSIC_VICTORY_IS_SOON, 9, 0.9f, nullptr},
        {N::MUSIC_MENU_THEME, 9, 0.9f, nullptr},
    };
    engine::Random random(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.current) + " perks " + std::to_string(c.perks) + " share " +
                     std::to_string(c.share));
        auto next = LevelMusicBehaviour::NextMusic(c.current, c.perks, c.share, random);
        if (c.next) {
            ASSERT_TRUE(next.has_value());
            EXPECT_EQ(*next, c.next);
        } else {
            EXPECT_FALSE(next.has_value());
        }
    }
}

TEST(LevelMusicRules, TheConcurrenceGoesBackToTheEmergenceFortyTimesInAHundred) {
    // Share 0.6 exactly is not above 0.6: the 40 % branch.
    auto draws = [](std::uint64_t seed) {
        // The generator is created inside the lambda, so each call starts its sequence again from
        // the seed and two calls can be compared draw by draw.
        engine::Random random(seed);
        std::vector<bool> back;
        for (int i = 0; i < 2000; ++i)
            back.push_back(
                LevelMusicBehaviour::NextMusic(AudioClipNames::MUSIC_CONCURRENCE, 0, 0.6f, random).has_value());
        return back;
    };
    const auto a = draws(42);
    EXPECT_EQ(a, draws(42)) << "a seeded source decides the same way";
    // 2000 draws at 40 % give 800 hits on average with a standard deviation of about 22, so the
    // limits of 700 and 900 leave more than four deviations on each side.
    const long hits = std::count(a.begin(), a.end(), true);
    EXPECT_GT(hits, 700);
    EXPECT_LT(hits, 900);
    // The branch is the emergence, and only from a share of 0.1 on.
    engine::Random random(3);
    for (int i = 0; i < 50; ++i) {
        auto next = LevelMusicBehaviour::NextMusic(AudioClipNames::MUSIC_CONCURRENCE, 0, 0.1f, random);
        if (next) {
            EXPECT_EQ(*next, AudioClipNames::MUSIC_EMERGENCE);
        }
    }
}

// The behaviour in a scene, on the end of each play-through of the manager's music.
class LevelMusicTest : public audio_test::AudioSceneTest {
protected:
    void AddToScene(engine::Scene& s) override {
        behaviour = s.CreateObject("LevelMusic")->AddComponent<LevelMusicBehaviour>();
        // The behaviour gets the address of the fixture's player, so a change a test makes to
        // player counts at the next end of a piece. Both player and random must outlive the
        // behaviour's use of them; as fixture members they live until after TearDown.
        behaviour->PlayerSource = [this] { return &player; };
        behaviour->RandomSource = &random;
    }
    void BuyPerks(int count) {
        for (int i = 0; i < count; ++i) {
            // Ids start at 0 again on each call, so a second call without clearing the list adds
            // repeated ids. The purchased count goes by entries, so those still add up.
            core::PerkState p(i, 10.0f);
            p.State = core::PerkStateType::Purchased;
            player.Perks.push_back(p);
        }
    }

    LevelMusicBehaviour* behaviour = nullptr;
    core::PlayerState player;
    engine::Random random{7};
};

TEST_F(LevelMusicTest, ThreePerksMoveTheFirstPieceOnAtTheEndOfItsPlayThrough) {
    // The beginning is 20 s long here.
    BuyPerks(2);
    // The checks on this piece fall at 21, 41, 51 and 62 s. With a length of 20 s, its third end
    // lies between the last two, which is where the change is expected.
    manager->PlayMusic(AudioClipNames::MUSIC_BEGINNING, true, 0, true, false, true);
    RunSeconds(1.0f + 20.0f);
    EXPECT_EQ(manager->CurrentMusicClip(), AudioClipNames::MUSIC_BEGINNING) << "two perks are not enough";
    player.Perks.clear();
    BuyPerks(3);
    player.Perks[1].State = core::PerkStateType::Accessible;
    RunSeconds(20.0f);
    EXPECT_EQ(manager->CurrentMusicClip(), AudioClipNames::MUSIC_BEGINNING) << "only purchased perks count";
    // The list now has four entries, of which three are purchased, because entry 1 was set to
    // Accessible.
    BuyPerks(1);
    RunSeconds(10.0f);
    EXPECT_EQ(manager->CurrentMusicClip(), AudioClipNames::MUSIC_BEGINNING) << "not before the play-through ends";
    RunSeconds(11.0f);
    EXPECT_EQ(manager->CurrentMusicClip(), AudioClipNames::MUSIC_EMERGENCE);
    EXPECT_FLOAT_EQ(manager->MusicSource()->Volume, 1.0f);
    // The emergence (30 s) always hands over to the concurrence.
    RunSeconds(31.0f);
    EXPECT_EQ(manager->CurrentMusicClip(), AudioClipNames::MUSIC_CONCURRENCE);
    // Above 60 % of the world market the concurrence (40 s) ends in "victory is soon".
    player.GlobalMarketShare = 0.65f;
    RunSeconds(41.0f);
    EXPECT_EQ(manager->CurrentMusicClip(), AudioClipNames::MUSIC_VICTORY_IS_SOON);
    // No clip of the fixture is longer than 50 s, so 120 s covers at least two ends of this piece.
    RunSeconds(120.0f);
    EXPECT_EQ(manager->CurrentMusicClip(), AudioClipNames::MUSIC_VICTORY_IS_SOON) << "the last piece stays";
}

TEST_F(LevelMusicTest, ADisabledBehaviourLeavesTheMusicAlone) {
    BuyPerks(3);
    behaviour->SetEnabled(false);
    manager->PlayMusic(AudioClipNames::MUSIC_BEGINNING, true, 0, false, false, true);
    // 45 s takes in two ends of the 20 s piece while the behaviour is off. The next end, at about
    // 60 s, falls into the 20 s that run after it is enabled again.
    RunSeconds(45.0f);
    EXPECT_EQ(manager->CurrentMusicClip(), AudioClipNames::MUSIC_BEGINNING);
    behaviour->SetEnabled(true);
    RunSeconds(20.0f);
    EXPECT_EQ(manager->CurrentMusicClip(), AudioClipNames::MUSIC_EMERGENCE);
}

}  // namespace

namespace {

TEST_F(LevelMusicTest, TheSoundtrackNeverDrawsFromTheGamesSharedRandomSource) {
    behaviour->RandomSource = nullptr;  // its own generator
    player.GlobalMarketShare = 0.3f;    // a draw for the 40 % branch at every end of the concurrence
    int ends = 0;
    engine::Subscription s(manager->OnMusicEnd, [&](engine::AudioClipPtr) { ++ends; });
    // Seeding comes after SetUp, so numbers drawn while the scene was built do not matter. If
    // nothing draws during the ten plays, the next shared number is the first one of a fresh
    // generator with seed 9.
    engine::Random::Shared().Seed(9);
    for (int i = 0; i < 10; ++i) {
        manager->PlayMusic(AudioClipNames::MUSIC_CONCURRENCE, true, 0, false, false, true);  // 40 s
        // 41.5 s passes the end of the 40 s piece by too little for the following piece to end as
        // well, so each round counts one end. The total of ten shows that the random branch was
        // reached each time.
        RunSeconds(41.5f);
    }
    EXPECT_EQ(ends, 10);
    engine::Random untouched(9);
    EXPECT_EQ(engine::Random::Shared().NextUInt(), untouched.NextUInt());
}

}  // namespace
