/*
 * Checks the platform peer's answers for login, account creation, role list, server list and
 * redirect. The tests hand requests straight to the peer through the fixture, and the last one
 * goes through real HTTP on loopback. A good password check returns a message with a ticket, and
 * the role list and redirect take that message as their arguments, so those tests run the check
 * first. Replies are JSON with a numeric code whose meaning depends on the address asked.
 */
#include "peers/platform/PlatformPeer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "host/services/http/CurlHttpClient.h"
#include "host/services/http/UrlEncoding.h"

namespace vek {
namespace {

class PlatformPeerTest : public ::testing::Test {
protected:
    // Accounts and servers come from the default data file; the password is set here over it, so
    // the tests do not depend on one in the file.
    PlatformPeerTest() : peer_(*PlatformPeer::readDataFile(PlatformPeer::defaultDataFile())) {
        peer_.setPassword("wanderer", password_);
    }

    // Runs one request without a socket. Each reply, refusals included, must be JSON, or the test
    // is marked as failed.
    Value call(const std::string& method, const std::string& path, std::vector<UrlField> query,
               std::vector<UrlField> form = {}) {
        LoopbackHttpRequest request;
        request.method = method;
        request.path = path;
        request.query = std::move(query);
        request.form = std::move(form);
        const LoopbackHttpReply reply = peer_.handle(request);
        Value body;
        EXPECT_TRUE(Value::parse(reply.body, body)) << reply.body;
        return body;
    }
    Value check(const std::string& user, const std::string& password) {
        return call("GET", "/user/usercheck.php", {{"user_name", user}, {"sn", password}});
    }
    // The arguments travel as JSON text inside one form field, so the peer has to parse them a
    // second time.
    Value roles(const std::string& platType, const Value& args) {
        return call("POST", "/user/plat_user_list.php", {},
                    {{"plat_type", platType}, {"plat_args", args.toStyledString()}});
    }
    // The account name sent in the form is only "x". RedirectAnswers expects "qk_wanderer" back,
    // so the peer must take the name from the arguments instead.
    Value redirect(const std::string& serverId, const Value& args) {
        return call("POST", "/user/plat_redirect.php", {},
                    {{"plat_type", "qk"}, {"server_id", serverId}, {"game_plat_name", "x"},
                     {"plat_args", args.toStyledString()}});
    }

