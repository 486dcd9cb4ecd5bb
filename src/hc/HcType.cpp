/*
 * Runs the accordion of recipe lists and the panel of the recipe tapped in them. A header press
 * goes through onHeader to open or close; open slides the header up, then calls its category's
 * builder, which turns the recipe table into sorted records for showRows. A tapped row reports to
 * onItemClicked, which puts a panel for its record into hcNd and gives it updateItem as the
 * callback to redraw the rows. chooseType tells changeToggle which category to rebuild, while
 * items, infos, loadTag and _curOpen carry the row-by-row fill between timer steps.
 */
#include "hc/HcType.h"

#include <algorithm>
#include <string>

#include "core/host/DataMap.h"
#include "hc/HcLayer.h"
#include "hc/HcRules.h"
#include "hc/HcWindow.h"
#include "host/base/Log.h"
#include "host/engine/Actions.h"
#include "host/engine/MenuItem.h"
#include "host/engine/Sprite.h"

namespace vek {

Ref<HcType> HcType::create() { return makeScreen<HcType>(); }

void HcType::bindings(LayoutBindings& b) {
    // The layout numbers its nodes from 1, so btnNd1 to btnNd3 land in slots 0 to 2.
    for (size_t i = 0; i < btnNd.size(); ++i) {
        b.member("btnNd" + std::to_string(i + 1), btnNd[i]);
        b.member("btnExNd" + std::to_string(i + 1), btnExNd[i]);
    }
    b.member("topNd", topNd);
    b.member("buttomNd", buttomNd);
    b.member("pos1", pos1);
    b.member("pos2", pos2);
    b.member("scrollNd", scrollNd);
    b.member("hcNd", hcNd);
    b.handler("onBtn1", &HcType::onBtn1);
    b.handler("onBtn2", &HcType::onBtn2);
    b.handler("onBtn3", &HcType::onBtn3);
}

void HcType::init() {
    CCBReaderLoad(kLayout);
    // The icons hang on nodes bound by the layout, so they have to follow its loading.
    for (int n = 1; n <= 3; ++n) setIcon(n, kFrameClosed);
    chooseType = 0;
    if (btnExNd[2]) btnExNd[2]->setVisible(false);
    btnState = {};
}

Ref<Node> HcType::header(int n) const { return n >= 1 && n <= 3 ? btnExNd[static_cast<size_t>(n - 1)] : nullptr; }

// The panel has no field of its own: it is found by its tag under hcNd, and the result is null
// while none is there.
Ref<HcLayer> HcType::hcLayer() const {
    return hcNd ? std::dynamic_pointer_cast<HcLayer>(hcNd->getChildByTag(kHcLayerTag)) : nullptr;
}

// n must be 1 to 3, since n - 1 indexes btnNd directly. The old icon goes first so that the holder
// keeps one child under kIconTag.
void HcType::setIcon(int n, const char* frame) {
    const Ref<Node>& holder = btnNd[static_cast<size_t>(n - 1)];
    if (!holder) return;
    if (holder->getChildByTag(kIconTag)) holder->removeChildByTag(kIconTag);
    Ref<Sprite> icon = Sprite::createWithSpriteFrameName(frame);
    icon->setScale(kIconScale);
    holder->addChild(icon, 0, kIconTag);
}

// ---------------------------------------------------------------------------------------------
// The accordion

void HcType::onHeader(int n) {
    // Set before open runs, because the callback after the slide compares against it; on the
    // closing path close puts it back to 0.
    chooseType = n;
    const size_t at = static_cast<size_t>(n - 1);
    if (btnState[at]) {
        close(n);
        btnState[at] = false;
    } else {
        btnState[at] = true;
        open(n);
    }
    // With the other flags cleared, the next press of another header counts as opening it.
    for (size_t other = 0; other < btnState.size(); ++other)
        if (other != at) btnState[other] = false;
}

void HcType::open(int n) {
    if (n == 3) {
        addBaoshi();
        return;
    }
    setIcon(n, kFrameOpen);
    WeakRef<HcType> weak = weakOf(this);
    if (Ref<Node> moving = header(n)) {
        moving->stopAllActions();
        moving->runAction(Sequence::create({MoveTo::create(kOpenMove, topNd ? topNd->getPosition() : Point{}),
                                            CallFunc::create([weak, n] {
                                                Ref<HcType> self = weak.lock();
                                                // A close during the slide sets chooseType to 0, and
                                                // then the list is not built.
                                                if (!self || self->chooseType != n) return;
                                                if (n == 1) self->addQianghua();
                                                else self->addJinjie();
                                            })}));
    }
    // 3 - n is the other header of the pair: 2 for 1, and 1 for 2. It is hidden first and travels
    // unseen.
    if (Ref<Node> aside = header(3 - n)) {
        aside->stopAllActions();
        aside->setVisible(false);
        aside->runAction(MoveTo::create(kAsideMove, buttomNd ? buttomNd->getPosition() : Point{}));
    }
}

void HcType::close(int n) {
    chooseType = 0;
    // With 0 here, a fill step that is still pending returns from loadData without touching the
    // cleared lists.
    _curOpen = 0;
    removeScrollView();
    const Ref<Node> places[] = {pos1, pos2};
    for (int h = 1; h <= 2; ++h) {
        Ref<Node> node = header(h);
        if (!node) continue;
        node->stopAllActions();
        const Point to = places[h - 1] ? places[h - 1]->getPosition() : Point{};
        if (h == n) {
            node->runAction(MoveTo::create(kOpenMove, to));
        } else {
            WeakRef<Node> weak = node;
            // open hid this header, and it shows again only once it has arrived at its own place.
            node->runAction(Sequence::create({MoveTo::create(kOpenMove, to), CallFunc::create([weak] {
                                                  if (Ref<Node> shown = weak.lock()) shown->setVisible(true);
                                              })}));
        }
    }
    if (n == 1 || n == 2) setIcon(n, kFrameClosed);
}

void HcType::changeToggle() {
    switch (chooseType) {
        case 1: addQianghua(); break;
        case 2: addJinjie(); break;
        case 3: addBaoshi(); break;
        default: break;
    }
}

// ---------------------------------------------------------------------------------------------
// The lists

std::vector<HcRecord> HcType::records(int category) const {
    const ValueRef group = shareMap().getDataFormFile("hecheng.data")[hcrules::categoryGroup(category)];
    std::vector<HcRecord> all;
    std::vector<int> counts;
    for (const std::string& key : hcrules::categorySubLists(category)) {
        std::vector<std::string> warnings;
        for (const hcrules::Recipe& recipe : hcrules::readSubList(group[key], &warnings)) {
            HcRecord record = HcItemData::create();
            record->init(recipe);
            record->update();
            // counts and all grow in step, so an index from listOrder fits both.
            counts.push_back(record->getMaxNum());
            all.push_back(std::move(record));
        }
        for (const std::string& why : warnings) logWarn("synthesis: left out " + why + " (sub-list " + key + ")");
    }
    const Ref<HcWindow> window = getHcWindow();
    std::vector<HcRecord> list;
    // Counts of 0, 3 and 1 give the order 1, 2 when only craftable recipes are wanted, and 1, 2, 0
    // otherwise. Without an open window the craftable-only order is used.
    for (size_t i : hcrules::listOrder(counts, window ? window->bToggle : true)) list.push_back(all[i]);
    return list;
}

// Replaces the whole list with one entry per record. With fillNow false the rows stay without a
// record until loadData reaches them.
void HcType::showRows(const std::vector<HcRecord>& list, bool fillNow) {
    // A step left from the previous list must not run against the new rows.
    stopActionByTag(kFillActionTag);
    items.clear();
    if (!scrollNd) return;
    scrollNd->removeAllChildren();
    const double rows = static_cast<double>(list.size());
    // Three rows need 195, so the content keeps the view's 325 and does not scroll. Eight need
    // 520, and the offset of 325 - 520 = -195 brings their top into view.
    const double height = std::max(kViewSize.height, kRowSize.height * rows);
    Ref<ScrollView> view = ScrollView::create(kViewSize);
    view->setDirection(ScrollDirection::Vertical);
    view->setPosition(kViewPosition.x, kViewPosition.y);
    view->setContentSize({kViewSize.width, height});
    view->setContentOffset({0, kViewSize.height - height});
    view->setTouchEnabled(height > kViewSize.height);

    Ref<CCScrollMenuEx> menu = CCScrollMenuEx::create();
    menu->setPosition(0, 0);
    const Point at = scrollNd->getPosition();
    menu->setTouchRect(Rect{{at.x, at.y + 20}, kViewSize});
    items.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        Ref<MenuItem> entry = MenuItem::create(register_(this, &HcType::onRow));
        entry->setContentSize(kRowSize);
        entry->setAnchorPoint({0, 0});
        // y grows upwards, so the first row sits highest: with a height of 520, row 0 is at 455
        // and row 7 at 0.
        entry->setPosition(kRowX, height - kRowSize.height * static_cast<double>(i + 1));
        Ref<HcItem> row = HcItem::create();
        // The row's layout is drawn from its lower-left corner, as the entry is.
        row->setPosition(0, 0);
        entry->addChild(row);
        menu->addChild(entry, 0, static_cast<int>(i));
        if (fillNow) row->init(list[i], register_(this, &HcType::onItemClicked));
        items.push_back(row);
    }
    view->addChild(menu);
    scrollNd->addChild(view);
}

