#pragma once
// The headless client: the host around the game logic. start() makes the runtime, reads the
// settings (channel, addresses and secrets from the environment), installs the real HTTP
// client, the stores, the SDK bridge and the game connection, loads every module, optionally
// starts the loopback peers in this process, and opens the login scene. The main loop then
// steps the director at 60 frames per second of virtual time: paced by real time when no
// script plays, as fast as the machine goes when one does, except that while a reply from a
// peer is awaited the virtual clock never runs ahead of real time (the roads' retries and
// time-outs count virtual seconds).
//
// Environment: Settings::fromEnvironment() (VEK_PLAT_URL, VEK_QUDAO, ...), VEK_FIGHT_SALT
// (the fight-result salt), VEK_DEMO_USER and VEK_DEMO_PASSWORD (the sample account a script
// that names no "account" logs in with, and the password of the account it logs in with: the
// values of ${user} and ${password}), VEK_DEVICE_ID, VEK_PAY_KEY (the payment key the payment
// stand-in signs with), VEK_ORDER_PATH and VEK_NOTIFY_PATH (the app metadata "PHP_ORDER_URL"
// and "PHP_NOTIFY_URL", "pay/order.php" and "pay/notify.php" when unset). With the peers
// started here, a missing salt, password, login ticket or payment key is drawn at random for
// this run and handed to both sides; the password opens every account of the platform peer's
// data, and the game-tools peer becomes the game domain.

#include <atomic>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "app/ScriptDriver.h"

namespace vek {

class Runtime;
class PlatformPeer;
class GamePeer;
class FileKeyValueStore;
class GameToolsPeer;

struct ClientOptions {
    std::string scriptFile;     // empty: no script, run until stopped
    double maxSeconds = 0;      // real seconds before the program stops; 0: 300 with a script, none without
    bool startPeers = false;    // the platform and game-server peers in this process, on loopback
    bool memoryStores = false;  // keep settings and credentials in memory (tests)
    bool echoLog = false;       // the log on standard error
};

class ClientProgram {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    ClientProgram(ClientOptions options, std::ostream& out);
    ~ClientProgram();
    ClientProgram(const ClientProgram&) = delete;
    ClientProgram& operator=(const ClientProgram&) = delete;

    // Everything up to the login scene; false, with the reason printed, when it cannot start.
    bool start();
    // One frame of the main loop; false once the program is done.
    bool frame();
    // start(), frames until done or until `stopRequested` answers true, then the summary.
    // The exit status: 0 when the script passed (or none ran), 1 otherwise.
    int run(const std::function<bool()>& stopRequested = {});
    // The running scene's tree, the traffic with the game server and what the log holds.
    void printSummary();
    // Makes the stores durable; the second form may be called from another thread while the
    // main loop is stuck (it gives up when the store stays busy).
    void flushStores();
    void flushStoresFromAnotherThread();
    // Plays `script` from the next frame on, in place of any script before it (a soak plays
    // the road again this way).
    void playScript(Script script, ScriptDriver::Variables variables);
    // The same for a script given as a value, its includes named relative to the resource
    // folder's scripts. False, with the reason printed, when it or an include is malformed.
    bool playScript(ValueRef script, ScriptDriver::Variables variables);

    Runtime& runtime() { return *runtime_; }
    ScriptDriver* driver() { return driver_.get(); }
    PlatformPeer* platformPeer() { return platform_.get(); }
    GamePeer* gamePeer() { return game_.get(); }
    GameToolsPeer* gameToolsPeer() { return gameTools_.get(); }
    // True while a reply of the platform or the game server is awaited.
    bool ioPending() const;

private:
    bool startPeers(const std::string& user, const std::string& password, const std::string& salt);
    bool startGameTools(const std::string& loginTicket, const std::string& paymentKey);
    void installServices(const std::string& paymentKey);
    void trimRecords();
    void pace();

    ClientOptions options_;
    std::ostream& out_;
    std::unique_ptr<PlatformPeer> platform_;
    std::unique_ptr<GamePeer> game_;
    std::unique_ptr<GameToolsPeer> gameTools_;
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<ScriptDriver> driver_;
    double realStart_ = 0;
    double lastFrameReal_ = 0;
    bool started_ = false;
    std::atomic<FileKeyValueStore*> fileStore_{nullptr};
};

}  // namespace vek
