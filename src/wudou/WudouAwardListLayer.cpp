/*
 * Picks the reward bands for the player's school and fills a scrolling list with them over several
 * frames. init sizes the content for all bands before the first row exists, so addRow can place
 * each row for good. rows_.size() doubles as the index of the next band, and onStep calls addRow
 * until the bands run out.
 */
#include "wudou/WudouAwardListLayer.h"

#include <algorithm>

#include "core/GlobalData.h"
#include "core/host/DataMap.h"

namespace vek {

Ref<WudouAwardListLayer> WudouAwardListLayer::create() { return makeScreen<WudouAwardListLayer>(); }

void WudouAwardListLayer::bindings(LayoutBindings& b) {
    CCBIDialogBase::bindings(b);
    b.member("mainBg", mainBg);
    b.handler("onExit", &WudouAwardListLayer::onExit);
}

void WudouAwardListLayer::init() {
    CCBReaderLoad(kLayout);
    for (const char* tab : {"scoreBtn", "awardBtn"}) {
        if (const Ref<Node> button = getNode(tab)) button->removeFromParentAndCleanup(true);
    }
    tips_.hide();

    const int school = GlobalData::getInstance().getBase2Data().zhiye;
    // list_ stays null and no timer starts; addRow then returns false.
    if (school == 0) return;
    bands_ = awardBandsOf(shareMap().getDataFormFile(kTable), school);

    const Size view{kViewWidth, kRowHeight * kRowsShown};
    contentHeight_ = std::max(view.height, kRowHeight * static_cast<double>(bands_.size()));
    list_ = ScrollView::create(view);
    list_->setDirection(ScrollDirection::Vertical);
    list_->setContentSize(Size{view.width, contentHeight_});
    // Starts at the top: 8 bands make the content 680 high in a view of 425, so the offset is 425
    // - 680 = -255.
    list_->setContentOffset(Point{0, view.height - contentHeight_});
    list_->setPosition(kViewAt);
    if (mainBg) {
        mainBg->addChild(list_, -1);
    } else {
        addChild(list_, -1);
    }
    if (!bands_.empty()) timer_ = schedule(register_(this, &WudouAwardListLayer::onStep), 0);
}

bool WudouAwardListLayer::addRow() {
    const size_t i = rows_.size();
    if (!list_ || i >= bands_.size()) return false;
    Ref<WudouAwardListCell> row = WudouAwardListCell::create();
    row->init(static_cast<int>(i));
    row->setCallback(register_(this, &WudouAwardListLayer::popupTips));
    row->setData(bands_[i]);
    // Rows are placed by their lower edge: with content 680 high, row 0 is at 680 - 85 = 595.
    row->setPosition(0, contentHeight_ - kRowHeight * static_cast<double>(i + 1));
    list_->addChild(row);
    rows_.push_back(row);
    return true;
}

void WudouAwardListLayer::onStep(const Args&) {
    // The second test stops the timer in the same step that adds the last row.
    if (!addRow() || rows_.size() >= bands_.size()) {
        unschedule(timer_);
        timer_ = 0;
    }
}

void WudouAwardListLayer::popupTips(const Args& args) { tips_.popupTips(args); }

void WudouAwardListLayer::onExit(const Args&) {
    const Ref<Node> keep = refOf(this);
    tips_.hide();
    removeFromParentAndCleanup(true);
}

}  // namespace vek
