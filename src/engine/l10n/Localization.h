#pragma once

#include "engine/core/Event.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The game's texts: terms translated into the current language, with English (the first
// language) as the fallback, ordered arguments {0}, {1}, and global parameters written as
// {[NAME]} inside a text, answered by registered providers.
class Localization {
public:
    struct Language {
        std::string Code;        // "en"
        std::string Name;        // "English": what the device language is matched against
        std::string NativeName;  // "Русский": what the language button shows
    };
    // Answers a global parameter, or nothing when it does not know the name.
    using ParameterProvider = std::function<std::optional<std::string>(const std::string& name)>;

    static Localization& Main();

    // Reads a term table: a header line "Key<TAB>en<TAB>ru..." and one line per term. Cells may
    // hold \n and \t escapes. Returns false with *error set (naming the line) on a bad table.
    bool LoadTable(const std::string& tsvText, std::string* error = nullptr);
    // Reads the term table and the language list ([{"code": "en", "name": "English"}, ...])
    // from files; the list's order is the menu order. Returns false with *error naming the file.
    bool LoadFiles(const std::string& tablePath, const std::string& languagesPath, std::string* error = nullptr);
    // The list of languages, in order, with their display names.
    void SetLanguages(std::vector<Language> languages);
    void Clear();

    const std::vector<Language>& Languages() const { return _languages; }
    int CurrentLanguageIndex() const { return _current; }
    const std::string& CurrentLanguageCode() const;
    // Switches language and tells every bound text. Out-of-range indices are ignored.
    void SetCurrentLanguage(int index);
    // The index of the first language whose name the device's language name contains ("English
    // (United Kingdom)" matches "English"), or 0.
    int MatchDeviceLanguage(const std::string& deviceLanguageName) const;

    bool HasTerm(const std::string& term) const;
    bool HasTerm(const std::string& term, const std::string& languageCode) const;
    std::vector<std::string> Terms() const;
    // The raw text of a term in a language, or nothing.
    std::optional<std::string> Text(const std::string& term, const std::string& languageCode) const;

    // The term in the current language; English when the current language lacks it; the term
    // itself (with one log line per term) when no language has it. Global parameters are filled.
    std::string Translate(const std::string& term) const;
    // Translate, then put the arguments in place of {0}, {1}, ...
    std::string Translate(const std::string& term, const std::vector<std::string>& args) const;
    // Puts arguments and global parameters into an already translated text.
    std::string Format(const std::string& text, const std::vector<std::string>& args) const;
    std::string FillParameters(const std::string& text) const;

    // Providers are asked in the order they were added; removing by the returned token.
    int AddParameterProvider(ParameterProvider provider);
    void RemoveParameterProvider(int token);

    Event<> OnLanguageChanged;

private:
    std::vector<Language> _languages;
    // term -> texts by language index
    std::map<std::string, std::vector<std::string>> _terms;
    std::vector<std::pair<int, ParameterProvider>> _providers;
    int _nextProvider = 0;
    int _current = 0;
};

// A text on screen bound to a term: it is written at once and again whenever the language
// changes. The setter receives the translated text. A binding that outlives its table stops
// writing and ends quietly.
class TextBinding {
public:
    TextBinding() = default;
    // Bound to the game's main table.
    TextBinding(std::string term, std::function<void(const std::string&)> setter, std::vector<std::string> args = {});
    TextBinding(Localization& table, std::string term, std::function<void(const std::string&)> setter,
                std::vector<std::string> args = {});
    // Bound to its own address (the language event calls back into it).
    TextBinding(const TextBinding&) = delete;
    TextBinding& operator=(const TextBinding&) = delete;
    void SetTerm(std::string term, std::vector<std::string> args = {});
    void Refresh();
    const std::string& Term() const { return _term; }

private:
    std::string _term;
    std::vector<std::string> _args;
    std::function<void(const std::string&)> _setter;
    Localization* _table = nullptr;
    Subscription _subscription;
};

}  // namespace engine
