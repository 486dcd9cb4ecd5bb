/*
 * Fills list rows from loaded layouts: a row for a source outside the dungeons, and a stage row
 * whose lock mark, head picture and elite labels follow static data and the player's progress. A
 * row's init loads its layout, so it comes before the setters that write to the bound members.
 * Progress is read when a setter runs, so a row already on screen keeps its old state until its
 * setters run again.
 */
#include "package/FindCells.h"

#include "core/host/DataMap.h"
#include "core/host/VekMgr.h"

namespace vek {

namespace {

void show(const Ref<Node>& node, bool visible) {
    if (node) node->setVisible(visible);
}

}  // namespace

bool findStageReached(int fid) {
    const PlayerData& player = shareVekMgr().getPlayerData();
    return findrules::isReached(fid, player.nowFightFubenId, player.nowJYFubenId);
}

// ---------------------------------------------------------------------------------------------
// First rows

Ref<FirstCell> FirstCell::create() { return makeScreen<FirstCell>(); }

void FirstCell::bindings(LayoutBindings& b) {
    CCBICellBase::bindings(b);
    b.member("pic", pic);
    b.member("name", name);
    b.member("desp", desp);
}

void FirstCell::init() { CCBReaderLoad(kLayout); }

void FirstCell::setInfo(findrules::FirstRow row) {
    using findrules::FirstRow;
    if (row == FirstRow::None) return;
    const bool shop = row != FirstRow::CanWu;
    if (pic) {
        pic->setDisplayFrame(shop ? kShopFrame : kCanWuFrame);
        // The shift is relative to the present x, so a second call on the same cell would move the
        // picture another 10 to the left.
        pic->setPositionX(pic->getPositionX() + kPicShift);
    }
    if (name) name->setString(shop ? "商店" : "参悟武学");
    if (desp) desp->setString(shop ? "商城中可购买该物品" : "参悟武学可获得该物品");
}

Ref<FirstCellFB> FirstCellFB::create() { return makeScreen<FirstCellFB>(); }

void FirstCellFB::setInfo() { FirstCell::setInfo(findrules::FirstRow::CanWu); }

// ---------------------------------------------------------------------------------------------
// Stage rows

Ref<FubenCell> FubenCell::create() { return makeScreen<FubenCell>(); }

void FubenCell::bindings(LayoutBindings& b) {
    CCBICellBase::bindings(b);
    b.member("switch", switch_);
    b.member("fbIcon", fbIcon);
    b.member("fubenUp", fubenUp);
    b.member("fubenBellow", fubenBellow);
    b.member("jyNd", jyNd);
    b.member("numNd", numNd);
}

void FubenCell::init(int fid, int strong) {
    fid_ = fid;
    strong_ = strong;
    CCBReaderLoad(kLayout);
    setSwitch();
    setIcon();
    setJY();
}

bool FubenCell::reached() const { return findStageReached(fid_); }

void FubenCell::setSwitch() { show(switch_, !reached()); }

// `strong_` picks the normal or elite table, and the last entry of the stage's "npcs" supplies the
// head: a role whose "head" is 12 gives "head12.png". Without npcs or an integer head the layout's
// own picture stays.
void FubenCell::setIcon() {
    DataMap& data = shareMap();
    const ValueRef npcs = (strong_ == 0 ? data.getNormalFubenpFromId(fid_) : data.getEliteFubenpFromId(fid_))["npcs"];
    if (!fbIcon || !npcs.isArray() || npcs.size() == 0) return;
    const ValueRef head = data.getRoleFromId(npcs[npcs.size() - 1].asInt(0))["head"];
    if (head.isInt()) fbIcon->setDisplayFrame("head" + std::to_string(head.asInt()) + ".png");
}

// Elite is judged by the stage id here, not by `strong_` as in setIcon. A locked elite stage keeps
// its mark but hides the tries; a reached one with one fight used shows "(2/3)".
void FubenCell::setJY() {
    if (!findrules::isEliteStage(fid_)) {
        show(jyNd, false);
        show(numNd, false);
        return;
    }
    show(jyNd, true);
    const bool open = reached();
    show(numNd, open);
    if (open && numNd) numNd->setString(findrules::eliteTriesLabel(shareVekMgr().getPlayerData().getFubenFightCount(fid_)));
}

void FubenCell::setName(const std::string& upper, const std::string& lower) {
    if (fubenUp) fubenUp->setString(upper);
    if (fubenBellow) fubenBellow->setString(lower);
}

}  // namespace vek
