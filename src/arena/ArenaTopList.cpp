/*
 * Shows the top list in a scroll view, adding one row per timer step instead of building all at
 * once. init takes over the entries and fixes the full content height first, so the scroll range
 * does not change while rows arrive. The count of rows_ doubles as the index of the next entry,
 * and nextTop_ tracks the lower edge of the last row placed.
 */
#include "arena/ArenaTopList.h"

#include "arena/ArenaPlayerInfo.h"

namespace vek {

Ref<ArenaTopList> ArenaTopList::create() { return makeScreen<ArenaTopList>(); }

void ArenaTopList::bindings(LayoutBindings& b) {
    HeldContentDialog::bindings(b);
    b.handler("onExit", &ArenaTopList::onExit);
}

void ArenaTopList::init(std::vector<ArenaPlayer> entries) {
    entries_ = std::move(entries);
    CCBReaderLoad(kLayout);
    Rect box{{0, 0}, {640, kViewHeight}};
    if (Ref<Node> mainBg = getNode("mainBg")) {
        box = mainBg->worldBoundingBox();
        setAllowSize(box.origin.x, box.origin.y, box.size.width, box.size.height);
    }
    if (Ref<Node> arrow = getNode("downArrow")) arrow->setVisible(entries_.size() > kHintAbove);

    double height = 0;
    // Rows differ in height by place: 12 entries need 10 * 95 + 2 * 80 = 1110 points.
    for (size_t i = 0; i < entries_.size(); ++i) height += ArenaTopCell::heightFor(static_cast<int>(i + 1));
    // Never less than the view, so a short list starts at the top edge instead of the bottom.
    height = std::max(height, kViewHeight);
    const Size view{box.size.width, kViewHeight};
    list_ = ScrollView::create(view);
    list_->setDirection(ScrollDirection::Vertical);
    list_->setContentSize(Size{view.width, height});
    list_->setPosition(box.origin.x, box.origin.y + (box.size.height - view.height) / 2);
    // The y axis points up, so a negative offset of the surplus height brings the first row into
    // view; without surplus it is 0.
    list_->setContentOffset(Point{0, view.height - height});
    addChild(list_);
    nextTop_ = height;

    if (!entries_.empty()) timer_ = schedule(register_(this, &ArenaTopList::onStep), kRowStep);
}

bool ArenaTopList::addRow() {
    const size_t i = rows_.size();
    if (i >= entries_.size()) return false;
    const int number = static_cast<int>(i + 1);
    Ref<ArenaTopCell> row = ArenaTopCell::create();
    row->init(number);
    row->setData(entries_[i]);
    row->setCallback(register_(this, [i](ArenaTopList& self, const Args&) { self.onInfo(i); }));
    // Lowered before placing, because a row's position is its bottom edge: with a height of 1110
    // the first row sits at 1015.
    nextTop_ -= ArenaTopCell::heightFor(number);
    row->setPosition(0, nextTop_);
    list_->addChild(row);
    rows_.push_back(row);
    return true;
}

void ArenaTopList::onStep(const Args&) {
    // Stops in the same step that adds the last row, so no empty step follows.
    if (!addRow() || rows_.size() >= entries_.size()) {
        unschedule(timer_);
        timer_ = 0;
    }
}

// Hidden, not removed, because the arena screen keeps the dialog for later taps.
void ArenaTopList::onExit(const Args&) { hide(); }

void ArenaTopList::onInfo(size_t index) {
    if (index >= entries_.size()) return;
    Ref<ArenaPlayerInfo> card = ArenaPlayerInfo::create();
    card->init(cardOf(entries_[index]));
    addChild(card);
}

}  // namespace vek
