/*
 * Loads a tab-separated term table, looks texts up in the current language and keeps bound texts
 * up to date. The rule shared by all of it is that position i in a term's texts belongs to
 * _languages[i], so LoadTable and SetLanguages replace both together. Translate picks a text and
 * has FillParameters fill the {[NAME]} parts; Format then puts in the numbered arguments.
 * SetCurrentLanguage raises OnLanguageChanged, on which each connected TextBinding writes its text
 * again. Loading a table raises no event.
 */
#include "engine/l10n/Localization.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <sstream>

namespace engine {

namespace {
// A line with n tabs gives n + 1 cells, so the result is never empty and cell 0 can be read
// unchecked. Empty cells are kept, which holds later columns in place. Dropping carriage returns
// makes Windows line ends harmless.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    for (char c : line) {
        if (c == '\t') {
            cells.push_back(cell);
            cell.clear();
        } else if (c != '\r') {
            cell += c;
        }
    }
    cells.push_back(cell);
    return cells;
}

// Uses up both characters of an escape at once, so an escaped backslash followed by n stays a
// backslash and an n and does not become a line break. An unknown escape or a backslash at the
// very end is copied as it stands.
std::string Unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            char n = s[i + 1];
            if (n == 'n') {
                out += '\n';
                ++i;
                continue;
            }
            if (n == 't') {
                out += '\t';
                ++i;
                continue;
            }
            if (n == '\\') {
                out += '\\';
                ++i;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}
}  // namespace

Localization& Localization::Main() {
    static Localization l;
    return l;
}

void Localization::Clear() {
    _terms.clear();
    _languages.clear();
    _current = 0;
}

// Everything is parsed into local variables and moved into the members only after the last line
// has passed, so a bad table leaves the earlier one in use.
bool Localization::LoadTable(const std::string& tsvText, std::string* error) {
    std::istringstream in(tsvText);
    std::string line;
    if (!std::getline(in, line)) {
        if (error) *error = "the term table is empty";
        return false;
    }
    auto header = SplitTabs(line);
    if (header.size() < 2 || header[0] != "Key") {
        if (error) *error = "line 1: the header must be Key followed by language codes";
        return false;
    }
    std::vector<std::string> codes(header.begin() + 1, header.end());
    // Keep the names of languages we already know; new codes name themselves until told.
    std::vector<Language> languages;
    for (auto& code : codes) {
        std::string name = code;
        for (auto& l : _languages) {
            if (l.Code == code) name = l.Name;
        }
        languages.push_back({code, name, name});
    }
    std::map<std::string, std::vector<std::string>> terms;
    int lineNo = 1;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line == "\r" || line[0] == '#') continue;
        auto cells = SplitTabs(line);
        // One cell for the key and one per language: with two languages, a fourth cell is an
        // error. Missing cells are fine and leave empty texts, which Translate treats as not
        // translated.
        if (cells.size() > codes.size() + 1) {
            if (error) *error = "line " + std::to_string(lineNo) + ": more cells than languages";
            return false;
        }
        if (cells[0].empty()) {
            if (error) *error = "line " + std::to_string(lineNo) + ": a term without a key";
            return false;
        }
        if (terms.count(cells[0])) {
            if (error) *error = "line " + std::to_string(lineNo) + ": term \"" + cells[0] + "\" is defined twice";
            return false;
        }
        std::vector<std::string> texts(codes.size());
        // Unescaping comes after the split, so a \t written in a cell becomes a tab in the text,
        // not a new column.
        for (size_t i = 1; i < cells.size(); ++i) texts[i - 1] = Unescape(cells[i]);
        terms[cells[0]] = std::move(texts);
    }
    _languages = std::move(languages);
    _terms = std::move(terms);
    if (_current >= static_cast<int>(_languages.size())) _current = 0;
    return true;
}

