/*
 * Brings up the game logic without a window and drives it frame by frame until a script ends, a
 * real-time limit passes or the caller asks to stop. start() settles secrets and addresses first,
 * since both the in-process peers and the client's settings need the same values, and only then
 * builds the runtime, installs the services and loads the modules. Each frame() then steps the
 * director, lets the script driver react to the result and waits as pace() decides. The peers
 * serve the logic over loopback HTTP and sockets, so they are started before the runtime and
 * stopped after it is gone.
 */
#include "app/ClientProgram.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "app/Modules.h"
#include "app/PaymentStandIn.h"
#include "app/SceneHost.h"
#include "app/SceneSummary.h"
#include "core/Openers.h"
#include "core/host/DataMap.h"
#include "core/host/GameSession.h"
#include "core/host/Settings.h"
#include "core/host/VekMgr.h"
#include "host/base/Log.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "host/services/crypto/HexText.h"
#include "host/services/crypto/SecureRandom.h"
#include "host/services/http/CurlHttpClient.h"
#include "host/services/net/WebSocketConnection.h"
#include "host/services/sdk/VEKSDKTools.h"
#include "host/services/store/FileCredentialStore.h"
#include "host/services/store/FileKeyValueStore.h"
#include "host/services/store/MemoryCredentialStore.h"
#include "host/services/store/MemoryKeyValueStore.h"
#include "host/ui/PopupLog.h"
#include "peers/game/GamePeer.h"
#include "peers/common/JsonFile.h"
#include "peers/gametools/GameToolsPeer.h"
#include "peers/platform/PlatformPeer.h"
#include "sfight/FightSettings.h"

