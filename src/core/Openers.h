#pragma once
// Screens of higher subsystems opened by name. Core code (return roads, host entry points)
// cannot include the subsystems above it, so each subsystem registers its openers at start-up
// (from its module's load function) and core opens them through this registry.

#include <functional>
#include <string>
#include <unordered_map>

#include "host/base/Args.h"

namespace vek {

class Openers {
public:
    using OpenFn = std::function<void(const Args&)>;

    // Registers or replaces the opener of `name`.
    void registerOpener(const std::string& name, OpenFn open);
    bool has(const std::string& name) const;
    // Runs the opener with `args`; an opener not registered only logs and gives false.
    bool open(const std::string& name, const Args& args) const;

private:
    std::unordered_map<std::string, OpenFn> openers_;
};

// The runtime's registry.
void registerOpener(const std::string& name, Openers::OpenFn open);

bool openScreenWith(const std::string& name, const Args& args);
template <class... T>
bool openScreen(const std::string& name, T&&... args) {
    return openScreenWith(name, Args::of(std::forward<T>(args)...));
}

}  // namespace vek
