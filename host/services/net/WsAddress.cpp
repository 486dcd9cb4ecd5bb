#include "host/services/net/WsAddress.h"

#include <arpa/inet.h>

#include <cctype>

namespace vek {

namespace {

constexpr size_t kMaxAddressLength = 2048;

WsAddressCheck refuse(std::string why) { return WsAddressCheck{std::nullopt, std::move(why)}; }

bool isAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The loop runs while start <= size, so a trailing dot is seen as an empty last label: "a.b."
// comes back with start 4 at size 4 and is refused, while "a.b" ends with start 4 past size 3.
bool isValidHostName(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    size_t start = 0;
    while (start <= host.size()) {
        size_t end = host.find('.', start);
        if (end == std::string_view::npos) end = host.size();
        const std::string_view label = host.substr(start, end - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
        for (const char c : label) {
            if (!isAlnum(c) && c != '-') return false;
        }
        start = end + 1;
    }
    return true;
}

bool looksNumeric(std::string_view host) {
    for (const char c : host) {
        if (!(c >= '0' && c <= '9') && c != '.') return false;
    }
    return true;
}

// "%" is left out because the caller checks escapes itself, and "#" because fragments are refused.
bool isPathChar(char c) {
    if (isAlnum(c)) return true;
    switch (c) {
        case '-': case '.': case '_': case '~':                      // unreserved
        case '!': case '$': case '&': case '\'': case '(': case ')':  // sub-delims
        case '*': case '+': case ',': case ';': case '=':
        case ':': case '@': case '/': case '?':
            return true;
        default:
            return false;
    }
}

}  // namespace

WsAddressCheck checkWsAddress(std::string_view url) {
    if (url.size() > kMaxAddressLength) return refuse("address too long");
    constexpr std::string_view kScheme = "ws://";
    if (url.size() < kScheme.size()) return refuse("address does not start with ws://");
    for (size_t i = 0; i < kScheme.size(); ++i) {
        // The cast matters: tolower is undefined for negative char values.
        if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) {
            return refuse("address does not start with ws://");
        }
    }
    const std::string_view rest = url.substr(kScheme.size());
    const size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return refuse("address has no path");
    const std::string_view authority = rest.substr(0, slash);
    const std::string_view target = rest.substr(slash);

    WsAddress address;
    std::string_view portText;
    if (!authority.empty() && authority.front() == '[') {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos) return refuse("unclosed IPv6 address");
        // The brackets are dropped: in "[::1]:8080" the closing one is at 4, so this takes the 3
        // characters "::1".
        const std::string host(authority.substr(1, close - 1));
        in6_addr parsed{};
        if (host.empty() || ::inet_pton(AF_INET6, host.c_str(), &parsed) != 1) return refuse("invalid IPv6 address");
        address.host = host;
        const std::string_view after = authority.substr(close + 1);
        if (after.empty() || after.front() != ':') return refuse("address has no port");
        portText = after.substr(1);
    } else {
        // The last colon splits host from port. An IPv6 address without brackets therefore keeps
        // colons in its host part and fails the host name check, as does a user name with its "@".
        const size_t colon = authority.rfind(':');
        if (colon == std::string_view::npos) return refuse("address has no port");
        const std::string_view host = authority.substr(0, colon);
        if (host.empty()) return refuse("address has no host");
        if (looksNumeric(host)) {
            const std::string text(host);
            in_addr parsed{};
            if (::inet_pton(AF_INET, text.c_str(), &parsed) != 1) return refuse("invalid IPv4 address");
        } else if (!isValidHostName(host)) {
            return refuse("host name has characters that are not allowed");
        }
        address.host = std::string(host);
        portText = authority.substr(colon + 1);
    }

    // Five digits at most keep the sum at or below 99999, so it cannot overflow. Leading zeros
    // count as digits: "00080" gives 80, "000080" is refused.
    if (portText.empty() || portText.size() > 5) return refuse("port must be a number from 1 to 65535");
    unsigned long port = 0;
    for (const char c : portText) {
        if (c < '0' || c > '9') return refuse("port must be a number from 1 to 65535");
        port = port * 10 + static_cast<unsigned long>(c - '0');
    }
    if (port < 1 || port > 65535) return refuse("port must be a number from 1 to 65535");
    address.port = static_cast<uint16_t>(port);

    for (size_t i = 0; i < target.size(); ++i) {
        const char c = target[i];
        if (c == '%') {
            // Both digits must lie inside the target: in "/a%2" the "%" is at 2 and 2 + 2 reaches
            // the size 4, so it is refused. Escapes are checked but stay undecoded.
            if (i + 2 >= target.size() || !isHex(target[i + 1]) || !isHex(target[i + 2])) {
                return refuse("path has a bad percent escape");
            }
            i += 2;
        } else if (!isPathChar(c)) {
            return refuse("path has characters that are not allowed");
        }
    }
    address.target = std::string(target);
    return WsAddressCheck{std::move(address), ""};
}

}  // namespace vek
