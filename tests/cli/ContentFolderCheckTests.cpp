/*
 * Breaks copies of the shipped data one at a time and checks that CheckContentFolder reports the
 * break. A BrokenCopy sets up a temporary folder with the content, l10n and ui folders side by
 * side, a case edits one of its files as text or JSON, and the check then runs on the copy's
 * content folder. The tests search the report's Errors for an expected line or part of a line. The
 * shipped folder itself is only read, so cases do not affect each other.
 */
#include "cli/ContentFolderCheck.h"

#include "engine/core/Json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A copy of the shipped data folder that one case breaks in one place.
class BrokenCopy {
public:
    // The process id keeps test processes that run at the same time apart, and the name separates
    // the cases within one process. Anything left under the same path by an earlier run is removed
    // first, so the copy starts out equal to the shipped data. The three folders are copied
    // together because the check is given the content path alone and still reports on terms.tsv
    // and icons.tsv.
    explicit BrokenCopy(const std::string& name) {
        _root = fs::temp_directory_path() / ("mg-broken-" + name + "-" + std::to_string(::getpid()));
        fs::remove_all(_root);
        fs::create_directories(_root);
        fs::copy(fs::path(MG_ASSET_DIR) / "content", _root / "content", fs::copy_options::recursive);
        fs::copy(fs::path(MG_ASSET_DIR) / "l10n", _root / "l10n", fs::copy_options::recursive);
        fs::copy(fs::path(MG_ASSET_DIR) / "ui", _root / "ui", fs::copy_options::recursive);
    }
    // The folder goes away with the object, so cases receive the copy by reference, and the check
    // has to run while the object is alive.
    ~BrokenCopy() { fs::remove_all(_root); }

    std::string ContentDir() const { return (_root / "content").string(); }
    std::string Read(const std::string& rel) const { return engine::ReadTextFile((_root / rel).string()).value(); }
    void Write(const std::string& rel, const std::string& text) const {
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before the check reads it. Binary mode keeps line ends as given, and truncation drops
        // whatever the old file had beyond the new text.
        std::ofstream(_root / rel, std::ios::binary | std::ios::trunc) << text;
    }
    // The whole file is parsed, changed in memory and written back. Object keys come out sorted by
    // name, but arrays keep their order, so record numbers such as j[0] still mean the same record
    // afterwards.
    void EditJson(const std::string& rel, const std::function<void(nlohmann::json&)>& edit) const {
        auto j = nlohmann::json::parse(Read(rel));
        edit(j);
        Write(rel, j.dump(1));
    }
    // Replaces the first line of terms.tsv that starts with prefix (the whole line when line is
    // empty it is removed).
    void ReplaceTermLine(const std::string& prefix, const std::string& line) const {
        ReplaceLine("l10n/terms.tsv", prefix, line);
    }
    // The same in any of the copy's text files.
    void ReplaceLine(const std::string& rel, const std::string& prefix, const std::string& line) const {
        std::string text = Read(rel);
        // The leading line break ties the match to the start of a line, which also means that the
        // first line of a file cannot be replaced. Callers end the prefix with a tab so that a
        // longer key with the same beginning does not match.
        size_t at = text.find("\n" + prefix);
        // A failed assertion leaves this method only: the file stays as it was and the calling
        // test goes on, already marked as failed.
        ASSERT_NE(at, std::string::npos) << prefix;
        size_t end = text.find('\n', at + 1);
        // The replaced part runs from the first character of the line through its line break. In
        // "a\nb\nc\n" with prefix "b", at is 1 and end is 3, so two characters from position 2 are
        // replaced. For a last line without a break, end is npos and replace stops at the end of
        // the text.
        text.replace(at + 1, end - at, line.empty() ? std::string() : line + "\n");
        Write(rel, text);
    }

private:
    fs::path _root;
};

// Returns a reference into the list, so edits through it change the document that EditJson writes
// back. Adding to the list can invalidate that reference. An id that is not there throws, so a
// case cannot pass by editing nothing.
nlohmann::json& Record(nlohmann::json& list, int id) {
    for (auto& r : list)
        if (r["id"] == id) return r;
    throw std::runtime_error("no record " + std::to_string(id));
}

