/*
 * Turns server records and redirect replies into what the player sees and where the game connects.
 * Times are passed in as seconds, so the rules read no clock themselves. Numbers from the platform
 * may come as text and are parsed strictly; one that can't be read becomes an empty optional,
 * which the callers handle as a case of its own. The connection address is built only after both
 * port and host have passed their checks.
 */
#include "serverList/ServerRules.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <ctime>

namespace vek {

namespace {

// The whole text must be one number in range: "12a", " 12" and "+12" are refused, while "-12" is
// accepted.
std::optional<long long> wholeNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

bool isHostLabel(const std::string& label) {
    if (label.empty() || label.size() > 63) return false;
    if (label.front() == '-' || label.back() == '-') return false;
    // Taken as unsigned char because isalnum is undefined for negative values, which bytes of
    // UTF-8 text can be.
    return std::all_of(label.begin(), label.end(), [](unsigned char c) { return std::isalnum(c) || c == '-'; });
}

// Checks label by label between dots. "a..b" and "a.b." fail because each yields an empty label.
bool isHostName(const std::string& host) {
    if (host.empty() || host.size() > 253) return false;
    size_t start = 0;
    while (true) {
        const size_t dot = host.find('.', start);
        const std::string label = host.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!isHostLabel(label)) return false;
        if (dot == std::string::npos) return true;
        start = dot + 1;
    }
}

bool isAddress(int family, const std::string& host) {
    // Sixteen bytes hold an IPv6 address, the larger of the two families.
    unsigned char buffer[16];
    return inet_pton(family, host.c_str(), buffer) == 1;
}

}  // namespace

std::optional<long long> openingTime(ValueRef server) {
    const ValueRef value = server.get("open_time");
    if (value.isInt()) return value.asInt64();
    if (!value.isString()) return std::nullopt;
    return wholeNumber(value.asString());
}

// A server without a readable opening time counts as open, and so does one whose opening second is
// exactly `now`.
bool notOpenYet(ValueRef server, long long now) {
    const std::optional<long long> open = openingTime(server);
    return open && now < *open;
}

std::string notOpenText(long long openTime) {
    const std::time_t when = static_cast<std::time_t>(openTime);
    std::tm local{};
    char text[32] = "";
    // If the time can't be converted, `text` stays empty and the message ends after its fixed
    // part.
    if (localtime_r(&when, &local)) std::strftime(text, sizeof text, "%m %d %H:%M", &local);
    return std::string("尚未开服, 请注意开服时间 ") + text;
}

std::string maintenanceText(long long remainingSeconds) {
    // A time already past shows as 0 seconds. For 3725 the first branch gives 3725 / 3600 = 1
    // hour, 125 / 60 = 2 minutes and 3725 % 60 = 5 seconds.
    const long long remaining = std::max(0LL, remainingSeconds);
    char text[128];
    if (remaining >= 3600) {
        std::snprintf(text, sizeof text, "系统维护中 %lld小时%lld分钟%lld秒 后开启!", remaining / 3600,
                      remaining % 3600 / 60, remaining % 60);
    } else if (remaining >= 60) {
        std::snprintf(text, sizeof text, "系统维护中 %lld分钟%lld秒 后开启!", remaining / 60, remaining % 60);
    } else {
        std::snprintf(text, sizeof text, "系统维护中 %lld秒 后开启!", remaining);
    }
    return text;
}

RedirectVerdict redirectVerdict(bool transportOk, bool json, int code) {
    if (!transportOk || !json || code <= 0) return RedirectVerdict::Failed;
    if (code == 9) return RedirectVerdict::Granted;
    if (code == 13) return RedirectVerdict::Maintenance;
    return RedirectVerdict::Failed;
}

std::optional<std::string> gameConnectionAddress(const std::string& host, const std::string& port) {
    // The digit test keeps out a sign, which wholeNumber would let through as "-80".
    if (port.empty() || port.size() > 5 ||
        !std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); })) {
        return std::nullopt;
    }
    const std::optional<long long> number = wholeNumber(port);
    if (!number || *number < 1 || *number > 65535) return std::nullopt;
    std::string hostPart;
    // An IPv6 address needs brackets, since its own colons would otherwise run into the port.
    if (isAddress(AF_INET6, host)) {
        hostPart = "[" + host + "]";
    } else if (isAddress(AF_INET, host) || isHostName(host)) {
        hostPart = host;
    } else {
        return std::nullopt;
    }
    // The port is written from the parsed number, so "0080" becomes 80.
    return "ws://" + hostPart + ":" + std::to_string(*number) + "/echo.ws";
}

ServerRowLabel serverRowLabel(ValueRef server, size_t row, long long now) {
    const std::string name = server.get("s_name").asString();
    // Maintenance is tested first and hides a pending opening time; the grey also replaces the
    // first row's own colour.
    if (server.get("status").asString() == "2") return {"[维护中] " + name, Rgb{128, 128, 128}};
    const Rgb colour = row == 0 ? Rgb{192, 250, 38} : Rgb{133, 16, 2};
    return {notOpenYet(server, now) ? "[待开启] " + name : name, colour};
}

std::string roleHeadFrame(ValueRef roleEntry) { return "head" + roleEntry.get("headpicture").asString() + ".png"; }

std::string roleLevelText(ValueRef roleEntry) { return "Lv." + roleEntry.get("role_level").asString(); }

ValueRef roleEntryForServer(ValueRef roleList, ValueRef server) {
    const std::string id = server.get("s_id").asString();
    for (size_t i = 0; i < roleList.size(); ++i) {
        if (roleList[i].get("s_id").asString() == id) return roleList[i];
    }
    return ValueRef();
}

ServerListFrame serverListFrame(size_t rows, float anchorX, float anchorY) {
    ServerListFrame frame;
    const float full = kServerRowHeight * static_cast<float>(rows);
    frame.x = anchorX;
    frame.height = std::min(full, kServerListMaxHeight);
    // Keeps y + height at anchorY + kServerListMaxHeight, so a short list hangs from the top edge.
    // If the limit were 400 and the rows 150 together, y would be anchorY + 250; a list over the
    // limit starts at anchorY.
    frame.y = std::max(anchorY + kServerListMaxHeight - full, anchorY);
    return frame;
}

}  // namespace vek
