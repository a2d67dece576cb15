#pragma once
// The engine log: one line per message, kept for tests and optionally written to a file.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    /// Writes one info line. Newlines inside the text are folded into spaces.
    static void Info(std::string_view text);
    /// Writes one warning line.
    static void Warning(std::string_view text);
    /// Writes one error line.
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);
    /// Writes the line only the first time `key` is seen since the runtime started (an
    /// unknown name met every frame is one line, not one per frame). True when written.
    static bool Once(std::string_view key, LogLevel level, std::string_view text);

    /// Every line written since the last Clear (tests read this).
    static const std::vector<LogLine>& Lines();
    /// True when some line contains the given text.
    static bool Contains(std::string_view text);
    /// Number of lines containing the given text.
    static int Count(std::string_view text);
    static void Clear();
    /// Forgets the keys of Once, so each is written again once.
    static void ForgetOnce();

    /// Also write each line to this file (the text only, one per line). Empty path stops it.
    /// Returns false when the file cannot be opened.
    static bool OpenFile(const std::string& path);
    /// Echo lines to stderr (on by default outside tests).
    static void SetEcho(bool echo);
    /// Called for every line after it is stored; used by the script harness.
    using Listener = std::function<void(const LogLine&)>;
    static void SetListener(Listener listener);
};

}  // namespace engine
