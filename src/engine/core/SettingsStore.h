#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

// The stored settings: strings and integers by key, kept in one JSON file in the per-user data
// folder. Saving is atomic (temporary file, flush, rename) and a copy of what was saved is kept
// as "<file>.bak", so a crash or a full disk never loses the player's progress. A damaged file is
// moved aside as "<file>.damaged-<time>" with one log line, and the store falls back to the
// last good copy, or to nothing.
class SettingsStore {
public:
    // Far above what the game writes (a saved game is a few hundred KB); a bigger file is treated
    // as damaged rather than read into memory.
    static constexpr size_t MAX_FILE_BYTES = 16u << 20;

    SettingsStore() = default;
    explicit SettingsStore(std::string path);

    // The store the program uses. Tests may replace it (SetMain) or Clear() it.
    static SettingsStore& Main();
    static void SetMain(SettingsStore store);

    // Reads the file (and falls back as above). Returns false when nothing could be read
    // and the store starts empty.
    bool Load();
    // Writes the file atomically. Returns false, with a log line, when it could not be written;
    // the old file then stays as it was.
    bool Save();

    const std::string& Path() const { return _path; }
    void SetPath(std::string path) { _path = std::move(path); }

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void Clear();
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetString(const std::string& key, std::string value);
    int GetInt(const std::string& key, int fallback = 0) const;
    void SetInt(const std::string& key, int value);

    // Where the damaged file went on the last Load, if it was damaged.
    const std::string& LastDamagedCopy() const { return _lastDamagedCopy; }

    // The string under `key` in the last good copy ("<file>.bak") as it is on disk now; nothing
    // when there is no such copy or key. Lets a caller that finds a stored value unsound try the
    // one saved before it.
    std::optional<std::string> BackupString(const std::string& key) const;

private:
    using Value = std::variant<std::string, int>;
    bool ReadFile(const std::string& file, std::map<std::string, Value>& out, std::string& why) const;
    void MoveAside(const std::string& file, const std::string& why);

    std::string _path;
    std::map<std::string, Value> _values;
    std::string _lastDamagedCopy;
};

}  // namespace engine
