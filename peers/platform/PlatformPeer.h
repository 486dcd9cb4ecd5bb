#pragma once
// A loopback stand-in for the operator's platform web service, for tests and the demo run.
// It serves the six endpoints of the login road on 127.0.0.1 from a data file (accounts,
// role lists, the server list, the recommended servers and the redirect answers):
//
//   GET  /user/usercheck.php       user_name, sn          -> 1 {game_plat_name, ticket, time} | 2 str
//   GET  /user/usercreate.php      user_name, sn          -> 3 {...as the check}             | 4 str
//   POST /user/plat_user_list.php  plat_type, plat_args   -> 1 {..., imei_ticket, rolelist} | 0 str
//   GET  /user/lastinfo.php        version                -> 1 {hot_server, next_server}
//   GET  /user/serverlist.php      version                -> 1 {server_list}
//   POST /user/plat_redirect.php   plat_type, server_id, game_plat_name, plat_args
//                                                         -> 9 grant | 13 maintenance | 2 str
//
// Passwords are not part of the data file: an account gets one when a test or the demo sets
// it (setPassword) or when it is registered through usercreate.php. Requests are answered on
// the server's thread; every public call is safe from any thread.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "host/base/Value.h"
#include "peers/common/LoopbackHttpServer.h"

namespace vek {

class PlatformPeer {
public:
    // peers/platform/data/platform.json of the source tree.
    static std::string defaultDataFile();
    // The data file's contents; none when it cannot be read or is not a JSON object.
    static std::optional<Value> readDataFile(const std::string& path);

    explicit PlatformPeer(Value data);
    ~PlatformPeer();
    PlatformPeer(const PlatformPeer&) = delete;
    PlatformPeer& operator=(const PlatformPeer&) = delete;

    // Listens on 127.0.0.1 (`port` 0: any free port) and gives the port; 0 when it failed.
    uint16_t start(uint16_t port = 0);
    void stop();
    // "http://127.0.0.1:<port>", the platform base address.
    std::string baseUrl() const;

    // Makes or updates an own account.
    void setPassword(const std::string& userName, const std::string& password);
    // The user names of every own account, in name order.
    std::vector<std::string> userNames() const;
    // Where granted redirects send the client (the game server).
    void setGameServer(const std::string& host, const std::string& port);
    // The device ticket the role list hands out for a platform account.
    std::string deviceTicket(const std::string& platName);

    // The paths of the requests answered so far, in order.
    std::vector<std::string> served() const;
    // Answers one request; the server calls it, and tests may call it directly.
    LoopbackHttpReply handle(const LoopbackHttpRequest& request);

private:
    struct Account {
        std::string platName;
        std::optional<std::string> passwordDigest;
    };

    Value accountCheck(const LoopbackHttpRequest& request, bool create);
    Value roleList(const LoopbackHttpRequest& request);
    Value lastInfo() const;
    Value serverList() const;
    Value redirect(const LoopbackHttpRequest& request);
    // The platform account that `plat_args` proves, "" when none.
    std::string identify(const std::string& platType, const std::string& platArgs);
    Value accountMsg(const std::string& platName);
    std::string issueTicket(const std::string& platName);
    Value findServer(const std::string& serverId) const;
    const Account* checkPassword(const std::string& userName, const std::string& password) const;

    mutable std::mutex mutex_;
    Value data_;
    std::map<std::string, Account> accounts_;         // by user name
    std::map<std::string, std::string> tickets_;      // ticket -> platform account name
    std::map<std::string, std::string> deviceTickets_;  // platform account name -> device ticket
    std::string gameHost_;
    std::string gamePort_;
    std::vector<std::string> served_;
    std::unique_ptr<LoopbackHttpServer> server_;
};

}  // namespace vek