void HcType::addQianghua() { showRows(records(1), true); }

// The records stay in infos because the rows are filled later from a timer; loadTag is the 1-based
// number of the next row to fill.
void HcType::addJinjie() {
    infos = records(2);
    _curOpen = 1;
    loadTag = 1;
    // When the rebuilt list has no rows, a panel opened from the earlier one is taken down too.
    if (infos.empty()) removeHcLayer();
    showRows(infos, false);
    scheduleFill(kFirstFill);
}

// At most one step is pending, because the tagged one before it is stopped first.
void HcType::scheduleFill(double seconds) {
    stopActionByTag(kFillActionTag);
    WeakRef<HcType> weak = weakOf(this);
    Ref<Action> step = Sequence::create({DelayTime::create(seconds), CallFunc::create([weak] {
                                             if (Ref<HcType> self = weak.lock()) self->loadData();
                                         })});
    step->setTag(kFillActionTag);
    runAction(step);
}

// Fills one row and books the next. With three rows loadTag runs 1, 2, 3 and ends at 4, where
// nothing more is scheduled.
void HcType::loadData() {
    if (_curOpen == 0 || loadTag < 1 || loadTag > infos.size() || loadTag > items.size()) return;
    items[loadTag - 1]->init(infos[loadTag - 1], register_(this, &HcType::onItemClicked));
    ++loadTag;
    if (loadTag <= items.size()) scheduleFill(kFillStep);
}

