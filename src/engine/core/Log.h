#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// The program's log: lines go to stderr and, once a file is opened, to the log file in the
// data folder. Tests can watch the lines through a listener.
class Log {
public:
    using Listener = std::function<void(LogLevel, const std::string&)>;

    static void Write(LogLevel level, std::string_view message);
    static void SetMinLevel(LogLevel level);
    static LogLevel MinLevel();
    // Opens (appends to) the log file; returns false when it cannot be opened.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    // Replaces the listener (nullptr removes it). Returns the previous one.
    static Listener SetListener(Listener listener);
    // Silences stderr (the log file and listener still get every line).
    static void SetQuiet(bool quiet);

    // Writes a line only the first time the key is seen in this run (authoring errors that
    // would otherwise repeat every day).
    static bool FirstTime(const std::string& key);
    static void ResetOnce();

    template <typename... A>
    static void Debug(fmt::format_string<A...> f, A&&... a) {
        if (MinLevel() <= LogLevel::Debug) Write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...));
    }
    template <typename... A>
    static void Info(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
    }
    template <typename... A>
    static void Warning(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
    }
    template <typename... A>
    static void Error(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
    }
};

// Captures log lines for the lifetime of the object (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& Lines() const { return _lines; }
    bool Contains(std::string_view needle) const;
    size_t Count(std::string_view needle) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<std::string> _lines;
    Log::Listener _previous;
};

}  // namespace engine
