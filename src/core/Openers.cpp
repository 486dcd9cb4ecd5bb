/*
 * Keeps a map from screen name to a function that answers whether it opened something, and runs
 * the one asked for. Plain openers are wrapped into that answering form when they are registered,
 * so opening has a single path. The free functions at the end forward to the registry held by the
 * runtime.
 */
#include "core/Openers.h"

#include "host/base/Log.h"
#include "host/base/Runtime.h"
#include "host/ui/Toast1.h"

namespace vek {

void Openers::registerOpener(const std::string& name, OpenFn open) {
    if (!open) {
        // An empty function stays unwrapped: the wrapper would itself count as set, so has() would
        // answer true and open() would call nothing.
        openers_[name] = nullptr;
        return;
    }
    openers_[name] = [open = std::move(open)](const Args& args) {
        open(args);
        return true;
    };
}

void Openers::registerCheckedOpener(const std::string& name, CheckedOpenFn open) { openers_[name] = std::move(open); }

bool Openers::has(const std::string& name) const {
    auto it = openers_.find(name);
    return it != openers_.end() && it->second;
}

bool Openers::open(const std::string& name, const Args& args) const {
    auto it = openers_.find(name);
    if (it == openers_.end() || !it->second) {
        logWarn("openScreen: no opener registered for \"" + name + "\"");
        return false;
    }
    const CheckedOpenFn open = it->second;  // the opener may register others while it runs
    return open(args);
}

void registerOpener(const std::string& name, Openers::OpenFn open) {
    rt().get<Openers>().registerOpener(name, std::move(open));
}

void registerCheckedOpener(const std::string& name, Openers::CheckedOpenFn open) {
    rt().get<Openers>().registerCheckedOpener(name, std::move(open));
}

bool openScreenWith(const std::string& name, const Args& args) { return rt().get<Openers>().open(name, args); }

void toastFeatureClosed() { Toast1::createFromCCBI()->addWithStringAndFade(kTextFeatureClosed); }

}  // namespace vek
