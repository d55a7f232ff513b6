/*
 * Checks how Localization loads a tab-separated table, looks up and fills its texts, and passes
 * them on to TextBinding objects when the language changes. The current language is an index into
 * the list given to SetLanguages, and the code found there names the table column to read. Texts
 * can hold numbered arguments, filled by the caller, and named parameters in {[ ]}, filled by
 * registered providers. Several tests share Localization::Main(), so they clear it at the end; the
 * others build a table of their own.
 */
#include "engine/core/Log.h"
#include "engine/l10n/Localization.h"
#include "support/TempPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

using namespace engine;

namespace {

// A real tab separates cells, while a doubled backslash puts the two characters \n or \t into the
// cell for the loader to turn into a line break or tab. The OnlyEnglish row ends in a tab, so its
// Russian cell exists but is empty.
const char* TABLE =
    "Key\ten\tru\n"
    "# comments and blank lines are skipped\n"
    "\n"
    "CommonUI/Play\tPlay\tИграть\n"
    "CommonUI/OnlyEnglish\tEnglish only\t\n"
    "GameScreen/Rate\tKey rate {0} of {1}\tСтавка {0} из {1}\n"
    "News/1/Name\tNews from {[PLAYER_COUNTRY]}\tНовости: {[PLAYER_COUNTRY]}\n"
    "Multi\tLine one\\nLine two\tСтрока\\tтаб\n";

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Missing terms are logged once only, so a line already used up by an earlier test would
        // make the counts of 1 fail.
        Log::ResetOnce();
        l10n.Clear();
        std::string error;
        // A fatal failure in SetUp skips the test body, so no test runs on a table that did not
        // load.
        ASSERT_TRUE(l10n.LoadTable(TABLE, &error)) << error;
        l10n.SetLanguages({{"en", "English", "English"}, {"ru", "Russian", "Русский"}});
    }
    void TearDown() override { l10n.Clear(); }
    Localization& l10n = Localization::Main();
};

TEST_F(LocalizationTest, TranslatesWithFallbackAndArguments) {
    EXPECT_EQ(l10n.Translate("CommonUI/Play"), "Play");
    // Index 1 is Russian, by the order of the list given in SetUp.
    l10n.SetCurrentLanguage(1);
    EXPECT_EQ(l10n.CurrentLanguageCode(), "ru");
    EXPECT_EQ(l10n.Translate("CommonUI/Play"), "Играть");
    EXPECT_EQ(l10n.Translate("GameScreen/Rate", {"5", "7"}), "Ставка 5 из 7");
    EXPECT_EQ(l10n.Translate("Multi"), "Строка\tтаб");

    LogCapture log;
    // An empty cell falls back to the English text, whereas a term with no row at all gives back
    // its own key. Both are logged.
    EXPECT_EQ(l10n.Translate("CommonUI/OnlyEnglish"), "English only");
    EXPECT_EQ(l10n.Translate("Nowhere/Term"), "Nowhere/Term");
    EXPECT_EQ(l10n.Translate("Nowhere/Term"), "Nowhere/Term");
    EXPECT_EQ(log.Count("Nowhere/Term"), 1u) << "a missing term is logged once";
    EXPECT_EQ(log.Count("CommonUI/OnlyEnglish"), 1u);
    // Arguments beyond the given ones stay as written.
    EXPECT_EQ(l10n.Format("{0} {1} {2}", {"a", "b"}), "a b {2}");
}

TEST_F(LocalizationTest, GlobalParametersComeFromProviders) {
    // Returning nullopt means the name is not known here, and the placeholder then stays in the
    // text as written.
    int token = l10n.AddParameterProvider([](const std::string& name) -> std::optional<std::string> {
        if (name == "PLAYER_COUNTRY") return std::string("Japan");
        return std::nullopt;
    });
    EXPECT_EQ(l10n.Translate("News/1/Name"), "News from Japan");
    EXPECT_EQ(l10n.FillParameters("{[UNKNOWN]} stays"), "{[UNKNOWN]} stays");
    l10n.RemoveParameterProvider(token);
    // The placeholder is back once the provider is gone, so parameters are filled at each lookup
    // and not stored in the table.
    EXPECT_EQ(l10n.Translate("News/1/Name"), "News from {[PLAYER_COUNTRY]}");
}

TEST_F(LocalizationTest, BoundTextsFollowTheLanguageAtOnce) {
    std::string shown;
    {
        // The constructor writes the text at once. The binding keeps its arguments, so the
        // language change below fills the Russian text with the same 1 and 2.
        TextBinding binding("GameScreen/Rate", [&](const std::string& t) { shown = t; }, {"1", "2"});
        EXPECT_EQ(shown, "Key rate 1 of 2");
        l10n.SetCurrentLanguage(1);
        EXPECT_EQ(shown, "Ставка 1 из 2");
        l10n.SetCurrentLanguage(7);  // no such language: nothing changes
        EXPECT_EQ(l10n.CurrentLanguageIndex(), 1);
    }
    // A marker no translation could produce: going from language 1 to 0 is a real change, so a
    // binding still listening would overwrite it.
    shown = "gone";
    l10n.SetCurrentLanguage(0);
    EXPECT_EQ(shown, "gone") << "a binding that went away must not be called";
}

