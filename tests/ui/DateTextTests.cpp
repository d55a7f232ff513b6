// Dates as the player reads them: each language writes its own month names, and a label bound to
// a date follows a change of language.
#include "engine/core/Paths.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/Label.h"
#include "ui/DateText.h"

#include <gtest/gtest.h>

namespace {

// Checks the text that gameui::DateText makes of a date, and the text that gameui::BindDate keeps
// on a label, in English and Russian. The current language is shared state in
// Localization::Main(), so each test starts and ends in English, and the terms are loaded once,
// before the first test.
class DateText : public testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Paths::SetAssetDir(MG_ASSET_DIR);
        std::string why;
        ASSERT_TRUE(engine::Localization::Main().LoadFiles(engine::Paths::Asset("l10n/terms.tsv"),
                                                           engine::Paths::Asset("l10n/languages.json"), &why))
            << why;
    }
    void SetUp() override { Language("en"); }
    void TearDown() override { Language("en"); }
    // Looks the code up in the list because SetCurrentLanguage takes an index. An unknown code
    // changes nothing, and the closing assertion then reports it.
    static void Language(const std::string& code) {
        auto& l = engine::Localization::Main();
        for (int i = 0; i < static_cast<int>(l.Languages().size()); ++i)
            if (l.Languages()[i].Code == code) l.SetCurrentLanguage(i);
        ASSERT_EQ(l.CurrentLanguageCode(), code);
    }
};

TEST_F(DateText, EachLanguageNamesEveryMonthItsOwnWay) {
    const char* en[12] = {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
    // May is "мая", the form Russian uses after a day number.
    const char* ru[12] = {"янв", "фев", "мар", "апр", "мая", "июн", "июл", "авг", "сен", "окт", "ноя", "дек"};
    for (int m = 1; m <= 12; ++m) {
        SCOPED_TRACE(m);
        const core::DateEntry date(5, m, 2026);
        Language("en");
        EXPECT_EQ(gameui::DateText(date), std::string("5 ") + en[m - 1] + " 2026");
        Language("ru");
        EXPECT_EQ(gameui::DateText(date), std::string("5 ") + ru[m - 1] + " 2026");
    }
    // A damaged month reads as a month, not as a key.
    EXPECT_EQ(gameui::DateText(core::DateEntry(1, 13, 2026)), "1 дек 2026");
    // The loop ended in Russian, so both dates read in Russian: month 13 is held to 12 and month 0
    // to 1.
    EXPECT_EQ(gameui::DateText(core::DateEntry(1, 0, 2026)), "1 янв 2026");
}

TEST_F(DateText, ABoundLabelFollowsTheLanguage) {
    engine::ui::Label label(engine::ui::TextRole::Caption, "", "Date");
    gameui::BindDate(label, core::DateEntry(17, 8, 2027));
    EXPECT_EQ(label.Text(), "17 aug 2027");
    Language("ru");
    EXPECT_EQ(label.Text(), "17 авг 2027");
    Language("en");
    EXPECT_EQ(label.Text(), "17 aug 2027");
}

}  // namespace
