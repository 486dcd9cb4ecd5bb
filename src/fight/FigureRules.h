#pragma once
// The fighter figure's decisions: when a queue head plays, which floating numbers a data action
// shows, the hit-text frame, the status and z-order after a move, the effect mask, the body
// point, and the layout paths of the figure parts.

#include <string>
#include <vector>

namespace vek {

// The head of an action queue: nothing to do, held without end (the no-time marker), play now,
// or play after `wait` seconds.
enum class QueueHead { Empty, Hold, PlayNow, Wait };
struct QueueDecision {
    QueueHead head = QueueHead::Empty;
    double wait = 0.0;
};
QueueDecision decideQueueHead(bool empty, double headTime, double clockNow);

// One floating number of a data action.
struct FloatNumber {
    std::string text;
    std::string image;
    int glyphWidth = 0;
    int glyphHeight = 0;
    int firstGlyph = 0;
    bool tinted = false;  // kind 5: (210, 32, 210)
    bool second = false;  // the second number of kind 4, 40 points higher on the figure
};
// The numbers a data action of floating-number kind `kind` shows for the amounts f and f2.
std::vector<FloatNumber> floatNumbersFor(int kind, int f, int f2);

// Sprite frame of a hit text: 1 miss, 2 parried, 3 critical; empty for anything else.
std::string hitTextFrame(int floatText);

// Statuses shared with the host figure.
inline constexpr int vek_status_role_wait = 0;
inline constexpr int vek_status_role_walk = 1;
inline constexpr int vek_status_role_fight = 2;
// The figure's status after a move animation starts: waiting for "dj002" and "dj003".
int statusAfterMove(const std::string& animation);
// z-order of a figure playing a move animation of the given "type".
int zOrderForMoveType(int type);
// Whether the effect child tagged 1 << bit shows for the effect mask.
bool effectChildShown(int mask, int bit);

// The body point in the figure's coordinates, from the body part's horizontal scale s, its
// moving child m and m's first child b.
struct BodyPointInput {
    double scaleX = 1.0;
    double mX = 0.0, mY = 0.0;
    double bX = 0.0, bY = 0.0;
    double bWidth = 0.0;
    double bScaleX = 1.0;
};
struct FigurePoint {
    double x = 0.0;
    double y = 0.0;
};
FigurePoint bodyPoint(const BodyPointInput& in);

// The body class of a body id: 1 below 100, else 101.
int bodyClass(int bodyId);
// The fight outfit layout of a body.
std::string fightClothLayout(int bodyId);
// The layouts read ahead for a roles record's part arrays (pairs of body id, goods image id).
enum class PartKind { Hair, Clothes, Weapon };
std::vector<std::string> preloadLayouts(PartKind kind, int bodyId, int imageId);

}  // namespace vek
