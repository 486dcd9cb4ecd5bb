#pragma once
// The defeat advice's gates: which advice buttons the main quest has opened, and where each
// leads.

#include <array>
#include <string>

namespace vek {

struct DefeatAdvice {
    const char* member;    // layout member of the button
    const char* callback;  // its handler
    int questId;           // gate: shown once the quest is past this id ...
    int questState;        // ... or at this id in a state above this one
    int returnCode;        // return-screen code handed to the city
};

// The six buttons in layout order.
const std::array<DefeatAdvice, 6>& defeatAdvices();

// Whether a button shows for the player's quest id and quest state.
bool defeatAdviceShown(const DefeatAdvice& advice, int questId, int questState);

}  // namespace vek
