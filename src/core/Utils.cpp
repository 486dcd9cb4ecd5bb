/*
 * Writes trace lines and splits names at their first dot: "a.b.c" has the short name "a" and the
 * suffix ".b.c".
 */
#include "core/Utils.h"

#include "host/base/Log.h"

namespace vek {

void g_trace(const std::string& text) { logInfo("[GAME TRACE] : " + text); }

std::string getShortName(const std::string& name) {
    g_trace(name);
    const size_t dot = name.find('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string getNameSuffix(const std::string& name) {
    const size_t dot = name.find('.');
    return dot == std::string::npos ? name : name.substr(dot);
}

}  // namespace vek
