/*
 * Holds the helper's decisions and arithmetic as functions that work from their arguments alone:
 * which tab comes first, where cells and rows stand, what buttons and toasts say, and where a type
 * leads. Nothing here touches a node, so callers apply the results themselves.
 */
#include "huodong/DailyRules.h"

#include <cmath>

#include "hub/HubOpeners.h"

namespace vek::daily {

Tab firstTab(int drawCanReceiveNum, bool guideRunning) {
    return drawCanReceiveNum > 0 && !guideRunning ? Tab::Tasks : Tab::Events;
}

// Positions count from 1, hence the subtraction, and fill one row before the next begins below it.
// Position 1 stands at 170, 420.
Point eventPlace(int position) {
    const int column = (position - 1) % kGridColumns;
    const int row = (position - 1) / kGridColumns;
    return {170 + kGridStep * column, 420 - kGridStep * row};
}

DescriptionBox descriptionBox(double width, double height) {
    // The estimate grows with the width: 144 wide and 40 high gives 0.5 * 40 + 40 = 60. Above the
    // box height, the last value returned is negative by the excess.
    const double estimated = std::floor(width / 288 * height + height);
    if (estimated <= kDescHeight) return {};
    return {estimated, true, kDescHeight - estimated};
}

Point slotPosition(int slot) { return {kRowX, kRowHeight * slot - 55}; }

// Stacks the special rows after the tasks without holes. With 5 tasks the meal gets slot 6, the
// sweep 7 and the month card 8, or 7 when there is no sweep row.
RowSlots rowSlots(int tasks, bool sweepRow, bool monthCardRow) {
    RowSlots slots;
    slots.tasks = tasks;
    slots.meal = tasks + 1;
    slots.highest = slots.meal;
    if (sweepRow) slots.sweep = slots.highest = tasks + 2;
    if (monthCardRow) slots.monthCard = slots.highest = slots.highest + 1;
    return slots;
}

bool sweepRowShown(int num, int state) { return num != 0 && state == 0; }

ListScroll listScroll(int highestSlot) {
    const double height = highestSlot * kRowHeight;
    // The offset lines up the top of the content with the top of the view: positive for a short
    // list, negative for one that scrolls.
    return {height, kListHeight - height, height > kListHeight};
}

GapPlan gapPlan(int removedSlot, int highestSlot, const std::set<int>& present, const std::set<int>& leaving,
                double contentHeight, double offsetY, int rowsLeft) {
    GapPlan plan;
    for (int slot = removedSlot + 1; slot <= highestSlot; ++slot) {
        // Empty slots and rows already on their way out are passed over. With slot 3 removed, 6
        // the highest and 5 leaving, slots 4 and 6 move.
        if (present.count(slot) && !leaving.count(slot)) plan.moved.push_back(slot);
    }
    plan.contentHeight = contentHeight - kRowHeight;
    plan.shiftOffset = offsetY != 0;
    plan.backToTop = rowsLeft < 4;
    // Uses the height already reduced by the removed row, so it must follow that assignment.
    plan.topOffsetY = kListHeight - plan.contentHeight;
    return plan;
}

TaskLook taskLook(int got, int need) {
    TaskLook look;
    look.claimable = need <= got;
    look.title = look.claimable ? "领 取" : "前 往";
    // A negative got leaves the progress unset, and the row then keeps its present text.
    if (got >= 0) look.progress = std::to_string(got) + "/" + std::to_string(need);
    return look;
}

EatLook eatStateLook(int state) {
    if (state == 0) return {"时间未到", false};
    if (state == 2) return {"已 领 取", false};
    return {};
}

bool eatGlow(int kind, int state) { return kind != kMeal || (state != 0 && state != 2); }

std::string eatToast(int kind, int amount) {
    const char* what = kind == kMeal ? " 点体力" : kind == kSweep ? " 扫荡卷" : " 元宝";
    return "获得 " + std::to_string(amount) + what;
}

std::string taskToast(int exp, int money) {
    return "获得经验 ： " + std::to_string(exp) + "  获得铜钱：" + std::to_string(money);
}

namespace {

Route screen(const char* opener, std::optional<int> tag = std::nullopt, std::vector<int> extra = {}) {
    return Route{Route::Kind::Screen, opener, tag, std::move(extra)};
}

// The modes both tabs lead into.
std::optional<Route> modeRoute(int type) {
    switch (type) {
        case 23: return screen(hubopen::MineLayer);
        case 25: return screen(hubopen::BronzeMainLayer);
        case 11: return screen(hubopen::ArenaMainLayer);
        case 14: return screen(hubopen::WudouLayer);
        default: return std::nullopt;
    }
}

}  // namespace

std::optional<Route> joinRoute(int type) {
    // Type 18 is known to joining alone; gotoRoute gives nothing for it.
    if (type == 18) return screen(hubopen::TopListLayer);
    return modeRoute(type);
}

std::optional<Route> gotoRoute(int type) {
    switch (type) {
        case 17: return screen(hubopen::CanWuLayer);
        case 16:
        case 26: return screen(hubopen::WuxueLayer, 100);
        case 24: return screen(hubopen::JmWindow, 600, {0});
        case 12: return screen(hubopen::QhWindow, 300);
        // The trace and money bowl routes carry an empty opener, since follow handles these kinds
        // before it would use one.
        case 22: return Route{Route::Kind::TraceElite, "", std::nullopt, {}};
        case 13: return Route{Route::Kind::TraceNormal, "", std::nullopt, {}};
        case 27: return Route{Route::Kind::MoneyBowl, "", std::nullopt, {}};
        default: return modeRoute(type);
    }
}

}  // namespace vek::daily
