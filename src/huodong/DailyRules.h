#pragma once
// The daily helper's rules as plain functions: the first tab, the events grid, the
// description box, the task list's slots and slide-outs, the rows' looks and toasts, and the
// join and go-to tables (type -> where it leads).

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/engine/Geometry.h"

namespace vek::daily {

// ---------------------------------------------------------------------------------------------
// Tabs

enum class Tab { Events, Tasks };

// The tasks tab while rewards are ready and no guide runs; the events tab otherwise.
Tab firstTab(int drawCanReceiveNum, bool guideRunning);

// ---------------------------------------------------------------------------------------------
// Events tab

inline constexpr int kGridColumns = 4;
inline constexpr double kGridStep = 90;

// The centre of event `position` (from 1) in the grid: four to a row, rows going down.
Point eventPlace(int position);

inline constexpr double kDescWidth = 290;
inline constexpr double kDescHeight = 180;

struct DescriptionBox {
    double labelHeight = kDescHeight;  // the label and the content are this high
    bool scrolls = false;
    double offsetY = 0;                // the content offset that shows its top
};

// The box of a description laid out unbounded at `width` × `height`.
DescriptionBox descriptionBox(double width, double height);

// ---------------------------------------------------------------------------------------------
// Tasks tab

inline constexpr double kRowHeight = 110;
inline constexpr double kRowX = 65;
inline constexpr double kListWidth = 800;
inline constexpr double kListHeight = 400;

// Where slot `k` (from 1) lies inside the list's content.
Point slotPosition(int slot);

struct RowSlots {
    int tasks = 0;                  // n
    int meal = 1;                   // n + 1
    std::optional<int> sweep;       // n + 2 when the row is made
    std::optional<int> monthCard;   // one above the highest other row
    int highest = 1;
    // Task i (from 1): n - i + 1.
    int task(int i) const { return tasks - i + 1; }
    int rows() const { return tasks + 1 + (sweep ? 1 : 0) + (monthCard ? 1 : 0); }
};

RowSlots rowSlots(int tasks, bool sweepRow, bool monthCardRow);

// The sweep-ticket row is offered while its tickets are still to be claimed.
bool sweepRowShown(int num, int state);

// The list's scroll at building: the offset that shows its top and whether it scrolls.
struct ListScroll {
    double contentHeight = 0;
    double offsetY = 0;
    bool touchable = false;
};
ListScroll listScroll(int highestSlot);

// What one slide-out does once its row has left: the rows (by slot) that move 110 down, the
// new content height, whether the offset moves 110 up, and whether the list goes back to its
// top (offset `topOffsetY`) and stops taking touches.
struct GapPlan {
    std::vector<int> moved;
    double contentHeight = 0;
    bool shiftOffset = false;
    bool backToTop = false;
    double topOffsetY = 0;
};

// `present` are the slots still in the list besides the removed one, `leaving` those whose
// own slide-out runs (they move with nothing), `rowsLeft` the rows left in the list after it.
GapPlan gapPlan(int removedSlot, int highestSlot, const std::set<int>& present, const std::set<int>& leaving,
                double contentHeight, double offsetY, int rowsLeft);

struct TaskLook {
    bool claimable = false;
    std::string title;                   // "领 取" or "前 往"
    std::optional<std::string> progress; // "got/need"; none for a negative got
};
TaskLook taskLook(int got, int need);

// The special rows: 1 meal, 2 sweep tickets, 3 month card.
enum EatKind { kMeal = 1, kSweep = 2, kMonthCard = 3 };

struct EatLook {
    std::optional<std::string> title;  // none: the layout's title
    bool enabled = true;
};
// A state's look (only the meal row gets a state).
EatLook eatStateLook(int state);
// The glow: the meal row only when claimable, the others always.
bool eatGlow(int kind, int state);

inline constexpr int kMonthCardGold = 120;

std::string eatToast(int kind, int amount);
std::string taskToast(int exp, int money);

// ---------------------------------------------------------------------------------------------
// Where a join or a go-to leads

struct Route {
    enum class Kind { Screen, TraceElite, TraceNormal, MoneyBowl };
    Kind kind = Kind::Screen;
    const char* opener = "";
    std::optional<int> tag;          // none: no tag
    std::vector<int> extra;          // the window's own init arguments
    // Screens hide the hub's buttons before they open; traces and the money bowl leave them.
    bool hidesButtons() const { return kind == Kind::Screen; }
};

inline constexpr int kContestType = 14;

// The events tab's join by the event's type; none for a type outside the table.
std::optional<Route> joinRoute(int type);
// The tasks tab's go-to by the task's type; none for a type outside the table.
std::optional<Route> gotoRoute(int type);

}  // namespace vek::daily