// The list is checked in full before LoadTable runs, so a bad file of either kind leaves the
// current texts alone. SetLanguages must come last, because it matches the list against the
// columns the table has just brought in.
bool Localization::LoadFiles(const std::string& tablePath, const std::string& languagesPath, std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    auto table = ReadTextFile(tablePath);
    if (!table) return fail(tablePath + ": cannot be read");
    auto list = ReadTextFile(languagesPath);
    if (!list) return fail(languagesPath + ": cannot be read");
    std::string why;
    auto doc = ParseJson(*list, &why);
    if (!doc || !doc->is_array()) return fail(languagesPath + ": not a JSON list of languages " + why);
    std::vector<Language> languages;
    for (auto& item : *doc) {
        if (!item.is_object() || !item.contains("code") || !item["code"].is_string())
            return fail(languagesPath + ": every language needs a \"code\"");
        Language l;
        l.Code = item["code"].get<std::string>();
        // The names are for show: one missing or of another kind falls back to the code.
        auto text = [&item](const char* key, const std::string& fallback) {
            auto it = item.find(key);
            return it != item.end() && it->is_string() ? it->get<std::string>() : fallback;
        };
        l.Name = text("name", l.Code);
        l.NativeName = text("nativeName", l.Name);
        languages.push_back(std::move(l));
    }
    if (!LoadTable(*table, &why)) return fail(tablePath + ": " + why);
    SetLanguages(std::move(languages));
    return true;
}

// With columns en, ru, de and a given list of ru, en, the texts {a, b, c} become {b, a}, and the
// de texts are dropped. Translate falls back to index 0, so the first language given also becomes
// the fallback. If nothing matches, nothing changes.
void Localization::SetLanguages(std::vector<Language> languages) {
    // The given order wins; a language the table has no column for is left out.
    std::vector<Language> ordered;
    for (auto& given : languages) {
        for (auto& mine : _languages) {
            if (given.Code == mine.Code) ordered.push_back(given);
        }
    }
    if (ordered.empty()) return;
    // Re-index the texts to the new order.
    for (auto& [term, texts] : _terms) {
        std::vector<std::string> re(ordered.size());
        for (size_t i = 0; i < ordered.size(); ++i) {
            for (size_t j = 0; j < _languages.size() && j < texts.size(); ++j) {
                if (_languages[j].Code == ordered[i].Code) re[i] = texts[j];
            }
        }
        texts = std::move(re);
    }
    // The old order must stay in _languages until every term is re-indexed, since the loop above
    // finds the old columns through it.
    _languages = std::move(ordered);
    if (_current >= static_cast<int>(_languages.size())) _current = 0;
}

const std::string& Localization::CurrentLanguageCode() const {
    static const std::string none;
    return _current < static_cast<int>(_languages.size()) ? _languages[_current].Code : none;
}

// The index is stored before the event goes out, so listeners that call Translate already get the
// new language.
void Localization::SetCurrentLanguage(int index) {
    if (index < 0 || index >= static_cast<int>(_languages.size())) return;
    _current = index;
    OnLanguageChanged.Raise();
}

int Localization::MatchDeviceLanguage(const std::string& deviceLanguageName) const {
    for (size_t i = 0; i < _languages.size(); ++i) {
        // An empty name is skipped because find would report it inside every string.
        if (!_languages[i].Name.empty() && deviceLanguageName.find(_languages[i].Name) != std::string::npos)
            return static_cast<int>(i);
    }
    return 0;
}

bool Localization::HasTerm(const std::string& term) const { return _terms.count(term) > 0; }

bool Localization::HasTerm(const std::string& term, const std::string& languageCode) const {
    auto t = Text(term, languageCode);
    return t && !t->empty();
}

std::vector<std::string> Localization::Terms() const {
    std::vector<std::string> out;
    for (auto& [k, v] : _terms) out.push_back(k);
    return out;
}

// An empty cell comes back as an empty string, while an unknown term or language gives nothing.
// Parameters are left unfilled.
std::optional<std::string> Localization::Text(const std::string& term, const std::string& languageCode) const {
    auto it = _terms.find(term);
    if (it == _terms.end()) return std::nullopt;
    for (size_t i = 0; i < _languages.size() && i < it->second.size(); ++i) {
        if (_languages[i].Code == languageCode) return it->second[i];
    }
    return std::nullopt;
}

