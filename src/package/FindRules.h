#pragma once
// The rules of the where-to-obtain lists as free functions over plain data: the first row's
// kind and its quest gate, the stage entries of a goods for a weapon class, the reached test,
// the display order, the elite tries label and the list's geometry with its tap rectangle.

#include <functional>
#include <string>
#include <vector>

#include "host/base/Value.h"
#include "host/engine/Geometry.h"

namespace vek::findrules {

// --- The first row, a source outside the dungeons.
enum class FirstRow { None = 0, ShopTool = 1, ShopMedicine = 2, CanWu = 3 };
inline constexpr int kManualType = 13;
inline constexpr int kFragmentType = 33;

// The dialog's first row: the comprehension draws for a manual or a fragment, else the shop tab
// whose array of `catalogue` ("shangCheng.data": "1" tools, "2" medicine) holds the goods,
// tools first. Elements that are not integers match nothing.
FirstRow dialogFirstRow(int goodsId, int goodsType, ValueRef catalogue);
// The panel's first row: the comprehension draws for a manual or a fragment, nothing else.
FirstRow panelFirstRow(int goodsType);

// The lowest quest id at which a first row leads anywhere.
inline constexpr int kShopGate = 1012;
inline constexpr int kDialogCanWuGate = 1009;
inline constexpr int kPanelCanWuGate = 1010;
int dialogGate(FirstRow row);
inline bool gateOpen(int quest, int gate) { return quest >= gate; }

// --- Stage entries of "propTrace.data": goods id → weapon class → [{fid, setName, name, strong}].
struct TraceEntry {
    int fid = 0;
    std::string upper;  // chapter name
    std::string lower;  // stage name
    int strong = 0;     // 0 normal, else elite
    bool operator==(const TraceEntry&) const = default;
};

inline constexpr int kSwordClass = 20;
inline constexpr int kBladeClass = 21;
// The class key the table is read under: 0 (no weapon) reads as the sword class.
std::string weaponClassKey(int weaponType);
// The role's weapon class from its school (1 sword, 2 blade, anything else none: 0).
int weaponTypeOfSchool(int school);

// A stage id of the stage ranges: 10010 to 10960 or 20010 to 20960, in steps of 10.
bool isStageId(int fid);
// The entries in array order. A goods or class missing, a class that is no array, an entry that
// is no object, texts that are not texts and a "fid" outside the stage ranges give no entry; a
// "strong" that is no integer reads as 0.
std::vector<TraceEntry> traceEntries(ValueRef propTrace, int goodsId, int weaponType);

// A normal stage is reached up to `nowFight`, an elite one (from 20000) up to `nowElite`.
bool isReached(int fid, int nowFight, int nowElite);
// Reached entries in their order, then locked ones in theirs.
std::vector<TraceEntry> displayOrder(const std::vector<TraceEntry>& entries, const std::function<bool(int fid)>& reached);

// --- Stage rows.
inline constexpr int kEliteDailyTries = 3;
inline bool isEliteStage(int fid) { return fid >= 20000; }
// "(left/3)", left being 3 minus the fights used today.
std::string eliteTriesLabel(int fightsUsed);

// --- The list: a vertical scroll view of 280 × 260 at (-140, -150) in `fubenNode`, rows of
// 280 × 80 at a pitch of 90, the first row on top.
inline constexpr Size kViewSize{280, 260};
inline constexpr Point kViewCorner{-140, -150};
inline constexpr Size kRowSize{280, 80};
inline constexpr double kRowPitch = 90;
inline constexpr double kContentWidth = 800;
inline constexpr int kFirstRowTag = 9999;
inline constexpr Point kBagShift{256, 290};
inline constexpr int kBagRootTag = 400;

// The lower edge of stage row `i` (from 1) of `n`, and of the first row.
double stageRowY(int i, int n);
double firstRowY(int n);
// 0 for an empty list.
double contentHeight(int n, bool hasFirstRow);
// The content's vertical offset at opening: its top at the view's top.
double openingOffset(double height);
bool scrolls(double height);
// The rectangle taps reach the rows in: (fubenNode − (140, 150)) + the list's position in its
// parent + that parent's position, moved by (256, 290) when `bagShift`.
Rect tapRect(Point fubenNode, Point listInParent, Point parentPosition, bool bagShift);

}  // namespace vek::findrules
