#include "content/ContentSet.h"
#include "core/Economy.h"
#include "core/PolicyForecast.h"
#include "core/PolicySliders.h"
#include "support/LevelFixture.h"

using namespace core;

namespace {

class PolicyForecastTest : public testing_support::LevelFixture {
public:
    void SetUp() override {
        fraction = content->GetFraction(FractionId::US);
        ASSERT_NE(fraction, nullptr);
        player->ProductionFactor = 1.0f;
        player->Unemployment = 0.1f;
        player->CorporateTaxRate = 0.1f;
        player->IndividualTaxRate = 0.3f;
        player->KeyRate = 0.05f;
        level.FindCountry(CountryId::US)->Wealth = 100.0f;
    }
    const FractionData* fraction = nullptr;
};

// The forecast is the day's tax step itself: each slider value gives what the day cycle will
// do with it, on both sides of every threshold of the tax rules, and the level stays as it was.
TEST_F(PolicyForecastTest, MatchesTheDaysTaxStepOnBothSidesOfEveryThreshold) {
    struct Case {
        PolicyRate rate;
        float value;
    };
    const Case cases[] = {
        {PolicyRate::CorporateTax, 0.0f},   {PolicyRate::CorporateTax, 0.195f}, {PolicyRate::CorporateTax, 0.2f},
        {PolicyRate::CorporateTax, 0.355f}, {PolicyRate::CorporateTax, 0.365f}, {PolicyRate::CorporateTax, 0.8f},
        {PolicyRate::IndividualTax, 0.2f},  {PolicyRate::IndividualTax, 0.25f}, {PolicyRate::IndividualTax, 0.4f},
        {PolicyRate::IndividualTax, 0.75f}, {PolicyRate::IndividualTax, 0.8f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.rate) << " = " << c.value);
        const PlayerState before = *player;
        const float wealthBefore = level.FindCountry(CountryId::US)->Wealth;
        PolicyForecast f = ForecastPolicy(level, *fraction, c.rate, c.value);
        EXPECT_EQ(player->CorporateTaxRate, before.CorporateTaxRate);
        EXPECT_EQ(player->ProductionFactor, before.ProductionFactor);
        EXPECT_EQ(level.FindCountry(CountryId::US)->Wealth, wealthBefore);

        // The same rate set for real and one tax step run on the level.
        PlayerState real = *player;
        CountryState home = *level.FindCountry(CountryId::US);
        (c.rate == PolicyRate::CorporateTax ? real.CorporateTaxRate : real.IndividualTaxRate) =
            (c.rate == PolicyRate::CorporateTax ? PolicySliders::CORPORATE_TAX : PolicySliders::INDIVIDUAL_TAX)
                .Snap(c.value);
        Economy::CalcTax(real, &home);
        EXPECT_FLOAT_EQ(f.TaxIncome, real.TB + real.TP);
        EXPECT_FLOAT_EQ(f.ProductionChange, real.ProductionFactor - before.ProductionFactor);
        EXPECT_FLOAT_EQ(f.UnemploymentChange, real.Unemployment - before.Unemployment);
        EXPECT_FLOAT_EQ(f.WealthChange, home.Wealth - wealthBefore);
    }
    // The signs a player reads: a low corporate tax builds production, a high one wears it down;
    // a middling household tax costs wealth, a low one adds to it.
    EXPECT_GT(ForecastPolicy(level, *fraction, PolicyRate::CorporateTax, 0.1f).ProductionChange, 0.0f);
    EXPECT_EQ(ForecastPolicy(level, *fraction, PolicyRate::CorporateTax, 0.25f).ProductionChange, 0.0f);
    EXPECT_NEAR(ForecastPolicy(level, *fraction, PolicyRate::CorporateTax, 0.6f).ProductionChange, -0.6f / 30, 1e-6f);
    EXPECT_NEAR(ForecastPolicy(level, *fraction, PolicyRate::IndividualTax, 0.5f).WealthChange, -0.05f, 1e-5f);
    EXPECT_NEAR(ForecastPolicy(level, *fraction, PolicyRate::IndividualTax, 0.2f).WealthChange, 0.004f, 1e-5f);
    // The corporate tax of 10 % takes (1 - 0.1) / 150 off again the same day.
    EXPECT_NEAR(ForecastPolicy(level, *fraction, PolicyRate::IndividualTax, 0.8f).UnemploymentChange,
                0.8f / 80 - 0.9f / 150, 1e-6f);
}

// A key rate under the neutral rate makes inflation rise at the next update, over it fall; above
// 20 % it costs production every week.
TEST_F(PolicyForecastTest, KeyRateMovesTheInflationTrendAndCostsProductionAboveTwentyPercent) {
    const float neutral = fraction->NeutralKeyRate();
    const float low = ForecastPolicy(level, *fraction, PolicyRate::KeyRate, 0.0f).InflationTrend;
    const float high = ForecastPolicy(level, *fraction, PolicyRate::KeyRate, neutral + 0.1f).InflationTrend;
    if (fraction->A() * fraction->B() > 0.0f) {
        EXPECT_GT(low, high);
    }
    PlayerState copy = *player;
    copy.KeyRate = PolicySliders::KEY_RATE.Snap(0.3f);
    EXPECT_FLOAT_EQ(ForecastPolicy(level, *fraction, PolicyRate::KeyRate, 0.3f).InflationTrend,
                    Economy::InflationTrend(copy, fraction->A(), fraction->B(), neutral));
    EXPECT_EQ(ForecastPolicy(level, *fraction, PolicyRate::KeyRate, 0.2f).WeeklyProductionChange, 0.0f);
    EXPECT_NEAR(ForecastPolicy(level, *fraction, PolicyRate::KeyRate, 0.3f).WeeklyProductionChange, -0.3f / 20, 1e-6f);
    EXPECT_EQ(player->KeyRate, 0.05f);
}

}  // namespace

// A slider set to a threshold of the tax and key-rate rules must land on that threshold, not a
// hair below it, or the player who sets 36 % gets the rules of 35.5 %.
TEST(PolicySlidersSnap, AWholeNumberOfStepsLandsOnTheThresholdItNames) {
    struct Case {
        SliderRange range;
        float value;
    } cases[] = {
        {PolicySliders::INDIVIDUAL_TAX, 0.36f}, {PolicySliders::INDIVIDUAL_TAX, 0.2f},
        {PolicySliders::INDIVIDUAL_TAX, 0.8f},  {PolicySliders::CORPORATE_TAX, 0.36f},
        {PolicySliders::CORPORATE_TAX, 0.15f},  {PolicySliders::KEY_RATE, 0.2f},
        {PolicySliders::KEY_RATE, 0.05f},       {PolicySliders::KEY_RATE, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.range.Snap(c.value), c.value);
        EXPECT_EQ(c.range.Snap(c.value + c.range.Step * 0.3f), c.value) << "a nudge settles back on the step";
    }
}
