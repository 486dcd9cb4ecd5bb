#pragma once
// Rules of server choice: opening time and maintenance marks, the redirect answer, the game
// connection address, and the rows and size of the full server list.

#include <cstddef>
#include <optional>
#include <string>

#include "host/base/Value.h"

namespace vek {

// "open_time" as Unix seconds: a decimal text (or a JSON number); none when absent, empty or
// not a number.
std::optional<long long> openingTime(ValueRef server);
// True when the opening time lies ahead of `now` (an equal time lets the player in).
bool notOpenYet(ValueRef server, long long now);
// "尚未开服, 请注意开服时间 " and the opening time in local time as "%m %d %H:%M".
std::string notOpenText(long long openTime);

inline constexpr const char* kRedirectFailedText = "链接失败,请重试";
inline constexpr double kRedirectFailedSeconds = 4.0;
// The maintenance toast for the remaining seconds (negative counts as 0).
std::string maintenanceText(long long remainingSeconds);

enum class RedirectVerdict { Failed, Granted, Maintenance };
// Code 9 grants, 13 is maintenance; a failed transport, no JSON, code 0 or less (absent: 0)
// or any other code fails.
RedirectVerdict redirectVerdict(bool transportOk, bool json, int code);

// "ws://host:port/echo.ws" when `host` is a host name, an IPv4 address or an IPv6 address and
// `port` a decimal port from 1 to 65535; none for anything else.
std::optional<std::string> gameConnectionAddress(const std::string& host, const std::string& port);
inline constexpr const char* kBadServerAddressText = "服务器地址有误,请稍后重试";

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    bool operator==(const Rgb&) const = default;
};
inline constexpr Rgb kLastServerColour{255, 240, 0};

// The name label of a row of the full list.
struct ServerRowLabel {
    std::string text;
    Rgb colour;
};
ServerRowLabel serverRowLabel(ValueRef server, size_t row, long long now);

// The role badge of a row: "head<headpicture>.png" and "Lv.<role_level>".
std::string roleHeadFrame(ValueRef roleEntry);
std::string roleLevelText(ValueRef roleEntry);
// The first role-list entry with the server's "s_id"; null when none.
ValueRef roleEntryForServer(ValueRef roleList, ValueRef server);

// Size and place of the full list's table view for `rows` servers, hung 250 above the anchor.
inline constexpr float kServerRowWidth = 500.0f;
inline constexpr float kServerRowHeight = 60.0f;
inline constexpr float kServerListMaxHeight = 250.0f;
struct ServerListFrame {
    float x = 0.0f;
    float y = 0.0f;  // lower edge
    float width = kServerRowWidth;
    float height = 0.0f;
};
ServerListFrame serverListFrame(size_t rows, float anchorX, float anchorY);

}  // namespace vek
