#include "ui/Icons.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

#include <optional>

namespace gameui {

namespace {
std::optional<core::IconTable>& Stored() {
    static std::optional<core::IconTable> table;
    return table;
}
}  // namespace

std::string Utf8(std::uint32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

const core::IconTable& Icons::Table() {
    auto& t = Stored();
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
