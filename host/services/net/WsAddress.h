#pragma once
// The game connection's address: "ws://<host>:<port>/<path>".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vek {

struct WsAddress {
    std::string host;    // a host name, a dotted IPv4 address, or an IPv6 address without brackets
    uint16_t port = 0;   // 1 to 65535
    std::string target;  // the path (with any query), starting with "/"
};

struct WsAddressCheck {
    std::optional<WsAddress> address;
    std::string error;  // why the text is refused; empty when `address` is set
};

// Accepts "ws://" (any case), a host name of letters, digits, "-" and "." in labels of 1 to 63
// characters, a dotted IPv4 address or a bracketed IPv6 address, a decimal port from 1 to
// 65535, and a path of URL characters. Refuses everything else, user names and fragments
// included.
WsAddressCheck checkWsAddress(std::string_view url);

}  // namespace vek