// The number of lines of the shipped icon table (a row added at its end has the next number).
int IconLines() {
    const std::string text = engine::ReadTextFile((fs::path(MG_ASSET_DIR) / "ui" / "icons.tsv").string()).value();
    int n = 0;
    for (char c : text) n += c == '\n';
    // A last line without a line break counts too: "a\nb" and "a\nb\n" both give 2.
    return n + (!text.empty() && text.back() != '\n');
}

std::string Joined(const std::vector<std::string>& errors) {
    std::string s;
    for (auto& e : errors) s += "  " + e + "\n";
    return s;
}

// The baseline for the tests below. They look for one line among the errors, so it is this test
// that shows unbroken data to give no errors.
TEST(ContentFolderCheckTest, ShippedDataHasNoProblem) {
    auto report = app::CheckContentFolder((fs::path(MG_ASSET_DIR) / "content").string());
    EXPECT_TRUE(report.Ok()) << Joined(report.Errors);
}

struct BrokenCase {
    // Used both in the failure trace and in the folder name, so it has to be unique in the table
    // and valid as part of a path.
    const char* name;
    // The copy is const because a break changes files on disk and not the object.
    std::function<void(const BrokenCopy&)> breakIt;
    std::string expected;
};

// Each break must be reported with exactly this message.
TEST(ContentFolderCheckTest, EachBreakIsReportedPrecisely) {
    // Expected lines quote the shipped data, such as record ids, icon codes and tree names, so a
    // change to that data can require a change here. Numbers inside a record count from 0. The
    // unreachable perk is made by letting perk 2 require itself.
    const BrokenCase cases[] = {
        {"missing-term", [](auto& b) { b.ReplaceTermLine("Perks/2/Name\t", ""); },
         "terms.tsv: term \"Perks/2/Name\" is missing (used by perks.json record (2))"},
        {"term-without-russian", [](auto& b) { b.ReplaceTermLine("Perks/2/Name\t", "Perks/2/Name\tBattery lab\t"); },
         "terms.tsv: term \"Perks/2/Name\" [ru]: no text"},
        {"unused-term",
         [](auto& b) { b.Write("l10n/terms.tsv", b.Read("l10n/terms.tsv") + "Perks/9999/Name\tX\tИкс\n"); },
         "terms.tsv: term \"Perks/9999/Name\" is used by nothing"},
        {"placeholder-lost",
         [](auto& b) {
             // The English text keeps {0} while the Russian one has lost it, so it is the
             // comparison between the two languages that reports the line.
             b.ReplaceTermLine("CommonUI/CountryPopup/TradeButtonRequired\t",
                               "CommonUI/CountryPopup/TradeButtonRequired\tTrade (quality {0} required)\tТорговать");
         },
         "terms.tsv: term \"CommonUI/CountryPopup/TradeButtonRequired\": placeholders differ: en has {0}, ru has none"},
        {"argument-not-given",
         [](auto& b) {
             // Both languages use {1}, so their placeholders agree, and what remains to report is
             // that the screens pass no argument for this term.
             b.ReplaceTermLine("CommonUI/CountryPopup/TradeButton\t",
                               "CommonUI/CountryPopup/TradeButton\tTrade {1}\tТорговать {1}");
         },
         "terms.tsv: term \"CommonUI/CountryPopup/TradeButton\" [en]: uses {1} but the screens hands it 0 argument(s)"},
        {"unknown-global-parameter",
         [](auto& b) {
             b.ReplaceTermLine("CommonUI/CountryPopup/TradeButton\t",
                               "CommonUI/CountryPopup/TradeButton\tTrade {[PLAYER_NAME]}\tТорговать {[PLAYER_NAME]}");
         },
         "terms.tsv: term \"CommonUI/CountryPopup/TradeButton\" [ru]: unknown global parameter {[PLAYER_NAME]}"},
        {"bad-rule-parameter",
         [](auto& b) {
             b.EditJson("content/news.json", [](auto& j) {
                 // The new rule is reported as rule 1, counted from 0, so this relies on news
                 // record 1 having exactly one rule in the shipped data.
                 Record(j, 1)["rules"].push_back({{"RuleName", "PROBABILITY"}, {"Params", "often"}});
             });
         },
         "news.json: record (1): rule 1 (PROBABILITY \"often\"): the percentage is not an integer"},
        {"bad-filter-parameter",
         [](auto& b) {
             b.EditJson("content/news.json", [](auto& j) {
                 // json::array makes the outer braces a list, here with a single filter object of
                 // two fields. Replacing the whole Filters value leaves no shipped filter in this
                 // effect.
                 Record(j, 1)["effect"]["EffectParams"][0]["Filters"] =
                     nlohmann::json::array({{{"CountriesFilter", "CONTINENT_COUNTRIES"}, {"FilterParam", "Atlantis"}}});
             });
         },
         "news.json: record (1): effect 0 (QС): filter CONTINENT_COUNTRIES \"Atlantis\": \"Atlantis\" names no "
         "Continent"},
        {"unknown-perk-id",
         [](auto& b) {
             // Of the two ids, the message names 9999 alone, so perk 1 has to exist in the shipped
             // data. The case also relies on the prerequisite rule being the first rule of perk 2.
             b.EditJson("content/perks.json", [](auto& j) { Record(j, 2)["rules"][0]["Params"] = "1,9999"; });
         },
         "perks.json: record (2): rule REQUARIED_PERKS \"1,9999\": no perk with id 9999"},
        {"unknown-news-id",
         [](auto& b) {
             b.EditJson("content/news.json", [](auto& j) {
                 Record(j, 1)["rules"].push_back({{"RuleName", "REQUARIED_NEWS"}, {"Params", "77777"}});
             });
         },
         "news.json: record (1): rule REQUARIED_NEWS \"77777\": no news with id 77777"},
        {"duplicate-perk-id",
         [](auto& b) {
             b.EditJson("content/perks.json", [](auto& j) {
                 // auto without a reference makes a separate record, which stays valid when
                 // push_back moves the list's elements.
                 auto copy = Record(j, 2);
                 j.push_back(copy);
             });
         },
         "perks.json: record (2): the perk id is used twice"},
        {"duplicate-news-id",
         [](auto& b) {
             b.EditJson("content/news.json", [](auto& j) {
                 auto copy = Record(j, 1);
                 j.push_back(copy);
             });
         },
         "news.json: record (1): the news id is used twice"},
        {"faction-without-icon",
         [](auto& b) { b.EditJson("content/fractions.json", [](auto& j) { j[0].erase("icon"); }); },
         "fractions.json: faction US: icon: names no icon"},
        {"faction-icon-not-in-table",
         [](auto& b) { b.EditJson("content/fractions.json", [](auto& j) { j[1]["icon"] = "fraction_atlantis"; }); },
         "fractions.json: faction CH: icon: the icon \"fraction_atlantis\" is not in data/ui/icons.tsv"},
        {"faction-without-emblem",
         [](auto& b) { b.EditJson("content/fractions.json", [](auto& j) { j[0].erase("emblem"); }); },
         "fractions.json: faction US: emblem: no colours"},
        {"faction-emblem-not-a-colour",
         [](auto& b) {
             b.EditJson("content/fractions.json", [](auto& j) {
                 // The first colour is valid and the second is not, which is why the message
                 // points to emblem[1].
                 j[0]["emblem"] = nlohmann::json::array({"#B22234", "red"});
             });
         },
         "fractions.json: record 0 (US): field \"emblem[1]\": expected a \"#RRGGBB\" colour"},
        {"industry-without-icon",
         [](auto& b) { b.EditJson("content/industries.json", [](auto& j) { j[0].erase("icon"); }); },
         "industries.json: industry Electrocars: icon: names no icon"},
        {"industry-icon-not-in-table",
         [](auto& b) { b.EditJson("content/industries.json", [](auto& j) { j[2]["icon"] = "industry_mining"; }); },
         "industries.json: industry Computers: icon: the icon \"industry_mining\" is not in data/ui/icons.tsv"},
        {"icon-listed-twice",
         [](auto& b) { b.Write("ui/icons.tsv", b.Read("ui/icons.tsv") + "GlobalMarket\tlanguage\tE894\n"); },
         "icons.tsv: line " + std::to_string(IconLines() + 1) + ": the icon GlobalMarket is listed twice"},
        {"kit-icon-missing", [](auto& b) { b.ReplaceLine("ui/icons.tsv", "Kit/Close\t", ""); },
         "icons.tsv: the kit icon Kit/Close is missing"},
        {"kit-icon-changed", [](auto& b) { b.ReplaceLine("ui/icons.tsv", "Kit/Close\t", "Kit/Close\tcancel\tE5C9"); },
         "icons.tsv: the kit icon Kit/Close is E5C9, but the program was built with E5CD"},
        {"unreachable-perk",
         [](auto& b) { b.EditJson("content/perks.json", [](auto& j) { Record(j, 2)["rules"][0]["Params"] = "2"; }); },
         "perks.json: record (2): can never be bought in Electrocars: its prerequisites cannot be met"},
        {"perk-without-slot",
         [](auto& b) {
             b.EditJson("content/perk_trees.json", [](auto& j) {
                 // Taken by reference, so that the erase below reaches the document. The first
                 // tree in the file is Electrocars/Science, the one the message names.
                 auto& slots = j[0]["slots"];
                 // Erasing moves the later slots down by one, and size() is read again on each
                 // pass, so the loop stays within the shortened list.
                 for (size_t i = 0; i < slots.size(); ++i)
                     if (slots[i]["perk"] == 106) slots.erase(i);
             });
         },
         "perk_trees.json: tree Electrocars/Science: perk 106 has no slot"},
        {"link-without-rule",
         [](auto& b) {
             b.EditJson("content/perk_trees.json", [](auto& j) {
                 // Adds the link but no rule to perk 106, so the drawn tree and the prerequisites
                 // disagree.
                 j[0]["links"].push_back({{"from", 4}, {"to", 106}});
             });
         },
         "perk_trees.json: tree Electrocars/Science: link 4 -> 106 matches no prerequisite rule"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new copy for each case keeps one break from showing up in the next case's report.
        BrokenCopy copy(c.name);
        c.breakIt(copy);
        auto report = app::CheckContentFolder(copy.ContentDir());
        bool found = false;
        // Looks for the whole line among the errors and does not compare the full list, because
        // one break can cause several reports: the unknown parameter above is put into both
        // languages, and the Russian line is the one looked for.
        for (auto& e : report.Errors) found = found || e == c.expected;
        EXPECT_TRUE(found) << "expected: " << c.expected << "\ngot:\n" << Joined(report.Errors);
    }
}

// A value of any kind in any place of the files the check reads: each is reported, naming the
// file and the field, and the check itself always finishes.
TEST(ContentFolderCheckTest, AValueOfTheWrongKindIsReportedNeverThrown) {
    struct Case {
        const char* name;
        std::function<void(const BrokenCopy&)> breakIt;
        std::string expected;  // a part of one of the reported lines
    };
    // Turns an edit of the first tree record into a break of a whole copy. The edit is captured by
    // value because the returned function runs later, when the parameter no longer exists; the
    // inner lambda may use references since it is called before EditJson returns.
    auto tree = [](std::function<void(nlohmann::json&)> edit) {
        return [edit](const BrokenCopy& b) { b.EditJson("content/perk_trees.json", [&](auto& j) { edit(j[0]); }); };
    };
    const Case cases[] = {
        {"slot-x-string", tree([](auto& t) { t["slots"][0]["x"] = "160"; }),
         "perk_trees.json: tree Electrocars/Science: slot of perk 1: field \"x\": expected a number"},
        {"slot-y-list", tree([](auto& t) { t["slots"][0]["y"] = nlohmann::json::array({1}); }), "\"y\""},
        {"canvas-string", tree([](auto& t) { t["canvas"] = "wide"; }), "\"canvas\""},
        {"canvas-width-bool", tree([](auto& t) { t["canvas"]["width"] = true; }), "\"width\""},
        {"slots-object", tree([](auto& t) { t["slots"] = nlohmann::json::object(); }), "\"slots\""},
        {"links-string", tree([](auto& t) { t["links"] = "none"; }), "\"links\""},
        {"link-from-string", tree([](auto& t) { t["links"][0]["from"] = "1"; }), "\"from\""},
        {"industry-number", tree([](auto& t) { t["industry"] = 5; }), "\"industry\""},
        {"category-null", tree([](auto& t) { t["category"] = nullptr; }), "\"category\""},
        {"language-column-number",
         [](const BrokenCopy& b) {
             // Both the column and the code get a wrong kind of value, so the expected text stops
             // at the entry number and fits a report on either field.
             b.EditJson("l10n/languages.json", [](auto& j) {
                 j[0]["column"] = 1;
                 j[0]["code"] = nlohmann::json::array();
             });
         },
         "languages.json: entry 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BrokenCopy copy(c.name);
        c.breakIt(copy);
        // Declared before the assertion so that the report is still in scope for the search below.
        // If the check throws, the assertion ends the test and the remaining cases do not run.
        app::ContentFolderReport report;
        ASSERT_NO_THROW(report = app::CheckContentFolder(copy.ContentDir()));
        bool found = false;
        for (auto& e : report.Errors) found = found || e.find(c.expected) != std::string::npos;
        EXPECT_TRUE(found) << "expected a line with: " << c.expected << "\ngot:\n" << Joined(report.Errors);
    }
}

// Fields without which a game comes out wrong (a start in year 0, no production) are required.
TEST(ContentFolderCheckTest, FieldsTheGameCannotDoWithoutAreRequired) {
    struct Case {
        const char* file;
        const char* field;
        std::string expected;
    };
    // For the industries the expected text names the record as well. The other rows give only the
    // field part and so do not depend on which record comes first in those files.
    const Case cases[] = {
        {"industries.json", "startDate", "industries.json: record 0 (Electrocars): field \"startDate\": missing"},
        {"industries.json", "productionFactor",
         "industries.json: record 0 (Electrocars): field \"productionFactor\": missing"},
        {"industries.json", "price", "industries.json: record 0 (Electrocars): field \"price\": missing"},
        {"countries.json", "wealth", "field \"wealth\": missing"},
        {"enemy_profiles.json", "productionFactor", "field \"productionFactor\": missing"},
        {"fractions.json", "countries", "field \"countries\": missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.field);
        // productionFactor occurs for two files and gives the same folder name twice. That works
        // because each copy is removed at the end of its pass, before the next one is made.
        BrokenCopy copy(std::string("required-") + c.field);
        // The key itself is removed, which tests a missing field and not one with a value of the
        // wrong kind.
        copy.EditJson(std::string("content/") + c.file, [&](auto& j) { j[0].erase(c.field); });
        auto report = app::CheckContentFolder(copy.ContentDir());
        bool found = false;
        for (auto& e : report.Errors) found = found || e.find(c.expected) != std::string::npos;
        EXPECT_TRUE(found) << "expected a line with: " << c.expected << "\ngot:\n" << Joined(report.Errors);
    }
    BrokenCopy copy("start-date-not-real");
    copy.EditJson("content/industries.json", [](auto& j) {
        // Each part is present and a number, but there is no 31 February, so the report has to
        // come from checking the date as a whole and not from a missing field or a wrong type.
        j[0]["startDate"] = {{"Day", 31}, {"Month", 2}, {"Year", 0}};
    });
    auto report = app::CheckContentFolder(copy.ContentDir());
    bool found = false;
    for (auto& e : report.Errors) found = found || e.find("field \"startDate\": not a real date") != std::string::npos;
    EXPECT_TRUE(found) << Joined(report.Errors);
}

}  // namespace
