/*
 * Builds the start settings from environment variables, with numbers parsed strictly and texts
 * taken as they are.
 */
#include "core/host/Settings.h"

#include <charconv>
#include <cstdlib>

namespace vek {

namespace {
std::string env(const char* name) {
    // getenv gives null for an unset variable, which std::string cannot be built from; unset and
    // empty therefore read alike.
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}


// The whole text as a decimal integer, or `fallback`.
int wholeNumber(const std::string& text, int fallback) {
    // The number must fill the whole text: "12" is taken, while "12x", " 12", "+12" and a value
    // past the int range give the fallback.
    int parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    return !text.empty() && error == std::errc() && end == text.data() + text.size() ? parsed : fallback;
}
}  // namespace

Settings Settings::fromEnvironment() {
    Settings settings;
    settings.quDaoType = wholeNumber(env("VEK_QUDAO"), QD_WIN);
    const int idle = wholeNumber(env("VEK_IDLE_SECONDS"), settings.idleSeconds);
    // Outside the range the default stays: 1 or 3601 leaves 30.
    if (idle >= 2 && idle <= 3600) settings.idleSeconds = idle;
    settings.platUrl = env("VEK_PLAT_URL");
    settings.manageUrl = env("VEK_MANAGE_URL");
    settings.domainUrl = env("VEK_DOMAIN_URL");
    settings.loginTicket = env("VEK_LOGIN_TICKET");
    settings.stringTableFile = env("VEK_STRING_TABLE");
    return settings;
}

}  // namespace vek
