/*
 * Decides, without touching nodes or player state, what a where-to-obtain list contains and where
 * its rows stand. Table data is checked while it is read: traceEntries drops malformed entries, so
 * later steps work on valid stage ids. displayOrder then sorts them by a test the caller supplies.
 * The geometry functions share one row pitch and must agree with each other, because rows, content
 * height, opening offset and tap area are computed separately.
 */
#include "package/FindRules.h"

namespace vek::findrules {

namespace {

constexpr int kFirstNormal = 10010;
constexpr int kLastNormal = 10960;
constexpr int kEliteOffset = 10000;
constexpr int kStageStep = 10;
// Every stage of both ranges once: more entries than this are not read.
constexpr size_t kMaxEntries = 2 * ((kLastNormal - kFirstNormal) / kStageStep + 1);

bool holds(ValueRef ids, int goodsId) {
    if (!ids.isArray()) return false;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (ids[i].isInt() && ids[i].asInt() == goodsId) return true;
    }
    return false;
}

bool manualOrFragment(int goodsType) { return goodsType == kManualType || goodsType == kFragmentType; }

}  // namespace

// The order of the tests is the priority: a manual that is also in the catalogue still leads to
// the comprehension draws.
FirstRow dialogFirstRow(int goodsId, int goodsType, ValueRef catalogue) {
    if (manualOrFragment(goodsType)) return FirstRow::CanWu;
    if (holds(catalogue["1"], goodsId)) return FirstRow::ShopTool;
    if (holds(catalogue["2"], goodsId)) return FirstRow::ShopMedicine;
    return FirstRow::None;
}

FirstRow panelFirstRow(int goodsType) { return manualOrFragment(goodsType) ? FirstRow::CanWu : FirstRow::None; }

// None also falls to the shop's gate, so callers rule it out beforehand.
int dialogGate(FirstRow row) { return row == FirstRow::CanWu ? kDialogCanWuGate : kShopGate; }

std::string weaponClassKey(int weaponType) { return std::to_string(weaponType == 0 ? kSwordClass : weaponType); }

int weaponTypeOfSchool(int school) {
    if (school == 1) return kSwordClass;
    if (school == 2) return kBladeClass;
    return 0;
}

// Elite ids are folded onto the normal range first: 20050 becomes 10050 and passes. 20000 is below
// the folding limit and fails as too large, and 10965 fails the step.
bool isStageId(int fid) {
    const int normal = fid >= kFirstNormal + kEliteOffset ? fid - kEliteOffset : fid;
    return normal >= kFirstNormal && normal <= kLastNormal && normal % kStageStep == 0;
}

std::vector<TraceEntry> traceEntries(ValueRef propTrace, int goodsId, int weaponType) {
    std::vector<TraceEntry> entries;
    const ValueRef list = propTrace[std::to_string(goodsId)][weaponClassKey(weaponType)];
    if (!list.isArray()) return entries;
    // The cap is 2 × 96 = 192 and counts positions read, so skipped entries use it up as well.
    for (size_t i = 0; i < list.size() && i < kMaxEntries; ++i) {
        const ValueRef entry = list[i];
        if (!entry.isObject() || !entry["fid"].isInt() || !entry["setName"].isString() || !entry["name"].isString()) continue;
        const int fid = entry["fid"].asInt();
        if (!isStageId(fid)) continue;
        entries.push_back({fid, entry["setName"].asString(), entry["name"].asString(),
                           entry["strong"].isInt() ? entry["strong"].asInt() : 0});
    }
    return entries;
}

bool isReached(int fid, int nowFight, int nowElite) { return isEliteStage(fid) ? fid <= nowElite : fid <= nowFight; }

// Two lists keep the table's order within each group: A locked, B reached, C locked, D reached
// gives B, D, A, C.
std::vector<TraceEntry> displayOrder(const std::vector<TraceEntry>& entries, const std::function<bool(int fid)>& reached) {
    std::vector<TraceEntry> locked;
    std::vector<TraceEntry> shown;
    for (const TraceEntry& entry : entries) (reached(entry.fid) ? shown : locked).push_back(entry);
    shown.insert(shown.end(), locked.begin(), locked.end());
    return shown;
}

std::string eliteTriesLabel(int fightsUsed) {
    return "(" + std::to_string(kEliteDailyTries - fightsUsed) + "/" + std::to_string(kEliteDailyTries) + ")";
}

// Heights count from the bottom, so the last row lies at 0 and row 1 of 4 at 270.
double stageRowY(int i, int n) { return kRowPitch * (n - i); }

double firstRowY(int n) { return kRowPitch * n; }

double contentHeight(int n, bool hasFirstRow) {
    const int rows = n + (hasFirstRow ? 1 : 0);
    // The gap of 10 after the last row is taken off: five rows give 450 - 10 = 440.
    return rows > 0 ? kRowPitch * rows - (kRowPitch - kRowSize.height) : 0;
}

// Negative for long content (260 - 440 = -180); positive for short content (260 - 170 = 90), which
// lifts it to the view's top.
double openingOffset(double height) { return kViewSize.height - height; }

bool scrolls(double height) { return height > kViewSize.height; }

// For example, (150, 200), (10, 20) and (5, 5) give the corner (25, 75), or (281, 365) with the
// bag shift.
Rect tapRect(Point fubenNode, Point listInParent, Point parentPosition, bool bagShift) {
    Point corner{fubenNode.x + kViewCorner.x + listInParent.x + parentPosition.x,
                 fubenNode.y + kViewCorner.y + listInParent.y + parentPosition.y};
    if (bagShift) {
        corner.x += kBagShift.x;
        corner.y += kBagShift.y;
    }
    return Rect{corner, kViewSize};
}

}  // namespace vek::findrules
