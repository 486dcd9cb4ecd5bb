/*
 * Feeds whole URL strings to checkWsAddress and looks at both parts of its result, the address and
 * the error text. One table holds URLs that must split into host, port and target with an empty
 * error. The other holds URLs that must give no address and a non-empty error, so a caller has a
 * reason to show or log.
 */
#include "host/services/net/WsAddress.h"

#include <gtest/gtest.h>

namespace vek {
namespace {

// The table fixes the edges of what is accepted: the scheme may be in capitals, ports run from 1
// to 65535, and leading zeros are plain decimal, so 00080 gives 80. The brackets of an IPv6 host
// are dropped, while the target keeps its query and its %20 undecoded.
TEST(WsAddress, AcceptsGameServerAddresses) {
    const struct {
        std::string url;
        std::string host;
        uint16_t port;
        std::string target;
    } cases[] = {
        {"ws://127.0.0.1:8080/echo.ws", "127.0.0.1", 8080, "/echo.ws"},
        {"ws://game-1.example.com:1/echo.ws", "game-1.example.com", 1, "/echo.ws"},
        {"WS://localhost:65535/", "localhost", 65535, "/"},
        {"ws://[::1]:9000/a/b?x=1&y=%20", "::1", 9000, "/a/b?x=1&y=%20"},
        {"ws://203.0.113.7:00080/echo.ws", "203.0.113.7", 80, "/echo.ws"},
    };
    for (const auto& c : cases) {
        const WsAddressCheck check = checkWsAddress(c.url);
        // Must be an ASSERT, as the next lines dereference the address.
        ASSERT_TRUE(check.address) << c.url << ": " << check.error;
        EXPECT_EQ(check.address->host, c.host);
        EXPECT_EQ(check.address->port, c.port);
        EXPECT_EQ(check.address->target, c.target);
        EXPECT_EQ(check.error, "");
    }
}

// The NUL case needs its explicit length of 16; built from the bare literal, the string would stop
// after "/a" and no longer hold the byte under test.
TEST(WsAddress, RefusesEverythingElseWithAReason) {
    const std::string refused[] = {
        "",
        "http://127.0.0.1:80/echo.ws",
        "wss://127.0.0.1:443/echo.ws",
        "ws://127.0.0.1/echo.ws",            // no port
        "ws://127.0.0.1:80",                  // no path
        "ws://:80/echo.ws",                   // no host
        "ws://127.0.0.1:0/echo.ws",
        "ws://127.0.0.1:65536/echo.ws",
        "ws://127.0.0.1:123456/echo.ws",
        "ws://127.0.0.1:-1/echo.ws",
        "ws://127.0.0.1:+80/echo.ws",
        "ws://127.0.0.1:8a/echo.ws",
        "ws://999.1.1.1:80/echo.ws",
        "ws://1.2.3:80/echo.ws",
        "ws://user@host:80/echo.ws",
        "ws://ho st:80/echo.ws",
        "ws://host_name:80/echo.ws",
        "ws://-host:80/echo.ws",
        "ws://host..com:80/echo.ws",
        "ws://host;rm -rf:80/echo.ws",
        "ws://[::1:80/echo.ws",
        "ws://[zz::1]:80/echo.ws",
        "ws://host:80/echo ws",
        "ws://host:80/echo.ws#frag",
        "ws://host:80/a%2",
        "ws://host:80/\xE5\xB0\x91",
        std::string("ws://host:80/a\0b", 16),
        "ws://host:80/a\r\nHost: evil",
        "ws://" + std::string(300, 'a') + ":80/echo.ws",
        "ws://host:80/" + std::string(3000, 'a'),
    };
    for (const std::string& url : refused) {
        const WsAddressCheck check = checkWsAddress(url);
        EXPECT_FALSE(check.address) << url;
        EXPECT_NE(check.error, "") << url;
    }
}

}  // namespace
}  // namespace vek
