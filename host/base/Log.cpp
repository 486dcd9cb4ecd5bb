/*
 * Escapes, counts, collapses and keeps log lines. The free functions go through emit to the
 * current runtime's Log, or straight to standard error when there is none. Log::write compares the
 * escaped line with the last kept one and either raises repeats_ or writes out the pending count
 * and then the line. A nonzero repeats_ implies that lines_ is not empty, because clear and rotate
 * reset both.
 */
#include "host/base/Log.h"

#include <algorithm>
#include <cstdio>

#include "host/base/Runtime.h"

namespace vek {

namespace {
const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warn: return "warn";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void print(LogLevel level, std::string_view text) {
    std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()), text.data());
}

void emit(LogLevel level, std::string_view text) {
    if (Runtime* runtime = Runtime::currentOrNull()) {
        runtime->get<Log>().write(level, text);
        return;
    }
    print(level, Log::sanitize(text));
}
}  // namespace

std::string Log::sanitize(std::string_view text, size_t maxBytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(std::min(text.size(), maxBytes) + 16);
    size_t used = 0;
    // The limit is tested before each input byte, so an escape is never split: at 1023 bytes of
    // output, \x1b still goes in whole and makes 1027.
    for (; used < text.size() && out.size() < maxBytes; ++used) {
        const auto c = static_cast<unsigned char>(text[used]);
        // Doubled so that a backslash followed by n in the text (\\n) stays distinct from an
        // escaped newline (\n).
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (used < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

void Log::write(LogLevel level, std::string_view text) {
    // Counted before the repeat test, so collapsed lines are included.
    ++counts_[static_cast<size_t>(level)];
    std::string line = sanitize(text);
    if (!lines_.empty() && lines_.back().level == level && lines_.back().text == line) {
        ++repeats_;
        return;
    }
    flushRepeats();
    keep(level, std::move(line));
}

void Log::flushRepeats() {
    if (repeats_ == 0) return;
    const LogLevel level = lines_.back().level;
    // Five equal lines in a row give one kept line and a count of 4 here.
    const std::string note = "(the line before repeated " + std::to_string(repeats_) + " more times)";
    // Zeroed before keep, which may rotate; rotate would otherwise write the same note a second
    // time.
    repeats_ = 0;
    keep(level, note);
}

void Log::keep(LogLevel level, std::string text) {
    if (lines_.size() >= kMaxKept) rotate();
    if (echo_) print(level, text);
    lines_.push_back({level, std::move(text)});
}

// The totals in counts_ survive, and the next line is written even if it equals the last one
// cleared.
void Log::clear() {
    lines_.clear();
    previous_.clear();
    repeats_ = 0;
}

void Log::rotate() {
    // A pending repeat count belongs to the generation of its line.
    if (repeats_ > 0 && lines_.size() < kMaxKept + 1) {
        const LogLevel level = lines_.back().level;
        const std::string note = "(the line before repeated " + std::to_string(repeats_) + " more times)";
        repeats_ = 0;
        if (echo_) print(level, note);
        lines_.push_back({level, note});
    }
    previous_ = std::move(lines_);
    lines_.clear();
}

bool Log::contains(std::string_view needle) const {
    for (const LogLine& line : lines_) {
        if (line.text.find(needle) != std::string::npos) return true;
    }
    return false;
}

void logInfo(std::string_view text) { emit(LogLevel::Info, text); }
void logWarn(std::string_view text) { emit(LogLevel::Warn, text); }
void logError(std::string_view text) { emit(LogLevel::Error, text); }

}  // namespace vek
