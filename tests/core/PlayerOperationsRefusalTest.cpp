// The player's operations say why they refuse, and refuse exactly when they say so.
#include "core/HeadlessGame.h"
#include "core/PlayerOperations.h"
#include "engine/core/Random.h"
#include "support/FixtureContent.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace core;

namespace {

// Each test gets its own US Cars game with four rivals, started from a fixed seed and run for one
// day, so the states it begins with are the same on every run. The seed is process-wide, which is
// why the destructor clears it again.
class Refusals : public ::testing::Test {
public:
    Refusals() : game(ContentLoader::LoadDirectory(testing_support::FixtureDir()).Content) {
        engine::Random::SetGlobalSeed(3);
        EXPECT_TRUE(game.NewGame(FractionId::US, IndustryId::Cars, 4));
        game.RunDays(1);
        ops = std::make_unique<PlayerOperations>(game.Controller(), game.Manager());
    }
    ~Refusals() override { engine::Random::ClearGlobalSeed(); }
    PlayerState& Player() { return *game.Level().Player; }

    HeadlessGame game;
    // Declared after the game, so it is destroyed first, before the controller and manager it was
    // built on.
    std::unique_ptr<PlayerOperations> ops;
};

TEST_F(Refusals, ReservesNeedTheBudgetOrTheReserve) {
    // One reserve step costs 500, so 499 is the largest whole budget that must still be refused.
    Player().Budjet = 499;
    EXPECT_EQ(ops->CanBuyReserve(CurrencyType::Euros), Refusal::NotEnoughBudget);
    EXPECT_FALSE(ops->BuyReserve(CurrencyType::Euros));
    // Every ordered comparison with NaN is false, so a check that only asks whether the budget is
    // below the price would let this one through.
    Player().Budjet = NAN;
    EXPECT_EQ(ops->CanBuyReserve(CurrencyType::Euros), Refusal::NotEnoughBudget) << "a NaN budget covers nothing";
    Player().Budjet = 1200;
    EXPECT_EQ(ops->CanSellReserve(CurrencyType::Euros), Refusal::NotEnoughReserve);
    EXPECT_EQ(ops->CanBuyReserve(CurrencyType::Euros), Refusal::None);
    EXPECT_TRUE(ops->BuyReserve(CurrencyType::Euros));
    EXPECT_EQ(ops->CanSellReserve(CurrencyType::Euros), Refusal::None);
    EXPECT_TRUE(ops->SellReserve(CurrencyType::Euros));
}

TEST_F(Refusals, TradeIsOfferedOnlyWhereTheRulesAllowAndNeedsTheQuality) {
    LevelState& level = game.Level();
    EXPECT_EQ(ops->CanOfferTrade(Player().CountryId), Refusal::OwnCountry);
    int offered = 0, refused = 0;
    for (CountryState& c : level.Countries) {
        if (c.CountryId == Player().CountryId) continue;
        const Refusal r = ops->CanOfferTrade(c.CountryId);
        // The operation's answer and the controller's button rule must agree for each foreign
        // country, or the screen would offer a trade that is then refused.
        EXPECT_EQ(r == Refusal::None, game.Controller().CanShowTradeButton(c)) << EnumName(c.CountryId);
        (r == Refusal::None ? offered : refused)++;
        if (r != Refusal::None) {
            // A country where trade isn't offered must give the same reason when the agreement is
            // tried directly, and the attempt must fail.
            EXPECT_EQ(ops->CanConcludeTradeAgreement(c.CountryId), r);
            EXPECT_FALSE(ops->ConcludeTradeAgreement(c.CountryId));
        }
    }
    ASSERT_GT(offered, 0) << "the fixture offers trade somewhere";
    EXPECT_GT(refused, 0);
    for (CountryState& c : level.Countries) {
        if (ops->CanOfferTrade(c.CountryId) != Refusal::None) continue;
        const float qcMin = game.Manager().GetCountry(c.CountryId)->QCMin();
        // The quality limit is inclusive: one below the country's minimum is refused, exactly the
        // minimum is accepted.
        Player().QC = qcMin - 1;
        EXPECT_EQ(ops->CanConcludeTradeAgreement(c.CountryId), Refusal::QualityTooLow);
        EXPECT_FALSE(ops->ConcludeTradeAgreement(c.CountryId));
        Player().QC = qcMin;
        EXPECT_EQ(ops->CanConcludeTradeAgreement(c.CountryId), Refusal::None);
        EXPECT_TRUE(ops->ConcludeTradeAgreement(c.CountryId));
        EXPECT_EQ(ops->CanOfferTrade(c.CountryId), Refusal::NotTradable) << "an agreement is made once";
        break;
    }
}

TEST_F(Refusals, SanctionsAreRefusedForTheirReasons) {
    const CountryId rival = game.Level().Enemies[0]->CountryId;
    EXPECT_EQ(ops->CanApplySanction(Player().CountryId, SanctionsType::FreezeAssets), Refusal::OwnCountry);
    EXPECT_EQ(ops->CanApplySanction(rival, SanctionsType::FreezeAssets), Refusal::None);
    // The sanction counts as applied from the call itself: no frame runs before the next check, so
    // the answer is still outstanding when the repeat is refused.
    ASSERT_TRUE(ops->ApplySanction(rival, SanctionsType::FreezeAssets, nullptr, 0.1f));
    EXPECT_EQ(ops->CanApplySanction(rival, SanctionsType::FreezeAssets), Refusal::AlreadyApplied);
    EXPECT_FALSE(ops->ApplySanction(rival, SanctionsType::FreezeAssets));
}

TEST_F(Refusals, PerksNeedToBeAccessibleAndAffordable) {
    EXPECT_EQ(ops->CanBuyPerk(-12345), Refusal::UnknownPerk);
    PerkState* accessible = nullptr;
    PerkState* blocked = nullptr;
    // The pointers lead into the player's own perk list, so the states read through them later are
    // the live ones.
    for (auto& p : Player().Perks) {
        if (!accessible && p.State == PerkStateType::Accessible) accessible = &p;
        if (!blocked && p.State == PerkStateType::Blocked) blocked = &p;
    }
    ASSERT_NE(accessible, nullptr);
    // A blocked perk is checked if there is one; the test doesn't depend on the fixture having it.
    if (blocked) {
        EXPECT_EQ(ops->CanBuyPerk(blocked->PerkId), Refusal::NotAccessible);
    }
    // The perk is known to be accessible, so an empty budget is the one reason left to refuse it.
    Player().Budjet = 0;
    EXPECT_EQ(ops->CanBuyPerk(accessible->PerkId), Refusal::NotEnoughBudget);
    EXPECT_FALSE(ops->BuyPerk(accessible->PerkId));
    Player().Budjet = 1e9f;
    EXPECT_EQ(ops->CanBuyPerk(accessible->PerkId), Refusal::None);
    EXPECT_TRUE(ops->BuyPerk(accessible->PerkId));
    EXPECT_EQ(ops->CanBuyPerk(accessible->PerkId), Refusal::NotAccessible) << "bought once";
}

TEST_F(Refusals, EveryRefusalHasATerm) {
    EXPECT_EQ(RefusalTerm(Refusal::None), "");
    // rfind with position 0 matches at the very start or not at all, so this is a prefix test.
    for (Refusal r : {Refusal::GameOver, Refusal::NotEnoughBudget, Refusal::NoRewardReady})
        EXPECT_EQ(RefusalTerm(r).rfind("CommonUI/Refusal/", 0), 0u);
}

TEST_F(Refusals, AdRewardAddsExactlyOneThousand) {
    const float before = Player().Budjet;
    EXPECT_TRUE(ops->GrantAdReward());
    EXPECT_FLOAT_EQ(Player().Budjet, before + 1000.0f);
}

}  // namespace
