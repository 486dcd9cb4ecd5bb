// The headless client.
//   vek_client [--peers] [--script FILE] [--seconds N] [--log] [--memory-stores]
// --peers starts the platform and game-server peers in this process, on 127.0.0.1; --script
// plays the player's part from a script and prints each step; without one the client runs
// until it is stopped (Ctrl-C) or for --seconds of real time. --log echoes the log on
// standard error. Settings and secrets come from the environment (see ClientProgram.h).

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/ClientProgram.h"
#include "app/StopWatchdog.h"

namespace {

std::atomic<bool> g_stop{false};
std::atomic<int> g_signal{0};

void onSignal(int signal) {
    g_signal = signal;
    g_stop = true;
}

int usage() {
    std::fprintf(stderr, "usage: vek_client [--peers] [--script FILE] [--seconds N] [--log] [--memory-stores]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    vek::ClientOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--peers") {
            options.startPeers = true;
        } else if (arg == "--log") {
            options.echoLog = true;
        } else if (arg == "--memory-stores") {
            options.memoryStores = true;
        } else if (arg == "--script" && i + 1 < argc) {
            options.scriptFile = argv[++i];
        } else if (arg == "--seconds" && i + 1 < argc) {
            char* end = nullptr;
            options.maxSeconds = std::strtod(argv[++i], &end);
            if (*end != '\0' || !(options.maxSeconds > 0) || options.maxSeconds > 86400) return usage();
        } else {
            return usage();
        }
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    vek::ClientProgram program(options, std::cout);
    // A frame that does not return cannot see the request: the watchdog ends the process within
    // a second of the signal, the stores flushed.
    vek::StopWatchdog watchdog({[] { return g_stop.load(); }, [&program] { program.flushStoresFromAnotherThread(); },
                                [] {
                                    static constexpr char kNote[] = "vek_client: stopped by a signal in a stuck frame\n";
                                    [[maybe_unused]] const ssize_t ignored = ::write(2, kNote, sizeof kNote - 1);
                                    ::_exit(128 + g_signal.load());
                                }});
    const int status = program.run([] { return g_stop.load(); });
    watchdog.done();
    return status;
}
