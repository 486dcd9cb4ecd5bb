#include "core/host/Settings.h"

#include <charconv>
#include <cstdlib>

namespace vek {

namespace {
std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}
}  // namespace

Settings Settings::fromEnvironment() {
    Settings settings;
    const std::string channel = env("VEK_QUDAO");
    int parsed = QD_WIN;
    const auto [end, error] = std::from_chars(channel.data(), channel.data() + channel.size(), parsed);
    if (!channel.empty() && error == std::errc() && end == channel.data() + channel.size()) settings.quDaoType = parsed;
    settings.platUrl = env("VEK_PLAT_URL");
    settings.manageUrl = env("VEK_MANAGE_URL");
    settings.domainUrl = env("VEK_DOMAIN_URL");
    settings.loginTicket = env("VEK_LOGIN_TICKET");
    settings.stringTableFile = env("VEK_STRING_TABLE");
    return settings;
}

}  // namespace vek
