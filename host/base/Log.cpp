#include "host/base/Log.h"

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

void emit(LogLevel level, std::string_view text) {
    if (Runtime* runtime = Runtime::currentOrNull()) {
        runtime->get<Log>().write(level, text);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()), text.data());
}
}  // namespace

void Log::write(LogLevel level, std::string_view text) {
    // Bound what a long-running program keeps; tests stay far below this.
    constexpr size_t kMaxKept = 20000;
    if (lines_.size() >= kMaxKept) lines_.erase(lines_.begin(), lines_.begin() + kMaxKept / 2);
    lines_.push_back({level, std::string(text)});
    if (echo_) {
        std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()), text.data());
    }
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