    // Made from the clock for each fixture, so no fixed password is written down here.
    const std::string password_ = "pw-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    PlatformPeer peer_;
};

TEST(PlatformPeerData, DataFileReads) {
    const std::optional<Value> data = PlatformPeer::readDataFile(PlatformPeer::defaultDataFile());
    ASSERT_TRUE(data.has_value());
    EXPECT_GE(data->get("servers").size(), 4u);
    // A file that cannot be read gives an empty optional, not an empty Value.
    EXPECT_FALSE(PlatformPeer::readDataFile("/nonexistent/platform.json").has_value());
}

TEST_F(PlatformPeerTest, AccountCheckAndCreation) {
    EXPECT_EQ(check("wanderer", "wrong")["code"].asInt(), 2);
    // An unknown account gets the same code as a wrong password, so the answer does not tell which
    // was wrong.
    EXPECT_EQ(check("nobody", password_)["code"].asInt(), 2);
    // An empty password has its own code, 0, even for an account that does not exist.
    EXPECT_EQ(check("newcomer", "")["code"].asInt(), 0);
    const Value ok = check("wanderer", password_);
    EXPECT_EQ(ok["code"].asInt(), 1);
    EXPECT_EQ(ok["msg"]["game_plat_name"].asString(), "qk_wanderer");
    EXPECT_FALSE(ok["msg"]["ticket"].asString().empty());
    EXPECT_TRUE(ok["msg"]["time"].isInt());

    const Value created = call("GET", "/user/usercreate.php", {{"user_name", "fresh"}, {"sn", "abc"}});
    EXPECT_EQ(created["code"].asInt(), 3);
    EXPECT_EQ(created["msg"]["game_plat_name"].asString(), "qk_fresh");
    // Creating the name again is refused with code 4, and the check after it shows that the first
    // password still works.
    EXPECT_EQ(call("GET", "/user/usercreate.php", {{"user_name", "fresh"}, {"sn", "zzz"}})["code"].asInt(), 4);
    EXPECT_EQ(check("fresh", "abc")["code"].asInt(), 1);
}

TEST_F(PlatformPeerTest, RoleListByTicketPasswordOrSdkUser) {
    // The reply is a temporary that ends with this statement, so its message is copied out to be
    // used later.
    const Value ticketArgs = check("wanderer", password_)["msg"].copy();
    const Value byTicket = roles("qk", ticketArgs);
    ASSERT_EQ(byTicket["code"].asInt(), 1);
    EXPECT_EQ(byTicket["msg"]["rolelist"].size(), 2u);
    // The device ticket belongs to the account name with its prefix, not to the name typed at
    // login.
    EXPECT_EQ(byTicket["msg"]["imei_ticket"].asString(), peer_.deviceTicket("qk_wanderer"));
    EXPECT_EQ(byTicket["msg"]["plat_type"].asString(), "qk");

    Value passwordArgs = Value::object();
    passwordArgs.set("user_name", "wanderer");
    passwordArgs.set("sn", password_);
    EXPECT_EQ(roles("qk", passwordArgs)["code"].asInt(), 1);
    passwordArgs.set("sn", "bad");
    EXPECT_EQ(roles("qk", passwordArgs)["code"].asInt(), 0);

    // For a platform type other than "qk" a uid is enough. The name is built from both, "chan" and
    // "77" giving "chan_77", and an account without roles still gets code 1.
    Value sdkArgs = Value::object();
    sdkArgs.set("uid", "77");
    const Value sdk = roles("chan", sdkArgs);
    EXPECT_EQ(sdk["code"].asInt(), 1);
    EXPECT_EQ(sdk["msg"]["game_plat_name"].asString(), "chan_77");
    EXPECT_EQ(sdk["msg"]["rolelist"].size(), 0u);
    // Arguments that do not parse are refused with code 0, and the reply itself is still JSON.
    EXPECT_EQ(call("POST", "/user/plat_user_list.php", {}, {{"plat_type", "qk"}, {"plat_args", "not json"}})["code"].asInt(), 0);
}

TEST_F(PlatformPeerTest, ServersAndRecommendation) {
    const Value list = call("GET", "/user/serverlist.php", {{"version", "1.0.0"}});
    EXPECT_EQ(list["code"].asInt(), 1);
    EXPECT_EQ(list["msg"]["server_list"].size(), 4u);
    const Value last = call("GET", "/user/lastinfo.php", {{"version", "1.0.0"}});
    // Server ids are compared as text throughout, also in the redirect requests.
    EXPECT_EQ(last["msg"]["hot_server"]["s_id"].asString(), "2");
    EXPECT_EQ(last["msg"]["next_server"]["s_id"].asString(), "4");
}

TEST_F(PlatformPeerTest, RedirectAnswers) {
    const Value args = check("wanderer", password_)["msg"].copy();
    // Must be set before the redirect, whose grant hands out this address and port.
    peer_.setGameServer("127.0.0.1", "9123");
    const Value grant = redirect("1", args);
    EXPECT_EQ(grant["code"].asInt(), 9);
    EXPECT_EQ(grant["msg"]["server_url"].asString(), "127.0.0.1");
    EXPECT_EQ(grant["msg"]["server_port"].asString(), "9123");
    EXPECT_EQ(grant["msg"]["game_plat_name"].asString(), "qk_wanderer");

    // The same arguments as for the grant, so only the state of server 3 makes the difference.
    const Value maintenance = redirect("3", args);
    EXPECT_EQ(maintenance["code"].asInt(), 13);
    EXPECT_EQ(maintenance["msg"]["remain_maintain_time"].asInt(), 3725);
    EXPECT_EQ(redirect("99", args)["code"].asInt(), 2);
    // Server 1 was granted above, so the refusal comes from the empty arguments.
    EXPECT_EQ(redirect("1", Value::object())["code"].asInt(), 0);
}

TEST_F(PlatformPeerTest, ServesOverLoopbackHttp) {
    const uint16_t port = peer_.start(0);
    ASSERT_NE(port, 0);
    EXPECT_EQ(peer_.baseUrl(), "http://127.0.0.1:" + std::to_string(port));

    CurlHttpClient http;
    std::string text;
    bool done = false;
    // The callback runs from poll() in the loop below and hands its result out through the
    // captured text and done.
    http.get(appendQuery(peer_.baseUrl() + "/user/serverlist.php", {{"version", "1.0.0"}}), "",
             [&](const HttpRequest&, bool success, const std::string& body, int status, const std::string&) {
                 EXPECT_TRUE(success);
                 EXPECT_EQ(status, 200);
                 text = body;
                 done = true;
             });
    // Gives up after 500 rounds of 5 ms, about 2.5 seconds, so a lost answer fails the test
    // instead of hanging it.
    for (int i = 0; i < 500 && !done; ++i) {
        http.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(done);
    Value body;
    ASSERT_TRUE(Value::parse(text, body));
    EXPECT_EQ(body["msg"]["server_list"].size(), 4u);
    // The peer notes the path without its query.
    EXPECT_EQ(peer_.served(), std::vector<std::string>{"/user/serverlist.php"});
    peer_.stop();
    // A stopped peer has no address, so a caller cannot go on using the old port.
    EXPECT_EQ(peer_.baseUrl(), "");
}

}  // namespace
}  // namespace vek
