/*
 * Runs the shop's tabs, their goods grids and the shared buy panel. Choosing a tab goes through
 * selectTab and updateScrollView, which clears the old selection and builds the grid if its area
 * has none, then onTouch selects the remembered or first goods. Grid items carry a position, the
 * tab's base plus the index, and onTouch turns it back into an index. Cells beyond the first and
 * the traced one are filled by a chain of delayed steps between scheduleFill and loadGoods. init()
 * has to run before a tab is chosen, since it loads the layout and resets the tabs.
 */
#include "shop/ShopWindow.h"

#include "core/Openers.h"
#include "core/host/CCScrollMenuEx.h"
#include "core/host/DataMap.h"
#include "host/base/Runtime.h"
#include "host/engine/Actions.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "shop/ShopBuy.h"
#include "shop/ShopCell.h"
#include "shop/ShopRules.h"

namespace vek {

namespace {

// Held weakly, so this record does not keep a closed window alive; getShopWindow then finds
// nothing to lock and makes a new one.
WeakRef<ShopWindow>& lastWindow() {
    static WeakRef<ShopWindow> window;
    return window;
}

}  // namespace

Ref<ShopWindow> ShopWindow::create() { return makeScreen<ShopWindow>(); }

Ref<ShopWindow> getShopWindow() {
    if (Ref<ShopWindow> window = lastWindow().lock()) return window;
    Ref<ShopWindow> window = ShopWindow::create();
    window->init();
    // Without a running scene the window is returned without a parent, so the caller has to hold
    // it.
    if (Ref<Scene> scene = rt().get<Director>().getRunningScene()) scene->addChild(window, 11);
    return window;
}

void ShopWindow::bindings(LayoutBindings& b) {
    CCBIDialogBase::bindings(b);
    b.member("toolsBtn", toolsBtn);
    b.member("medicineBtn", medicineBtn);
    b.member("vipBtn", vipBtn);
    b.member("toolsScrollView", toolsScrollView);
    b.member("medicineScrollView", medicineScrollView);
    b.member("aniNode", aniNode);
    b.handler("onTools", &ShopWindow::onTools);
    b.handler("onMedicine", &ShopWindow::onMedicine);
    b.handler("onVip", &ShopWindow::onVip);
    b.handler("onExit", &ShopWindow::onExit);
}

// Resets the tab, selection, defeat and panel state but leaves traceGoodsId_ alone, so a traced id
// may be set before this call while the defeat flag has to be set after it.
void ShopWindow::init() {
    CCBReaderLoad(kLayout);
    lastWindow() = weakOf(this);
    tab_ = TAG_TOOLS;
    tabs_ = {};
    selected_ = -1;
    highlighted_.reset();
    defeat_ = false;
    buy_.reset();
}

// Gives null for the VIP tab and unknown tags, which have no grid. Callers test for that, except
// buildTab, which updateScrollView reaches only for a tab with a list area.
ShopWindow::Tab* ShopWindow::tabOf(int tab) {
    if (tab == TAG_TOOLS) return &tabs_[0];
    if (tab == TAG_MEDICINE) return &tabs_[1];
    return nullptr;
}

const ShopWindow::Tab* ShopWindow::tabOf(int tab) const { return const_cast<ShopWindow*>(this)->tabOf(tab); }

Ref<Node> ShopWindow::listArea(int tab) const {
    if (tab == TAG_TOOLS) return toolsScrollView;
    if (tab == TAG_MEDICINE) return medicineScrollView;
    return nullptr;
}

std::optional<int> ShopWindow::rememberedPosition(int tab) const {
    const Tab* t = tabOf(tab);
    return t ? t->remembered : std::nullopt;
}

Ref<ShopCell> ShopWindow::cell(int tab, int index) const {
    const Tab* t = tabOf(tab);
    if (!t || index < 0 || static_cast<size_t>(index) >= t->cells.size()) return nullptr;
    return t->cells[static_cast<size_t>(index)];
}

size_t ShopWindow::cellCount(int tab) const {
    const Tab* t = tabOf(tab);
    return t ? t->cells.size() : 0;
}

Ref<ScrollView> ShopWindow::scrollView(int tab) const {
    const Tab* t = tabOf(tab);
    return t ? t->view : nullptr;
}

size_t ShopWindow::fillProgress(int tab) const {
    const Tab* t = tabOf(tab);
    return t ? t->next : 0;
}

// ---------------------------------------------------------------------------------------------
// Tabs

void ShopWindow::selectTab(int tab) {
    // The current tab's button is disabled and the others enabled, so the open tab cannot be
    // chosen again from its own button.
    for (const auto& [button, t] : {std::pair{toolsBtn, TAG_TOOLS}, std::pair{medicineBtn, TAG_MEDICINE},
                                    std::pair{vipBtn, TAG_VIP}}) {
        if (button) button->setEnabled(t != tab);
    }
    updateScrollView(tab);
}

void ShopWindow::onTools(const Args&) {
    selectTab(TAG_TOOLS);
    // Runs after selectTab because onTouch works on tab_, and because a first build clears the
    // remembered position. The selection was reset to -1 there, so a remembered position is
    // selected anew instead of being skipped as unchanged.
    onTouch(tabs_[0].remembered.value_or(TOOLS_BASE));
}

void ShopWindow::onMedicine(const Args&) {
    selectTab(TAG_MEDICINE);
    onTouch(tabs_[1].remembered.value_or(MEDICINE_BASE));
}

void ShopWindow::onVip(const Args&) { selectTab(TAG_VIP); }

void ShopWindow::updateScrollView(int tab) {
    tab_ = tab;
    // The panel belongs to the old tab's selection. Dropping the reference as well makes the next
    // onTouch create a new panel rather than update a removed one.
    if (buy_) {
        buy_->removeFromParentAndCleanup(true);
        buy_.reset();
    }
    if (Ref<ShopCell> lit = highlighted_.lock()) lit->setStatus(false);
    highlighted_.reset();
    selected_ = -1;
    if (toolsScrollView) toolsScrollView->setVisible(tab == TAG_TOOLS);
    if (medicineScrollView) medicineScrollView->setVisible(tab == TAG_MEDICINE);
    if (tab == TAG_VIP) return;
    const Ref<Node> area = listArea(tab);
    // The tagged scroll node marks a tab as already built. Returning here keeps its cells,
    // remembered position and fill progress for later showings.
    if (!area || area->getChildByTag(TAG_SCROLL_NODE)) return;
    buildTab(tab);
}

void ShopWindow::buildTab(int tab) {
    Tab& t = *tabOf(tab);
    const Ref<Node> area = listArea(tab);
    area->removeAllChildren();
    // Starts from an empty record, so the cells, goods and trace entries pushed below keep
    // matching indexes.
    t = Tab{};
    const ValueRef list = shareMap().getDataFormFile("shangCheng.data")[tab == TAG_TOOLS ? "1" : "2"];
    // Data that is not an array counts as an empty list: the scroll view is still built, but with
    // no cells, and onTouch then selects nothing.
    const int n = list.isArray() ? static_cast<int>(list.size()) : 0;
    if (n <= 6 && aniNode) aniNode->setVisible(false);

    const Size view = area->getContentSize();
    const double height = shop::gridContentHeight(n);
    Ref<CCScrollMenuEx> menu = CCScrollMenuEx::create();
    menu->setPosition({0, 0});
    const int base = baseOf(tab);
    for (int i = 0; i < n; ++i) {
        const int goodsId = list[static_cast<size_t>(i)].asInt(0);
        // The callback holds the position, not the bare index: the fifth medicine goods reports
        // 2000 + 4 = 2004.
        Ref<MenuItem> item = MenuItem::create(
            register_(this, [position = base + i](ShopWindow& window, const Args&) { window.onTouch(position); }));
        item->setContentSize({CELL_WIDTH, CELL_HEIGHT});
        item->setAnchorPoint({0.5, 0.5});
        item->setPosition(shop::gridPlace(i, height));
        item->setTag(i);
        Ref<ShopCell> cell = ShopCell::create();
        item->addChild(cell, 0, TAG_CELL);
        menu->addChild(item);
        t.cells.push_back(cell);
        t.goods.push_back(goodsId);
        // If a goods id occurs twice in the list, the later index replaces the earlier one, so
        // tracing leads to the last occurrence.
        t.trace[goodsId] = {i, shop::traceHeight(n, i)};
    }
    if (n > 0) t.cells[0]->init(t.goods[0]);
    // The traced cell is filled now rather than in its turn, because the list may scroll to it
    // before the chain gets that far.
    if (traceGoodsId_) {
        const auto traced = t.trace.find(*traceGoodsId_);
        if (traced != t.trace.end()) t.cells[static_cast<size_t>(traced->second.first)]->init(*traceGoodsId_);
    }

    t.view = ScrollView::create(view);
    t.view->setDirection(ScrollDirection::Vertical);
    t.view->setContentSize({view.width, height});
    t.view->addChild(menu);
    // For a view 500 high and 7 goods, whose content is 585 high, the offset is -85.
    t.view->setContentOffset({0, view.height - height});  // the top row first
    t.view->setTouchEnabled(view.height < height);
    area->addChild(t.view, 0, TAG_SCROLL_NODE);
    menu->setTouchRect(area->worldBoundingBox());
    // Cell 0 was filled above, so the chain starts with the second cell.
    t.next = 1;
    scheduleFill(tab);
}

// Queues a single delayed step and stops once the tab has no cells left. The step captures its tab
// instead of reading tab_, so filling goes on for the right grid after the player changes tabs.
void ShopWindow::scheduleFill(int tab) {
    const Tab* t = tabOf(tab);
    if (!t || t->next >= t->cells.size()) return;
    runAction(Sequence::create({DelayTime::create(kFillDelay),
                                CallFunc::create(register_(this, [tab](ShopWindow& window, const Args&) {
                                    window.loadGoods(tab);
                                }))}));
}

void ShopWindow::loadGoods(int tab) {
    Tab* t = tabOf(tab);
    if (!t || t->next >= t->cells.size()) return;
    // The index is taken and advanced before the next step is queued, so each step handles one
    // cell and the chain ends at the last.
    const size_t index = t->next++;
    t->cells[index]->init(t->goods[index]);  // a filled cell (the traced one) stays as it is
    scheduleFill(tab);
}

// ---------------------------------------------------------------------------------------------
// Selection

void ShopWindow::onTouch(int position) {
    Tab* t = tabOf(tab_);
    if (!t) return;
    // Stored before the checks below, so even a position that selects nothing is what the tab
    // tries on its next showing.
    t->remembered = position;
    if (position == selected_) return;
    const int index = position - baseOf(tab_);
    // Covers an empty tab too: its base position gives index 0, which is not below a size of 0, so
    // no buy panel appears.
    if (index < 0 || static_cast<size_t>(index) >= t->cells.size()) return;
    selected_ = position;
    const int goodsId = t->goods[static_cast<size_t>(index)];
    const Ref<ShopCell> target = t->cells[static_cast<size_t>(index)];
    const Ref<ShopCell> lit = highlighted_.lock();
    if (lit && lit != target) lit->setStatus(false);
    // A touch can come before the fill chain reaches this cell, so it is filled here.
    if (!target->isFilled()) target->init(goodsId);
    target->setStatus(true);
    highlighted_ = target;
    // An existing panel is switched to the new goods; one is created only for the first selection
    // after a tab change.
    if (buy_) {
        buy_->setBuyInfo(goodsId);
    } else {
        buy_ = ShopBuy::create();
        buy_->initLayer(goodsId);
        addChild(buy_);
    }
}

// Searches the current tab alone, so the right tab must be chosen first. An id that is not in it
// leaves both scroll and selection unchanged.
void ShopWindow::selectedTraceGoods(int goodsId) {
    Tab* t = tabOf(tab_);
    if (!t) return;
    const auto traced = t->trace.find(goodsId);
    if (traced == t->trace.end()) return;
    const auto [index, h] = traced->second;
    const Ref<Node> area = listArea(tab_);
    if (t->view && t->view->getContainer() && area) {
        // A list area 400 high and a trace height of 396 give 400 - 396 - 129 = -125.
        const double target = shop::traceScrollTarget(area->getContentSize().height, h);
        t->view->getContainer()->runAction(MoveTo::create(kTraceSeconds, {0, target}));
    }
    onTouch(baseOf(tab_) + index);
}

void ShopWindow::onExit(const Args&) {
    // Keeps the window alive to the end of this method, since removal from the parent may release
    // the last other reference.
    const Ref<Node> keep = refOf(this);
    if (!defeat_) openScreen("MainUILayer.showAllBtn");
    buy_.reset();
    removeFromParentAndCleanup(true);
}

}  // namespace vek
