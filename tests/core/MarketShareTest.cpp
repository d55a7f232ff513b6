#include "core/HeadlessGame.h"
#include "rules/GameOver.h"
#include "support/FixtureContent.h"

#include <gtest/gtest.h>

using namespace core;
using testing_support::FixtureJson;
using testing_support::LoadJson;
using testing_support::Record;

namespace {
// A new US game in Cars (N = 10 here) with four rivals, of which the test keeps two (A and B)
// alive, markets divided by hand.
class MarketShareTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto files = FixtureJson();
        Record(files, "industries.json", "id", "Cars")["n"] = 10.0;
        Record(files, "countries.json", "id", "US")["tradeAgreements"] = "";
        ChangeContent(files);
        auto loaded = LoadJson(files);
        ASSERT_TRUE(loaded.Ok());
        content = loaded.Content;
        game = std::make_unique<HeadlessGame>(content);
        ASSERT_TRUE(game->NewGame(FractionId::US, IndustryId::Cars, 4));
        game->StartLevel();
        level = &game->Level();
        A = level->Enemies[0].get();
        B = level->Enemies[1].get();
        level->Enemies[2]->IsAlive = false;
        level->Enemies[3]->IsAlive = false;
        for (EnemyState* e : {A, B}) {
            e->QC = 2.0f;
            e->Price = 10.0f;
        }
        level->Player->QC = 0.1f;
    }

    virtual void ChangeContent(std::map<std::string, nlohmann::json>&) {}

    // A market of this development state that is nobody's home.
    CountryState& Neutral(DevelopmentState state) {
        for (CountryState& c : level->Countries) {
            bool home = false;
            for (UserState* u : level->AllUsers()) home = home || u->CountryId == c.CountryId;
            if (!home && content->GetCountry(c.CountryId)->DevelopmentState() == state) return c;
        }
        throw std::runtime_error("no neutral country");
    }
    float Target(const CountryState& c, const UserState* u) {
        for (auto& t : game->Controller().TargetCountriesStates())
            if (t.CountryId == c.CountryId) return t.FindShare(u->CountryId)->Rate;
        return -1.0f;
    }

    std::shared_ptr<ContentSet> content;
    std::unique_ptr<HeadlessGame> game;
    LevelState* level = nullptr;
    EnemyState* A = nullptr;
    EnemyState* B = nullptr;
};

// The same with no standard anywhere, so that sellers of any quality reach every market.
class MarketShareNoStandardsTest : public MarketShareTest {
protected:
    void ChangeContent(std::map<std::string, nlohmann::json>& files) override {
        for (auto& country : files["countries.json"]) country["qcMin"] = 0.0;
    }
};
}  // namespace

TEST_F(MarketShareTest, SegmentWeightsFollowDevelopment) {
    // Equal price and quality: the price follower gets the whole price segment (k = 1) and the
    // quality follower is skipped, so the follower's share is the price weight itself.
    const std::pair<DevelopmentState, float> cases[] = {{DevelopmentState::Developed, 0.4f},
                                                        {DevelopmentState::Transitional, 0.6f},
                                                        {DevelopmentState::Developing, 0.85f}};
    for (auto [state, w] : cases) {
        SCOPED_TRACE(static_cast<int>(state));
        CountryState& c = Neutral(state);
        A->QC = B->QC = 5.0f;
        game->Controller().CalcMarketShare();
        EXPECT_FLOAT_EQ(Target(c, B), w);
        EXPECT_FLOAT_EQ(Target(c, A), 1.0f - w);
        EXPECT_EQ(Target(c, level->Player.get()), 0.0f);
    }
}

TEST_F(MarketShareTest, PriceSegment) {
    CountryState& c = Neutral(DevelopmentState::Developed);
    const float w = 0.4f;
    struct Case {
        float price;
        float follower;
    };
    const Case cases[] = {{12.0f, w / 3.0f}, {16.0f, 0.0f}, {15.0f, w / 6.0f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.price);
        B->Price = k.price;
        game->Controller().CalcMarketShare();
        EXPECT_NEAR(Target(c, B), k.follower, 1e-6f);
        EXPECT_NEAR(Target(c, A), 1.0f - k.follower, 1e-6f);
    }
}

