/*
 * Builds the record dialog in one pass: init keeps the records, loads the layout, sizes the list
 * and adds a row per record. A row's button carries only its index, and onInfo looks the record up
 * again in records_, so rows and records must stay in the same order.
 */
#include "arena/FightRecord.h"

#include <algorithm>

#include "arena/ArenaPlayerInfo.h"

namespace vek::arena {

Ref<FightRecord> FightRecord::create() { return makeScreen<FightRecord>(); }

void FightRecord::init(std::vector<ArenaRecord> records) {
    records_ = std::move(records);
    CCBReaderLoad(kLayout);
    Rect box{{0, 0}, {kListWidth, kRowHeight * kRowsShown}};
    if (Ref<Node> mainBg = getNode("mainBg")) {
        box = mainBg->worldBoundingBox();
        setAllowSize(box.origin.x + box.size.width * 0.2, box.origin.y, box.size.width * 0.6, box.size.height);
    }
    if (Ref<Node> arrow = getNode("downArrow")) arrow->setVisible(records_.size() > static_cast<size_t>(kRowsShown));

    const Size view{kListWidth, kRowHeight * kRowsShown};
    // The content is never shorter than the view, so a few rows hang from the top. Two records
    // give 380, with rows at y 285 and 190; six give 570, with the first row at 475, and the
    // opening offset 380 - 570 = -190 brings that row into view.
    const double height = std::max(view.height, kRowHeight * static_cast<double>(records_.size()));
    list_ = AutoScrollView::create(view);
    list_->setDirection(ScrollDirection::Vertical);
    list_->setCellSize(Size{kListWidth, kRowHeight});
    list_->setContentSize(Size{kListWidth, height});
    list_->setPosition(box.origin.x + (box.size.width - view.width) / 2, box.origin.y + (box.size.height - view.height) / 2);
    addChild(list_);

    rows_.reserve(records_.size());
    for (size_t i = 0; i < records_.size(); ++i) {
        Ref<ArenaRecordCell> row = ArenaRecordCell::create();
        row->init();
        row->setData(records_[i]);
        row->setCallback(register_(this, [i](FightRecord& self, const Args&) { self.onInfo(i); }));
        row->setPosition(0, height - kRowHeight * static_cast<double>(i + 1));
        list_->addChild(row);
        rows_.push_back(row);
    }
    list_->setContentOffset(Point{0, view.height - height});
}

void FightRecord::onInfo(size_t index) {
    if (index >= records_.size()) return;
    Ref<ArenaPlayerInfo> card = ArenaPlayerInfo::create();
    card->init(cardOf(records_[index]));
    addChild(card);
}

}  // namespace vek::arena