// A label kept past its language table (a table made for one screen) must neither write from
// the freed table nor touch it when it goes; the sanitizer build turns either into a failure.
TEST(TextBindingTest, ABindingThatOutlivesItsTableEndsQuietly) {
    std::string shown;
    std::unique_ptr<TextBinding> binding;
    {
        Localization table;
        ASSERT_TRUE(table.LoadTable(TABLE));
        table.SetLanguages({{"en", "English", "English"}, {"ru", "Russian", "Русский"}});
        // This binding names its table; the one in the test above gives none and follows
        // Localization::Main().
        binding = std::make_unique<TextBinding>(table, "CommonUI/Play", [&](const std::string& t) { shown = t; });
        EXPECT_EQ(shown, "Play");
        table.SetCurrentLanguage(1);
        EXPECT_EQ(shown, "Играть");
    }
    shown = "kept";
    binding->Refresh();
    // A new term would normally be shown at once, so this tries a second way of writing after
    // Refresh.
    binding->SetTerm("GameScreen/Rate", {"1", "2"});
    EXPECT_EQ(shown, "kept") << "a binding whose table has gone must not write";
    binding.reset();
}

TEST_F(LocalizationTest, DeviceLanguageAndBadTables) {
    EXPECT_EQ(l10n.MatchDeviceLanguage("Russian (Russia)"), 1);
    EXPECT_EQ(l10n.MatchDeviceLanguage("English (United States)"), 0);
    // 0 is the answer for an unknown language as well as the index of English.
    EXPECT_EQ(l10n.MatchDeviceLanguage("Klingon"), 0);

    struct Bad {
        const char* text;
        const char* why;
    };
    // Each table breaks one rule. In the fourth, for example, the header has two columns but row A
    // has three cells.
    for (Bad b : {Bad{"", "empty"}, Bad{"Term\ten\n", "header"}, Bad{"Key\ten\nA\ta\nA\tb\n", "defined twice"},
                  Bad{"Key\ten\nA\ta\tb\n", "more cells"}, Bad{"Key\ten\n\tx\n", "without a key"}}) {
        SCOPED_TRACE(b.why);
        std::string error;
        // Loads into the object that already holds TABLE, so the lookup after the loop can show
        // that no bad table replaced it.
        EXPECT_FALSE(l10n.LoadTable(b.text, &error));
        EXPECT_FALSE(error.empty());
    }
    // A failed load keeps what was there.
    EXPECT_EQ(l10n.Translate("CommonUI/Play"), "Play");
}

}  // namespace

namespace {
TEST(LocalizationFilesTest, TheShippedTermsLoadWithTheirLanguages) {
    std::string error;
    auto& l10n = Localization::Main();
    const std::string dir = std::string(MG_SOURCE_DIR) + "/data/l10n/";
    ASSERT_TRUE(l10n.LoadFiles(dir + "terms.tsv", dir + "languages.json", &error)) << error;
    ASSERT_GE(l10n.Languages().size(), 2u);
    EXPECT_EQ(l10n.Languages()[0].Code, "en");
    // Checks every pair of term and language without stopping at the first gap, so one run lists
    // them all.
    for (const auto& term : l10n.Terms()) {
        for (const auto& lang : l10n.Languages()) {
            EXPECT_TRUE(l10n.HasTerm(term, lang.Code)) << term << " has no " << lang.Code << " text";
        }
    }
    l10n.Clear();
}
}  // namespace

namespace {
// A language's name of the wrong kind is only a missing name: the code stands in for it.
TEST(LocalizationFilesTest, ALanguageNameOfTheWrongKindDoesNotStopTheLoad) {
    const auto dir = testing_support::OwnTempPath("mg-l10n-names");
    std::filesystem::create_directories(dir);
    // Both files are written through temporary streams, which close at the end of their
    // statements, so LoadFiles sees complete files.
    std::ofstream(dir / "languages.json")
        << R"([{"code": "en", "name": 5, "nativeName": ["x"]}, {"code": "ru", "name": null}])";
    std::ofstream(dir / "terms.tsv") << "Key\ten\tru\nCommonUI/Play\tPlay\tИграть\n";
    Localization l10n;
    std::string error;
    // If a wrong type made the load throw, the test would fail here with a message; the EXPECT
    // inside also demands that the load succeeds.
    ASSERT_NO_THROW(EXPECT_TRUE(l10n.LoadFiles((dir / "terms.tsv").string(), (dir / "languages.json").string(), &error))
                    << error);
    ASSERT_EQ(l10n.Languages().size(), 2u);
    EXPECT_EQ(l10n.Languages()[0].Name, "en");
    EXPECT_EQ(l10n.Languages()[0].NativeName, "en");
    std::filesystem::remove_all(dir);
}
}  // namespace