// Three sellers in one segment: while the followers' claims add up to at most 1 the leader keeps
// the rest; beyond that the segment is shared in proportion to the claims (the leader's being 1),
// so no slice goes negative, the segment hands out exactly its weight and the leader never gets
// less than a follower. The same rule holds in the price and the quality segment.
TEST_F(MarketShareNoStandardsTest, ThreeSellersShareASegment) {
    CountryState& c = Neutral(DevelopmentState::Developed);
    const float w = 0.4f;  // the price segment's weight here; the quality segment has 1 - w
    EnemyState* C3 = level->Enemies[2].get();
    C3->IsAlive = true;
    auto kPrice = [](float p) { return 1.0f / ((p - 10.0f) / 10.0f * 10.0f + 1.0f); };
    auto kQuality = [](float q) { return 1.0f / ((0.1f - q) / q * 10.0f + 1.0f); };
    struct Case {
        const char* what;
        bool quality;                        // else price
        float b, c3;                         // the followers' price (price segment) or quality (quality segment)
        float k1, k2;                        // their claims
        float leader, follower1, follower2;  // the segment's slices, as parts of its weight
    };
    auto shared = [](const char* what, bool quality, float b, float c3, float k1, float k2) {
        const float all = 1.0f + k1 + k2;
        return Case{what, quality, b, c3, k1, k2, 1.0f / all, k1 / all, k2 / all};
    };
    auto rest = [](const char* what, bool quality, float b, float c3, float k1, float k2) {
        return Case{what, quality, b, c3, k1, k2, 1.0f - k1 - k2, k1, k2};
    };
    const Case cases[] = {
        shared("three at one price: a third each", false, 10.0f, 10.0f, 1.0f, 1.0f),
        rest("claims 0.8: the leader keeps the rest", false, 11.5f, 11.5f, 0.4f, 0.4f),
        shared("claims just above 1", false, 10.9f, 11.0f, kPrice(10.9f), kPrice(11.0f)),
        rest("one follower at the leader's price takes it all", false, 10.0f, 16.0f, 1.0f, 0.0f),
        // The quality leader at 0.1 (so low that followers far enough behind to count can claim
        // much: the rule for quality skips any follower whose shortfall is under 1/15 of it).
        rest("quality claims 0.95", true, 0.09f, 0.09f, kQuality(0.09f), kQuality(0.09f)),
        shared("quality claims 1.14", true, 0.093f, 0.093f, kQuality(0.093f), kQuality(0.093f)),
    };
    for (const Case& e : cases) {
        SCOPED_TRACE(e.what);
        if (e.quality) {
            A->Price = 10.0f;
            B->Price = C3->Price = 16.0f;  // A keeps the whole price segment
            A->QC = 0.1f;
            B->QC = e.b;
            C3->QC = e.c3;
        } else {
            A->Price = 10.0f;
            B->Price = e.b;
            C3->Price = e.c3;
            A->QC = B->QC = C3->QC = 2.0f;  // tied followers are skipped: A keeps the quality segment
        }
        game->Controller().CalcMarketShare();
        const float weight = e.quality ? 1.0f - w : w;
        const float a = Target(c, A) - (1.0f - weight), b = Target(c, B), c3 = Target(c, C3);
        EXPECT_NEAR(a, weight * e.leader, 1e-5f);
        EXPECT_NEAR(b, weight * e.follower1, 1e-5f);
        EXPECT_NEAR(c3, weight * e.follower2, 1e-5f);
        EXPECT_NEAR(a + b + c3, weight, 1e-5f);
        EXPECT_GE(b, 0.0f);
        EXPECT_GE(c3, 0.0f);
        EXPECT_GE(a, 0.0f);
        if (e.k1 + e.k2 > 1.0f) {
            EXPECT_GE(a, b);
            EXPECT_GE(a, c3);
        }
    }
}

