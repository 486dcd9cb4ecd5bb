// The loopback game-server peer as a program, for the demo run and manual tries:
//   vek_game_peer [--port N] [--idle SECONDS] [--max-seconds SECONDS] [--data DIR]
// It listens on 127.0.0.1 only, prints its address and stops by itself once it has been idle
// for --idle seconds (default 60) or has run for --max-seconds (default 600). The fight-result
// salt comes from the environment (VEK_FIGHT_SALT), never from the command line.

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "peers/game/GamePeer.h"

namespace {

std::atomic<bool> g_stop{false};

void onSignal(int) { g_stop = true; }

bool readNumber(const char* text, long min, long max, long& out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!text[0] || *end != '\0' || value < min || value > max) return false;
    out = value;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    long port = 0;
    long idle = 60;
    long maxSeconds = 600;
    std::string dataDir = vek::GamePeer::defaultDataDir();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        bool ok = hasValue;
        if (arg == "--port" && hasValue) {
            ok = readNumber(argv[++i], 0, 65535, port);
        } else if (arg == "--idle" && hasValue) {
            ok = readNumber(argv[++i], 1, 600, idle);
        } else if (arg == "--max-seconds" && hasValue) {
            ok = readNumber(argv[++i], 1, 3600, maxSeconds);
        } else if (arg == "--data" && hasValue) {
            dataDir = argv[++i];
        } else {
            ok = false;
        }
        if (!ok) {
            std::fprintf(stderr, "usage: vek_game_peer [--port N] [--idle SECONDS] [--max-seconds SECONDS] [--data DIR]\n");
            return 2;
        }
    }
    std::string error;
    const std::optional<vek::Value> data = vek::GamePeer::readData(dataDir, error);
    if (!data) {
        std::fprintf(stderr, "vek_game_peer: %s\n", error.c_str());
        return 1;
    }
    const char* salt = std::getenv("VEK_FIGHT_SALT");
    if (!salt || !salt[0]) std::fprintf(stderr, "vek_game_peer: VEK_FIGHT_SALT is not set; every fight end is refused\n");

    vek::GamePeer peer(*data, salt ? salt : "");
    if (peer.start(static_cast<uint16_t>(port), std::chrono::seconds(idle)) == 0) {
        std::fprintf(stderr, "vek_game_peer: cannot listen on 127.0.0.1:%ld\n", port);
        return 1;
    }
    std::printf("game peer listening on %s\n", peer.url().c_str());
    std::fflush(stdout);

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(maxSeconds);
    while (!g_stop && peer.isRunning() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    peer.stop();
    std::printf("game peer stopped\n");
    return 0;
}
