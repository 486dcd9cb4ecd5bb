#pragma once
// The module load list. Each layer registers its modules at program start, in load order; the
// host then runs requirequl() once before it calls any entry point. A module's load function
// only defines (registers openers, makers, constants) and runs nothing else. Every module is
// loaded at most once: a name registered again is skipped, and running the list again loads
// only modules that were registered since.

#include <functional>
#include <string>
#include <vector>

namespace vek {

class ModuleList {
public:
    using LoadFn = std::function<void()>;

    // False when a module of that name is already in the list (the new one is skipped).
    bool registerModule(const std::string& name, LoadFn load);
    // Loads every module not loaded yet, in registration order. Returns how many it loaded.
    int requirequl();

    bool isLoaded(const std::string& name) const;
    // Names in load order.
    std::vector<std::string> names() const;

private:
    struct Module {
        std::string name;
        LoadFn load;
        bool loaded = false;
    };
    std::vector<Module> modules_;
};

// The runtime's list.
bool registerModule(const std::string& name, ModuleList::LoadFn load);
int requirequl();

}  // namespace vek
