/*
 * Requests one tops list and shows it as a scrolling page. The reply is copied into tops_, the
 * list is sized for all its rows at once, and a timer then calls addRow until rows_ has caught up
 * with tops_.rows. Spreading the cells over many ticks avoids building a long list in one go.
 */
#include "wudou/WudouScoreListLayer.h"

#include <algorithm>

#include "arena/ArenaPlayerInfo.h"
#include "core/Pack.h"
#include "core/host/VekMgr.h"
#include "wudou/WudouTopList.h"

namespace vek {

Ref<WudouScoreListLayer> WudouScoreListLayer::create() { return makeScreen<WudouScoreListLayer>(); }

void WudouScoreListLayer::bindings(LayoutBindings& b) {
    CCBICellBase::bindings(b);
    b.member("rank", rank);
    b.member("score", score);
}

void WudouScoreListLayer::init(int cmd) {
    // Stored before the request goes out, because topBack picks the score key by it.
    command_ = cmd;
    CCBReaderLoad(kLayout);
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", cmd);
    shareVekMgr().sendMsgFromQul(request, register_(this, &WudouScoreListLayer::topBack));
}

void WudouScoreListLayer::topBack(const Args& args) {
    if (list_) return;  // one list a page
    tops_ = contestTopsOf(args.value(2), command_ == command_wudou_dayTop ? kDayScoreKey : kWeekScoreKey);
    if (rank) rank->setString(std::to_string(tops_.myRank));
    if (score) score->setString(std::to_string(tops_.myScore));

    const Size view{kViewWidth, kRowHeight * kRowsShown};
    // The content is never lower than the view of 4 * 95 = 380. Ten rows make 950 and an offset of
    // -570, which shows the top; two rows keep 380 and an offset of 0.
    contentHeight_ = std::max(view.height, kRowHeight * static_cast<double>(tops_.rows.size()));
    list_ = ScrollView::create(view);
    list_->setDirection(ScrollDirection::Vertical);
    list_->setContentSize(Size{view.width, contentHeight_});
    list_->setContentOffset(Point{0, view.height - contentHeight_});
    list_->setPosition(kViewAt);
    addChild(list_, -1);
    if (!tops_.rows.empty()) timer_ = schedule(register_(this, &WudouScoreListLayer::onStep), kRowStep);
}

bool WudouScoreListLayer::addRow() {
    // The number of rows already built is the index of the next one, so rows_ must grow by one for
    // each cell added.
    const size_t i = rows_.size();
    if (!list_ || i >= tops_.rows.size()) return false;
    const ContestTopRow& row = tops_.rows[i];
    Ref<WudouTopListCell> cell = WudouTopListCell::create();
    cell->init(row.rank);
    cell->setData(row);
    cell->setCallback(register_(this, &WudouScoreListLayer::onInfo));
    // y counts from the bottom: with ten rows the first stands at 950 - 95 = 855 and the tenth at
    // 0.
    cell->setPosition(0, contentHeight_ - kRowHeight * static_cast<double>(i + 1));
    list_->addChild(cell);
    rows_.push_back(cell);
    return true;
}

void WudouScoreListLayer::onStep(const Args&) {
    // The second test stops the timer in the same tick that adds the last row, so no empty tick
    // follows.
    if (!addRow() || rows_.size() >= tops_.rows.size()) {
        unschedule(timer_);
        timer_ = 0;
    }
}

void WudouScoreListLayer::onInfo(const Args& args) {
    const Ref<ContestTopRecord> record = args.as<ContestTopRecord>(1);
    if (!record) return;
    // Over the tops window this page stands in; over the page itself when it stands alone.
    Ref<Node> over = refOf(static_cast<Node*>(this));
    for (Node* up = getParent(); up; up = up->getParent()) {
        if (dynamic_cast<WudouTopList*>(up)) {
            over = refOf(up);
            break;
        }
    }
    Ref<ArenaPlayerInfo> card = ArenaPlayerInfo::create();
    card->init(cardOf(record->row), ArenaPlayerInfo::kContestMode);
    over->addChild(card, 1);
}

}  // namespace vek
