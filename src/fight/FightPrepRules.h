#pragma once
// The rules of the two fight-preparation windows over plain data: the opening flags, the
// medicine-tab gate, the requests of save and go (and of the contest's confirm) in the order
// they are sent, and what a fight reply and a save reply lead to.

#include <optional>
#include <string>
#include <vector>

#include "core/EnergyQuery.h"
#include "fight/KfSchemeModel.h"
#include "host/base/Value.h"

namespace vek {

inline constexpr int kChangeSchemeCommand = 260;
inline constexpr int kAutoAddCommand = 38;
inline constexpr int kArenaChallengeCommand = 479;
inline constexpr int kTrialFightCommand = 487;
inline constexpr int kFactionFightCommand = 231;

// The guide marks the dungeon preparation moves on.
inline constexpr int kPrepGuideMark = 10001;
inline constexpr int kPrepGuideNext = 10009;


// An opening flag of the fight-preparation window.
struct FightKind {
    int flag = 0;
    std::string title;
    int command = 0;  // FIGHT
};
// Flags 1 dungeon, 3 trial, 5 rival faction, 6 sparring; none for any other.
std::optional<FightKind> fightKindOf(int flag);

// What the fight request names.
struct FightTarget {
    int fubenId = 0;
    int difficult = 0;
    std::string factionName;  // as the server sent it
};
// The fight's start command for the flag ("cmd" and the members of its kind).
Value fightRequest(const FightKind& kind, const FightTarget& target);

// The medicine tab button shows from quest 1019 on; at quest 1018 in the dungeon preparation
// of stage 10140 once the quest is taken.
bool medicineTabShown(int quest, int questState, std::optional<int> dungeonStage);

// Command 260: "p" as given (text in the preparation windows, an integer in the scheme
// windows), "kf" and "belt" when set.
Value schemeSaveRequest(const Value& p, const std::optional<SlotIds>& kf, const std::optional<SlotIds>& belt);
// Command 38.
Value autoAddRequest(int isAutoAdd);

// One request of a sequence and the reply handler it takes.
struct PrepRequest {
    enum class Reply { None, Save, Fight };
    Value body;
    Reply reply = Reply::None;
};

// What save and go knows of the window.
struct SaveAndGoState {
    int flag = 0;
    std::optional<SlotIds> skillScheme;
    std::optional<SlotIds> medicineScheme;
    std::optional<int> autoStatus;
    bool closing = false;
    int guideMark = 0;  // `sign` of gBase
    Value fight;        // the fight request of the flag
};
struct SaveAndGo {
    std::vector<PrepRequest> requests;  // in the order they go out
    std::optional<int> newGuideMark;    // the guide mark to record
};
SaveAndGo saveAndGo(const SaveAndGoState& state);

// The contest's confirm: the 260 of scheme 7 and belt, then 38; `closesNow` when there was
// nothing to save.
struct ContestConfirm {
    std::vector<PrepRequest> requests;
    bool closesNow = false;
};
ContestConfirm contestConfirm(const std::optional<SlotIds>& skillScheme, const std::optional<SlotIds>& medicineScheme,
                              const std::optional<int>& autoStatus);

// A save is accepted only with "result" 0.
bool saveAccepted(ValueRef reply);

// The fight reply: a toast of "desp" (UTF-8), or the energy road.
struct PrepFightReply {
    bool buyEnergy = false;
    std::string toast;
};
PrepFightReply prepFightReply(ValueRef reply);

}  // namespace vek
