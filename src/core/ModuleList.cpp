#include "core/ModuleList.h"

#include <algorithm>

#include "host/base/Log.h"
#include "host/base/Runtime.h"

namespace vek {

bool ModuleList::registerModule(const std::string& name, LoadFn load) {
    if (std::any_of(modules_.begin(), modules_.end(), [&](const Module& m) { return m.name == name; })) {
        return false;
    }
    modules_.push_back(Module{name, std::move(load), false});
    return true;
}

int ModuleList::requirequl() {
    int loaded = 0;
    // By index: a load function may register further modules, which load in this same run.
    for (size_t i = 0; i < modules_.size(); ++i) {
        if (modules_[i].loaded) continue;
        modules_[i].loaded = true;  // before the call, so a module that asks for the list is not reloaded
        const LoadFn load = modules_[i].load;
        if (load) load();
        ++loaded;
    }
    if (loaded > 0) logInfo("requirequl: loaded " + std::to_string(loaded) + " modules");
    return loaded;
}

bool ModuleList::isLoaded(const std::string& name) const {
    return std::any_of(modules_.begin(), modules_.end(), [&](const Module& m) { return m.name == name && m.loaded; });
}

std::vector<std::string> ModuleList::names() const {
    std::vector<std::string> out;
    out.reserve(modules_.size());
    for (const Module& m : modules_) out.push_back(m.name);
    return out;
}

bool registerModule(const std::string& name, ModuleList::LoadFn load) {
    return rt().get<ModuleList>().registerModule(name, std::move(load));
}

int requirequl() { return rt().get<ModuleList>().requirequl(); }

}  // namespace vek
