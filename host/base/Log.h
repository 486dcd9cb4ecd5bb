#pragma once
// The engine's log. Lines are kept in the current runtime so tests can read them, and echoed
// to standard error when echo is on (the program turns it on).
//
// Lines often carry text from outside (server names, file contents): every line has its control
// characters escaped (\n, \x1b, ...) and is cut to kMaxLineBytes. A line equal to the one before
// it, at the same level, is counted instead of written; the count is written as its own line
// when another line comes. The kept lines form a current generation of at most kMaxKept lines;
// a full generation becomes the previous one (the one before that goes) instead of being lost.

#include <cstddef>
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
    static constexpr size_t kMaxLineBytes = 1024;
    static constexpr size_t kMaxKept = 20000;

    void write(LogLevel level, std::string_view text);
    // The current generation, oldest first.
    const std::vector<LogLine>& lines() const { return lines_; }
    // The generation before it (empty until the first rotation).
    const std::vector<LogLine>& previous() const { return previous_; }
    void clear();
    // The current generation becomes the previous one and a new one starts.
    void rotate();
    void setEcho(bool echo) { echo_ = echo; }
    // True when any kept line of the current generation contains `needle`.
    bool contains(std::string_view needle) const;
    // Lines of `level` written since the start, repeats counted in.
    size_t count(LogLevel level) const { return counts_[static_cast<size_t>(level)]; }

    // `text` with control characters escaped and cut to `maxBytes` (the cut is marked).
    static std::string sanitize(std::string_view text, size_t maxBytes = kMaxLineBytes);

private:
    void keep(LogLevel level, std::string text);
    void flushRepeats();

    std::vector<LogLine> lines_;
    std::vector<LogLine> previous_;
    bool echo_ = false;
    size_t repeats_ = 0;  // of the last kept line, not yet written
    size_t counts_[3] = {0, 0, 0};
};

// Write to the current runtime's log (standard error when no runtime exists).
void logInfo(std::string_view text);
void logWarn(std::string_view text);
void logError(std::string_view text);

}  // namespace vek
