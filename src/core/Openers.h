#pragma once
// Screens of higher subsystems opened by name. Core code (return roads, host entry points)
// cannot include the subsystems above it, so each subsystem registers its openers at start-up
// (from its module's load function) and core opens them through this registry.
//
// An open says whether a screen opened: false when no opener is registered under the name, or
// when a checked opener answers that it opened nothing (an entry point whose own screen is not
// there). Callers hide the hub's buttons only once a screen stands.

#include <functional>
#include <string>
#include <unordered_map>

#include "host/base/Args.h"

namespace vek {

class Openers {
public:
    using OpenFn = std::function<void(const Args&)>;
    // Answers whether it opened a screen.
    using CheckedOpenFn = std::function<bool(const Args&)>;

    // Registers or replaces the opener of `name`; a plain opener counts as having opened.
    void registerOpener(const std::string& name, OpenFn open);
    void registerCheckedOpener(const std::string& name, CheckedOpenFn open);
    bool has(const std::string& name) const;
    // Runs the opener with `args`; an opener not registered only logs and gives false.
    bool open(const std::string& name, const Args& args) const;

private:
    std::unordered_map<std::string, CheckedOpenFn> openers_;
};

// The runtime's registry.
void registerOpener(const std::string& name, Openers::OpenFn open);
void registerCheckedOpener(const std::string& name, Openers::CheckedOpenFn open);

bool openScreenWith(const std::string& name, const Args& args);
template <class... T>
bool openScreen(const std::string& name, T&&... args) {
    return openScreenWith(name, Args::of(std::forward<T>(args)...));
}

// The short notice of a feature whose screen is not there (the hub's gate text).
inline constexpr const char* kTextFeatureClosed = "此功能暂未开放";
// Shows kTextFeatureClosed as a toast.
void toastFeatureClosed();

}  // namespace vek
