#include "core/Openers.h"

#include "host/base/Log.h"
#include "host/base/Runtime.h"

namespace vek {

void Openers::registerOpener(const std::string& name, OpenFn open) { openers_[name] = std::move(open); }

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
    const OpenFn open = it->second;  // the opener may register others while it runs
    open(args);
    return true;
}

void registerOpener(const std::string& name, Openers::OpenFn open) {
    rt().get<Openers>().registerOpener(name, std::move(open));
}

bool openScreenWith(const std::string& name, const Args& args) { return rt().get<Openers>().open(name, args); }

}  // namespace vek