namespace vek {

namespace {

// Counts real seconds, not virtual ones; frame() uses it only when a driver exists and no positive
// maxSeconds was given.
constexpr double kScriptedMaxSeconds = 300;
// The program drops the oldest pop-up records once they grow past this (the log keeps its own
// previous generation).
constexpr size_t kMaxPopupRecords = 500;

// A steady clock, so setting the system time neither stalls the pacing nor trips the limit. Only
// differences between two readings mean anything.
double realSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A variable set to an empty text counts as unset: VEK_ORDER_PATH="" still gives "pay/order.php".
std::string environment(const char* name, const std::string& fallback = "") {
    const char* value = std::getenv(name);
    return value && value[0] ? std::string(value) : fallback;
}

// Lower-case hex of `bytes` random bytes; empty when the system's source fails.
std::string randomHex(size_t bytes) {
    // Two digits per byte, so 12 bytes give 24 characters. start() takes the empty result as a
    // reason not to start.
    const std::optional<std::string> raw = secureRandomBytes(bytes);
    return raw ? hexText(*raw) : std::string();
}

}  // namespace

ClientProgram::ClientProgram(ClientOptions options, std::ostream& out) : options_(std::move(options)), out_(out) {}

// fileStore_ is cleared before the runtime frees the store it points to, so a later flush from
// another thread finds null. The game-tools peer stops before the game peer because its backend
// calls hold a plain pointer to the latter.
ClientProgram::~ClientProgram() {
    // The logic goes first; the peers it talked to after it.
    fileStore_ = nullptr;
    driver_.reset();
    runtime_.reset();
    if (gameTools_) gameTools_->stop();
    if (game_) game_->stop();
    if (platform_) platform_->stop();
}

// Starts the game server before the platform, because the platform's redirect answers must carry
// the port the game server was given. On failure, whatever already listens is left for the
// destructor to stop.
bool ClientProgram::startPeers(const std::string& user, const std::string& password, const std::string& salt) {
    const std::optional<Value> platformData = PlatformPeer::readDataFile(PlatformPeer::defaultDataFile());
    std::string error;
    const std::optional<Value> gameData = GamePeer::readData(GamePeer::defaultDataDir(), error);
    if (!platformData || !gameData) {
        // Only the game data reader fills `error`; when just the platform file fails, the message
        // ends without a detail.
        out_ << "cannot read the peers' data files" << (error.empty() ? "" : ": " + error) << "\n";
        return false;
    }
    game_ = std::make_unique<GamePeer>(*gameData, salt);
    const uint16_t gamePort = game_->start(0);
    platform_ = std::make_unique<PlatformPeer>(*platformData);
    // The run's demo password opens every account of the platform's data, and the demo user's.
    for (const std::string& name : platform_->userNames()) platform_->setPassword(name, password);
    // Set apart from the loop because the user may be missing from the data file; setPassword then
    // makes the account.
    platform_->setPassword(user, password);
    platform_->setGameServer("127.0.0.1", std::to_string(gamePort));
    // A game port of 0 means the game server failed, and the platform is then not started at all.
    if (gamePort == 0 || platform_->start(0) == 0) {
        out_ << "cannot start the loopback peers\n";
        return false;
    }
    out_ << "peers: platform " << platform_->baseUrl() << ", game server " << game_->url() << "\n";
    return true;
}

// Needs game_ to exist already, as the backend's three calls go straight to that peer for roles,
// prices and credit. They keep the bare pointer, so game_ must outlive the game-tools server.
bool ClientProgram::startGameTools(const std::string& loginTicket, const std::string& paymentKey) {
    GamePeer* game = game_.get();
    GameToolsPeer::Backend backend;
    backend.roleId = [game](const std::string& platName, int serverId) -> std::optional<long long> {
        const std::optional<gamepeer::Role> role = game->role(platName, serverId);
        if (!role) return std::nullopt;
        return role->record["gPlayer"]["id"].asInt64(0);
    };
    backend.prices = [game] { return game->rechargePrices(); };
    backend.credit = [game](const std::string& platName, int serverId, long long fen) {
        return game->creditRecharge(platName, serverId, fen);
    };
    // The two paths use the same variables and defaults as the SDK metadata in installServices().
    // Change one side alone and the client's order and notify requests no longer match the paths
    // this peer was given.
    gameTools_ = std::make_unique<GameToolsPeer>(loginTicket, paymentKey, std::move(backend),
                                                 environment("VEK_ORDER_PATH", "pay/order.php"),
                                                 environment("VEK_NOTIFY_PATH", "pay/notify.php"));
    const std::optional<Value> cards = readJsonObjectFile(GameToolsPeer::defaultCardFile());
    if (!cards) {
        out_ << "cannot read the game-tools peer's gift cards\n";
        return false;
    }
    // The cards go in before the server listens, so no request can arrive while they are still
    // missing.
    gameTools_->setCards(*cards);
    if (gameTools_->start(0) == 0) {
        out_ << "cannot start the game-tools peer\n";
        return false;
    }
    out_ << "peers: game tools " << gameTools_->baseUrl() << "\n";
    return true;
}

// Must run after shareVekMgr().start(), since the last line builds the game connection from the
// settings stored there. The pollers look their service up at every step and do nothing when it is
// absent.
void ClientProgram::installServices(const std::string& paymentKey) {
    Runtime& runtime = *runtime_;
    runtime.put<HttpClient>(std::make_unique<CurlHttpClient>());
    runtime.get<Director>().addPoller([] {
        if (HttpClient* http = rt().find<HttpClient>()) http->poll();
    });
    if (options_.memoryStores) {
        runtime.put<KeyValueStore>(std::make_unique<MemoryKeyValueStore>());
        runtime.put<CredentialStore>(std::make_unique<MemoryCredentialStore>());
    } else {
        auto store = std::make_unique<FileKeyValueStore>();
        // The plain pointer is taken before ownership moves to the runtime. With memory stores it
        // stays null, which turns flushStoresFromAnotherThread() into a no-op.
        fileStore_ = store.get();
        runtime.put<KeyValueStore>(std::move(store));
        runtime.put<CredentialStore>(std::make_unique<FileCredentialStore>());
    }
    SdkSettings sdk;
    sdk.deviceId = environment("VEK_DEVICE_ID", "vek-headless");
    sdk.imsi = environment("VEK_DEVICE_IMSI", "000000000000000");
    sdk.metaData["PHP_ORDER_URL"] = environment("VEK_ORDER_PATH", "pay/order.php");
    sdk.metaData["PHP_NOTIFY_URL"] = environment("VEK_NOTIFY_PATH", "pay/notify.php");
    runtime.get<VEKSDKTools>().configure(sdk);
    installPaymentStandIn(paymentKey);
    runtime.get<Director>().addPoller([] {
        if (VEKSDKTools* bridge = rt().find<VEKSDKTools>()) bridge->poll();
    });
    shareVekMgr().setConnection(makeGameConnection(shareVekMgr().settings()));
}

bool ClientProgram::start() {
    if (started_) return true;
    started_ = true;
    // Taken before any set-up, so the time spent starting peers and loading modules counts against
    // the real-time limit.
    realStart_ = lastFrameReal_ = realSeconds();

    Settings settings = Settings::fromEnvironment();
    std::optional<Script> script;
    // The script is read before anything is started, so a malformed one fails without leaving
    // peers or a runtime behind.
    if (!options_.scriptFile.empty()) {
        std::string error;
        script = ScriptDriver::readScript(options_.scriptFile, error);
        if (!script) {
            out_ << error << "\n";
            return false;
        }
    }
    // The script's account, else the sample account.
    const std::string user =
        script && !script->account.empty() ? script->account : environment("VEK_DEMO_USER", "newcomer");
    std::string password = environment("VEK_DEMO_PASSWORD");
    std::string salt = environment("VEK_FIGHT_SALT");
    std::string paymentKey = environment("VEK_PAY_KEY");
    if (options_.startPeers) {
        // A secret nobody gave is made for this run only, and handed to both sides.
        if (password.empty()) password = randomHex(12);
        if (salt.empty()) salt = randomHex(19);
        if (settings.loginTicket.empty()) settings.loginTicket = randomHex(16);
        if (paymentKey.empty()) paymentKey = randomHex(24);
        // The chain stops at the first failure, which also guarantees that startGameTools() runs
        // only once startPeers() has made game_.
        if (password.empty() || salt.empty() || settings.loginTicket.empty() || paymentKey.empty() ||
            !startPeers(user, password, salt) || !startGameTools(settings.loginTicket, paymentKey)) {
            return false;
        }
        // The peers pick free ports, so their addresses are known only now; they replace whatever
        // the environment named.
        settings.platUrl = platform_->baseUrl();
        settings.domainUrl = gameTools_->baseUrl();
    }

    // Everything below reaches services through rt(), so the runtime has to exist first. The
    // settings follow, then the services that read them, then the modules.
    runtime_ = std::make_unique<Runtime>();
    rt().get<Log>().setEcho(options_.echoLog);
    shareVekMgr().start(settings);
    installServices(paymentKey);
    // The same salt went to the game peer, if one was started here; both sides must agree on it.
    rt().get<sfight::FightSettings>().fightSalt = salt;
    loadAllModules();
    rt().get<SceneHost>().install();

    // The driver is in place before the login scene opens, but takes its first step only in
    // frame().
    if (script) playScript(std::move(*script), ScriptDriver::Variables{{"user", user}, {"password", password}});
    openScreen("getLoginAndServerList");
    return true;
}

// The account text is copied out before the script is moved into the driver. The old driver is
// destroyed before the new one is built, so two never exist at once.
void ClientProgram::playScript(Script script, ScriptDriver::Variables variables) {
    const std::string account = script.account.empty() ? "" : ", account " + script.account;
    driver_.reset();
    driver_ = std::make_unique<ScriptDriver>(std::move(script), std::move(variables), out_);
    out_ << "script: " << driver_->name() << " (" << driver_->stepCount() << " steps" << account << ")\n";
}

// When loading fails, the script already playing is left untouched and goes on.
bool ClientProgram::playScript(ValueRef script, ScriptDriver::Variables variables) {
    std::string error;
    std::optional<Script> loaded = ScriptDriver::load(script, DataMap::resourceDir() + "/scripts", error);
    if (!loaded) {
        out_ << error << "\n";
        return false;
    }
    playScript(std::move(*loaded), std::move(variables));
    return true;
}

// Connecting and logging in are checked by state as well as by the count of awaited replies, so a
// session still being set up also holds the clock to real time.
bool ClientProgram::ioPending() const {
    if (!runtime_) return false;
    if (const HttpClient* http = runtime_->find<HttpClient>(); http && http->pendingCount() > 0) return true;
    const GameSession* session = runtime_->find<GameSession>();
    if (!session) return false;
    return session->awaitingReplies() > 0 || session->state() == GameSession::State::Connecting ||
           session->state() == GameSession::State::LoggingIn;
}

// The driver updates after the director's step, so it sees what this frame produced, and records
// are trimmed only after it had its chance to read them.
bool ClientProgram::frame() {
    if (!runtime_) return false;
    rt().get<Director>().step(kFrameSeconds);
    if (driver_) driver_->update();
    trimRecords();
    pace();
    // With maxSeconds 20 the limit is 20 either way; with 0 it is 300 under a script and 0,
    // meaning no limit, without one.
    const double limit = options_.maxSeconds > 0 ? options_.maxSeconds : (driver_ ? kScriptedMaxSeconds : 0);
    if (limit > 0 && realSeconds() - realStart_ > limit) {
        out_ << "stopped after " << limit << " s of real time\n";
        return false;
    }
    return !driver_ || driver_->status() == ScriptDriver::Status::Running;
}

// A frame is due 1/60 s after the last one, unless a script plays and nothing is awaited; then it
// is due at once. Last frame at 10.000 and now 10.005: due at 10.0167, so it sleeps about 12 ms.
// Now 10.100: no sleep, and the mark moves up to 10.0833 instead of staying at 10.0167, which
// drops the backlog.
void ClientProgram::pace() {
    const double now = realSeconds();
    double next = lastFrameReal_ + kFrameSeconds;
    if (driver_ && !ioPending()) next = now;
    if (next > now) std::this_thread::sleep_for(std::chrono::duration<double>(next - now));
    // A frame late by more than one frame does not try to catch up.
    lastFrameReal_ = std::max(next, realSeconds() - kFrameSeconds);
}

void ClientProgram::trimRecords() {
    PopupLog& popups = rt().get<PopupLog>();
    // Both lists count together: 300 toasts and 200 dialogs stay, one more record triggers
    // clear().
    if (popups.toasts().size() + popups.dialogs().size() > kMaxPopupRecords) popups.clear();
}

// The stop request is asked after a frame, so at least one frame runs. A script still running at
// the stop or the time limit counts as failed, with "not finished" as the reason.
int ClientProgram::run(const std::function<bool()>& stopRequested) {
    if (!start()) return 1;
    while (frame()) {
        if (stopRequested && stopRequested()) break;
    }
    flushStores();
    printSummary();
    if (!driver_) return 0;
    if (driver_->status() == ScriptDriver::Status::Passed) {
        out_ << "script passed: " << driver_->stepsDone() << " of " << driver_->stepCount() << " steps\n";
        return 0;
    }
    out_ << "script failed: " << (driver_->failure().empty() ? "not finished" : driver_->failure()) << "\n";
    return 1;
}

void ClientProgram::flushStores() {
    if (!runtime_) return;
    if (KeyValueStore* store = runtime_->find<KeyValueStore>()) store->flush();
}

// Uses only the atomic pointer and leaves runtime_ alone, because the main thread may be in the
// middle of using it. The wait is capped at 150 ms.
void ClientProgram::flushStoresFromAnotherThread() {
    if (FileKeyValueStore* store = fileStore_.load()) store->flushWaitingAtMost(std::chrono::milliseconds(150));
}

void ClientProgram::printSummary() {
    if (!runtime_) return;
    out_ << "virtual time " << rt().get<Director>().now() << " s, " << rt().get<Director>().frames() << " frames\n";
    if (const Ref<Scene> scene = rt().get<Director>().getRunningScene()) {
        out_ << "running scene:\n" << summarizeTree(*scene);
    }
    const GameSession& session = rt().get<GameSession>();
    size_t sent = 0;
    size_t answered = 0;
    for (const GameSession::Exchange& exchange : session.traffic()) {
        sent += exchange.sent;
        // An exchange counts as answered only if it was also sent, so the second number cannot
        // exceed the first.
        answered += exchange.sent && exchange.answered;
    }
    out_ << "game server: " << sent << " requests sent, " << answered << " answered\n";
    const Log& log = rt().get<Log>();
    out_ << "log: " << log.count(LogLevel::Warn) << " warnings, " << log.count(LogLevel::Error) << " errors\n";
}

}  // namespace vek
