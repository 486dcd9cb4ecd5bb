#pragma once
// A fight record in its one typed form: the simulation queues it, the fight-record queue keeps
// it, the fight scene plays it. Records the server streams, and the scripted first fight, are
// read into it once (fightRecordFromValue) with the defaults the scene has always read a record
// with: a missing or mistyped member reads as 0, an animation that is not a text as none.
//
// The set-up, roles and finish records are the server's own and stay whole (WholeRecord), as
// do records of kinds nobody plays. fightRecordToValue gives a record's JSON object: for what
// the simulation writes, exactly the members it has always written.

#include <string>
#include <variant>
#include <vector>

#include "host/base/Value.h"

namespace vek {

// Record kinds ("s"); a move record has none.
inline constexpr int s_type_move = 0;
inline constexpr int s_type_stop = 1;
inline constexpr int s_type_roles = 2;
inline constexpr int s_type_leave = 3;
inline constexpr int s_type_enter = 4;
inline constexpr int s_type_finish = 5;
inline constexpr int s_type_escape = 6;
inline constexpr int s_type_dialog = 7;
inline constexpr int s_type_equiped = 10;
inline constexpr int s_type_role_instant = 11;
inline constexpr int s_type_role_buff = 12;
inline constexpr int s_type_begin = 13;
inline constexpr int s_type_suspend_drug = 20;
inline constexpr int s_type_suspend_zhaoShi = 21;
inline constexpr int s_type_jueZhao = 22;

// A move (0), stop (1) or leave (3) record: what a figure's fight action is made of. The
// simulation writes r, t, f, x, ft, n and, for a move, the move data's a, i, e.
struct ActRecord {
    int r = 0;
    int kind = s_type_move;
    long long t = 0;
    int f = 0;        // facing: 1 faces left
    double x = 0.0;   // position on the fight line
    int ft = 0;       // hit text, 0 none
    int n = 0;        // 1: first sound only, no screen effect
    bool hasAnimation = false;
    std::string a{};  // animation name, when hasAnimation
    int i = 0;        // move id
    int e = 0;        // effect mask
    double y = 0.0;
    int d = 0;
};

// A state record (11): the bars at t and the floating numbers; forCmd for a medicine.
struct StateRecord {
    int r = 0;
    long long t = 0;
    int h = 0;
    int b = 0;
    double bs = 0.0;
    int f = 0;
    int m = 0;
    bool forCmd = false;
    int drugId = 0;   // "i"
    int drugPos = 0;  // "d"
    int f2 = 0;
    double y = 0.0;
};

// A buff record (12): the fighter's whole buff list and the seconds each still runs.
struct BuffRecord {
    int r = 0;
    long long t = 0;
    std::vector<int> ids{};
    std::vector<double> remaining{};
};

// A begin record (13): the fight clock starts at t.
struct BeginRecord {
    double t = 0.0;
};

// A special-move record (22): the player's fighter performs move i at t.
struct SpecialMoveRecord {
    long long t = 0;
    int zhaoShiId = 0;
};

// A record kept whole: set-up (10), roles (2), finish (5), or a kind nobody plays.
struct WholeRecord {
    Value value;
};

using FightRecord = std::variant<ActRecord, StateRecord, BuffRecord, BeginRecord, SpecialMoveRecord, WholeRecord>;

// The record's kind, as its "s" says.
int recordKind(const FightRecord& record);

// Reads a record object (anything else reads as a move record of defaults).
FightRecord fightRecordFromValue(ValueRef value);
// A record kept whole whose own kind is one of the typed ones, read into its typed form;
// every other record as it is.
FightRecord normalizedFightRecord(FightRecord record);

// The record's JSON object.
Value fightRecordToValue(const FightRecord& record);
Value fightRecordToValue(FightRecord&& record);

}  // namespace vek
