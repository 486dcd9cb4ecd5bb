/*
 * Gathers the live data for the where-to-obtain lists and turns it into nodes. Static tables, the
 * role's school and the player's progress go through the rules in findrules, which return ordered
 * entries and positions; buildList makes a tap row from each entry. FindListParts holds the
 * results for both lists: setItemInfo must run before buildRows, and the tags given to the rows
 * are later used to look up `fbTable`. A tap on a stage ends in traceStage, which tests the lock
 * again.
 */
#include "package/FindList.h"

#include "core/GlobalData.h"
#include "core/Openers.h"
#include "core/host/DataMap.h"
#include "core/host/TaskTrace.h"
#include "core/host/VekMgr.h"
#include "core/widgets/KaiFuGoodsCell.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/MenuItem.h"
#include "host/engine/Scene.h"
#include "host/engine/Sprite.h"
#include "package/FindCells.h"
#include "package/GoodsIcon.h"

namespace vek::findlist {

namespace {

constexpr Point kBadgePosition{0, 64};
constexpr double kBadgeScale = 0.5;

// Gives null for goods whose record has no positive "iconId", so no sprite is made from a frame
// that has no icon number.
Ref<Node> picture(int goodsId) {
    const int iconId = shareMap().getPropFromId(goodsId)["iconId"].asInt(0);
    if (iconId <= 0) return nullptr;
    Ref<Sprite> icon = Sprite::createWithSpriteFrameName(goodsCellIconFrame(goodsId, iconId));
    if (isFragmentGoods(goodsId)) {
        Ref<Sprite> badge = Sprite::createWithSpriteFrameName(KaiFuGoodsCell::kFragmentBadge);
        badge->setPosition(kBadgePosition);
        badge->setScale(kBadgeScale);
        // As a child of the icon the badge moves and scales along with it.
        icon->addChild(badge);
    }
    return icon;
}

// The anchor at (0, 0) makes `at` the row's lower left corner, which is what stageRowY and
// firstRowY compute. The tag is the row's identity in `onTap`.
Ref<MenuItem> row(const Ref<Node>& content, Point at, int tag, const Callback& onTap, CCScrollMenuEx& menu) {
    Ref<MenuItem> item = MenuItem::create(onTap);
    item->setContentSize(findrules::kRowSize);
    item->setAnchorPoint({0, 0});
    item->setPosition(at);
    if (content) item->addChild(content);
    menu.addChild(item, 0, tag);
    return item;
}

}  // namespace

int roleWeaponType() { return findrules::weaponTypeOfSchool(GlobalData::getInstance().getBase2Data().zhiye); }

// The order is a snapshot: a stage reached after this call keeps its place among the locked ones
// until the rows are read again.
std::vector<findrules::TraceEntry> stageRows(int goodsId) {
    const std::vector<findrules::TraceEntry> entries =
        findrules::traceEntries(shareMap().getDataFormFile("propTrace.data"), goodsId, roleWeaponType());
    return findrules::displayOrder(entries, findStageReached);
}

int goodsType(int goodsId) { return shareMap().getPropFromId(goodsId)["t"].asInt(0); }

int bagCount(int goodsId) { return shareVekMgr().getPlayerData().getGoodsNumFromBag(goodsId); }

void fillTop(const Ref<Node>& iconNode, const Ref<Label>& num, const Ref<Label>& name, int goodsId,
             const std::string& countText) {
    replaceContent(iconNode, picture(goodsId));
    if (num) num->setString(countText);
    if (name) name->setString(shareMap().getPropFromId(goodsId)["n"].asString());
}

// With four stages and a first row the content is 440 high and opens at offset -180. The first row
// stands at y 360, stage 1 at 270 and stage 4 at 0, so the top edge, 360 + 80, meets the content's
// height.
Built buildList(const Ref<Node>& fubenNode, const Ref<Node>& firstRow, const std::vector<findrules::TraceEntry>& rows,
                Rect touchRect, const Callback& onTap) {
    using namespace findrules;
    Built built;
    const int n = static_cast<int>(rows.size());
    const double height = contentHeight(n, firstRow != nullptr);
    built.view = ScrollView::create(kViewSize);
    built.view->setDirection(ScrollDirection::Vertical);
    built.view->setPosition(kViewCorner);
    built.view->setContentSize({kContentWidth, height});
    built.view->setContentOffset({0, openingOffset(height)});
    // A list that fits stays still: two rows are 170 high, under the view's 260.
    built.view->setTouchEnabled(scrolls(height));

    built.menu = CCScrollMenuEx::create();
    built.menu->setPosition(0, 0);
    // The rectangle was worked out by the caller from the list's position at this moment, so a
    // list that is moved afterwards has to be rebuilt.
    built.menu->setTouchRect(touchRect);
    // Rows stand at the x of the node that holds fubenNode.
    const Node* holder = fubenNode ? fubenNode->getParent() : nullptr;
    const double x = holder ? holder->getPositionX() : 0;
    if (firstRow) row(firstRow, {x, firstRowY(n)}, kFirstRowTag, onTap, *built.menu);
    for (int i = 1; i <= n; ++i) {
        const TraceEntry& entry = rows[static_cast<size_t>(i - 1)];
        Ref<FubenCell> cell = FubenCell::create();
        cell->init(entry.fid, entry.strong);
        cell->setName(entry.upper, entry.lower);
        // The tag equals the index in `rows` plus one; both onTouch methods subtract that one
        // again, so the two must change together.
        row(cell, {x, stageRowY(i, n)}, i, onTap, *built.menu);
    }
    built.view->addChild(built.menu);
    if (fubenNode) {
        fubenNode->removeAllChildren();
        fubenNode->addChild(built.view);
    }
    return built;
}

void removeRootWindow(int rootTag) {
    if (Ref<Scene> scene = rt().get<Director>().getRunningScene()) scene->removeChildByTag(rootTag, true);
}

bool traceStage(int fid, bool showHubButtons, int rootTag) {
    // Tested before anything is changed, so a refused tap leaves the window and the hub's buttons
    // as they were.
    if (!findStageReached(fid)) {
        toast(kTextStageNotOpen);
        return false;
    }
    if (showHubButtons) openScreen("MainUILayer.showAllBtn");
    TaskTrace& trace = TaskTrace::getInstance();
    trace.isTraceGoods = true;
    trace.taskTraceFuben(fid);
    removeRootWindow(rootTag);
    return true;
}

void toast(const std::string& text) { packageToast(text); }

}  // namespace vek::findlist

