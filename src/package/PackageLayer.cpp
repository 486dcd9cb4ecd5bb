/*
 * Fills the bag grid for one of four filters and manages the selection in it. Each filter handler
 * goes through applyFilter, which drops the selection and the item panel, to updateGoods, which
 * builds entries with empty cells and starts the staged loading. typeTable and itemTable run in
 * parallel: one index gives the goods id and its cell, and it is also the entry's tag, so a tap
 * finds both. oldCell, oldPos and _haveInfo describe the selection and are also written by the
 * item panel when it closes.
 */
#include "package/PackageLayer.h"

#include "core/host/DataMap.h"
#include "core/host/VekMgr.h"
#include "host/engine/Actions.h"
#include "host/engine/Label.h"
#include "package/GoodsCell.h"
#include "package/GoodsIcon.h"
#include "package/GoodsInfo.h"
#include "package/PackageAttribute.h"
#include "package/PackageRules.h"

namespace vek {

namespace {

Ref<Action> after(double seconds, std::function<void()> fn) {
    return Sequence::create({DelayTime::create(seconds), CallFunc::create(std::move(fn))});
}

// Lists one id per bag position in bag order, so a goods that fills two positions appears twice.
std::vector<int> bagGoods() {
    const PlayerData& player = shareVekMgr().getPlayerData();
    std::vector<int> goods;
    goods.reserve(static_cast<size_t>(player.getBagSize()));
    for (int position = 0; position < player.getBagSize(); ++position) goods.push_back(player.getGoodsIdFromBagPos(position));
    return goods;
}

}  // namespace

Ref<PackageLayer> PackageLayer::create() { return makeScreen<PackageLayer>(); }

void PackageLayer::bindings(LayoutBindings& b) {
    b.member("allNode", allNode);
    b.member("chipNode", chipNode);
    b.member("medicineNode", medicineNode);
    b.member("otherNode", otherNode);
    b.member("scrollNode", scrollNode);
    b.member("tishiNode", tishiNode);
    b.member("infoNode", infoNode);
    b.handler("onAll", &PackageLayer::onAll);
    b.handler("onChip", &PackageLayer::onChip);
    b.handler("onMedicine", &PackageLayer::onMedicine);
    b.handler("onOther", &PackageLayer::onOther);
}

// ---------------------------------------------------------------------------------------------
// Opening and filters

void PackageLayer::initLayer(const Ref<PackageAttribute>& window) {
    _parent = window;
    CCBReaderLoad(kLayout);
    oldCell.reset();
    oldPos = kNoPos;
    typeTable.clear();
    itemTable.clear();
    _haveInfo = false;
    Ref<Label> loading = Label::create("加载中...", kPackageLabelFont, 20);
    loading->setPosition(680, 320);
    addChild(loading, 1, kLoadingTag);
    // The first fill comes a moment later, which leaves room for the loading label to be drawn.
    // The weak reference makes the action do nothing if the tab is gone by then.
    WeakRef<PackageLayer> weak = std::static_pointer_cast<PackageLayer>(shared_from_this());
    runAction(after(kFirstFilterDelay, [weak] {
        if (Ref<PackageLayer> self = weak.lock()) self->onAll();
    }));
}

void PackageLayer::onAll(const Args&) {
    // The label is there only until the first fill, while this handler runs again on later taps
    // and refreshes.
    if (getChildByTag(kLoadingTag)) removeChildByTag(kLoadingTag);
    applyFilter(btnAll, kFilterAll);
}

void PackageLayer::onChip(const Args&) { applyFilter(btnChip, kFilterChip); }

void PackageLayer::onMedicine(const Args&) { applyFilter(btnMedicine, kFilterMedicine); }

void PackageLayer::onOther(const Args&) { applyFilter(btnOther, kFilterOther); }

void PackageLayer::onFreshBtn() {
    switch (curBtn) {
        case btnChip: onChip(); break;
        case btnMedicine: onMedicine(); break;
        case btnOther: onOther(); break;
        default: onAll(); break;
    }
}

void PackageLayer::applyFilter(int button, int code) {
    curBtn = button;
    const Ref<MenuItem> buttons[] = {allNode, chipNode, medicineNode, otherNode};
    // The current filter's button is disabled so that it cannot be tapped again. Buttons count
    // from 1, the array from 0.
    for (int b = btnAll; b <= btnOther; ++b) {
        if (const Ref<MenuItem>& item = buttons[b - 1]) item->setEnabled(b != button);
    }
    // The item panel goes away below, so the slot buttons it had disabled are given back.
    if (Ref<PackageAttribute> parent = window()) parent->equipBtnAble();
    _haveInfo = false;
    if (infoNode) infoNode->removeAllChildren();
    if (Ref<GoodsCell> cell = oldCell.lock()) cell->setStatus(false);
    oldCell.reset();
    oldPos = kNoPos;
    updateGoods(code);
}

void PackageLayer::updateGoods(int code) {
    if (scrollNode) scrollNode->removeAllChildren();
    DataMap& data = shareMap();
    // typeTable receives goods ids, not types; the type "t" is looked up only to decide whether an
    // id passes.
    typeTable = filterBag(code, bagGoods(), [&data](int goodsId) { return data.getPropFromId(goodsId)["t"].asInt(0); });
    const int n = static_cast<int>(typeTable.size());
    if (tishiNode) tishiNode->setVisible(gridShowsHint(n));

    const int rows = gridRows(n);
    const Size view = scrollNode ? scrollNode->getContentSize() : Size{};
    const double height = gridContentHeight(rows);
    grid_ = ScrollView::create(view);
    grid_->setDirection(ScrollDirection::Vertical);
    grid_->setPosition(0, 0);
    grid_->setContentSize({view.width, height});
    // Offset 0 would show the bottom of the content, since y grows upwards. In a view 300 high,
    // content of 500 needs an offset of -200 to start at its top row.
    grid_->setContentOffset({0, view.height - height});
    grid_->setTouchEnabled(height > view.height);

    menu_ = CCScrollMenuEx::create();
    menu_->setPosition(0, 0);
    // Entries scrolled out of view still exist, so taps are limited to the visible rectangle.
    if (scrollNode) menu_->setTouchRect(Rect{scrollNode->getPosition(), view});
    itemTable.clear();
    itemTable.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        Ref<MenuItem> entry = MenuItem::create(register_(this, &PackageLayer::onEntry));
        entry->setContentSize({kGridEntrySide, kGridEntrySide});
        entry->setAnchorPoint({0, 0});
        entry->setPosition(gridEntryCorner(i, rows));
        Ref<GoodsCell> cell = GoodsCell::create();
        cell->setPosition(kGridEntrySide / 2, kGridEntrySide / 2);
        entry->addChild(cell, 0, CELL_TAG);
        // The grid index becomes the tag, which a tap hands to onEntry as argument 1.
        menu_->addChild(entry, 0, i);
        itemTable.push_back(cell);
    }
    grid_->addChild(menu_);
    if (scrollNode) scrollNode->addChild(grid_);

