#pragma once
// The engine's log. Lines are kept in the current runtime so tests can read them, and echoed
// to standard error when echo is on (the program turns it on).

#include <string>
#include <string_view>
#include <vector>

namespace vek {

enum class LogLevel { Info, Warn, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    void write(LogLevel level, std::string_view text);
    const std::vector<LogLine>& lines() const { return lines_; }
    void clear() { lines_.clear(); }
    void setEcho(bool echo) { echo_ = echo; }
    // True when any kept line contains `needle`.
    bool contains(std::string_view needle) const;

private:
    std::vector<LogLine> lines_;
    bool echo_ = false;
};

// Write to the current runtime's log (standard error when no runtime exists).
void logInfo(std::string_view text);
void logWarn(std::string_view text);
void logError(std::string_view text);

}  // namespace vek
