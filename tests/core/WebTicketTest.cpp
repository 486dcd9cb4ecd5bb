/*
 * Checks the ticket for web pages, an MD5 over name, time and login ticket, and the form of an
 * address that may be logged.
 */
#include "core/WebTicket.h"

#include <gtest/gtest.h>

#include "core/host/VekMgr.h"
#include "host/base/DeviceClock.h"
#include "host/base/Runtime.h"
#include "host/services/crypto/Md5.h"

namespace vek {
namespace {

TEST(WebTicket, IsTheMd5OfNameTimeAndLoginTicketJoined) {
    // Digests computed apart from this code.
    EXPECT_EQ(webTicket("player@plat", 1700000000, "tk-7f3a"), "ce126d3f7d3fe648d3b0f42c70226ad4");
    EXPECT_EQ(webTicket("", 1700000000, ""), "24920decf83f6960b80f737a28eeafc1");
    // The time is joined as decimal text with no separators, so the digest is that of "a0bc".
    EXPECT_EQ(webTicket("a", 0, "bc"), "08c44c223f2313eb8f00e0332da7ce53");
}

TEST(WebTicket, NowTakesTheDeviceClockAndTheLoginState) {
    Runtime runtime;
    Settings settings;
    settings.loginTicket = "tk-secret";
    shareVekMgr().start(settings);
    shareVekMgr().m_game_plat_name = "player@plat";
    // A fixed clock makes the stamp predictable; the time returned must be the one that went into
    // the digest.
    rt().get<DeviceClock>().setFixed(1700000123);
    const WebTicketStamp stamp = webTicketNow();
    EXPECT_EQ(stamp.time, 1700000123);
    EXPECT_EQ(stamp.ticket, md5Hex("player@plat1700000123tk-secret"));
}

TEST(WebTicket, TheLoggedAddressLeavesTheTicketsValueOut) {
    // Names are compared whole and after decoding: "imei_ticket" keeps its value, while "t%69cket"
    // reads as "ticket" and loses it. Apart from the removed "=" and value the address stays as
    // written, including empty parts and the fragment.
    const struct {
        const char* url;
        const char* logged;
    } cases[] = {
        {"http://h:1/p?card=A&ticket=abc123&time=5", "http://h:1/p?card=A&ticket&time=5"},
        {"http://h/p?ticket=x", "http://h/p?ticket"},
        {"http://h/p?ticket=x&ticket=y#frag", "http://h/p?ticket&ticket#frag"},
        {"http://h/p?imei_ticket=keep&tick=et", "http://h/p?imei_ticket=keep&tick=et"},
        {"http://h/p?t%69cket=x", "http://h/p?t%69cket"},
        {"http://h/p", "http://h/p"},
        {"http://h/p?", "http://h/p?"},
        {"http://h/p?a=1&&ticket=2", "http://h/p?a=1&&ticket"},
    };
    for (const auto& c : cases) EXPECT_EQ(redactedTicketUrl(c.url), c.logged) << c.url;
}

}  // namespace
}  // namespace vek
