#pragma once
// The program's module load list (requirequl): every subsystem's module registered in load
// order, then loaded once. The layout bases, the shared constants and the bit operations are
// compiled in and need no loading, so the list begins with the unlock model; then role
// creation with the login road, the fight simulation, the host's entry points, the hub, the
// fight scene and the fight preparation.

namespace vek {

// Registers the modules in load order (a name already in the list is skipped).
void registerAllModules();
// registerAllModules(), then requirequl(); gives how many modules it loaded. Calling it again
// loads nothing twice.
int loadAllModules();

}  // namespace vek
