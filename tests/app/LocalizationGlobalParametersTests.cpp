/*
 * Checks the values that localized texts can ask for by name: the player's country in the current
 * language and the key rate plus two points in the current number format. One level state is used
 * throughout, first without a player, then with two rates, then in the second language.
 */
#include "app/LocalizationGlobalParameters.h"
#include "engine/core/NumberCulture.h"
#include "engine/l10n/Localization.h"

#include <gtest/gtest.h>

namespace {

TEST(LocalizationGlobalParametersTest, PlayerCountryAndKeyRatePlusTwo) {
    auto& l10n = engine::Localization::Main();
    l10n.Clear();
    // The columns after the key are the languages in order, so en is index 0 and ru is index 1.
    ASSERT_TRUE(l10n.LoadTable("Key\ten\tru\nCountries/JP/Title\tJapan\tЯпония\n"));
    engine::NumberCulture::SetCurrent(engine::NumberCulture::EnUS());

    core::LevelState level;
    EXPECT_FALSE(app::LocalizationGlobalParameters::GetParameterValue("PLAYER_COUNTRY", &level)) << "no player yet";
    EXPECT_FALSE(app::LocalizationGlobalParameters::GetParameterValue("PLAYER_COUNTRY", nullptr));
    level.Player = std::make_shared<core::PlayerState>();
    level.Player->CountryId = core::CountryId::JP;
    level.Player->KeyRate = 0.075f;

    EXPECT_EQ(app::LocalizationGlobalParameters::GetParameterValue("PLAYER_COUNTRY", &level), "Japan");
    // 0.075 is 7.5 percent, and two points more give 9.5.
    EXPECT_EQ(app::LocalizationGlobalParameters::GetParameterValue("KEYRATE_PLUS_TWO", &level), "9.5");
    level.Player->KeyRate = 0.12f;
    // 12 + 2 is a whole number, yet one decimal is kept.
    EXPECT_EQ(app::LocalizationGlobalParameters::GetParameterValue("KEYRATE_PLUS_TWO", &level), "14.0");
    EXPECT_FALSE(app::LocalizationGlobalParameters::GetParameterValue("SOMETHING_ELSE", &level));

    l10n.SetCurrentLanguage(1);
    engine::NumberCulture::SetCurrent(engine::NumberCulture::RuRU());
    EXPECT_EQ(app::LocalizationGlobalParameters::GetParameterValue("PLAYER_COUNTRY", &level), "Япония");
    EXPECT_EQ(app::LocalizationGlobalParameters::GetParameterValue("KEYRATE_PLUS_TWO", &level), "14,0");
    // Language table and number culture are shared by the process, so both are put back for the
    // tests that follow.
    engine::NumberCulture::SetCurrent(engine::NumberCulture::EnUS());
    l10n.Clear();
}

}  // namespace