// Tries the current language, then index 0, then returns the term itself; an empty text counts as
// missing at both steps. The FirstTime keys hold the language for a fallback, so that warning is
// separate for each language and term.
std::string Localization::Translate(const std::string& term) const {
    auto it = _terms.find(term);
    if (it != _terms.end()) {
        const auto& texts = it->second;
        if (_current < static_cast<int>(texts.size()) && !texts[_current].empty())
            return FillParameters(texts[_current]);
        if (!texts.empty() && !texts[0].empty()) {
            if (Log::FirstTime("l10n-fallback:" + CurrentLanguageCode() + ":" + term))
                Log::Warning("Term \"{}\" has no {} text; showing English", term, CurrentLanguageCode());
            return FillParameters(texts[0]);
        }
    }
    if (Log::FirstTime("l10n-missing:" + term)) Log::Warning("Missing localisation term \"{}\"", term);
    return term;
}

// Parameters are filled before arguments, so an argument that happens to contain {[NAME]} is shown
// as it is, while a {0} in a provider's answer is replaced.
std::string Localization::Translate(const std::string& term, const std::vector<std::string>& args) const {
    return Format(Translate(term), args);
}

// Makes one pass, so inserted arguments are not scanned again. The text "{0} of {1}" with 3 and 10
// gives "3 of 10"; with only one argument, {1} stays as written.
std::string Localization::Format(const std::string& text, const std::vector<std::string>& args) const {
    if (args.empty()) return text;
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{' && i + 2 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
            size_t j = i + 1;
            size_t n = 0;
            while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) n = n * 10 + (text[j++] - '0');
            if (j < text.size() && text[j] == '}' && n < args.size()) {
                out += args[n];
                i = j;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// In "Hi {[A]}!" open is 3 and close is 6, so the name is the one character at 5 and the scan goes
// on at 8. The first provider with an answer wins. An opening mark without an end is copied with
// the rest.
std::string Localization::FillParameters(const std::string& text) const {
    if (_providers.empty() || text.find("{[") == std::string::npos) return text;
    std::string out;
    size_t pos = 0;
    while (true) {
        size_t open = text.find("{[", pos);
        if (open == std::string::npos) break;
        size_t close = text.find("]}", open + 2);
        if (close == std::string::npos) break;
        std::string name = text.substr(open + 2, close - open - 2);
        std::optional<std::string> value;
        for (auto& [token, provider] : _providers) {
            if ((value = provider(name))) break;
        }
        out.append(text, pos, open - pos);
        // An unknown parameter stays as written, so the author sees it.
        out += value ? *value : text.substr(open, close + 2 - open);
        pos = close + 2;
    }
    out.append(text, pos, std::string::npos);
    return out;
}

int Localization::AddParameterProvider(ParameterProvider provider) {
    int token = ++_nextProvider;
    _providers.emplace_back(token, std::move(provider));
    return token;
}

void Localization::RemoveParameterProvider(int token) {
    std::erase_if(_providers, [token](auto& p) { return p.first == token; });
}

TextBinding::TextBinding(std::string term, std::function<void(const std::string&)> setter,
                         std::vector<std::string> args)
    : TextBinding(Localization::Main(), std::move(term), std::move(setter), std::move(args)) {}

// Subscribes before the first Refresh, because Refresh writes only while the subscription is
// connected.
TextBinding::TextBinding(Localization& table, std::string term, std::function<void(const std::string&)> setter,
                         std::vector<std::string> args)
    : _term(std::move(term)), _args(std::move(args)), _setter(std::move(setter)), _table(&table) {
    _subscription = Subscription(table.OnLanguageChanged, std::function<void()>([this] { Refresh(); }));
    Refresh();
}

void TextBinding::SetTerm(std::string term, std::vector<std::string> args) {
    _term = std::move(term);
    _args = std::move(args);
    Refresh();
}

void TextBinding::Refresh() {
    // The subscription watches the table's language event, so it also tells whether the table is there.
    if (!_table || !_subscription.Connected()) return;
    // An empty term writes nothing, so whatever the setter was last given stays in place.
    if (_setter && !_term.empty()) _setter(_table->Translate(_term, _args));
}

}  // namespace engine