    // The cursor starts over for the new tables. scheduleLoad replaces a step still pending for
    // the previous grid; otherwise two chains of steps would move the same cursor.
    itemNum = 0;
    itemTableSize = n;
    scheduleLoad();
}

void PackageLayer::runOnce(int tag, double seconds, void (PackageLayer::*step)()) {
    stopActionByTag(tag);
    WeakRef<PackageLayer> weak = std::static_pointer_cast<PackageLayer>(shared_from_this());
    Ref<Action> action = after(seconds, [weak, step] {
        if (Ref<PackageLayer> self = weak.lock()) ((*self).*step)();
    });
    action->setTag(tag);
    runAction(action);
}

void PackageLayer::scheduleLoad() { runOnce(kLoadActionTag, kLoadStep, &PackageLayer::loadItem); }

// Loads one cell per step and schedules itself until the cursor reaches the end. With three cells,
// the second already loaded by a tap, the first step loads index 0, the next passes over 1 and
// loads 2, and a last one finds the end and clears the counters.
void PackageLayer::loadItem() {
    // A cell a tap has loaded already is passed over.
    while (itemNum < itemTableSize && itemTable[static_cast<size_t>(itemNum)]->isLoaded()) ++itemNum;
    if (itemNum >= itemTableSize) {
        itemNum = 0;
        itemTableSize = 0;
        return;
    }
    itemTable[static_cast<size_t>(itemNum)]->init(typeTable[static_cast<size_t>(itemNum)]);
    ++itemNum;
    scheduleLoad();
}

// ---------------------------------------------------------------------------------------------
// The grid and its item panel

Ref<GoodsInfo> PackageLayer::itemPanel() const {
    // The panel is looked up by its tag instead of being stored, so one that has removed itself
    // simply reads as null.
    return infoNode ? std::dynamic_pointer_cast<GoodsInfo>(infoNode->getChildByTag(GOODS_INFO_LAYER)) : nullptr;
}

void PackageLayer::onEntry(const Args& args) { onGoodsInfo(args.integer(1, -1)); }

void PackageLayer::onGoodsInfo(int index) {
    // A second tap on the selected cell changes nothing. The two special values of oldPos are
    // negative, so after a filter change or a closed panel every grid index is accepted.
    if (index == oldPos || index < 0 || index >= static_cast<int>(itemTable.size())) return;
    const Ref<GoodsCell> cell = itemTable[static_cast<size_t>(index)];
    const int goodsId = typeTable[static_cast<size_t>(index)];
    // A cell the staged loading has not reached yet is loaded now.
    if (!cell->isLoaded()) cell->init(goodsId);
    cell->setStatus(true);

    Ref<GoodsCell> previous = oldCell.lock();
    Ref<GoodsInfo> panel = itemPanel();
    // A panel alone is not enough for a refill: one that is closing stays in infoNode while it
    // shrinks, but with oldCell cleared, and has to be replaced.
    if (previous && panel) {
        previous->setStatus(false);
        panel->updateInfo(cell, goodsId);
    } else {
        _haveInfo = true;
        panel = GoodsInfo::create();
        panel->initLayer(std::static_pointer_cast<PackageLayer>(shared_from_this()), cell, goodsId);
        if (infoNode) {
            infoNode->removeAllChildren();
            panel->setPosition(kInfoPosition);
            panel->setScale(0.1);
            infoNode->addChild(panel, 0, GOODS_INFO_LAYER);
            panel->runAction(Sequence::create({ScaleTo::create(kPopGrow, 1.1), ScaleTo::create(kPopSettle, 1.0)}));
        }
    }
    oldCell = cell;
    oldPos = index;

    // The state is tested again when the delay ends, because the panel may have closed or the tab
    // changed by then. Another tap restarts the delay.
    runOnce(kDisableActionTag, kDisableDelay, &PackageLayer::disableSlotsIfOpen);
}

void PackageLayer::disableSlotsIfOpen() {
    Ref<PackageAttribute> parent = window();
    if (_haveInfo && parent && parent->isBagShown()) parent->equipBtnDisable();
}

}  // namespace vek
