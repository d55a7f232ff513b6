/*
 * Keeps settings in memory as a map of strings and integers, and moves them to and from a JSON
 * file as a whole. The getters and setters touch only the map, so a change reaches the disk at the
 * next Save. Load tries the main file and then the backup, checking each with ReadFile, which also
 * serves BackupString; a main file that fails is renamed by MoveAside.
 */
#include "engine/core/SettingsStore.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <ctime>
#include <filesystem>

namespace engine {

namespace fs = std::filesystem;

namespace {
// Starts with no path, so Load and Save return false until SetPath or SetMain gives it one.
SettingsStore& MainStore() {
    static SettingsStore store;
    return store;
}

}  // namespace

SettingsStore::SettingsStore(std::string path) : _path(std::move(path)) {}

SettingsStore& SettingsStore::Main() { return MainStore(); }
// Moves into the same object, so references already taken from Main() stay valid and see the new
// contents.
void SettingsStore::SetMain(SettingsStore store) { MainStore() = std::move(store); }

bool SettingsStore::HasKey(const std::string& key) const { return _values.count(key) > 0; }
void SettingsStore::DeleteKey(const std::string& key) { _values.erase(key); }
void SettingsStore::Clear() { _values.clear(); }

std::string SettingsStore::GetString(const std::string& key, const std::string& fallback) const {
    auto it = _values.find(key);
    if (it == _values.end()) return fallback;
    // A key that holds an integer counts as missing here; nothing is converted. GetInt treats
    // strings the same way.
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

void SettingsStore::SetString(const std::string& key, std::string value) { _values[key] = std::move(value); }

int SettingsStore::GetInt(const std::string& key, int fallback) const {
    auto it = _values.find(key);
    if (it == _values.end()) return fallback;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return fallback;
}

void SettingsStore::SetInt(const std::string& key, int value) { _values[key] = value; }

// On failure why gets the end of a sentence, such as "is empty", which Load and MoveAside log
// after the file name.
bool SettingsStore::ReadFile(const std::string& file, std::map<std::string, Value>& out, std::string& why) const {
    std::error_code sizeError;
    const auto size = fs::file_size(file, sizeError);
    // Checked before the read, to keep an oversized file out of memory. If the size cannot be had,
    // the read below decides.
    if (!sizeError && size > MAX_FILE_BYTES) {
        why = "is larger than any settings file (" + std::to_string(size) + " bytes)";
        return false;
    }
    auto text = ReadTextFile(file);
    if (!text) {
        why = "cannot be read";
        return false;
    }
    if (text->empty()) {
        why = "is empty";
        return false;
    }
    std::string parseError;
    auto doc = ParseJson(*text, &parseError);
    if (!doc || !doc->is_object()) {
        why = doc ? "is not a settings object" : "is not valid JSON (" + parseError + ")";
        return false;
    }
    out.clear();
    // A value of the wrong kind loses only its own key: the rest of the file (the saved game
    // above all) is still the player's.
    for (auto& [key, value] : doc->items()) {
        // The range is tested as long long before narrowing: 3000000000 is above INT32_MAX, so it
        // is dropped instead of wrapping. Fractions, booleans, null and nested values are dropped
        // too.
        if (value.is_string())
            out[key] = value.get<std::string>();
        else if (value.is_number_integer() && value.get<long long>() >= INT32_MIN &&
                 value.get<long long>() <= INT32_MAX)
            out[key] = value.get<int>();
        else
            Log::Error("Settings file {} holds a value of the wrong kind under \"{}\"; that setting is dropped", file,
                       key);
    }
    return true;
}

std::optional<std::string> SettingsStore::BackupString(const std::string& key) const {
    if (_path.empty()) return std::nullopt;
    // Read into a local map, so the values in use are not touched.
    std::map<std::string, Value> values;
    std::string why;
    std::error_code ec;
    if (!fs::exists(_path + ".bak", ec) || !ReadFile(_path + ".bak", values, why)) return std::nullopt;
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return std::nullopt;
}

void SettingsStore::MoveAside(const std::string& file, const std::string& why) {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::string aside = file + ".damaged-" + stamp;
    // Files damaged within the same second would share a stamp; the second gets "-1" at the end
    // and the next "-2", so an earlier copy is not overwritten.
    for (int n = 1; fs::exists(aside); ++n) aside = file + ".damaged-" + stamp + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        Log::Error("Settings file {} {}; it could not be moved aside ({}), so it is left in place", file, why,
                   ec.message());
        return;
    }
    _lastDamagedCopy = aside;
    Log::Error("Settings file {} {}; kept it as {} and started from the last good copy or defaults", file, why, aside);
}

bool SettingsStore::Load() {
    _values.clear();
    _lastDamagedCopy.clear();
    if (_path.empty()) return false;
    std::error_code ec;
    std::string why;
    if (fs::exists(_path, ec)) {
        if (ReadFile(_path, _values, why)) return true;
        _values.clear();
        MoveAside(_path, why);
    }
    // Also reached when the main file is missing, not just when it was damaged. A damaged backup
    // is left where it is.
    const std::string backup = _path + ".bak";
    if (fs::exists(backup, ec)) {
        if (ReadFile(backup, _values, why)) {
            Log::Warning("Settings restored from the last good copy {}", backup);
            return true;
        }
        _values.clear();
        Log::Error("The last good copy {} {} as well; starting with default settings", backup, why);
    }
    return false;
}

bool SettingsStore::Save() {
    if (_path.empty()) return false;
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [key, value] : _values) {
        if (auto* s = std::get_if<std::string>(&value))
            doc[key] = *s;
        else
            doc[key] = std::get<int>(value);
    }
    std::string text = doc.dump(1, '\t');
    std::error_code ec;
    fs::path target(_path);
    // The error is not looked at: if the folder cannot be made, the write below fails and is
    // logged.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);

    std::string why;
    if (!WriteFileAtomically(_path, text, &why)) {
        Log::Error("Could not save settings to {} ({}); the previous file is unchanged", _path, why);
        // Returning before the backup is written leaves the older good copy alone.
        return false;
    }
    // A write can succeed and still fill why; that earns a warning, not a failure.
    if (!why.empty()) Log::Warning("Settings saved to {}, but {}", _path, why);
    // The same text again as the last good copy, also written atomically: if the main file is
    // ever damaged on disk, the newest progress is still there. A failure here loses nothing.
    const std::string backup = _path + ".bak";
    why.clear();
    if (!WriteFileAtomically(backup, text, &why))
        Log::Warning("Could not refresh the settings backup {} ({})", backup, why);
    return true;
}

}  // namespace engine