TEST_F(MarketShareTest, QualitySegmentSkipsCloseFollowers) {
    CountryState& c = Neutral(DevelopmentState::Developed);
    B->Price = 16.0f;  // out of the price segment
    A->QC = 10.0f;
    struct Case {
        float qc;
        float follower;
    };
    const float far = 1.0f / (((10.0f - 1.2f) / 1.2f) * 10.0f + 1.0f);
    const Case cases[] = {{1.2f, 0.6f * far}, {5.0f, 0.0f}, {9.99f, 0.0f}, {10.0f, 0.0f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.qc);
        B->QC = k.qc;
        game->Controller().CalcMarketShare();
        EXPECT_NEAR(Target(c, B), k.follower, 1e-6f);
        EXPECT_NEAR(Target(c, A), 1.0f - k.follower, 1e-6f);
    }
}

TEST_F(MarketShareTest, EmbargoWithholdsAndSpreadsTheShare) {
    CountryState& c = Neutral(DevelopmentState::Developed);
    B->Price = 12.0f;
    game->Controller().CalcMarketShare();
    const float a = Target(c, A), b = Target(c, B);
    c.AddTradeEmbargo(B->CountryId, 0.1f);
    game->Controller().CalcMarketShare();
    const float cut = 0.1f;
    EXPECT_NEAR(Target(c, B), b - cut + 0.0f, 1e-6f);
    EXPECT_NEAR(Target(c, A), a + cut / 4.0f, 1e-6f);  // four other entries: A, two dead rivals, the player
    EXPECT_NEAR(Target(c, level->Enemies[2].get()), cut / 4.0f, 1e-6f);
    EXPECT_NEAR(Target(c, level->Player.get()), cut / 4.0f, 1e-6f);

    // A complete embargo keeps B out of the sellers: A alone takes the market.
    for (int i = 0; i < 10; ++i) c.AddTradeEmbargo(B->CountryId, 0.1f);
    game->Controller().CalcMarketShare();
    EXPECT_FLOAT_EQ(Target(c, A), 1.0f);
    EXPECT_FLOAT_EQ(Target(c, B), 0.0f);

    // No sellers at all: nothing is handed out and the records stay.
    c.AddTradeEmbargo(A->CountryId, 1.0f);
    c.MarketShare[0].Rate = 0.5f;
    c.MarketShare[0].MaxRateAllTime = 0.0f;
    game->Controller().CalcMarketShare();
    for (UserState* u : level->AllUsers()) EXPECT_EQ(Target(c, u), 0.0f);
    EXPECT_EQ(c.MarketShare[0].MaxRateAllTime, 0.0f);
    // Elsewhere the shown shares update their records.
    CountryState& other = Neutral(DevelopmentState::Transitional);
    other.MarketShare[0].Rate = 0.3f;
    game->Controller().CalcMarketShare();
    EXPECT_FLOAT_EQ(other.MarketShare[0].MaxRateAllTime, 0.3f);
}

TEST_F(MarketShareTest, DominantCompetitorTakesTheCountry) {
    CountryState& c = Neutral(DevelopmentState::Developed);
    B->Price = 14.9f;  // A keeps more than 0.9 of this market
    game->Controller().CalcMarketShare();
    const float a = Target(c, A);
    ASSERT_GT(a, 0.9f);
    ASSERT_LT(a, 1.0f);
    level->Player->GlobalMarketShare = 0.95f;  // anyone's world share counts, the player's too
    game->Controller().CalcMarketShare();
    EXPECT_EQ(Target(c, A), 1.0f);
    EXPECT_EQ(Target(c, B), 0.0f);
}

