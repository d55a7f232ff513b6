/*
 * Looks up icon glyphs by name in one table shared by the whole program. The table is loaded on
 * the first lookup unless one was set before, and a glyph is its code point encoded as UTF-8.
 */
#include "ui/Icons.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/text/Utf8.h"

#include <optional>

namespace gameui {

namespace {
// An empty optional means not loaded yet, which differs from a loaded table with no icons.
std::optional<core::IconTable>& Stored() {
    static std::optional<core::IconTable> table;
    return table;
}
}  // namespace

std::string Utf8(std::uint32_t cp) { return engine::EncodeUtf8(static_cast<char32_t>(cp)); }

const core::IconTable& Icons::Table() {
    auto& t = Stored();
    // A failed read still stores an empty table, so the file is not tried again and its errors are
    // logged once.
    if (!t) {
        std::vector<std::string> errors;
        const std::string path = engine::Paths::Asset("ui/icons.tsv");
        if (auto text = engine::ReadTextFile(path))
            t = core::IconTable::Parse(*text, errors);
        else
            t = core::IconTable{}, errors.push_back(path + ": the file cannot be read");
        for (auto& e : errors) engine::Log::Error("{}", e);
    }
    return *t;
}

void Icons::SetTable(core::IconTable table) { Stored() = std::move(table); }

char32_t Icons::Codepoint(const std::string& name) {
    if (const auto* e = Table().Find(name)) return e->Codepoint;
    if (engine::Log::FirstTime("icon:" + name))
        engine::Log::Warning("No icon is named \"{}\"; it shows as a placeholder", name);
    // The "help" glyph of the icon font.
    return 0xE887;
}

std::string Icons::Glyph(const std::string& name) { return Utf8(Codepoint(name)); }

}  // namespace gameui