namespace vek {

void FindListParts::setItemInfo() {
    fbTable = findlist::stageRows(goodsId);
    // `_size` is the upper bound for stage tags in onTouch and has to follow any change of
    // `fbTable`.
    _size = static_cast<int>(fbTable.size());
}

void FindListParts::bindParts(LayoutBindings& b) {
    b.member("iconNode", iconNode);
    b.member("num", num);
    b.member("name", name);
    b.member("fubenNode", fubenNode);
}

void FindListParts::showTop(const std::string& countText) { findlist::fillTop(iconNode, num, name, goodsId, countText); }

// A list without a parent counts as standing at the origin, which is why it must be added to its
// parent before the rows are built. Positions are simply added up, without any scale or any
// ancestor above that parent.
Rect FindListParts::partsTapRect(const Node& list, bool bagShift) const {
    const Point parent = list.getParent() ? list.getParent()->getPosition() : Point{};
    return findrules::tapRect(fubenNode ? fubenNode->getPosition() : Point{}, list.getPosition(), parent, bagShift);
}

void FindListParts::buildRows(const Ref<Node>& firstRow, Rect touchRect, const Callback& onTap) {
    list_ = findlist::buildList(fubenNode, firstRow, fbTable, touchRect, onTap);
}

}  // namespace vek