TEST_F(MarketShareTest, WhoMaySellWhere) {
    PlayerState& player = *level->Player;
    player.QC = 100.0f;
    player.Price = 1.0f;
    game->Controller().CalcMarketShare();
    // Without any agreement the player sells only at home, whatever his quality.
    for (CountryState& c : level->Countries) {
        SCOPED_TRACE(EnumName(c.CountryId));
        if (c.CountryId == player.CountryId)
            EXPECT_GT(Target(c, &player), 0.0f);
        else
            EXPECT_EQ(Target(c, &player), 0.0f);
    }
    CountryState& fr = Neutral(DevelopmentState::Developed);
    player.TradeAgreements.push_back(fr.CountryId);
    game->Controller().CalcMarketShare();
    EXPECT_GT(Target(fr, &player), 0.0f);

    // A rival sells abroad once its quality reaches the country's minimum.
    player.QC = 0.1f;
    const float qcMin = content->GetCountry(fr.CountryId)->QCMin();
    B->QC = qcMin;
    game->Controller().CalcMarketShare();
    EXPECT_GT(Target(fr, B), 0.0f);
    B->QC = qcMin - 0.01f;
    game->Controller().CalcMarketShare();
    EXPECT_EQ(Target(fr, B), 0.0f);

    // In the player's market the best product may sell below the national standard.
    CountryState& home = *level->FindCountry(player.CountryId);
    player.QCMin = 5.0f;
    A->QC = 3.0f;
    B->QC = 2.0f;
    game->Controller().CalcMarketShare();
    EXPECT_GT(Target(home, A), 0.0f);
    EXPECT_EQ(Target(home, B), 0.0f);
    EXPECT_GT(Target(home, &player), 0.0f);
    EXPECT_EQ(game->Controller().GetUserQCMax(), A);
}

TEST_F(MarketShareTest, WeeklyErosionOfAWeakPlayer) {
    CountryState& c = Neutral(DevelopmentState::Developed);
    MarketShare* m = c.FindShare(level->Player->CountryId);
    m->Rate = 0.4f;
    m->MaxRateAllTime = 0.8f;  // not above twice the share: no erosion
    level->Player->GlobalMarketShare = 0.1f;
    game->Controller().WeeklyShareErosion();
    EXPECT_FALSE(m->DecreaseRateMode);
    EXPECT_FLOAT_EQ(m->Rate, 0.4f);
    m->Rate = 0.3f;
    float othersBefore = 0.0f;
    for (auto& s : c.MarketShare)
        if (&s != m) othersBefore += s.Rate;
    game->Controller().WeeklyShareErosion();
    EXPECT_TRUE(m->DecreaseRateMode);
    EXPECT_GE(m->Rate, 0.3f * 0.9f - 1e-6f);
    EXPECT_LE(m->Rate, 0.3f * 0.95f + 1e-6f);
    float othersAfter = 0.0f;
    for (auto& s : c.MarketShare)
        if (&s != m) othersAfter += s.Rate;
    EXPECT_NEAR(othersAfter - othersBefore, 0.3f - m->Rate, 1e-6f);
    // Once on, it stays on while the world share is weak, even when the share recovers.
    m->Rate = 0.7f;
    game->Controller().WeeklyShareErosion();
    EXPECT_LT(m->Rate, 0.7f);
    level->Player->GlobalMarketShare = 0.2f;
    const float before = m->Rate;
    game->Controller().WeeklyShareErosion();
    EXPECT_FALSE(m->DecreaseRateMode);
    EXPECT_EQ(m->Rate, before);
}

// A rival that left on a negative price slice keeps its negative export. It must not shrink the
// world market: the player's share stays what it really sells, and the game goes on while a
// living rival still sells abroad.
TEST_F(MarketShareTest, ALeftRivalsNegativeExportLeavesTheWorldMarketWhole) {
    level->DaysFromStart = 200;
    level->Player->Export = 60.0f;
    A->Export = 40.0f;
    B->Export = 0.0f;
    level->Enemies[2]->Export = -50.0f;
    level->Enemies[3]->Export = 0.0f;
    game->Controller().CalcGlobalMarketShare(*level->Player);
    game->Controller().CalcGlobalMarketShare(*A);
    EXPECT_FLOAT_EQ(level->Player->GlobalMarketShare, 0.6f);
    EXPECT_FLOAT_EQ(A->GlobalMarketShare, 0.4f);
    EXPECT_FALSE(DecideGameOver(*level, level->DaysFromStart).has_value());

    // Once the last rival sells nothing abroad the player holds the whole market.
    A->Export = 0.0f;
    game->Controller().CalcGlobalMarketShare(*level->Player);
    EXPECT_FLOAT_EQ(level->Player->GlobalMarketShare, 1.0f);
}
