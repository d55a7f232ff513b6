/*
 * Runs the content, authoring, perk tree, term and icon checks over one data folder and gathers
 * their messages into a single report. A file that cannot be read adds a message instead of ending
 * the run, so one run can show many problems. The term table is read by a helper that hands back
 * whatever it got, and an empty text map is the sign to skip the term check. Icons are compared
 * both with the content's needs and with the constants built into the interface kit.
 */
#include "cli/ContentFolderCheck.h"

#include "content/ContentLoader.h"
#include "content/IconTable.h"
#include "engine/core/Json.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/Icons.h"
#include "rules/AuthoringCheck.h"
#include "rules/ContentCheck.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

namespace app {

namespace fs = std::filesystem;

namespace {

// The table through the game's own loader, so the check reads it exactly as the game does.
core::TermTable ReadTerms(const fs::path& l10n, std::vector<std::string>& errors) {
    // Texts is filled last, so every early return below hands back a table with no texts, which
    // makes the caller skip the term check.
    core::TermTable table;
    const std::string langPath = (l10n / "languages.json").string();
    const std::string tablePath = (l10n / "terms.tsv").string();
    const std::string fixedPath = (l10n / "fixed_terms.tsv").string();
    if (auto fixedText = engine::ReadTextFile(fixedPath))
        table.Fixed = core::ParseFixedTerms(*fixedText, errors);
    else
        errors.push_back(fmt::format("{}: the file cannot be read", fixedPath));
    auto langText = engine::ReadTextFile(langPath);
    auto tableText = engine::ReadTextFile(tablePath);
    if (!langText) errors.push_back(fmt::format("{}: the file cannot be read", langPath));
    if (!tableText) errors.push_back(fmt::format("{}: the file cannot be read", tablePath));
    if (!langText || !tableText) return table;
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
    // reports together with a wrong type or an empty list.
    nlohmann::json langs = nlohmann::json::parse(*langText, nullptr, false);
    if (langs.is_discarded() || !langs.is_array() || langs.empty()) {
        errors.push_back("languages.json: expected a non-empty list of languages");
        return table;
    }
    for (size_t i = 0; i < langs.size(); ++i) {
        const auto& l = langs[i];
        // Both keys are tried in order and the later one wins: an entry with code "en" and column
        // "English" is known here as "English", the name then looked for among the columns of
        // terms.tsv.
        std::string code;
        if (l.is_object())
            for (const char* key : {"code", "column"})
                if (auto it = l.find(key); it != l.end() && it->is_string()) code = it->get<std::string>();
        if (code.empty())
            errors.push_back(fmt::format("languages.json: entry {} names no language code", i));
        else
            table.Languages.push_back(code);
    }
    if (!table.Languages.empty() && table.Languages.front() != "en")
        errors.push_back("languages.json: English must be the first language (it is the fallback)");
    engine::Localization loc;
    std::string why;
    if (!loc.LoadTable(*tableText, &why)) {
        errors.push_back(fmt::format("terms.tsv: {}", why));
        return table;
    }
    std::vector<std::string> columns;
    for (auto& l : loc.Languages()) columns.push_back(l.Code);
    // A language without a column is reported but stays in the list, so it still gets a place in
    // each term's texts.
    for (auto& code : table.Languages)
        if (std::find(columns.begin(), columns.end(), code) == columns.end())
            errors.push_back(fmt::format("terms.tsv: no column for language {}", code));
    for (const std::string& term : loc.Terms()) {
        auto& texts = table.Texts[term];
        // One text per entry of table.Languages, in the same order, so position i belongs to
        // language i; a text that is not found is kept as an empty string to hold its place.
        for (auto& code : table.Languages) texts.push_back(loc.Text(term, code).value_or(std::string()));
    }
    return table;
}

}  // namespace

ContentFolderReport CheckContentFolder(const std::string& contentDir, std::string l10nDir) {
    ContentFolderReport report;
    auto loaded = core::LoadAndCheckContent(contentDir);
    report.Content = loaded.Content;
    report.Errors = std::move(loaded.Errors);
    auto add = [&](std::vector<std::string> more) {
        report.Errors.insert(report.Errors.end(), std::make_move_iterator(more.begin()),
                             std::make_move_iterator(more.end()));
    };
    fs::path dir(contentDir);
    // A trailing slash leaves the path without a file name: data/content/ becomes data/content
    // here. Without this step parent_path below would give data/content instead of data, and the
    // l10n and ui folders would be looked for inside the content folder.
    if (!dir.has_filename()) dir = dir.parent_path();
    // The authors' own demands on the perks and news, on the files as written.
    auto readJson = [&](const char* name) {
        auto text = engine::ReadTextFile((dir / name).string());
        // A file that cannot be read becomes a null value and malformed text a discarded one;
        // neither throws, and both are passed on to CheckAuthoring.
        return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    };
    if (report.Content) add(core::CheckAuthoring(*report.Content, readJson("perks.json"), readJson("news.json")));
    if (auto trees = engine::ReadTextFile((dir / "perk_trees.json").string()))
        add(core::CheckPerkTrees(*report.Content, *trees));
    else
        report.Errors.push_back("perk_trees.json: the file is missing");
    const fs::path l10n = l10nDir.empty() ? dir.parent_path() / "l10n" : fs::path(l10nDir);
    std::vector<std::string> readErrors;
    core::TermTable table = ReadTerms(l10n, readErrors);
    add(std::move(readErrors));
    if (!table.Texts.empty()) add(core::CheckTerms(*report.Content, table));
    // Every icon the content and the rules name has a glyph in the one icon table.
    const fs::path iconsPath = dir.parent_path() / "ui" / "icons.tsv";
    if (auto iconsText = engine::ReadTextFile(iconsPath.string())) {
        std::vector<std::string> iconErrors;
        core::IconTable icons = core::IconTable::Parse(*iconsText, iconErrors);
        add(std::move(iconErrors));
        add(core::CheckIcons(*report.Content, icons));
        // The kit's constants were made from this table when the program was built: a table that
        // has lost or changed one of those rows no longer says what the program draws.
        for (const auto& row : engine::ui::KIT_ICON_ROWS) {
            const core::IconTable::Entry* e = icons.Find(row.Name);
            if (!e)
                report.Errors.push_back(fmt::format("icons.tsv: the kit icon {} is missing", row.Name));
            else if (e->Codepoint != row.Codepoint)
                report.Errors.push_back(
                    fmt::format("icons.tsv: the kit icon {} is {:X}, but the program was built with {:X}", row.Name,
                                e->Codepoint, static_cast<std::uint32_t>(row.Codepoint)));
        }
    } else {
        report.Errors.push_back(fmt::format("{}: the file cannot be read", iconsPath.string()));
    }
    return report;
}

}  // namespace app
