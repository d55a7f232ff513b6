/*
 * Filters log lines by level and passes each one that remains to stderr, the open file and the
 * listener in turn. All settings sit in one shared state, which the static methods read and change
 * without a lock. LogCapture plugs into the listener slot and puts the earlier listener back when
 * it ends.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <ctime>
#include <set>
#include <vector>

namespace engine {

namespace {
struct LogState {
    LogLevel minLevel = LogLevel::Info;
    std::FILE* file = nullptr;
    Log::Listener listener;
    bool quiet = false;
    std::set<std::string> once;
};
// Built on first use, so logging also works while other static objects are being initialised.
LogState& State() {
    static LogState state;
    return state;
}
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    // Applies to the listener too: at the default Info level, a capture sees no debug lines.
    if (level < s.minLevel) return;
    std::string line = fmt::format("[{}] {}", LevelName(level), message);
    if (!s.quiet) std::fprintf(stderr, "%s\n", line.c_str());
    if (s.file) {
        std::time_t now = std::time(nullptr);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
        std::fprintf(s.file, "%s %s\n", stamp, line.c_str());
        // Flushed per line, so what was logged reaches the file even if the program then crashes.
        std::fflush(s.file);
    }
    if (s.listener) s.listener(level, std::string(message));
}

void Log::SetMinLevel(LogLevel level) { State().minLevel = level; }
LogLevel Log::MinLevel() { return State().minLevel; }

bool Log::OpenFile(const std::string& path) {
    // The old file is closed first, so a failed open leaves no log file at all.
    CloseFile();
    State().file = std::fopen(path.c_str(), "a");
    return State().file != nullptr;
}

void Log::CloseFile() {
    if (State().file) std::fclose(State().file);
    State().file = nullptr;
}

Log::Listener Log::SetListener(Listener listener) {
    auto previous = std::move(State().listener);
    State().listener = std::move(listener);
    return previous;
}

void Log::SetQuiet(bool quiet) { State().quiet = quiet; }

bool Log::FirstTime(const std::string& key) { return State().once.insert(key).second; }
void Log::ResetOnce() { State().once.clear(); }

LogCapture::LogCapture() {
    _previous = Log::SetListener([this](LogLevel, const std::string& line) { _lines.push_back(line); });
}

// Nested captures must end in reverse order of creation, or a listener of a dead capture is put
// back.
LogCapture::~LogCapture() { Log::SetListener(std::move(_previous)); }

bool LogCapture::Contains(std::string_view needle) const { return Count(needle) > 0; }

size_t LogCapture::Count(std::string_view needle) const {
    size_t n = 0;
    // Counts matching lines, not matches: a line holding the text twice adds 1.
    for (auto& l : _lines) n += l.find(needle) != std::string::npos ? 1 : 0;
    return n;
}

}  // namespace engine