// A missing index reads as -1 and is dropped, as is one beyond the current rows.
void HcType::onRow(const Args& args) {
    const int index = args.integer(1, -1);
    if (index >= 0 && static_cast<size_t>(index) < items.size()) items[static_cast<size_t>(index)]->onTouched();
}

void HcType::onItemClicked(const Args& args) {
    if (Ref<HcItem> row = args.as<HcItem>(1)) showHcLayer(row->record());
}

void HcType::showHcLayer(const HcRecord& record) {
    // Removing first keeps a single panel under kHcLayerTag.
    removeHcLayer();
    if (!hcNd || !record) return;
    Ref<HcLayer> panel = HcLayer::create();
    panel->init(record, register_(this, &HcType::updateItem));
    hcNd->addChild(panel, 0, kHcLayerTag);
}

// Rows still waiting for their fill have no record yet and are skipped. The order and choice of
// rows stay as they are until the list is built again.
void HcType::updateItem(const Args&) {
    for (const Ref<HcItem>& row : items)
        if (row->isFilled()) row->updateView();
}

void HcType::removeHcLayer() {
    if (hcNd && hcNd->getChildByTag(kHcLayerTag)) hcNd->removeChildByTag(kHcLayerTag);
}

void HcType::removeScrollView() {
    removeHcLayer();
    if (scrollNd) scrollNd->removeAllChildren();
    items.clear();
    infos.clear();
}

}  // namespace vek
