/*
 * Fills one row of the tops, init giving it the place and setData the record, which is kept so
 * that the info button can pass on a copy.
 */
#include "wudou/WudouTopListCell.h"

#include "core/host/StrokeLabel.h"
#include "core/host/UtilTools.h"
#include "host/engine/LabelAtlas.h"

namespace vek {

namespace {

constexpr const char* kFont = "fonts/label.ttf";

}  // namespace

Ref<WudouTopListCell> WudouTopListCell::create() { return makeScreen<WudouTopListCell>(); }

void WudouTopListCell::bindings(LayoutBindings& b) {
    CCBICellBase::bindings(b);
    b.member("name", name);
    b.member("level", level);
    b.member("score", score);
    b.member("head", head);
    b.handler("onInfo", &WudouTopListCell::onInfo);
}

void WudouTopListCell::init(int rank) {
    CCBReaderLoad(kLayout);
    const std::string text = std::to_string(rank);
    // Ranks 1 to 3 take the digit image; 4 and above, but also 0 or a negative rank, fall to the
    // outlined label.
    if (rank >= 1 && rank <= kDigitRanks) {
        rankFigure_ = LabelAtlas::create(text, kDigits, 47, 68, 48);
        rankFigure_->setAnchorPoint(Point{0.5, 0.5});
    } else {
        rankFigure_ = StrokeLabel::create(text, kFont, kRankLabelSize);
    }
    rankFigure_->setPosition(kRankAt);
    addChild(rankFigure_);
}

void WudouTopListCell::setData(const ContestTopRow& row) {
    row_ = row;
    if (name) name->setString(UtilTools::GB2312ToUTF8(row.name));
    if (level) level->setString("Lv." + std::to_string(row.lev));
    if (score) score->setString("积分: " + std::to_string(row.power));
    if (head && row.head != 0) head->setDisplayFrame("head" + std::to_string(row.head) + ".png");
}

void WudouTopListCell::onInfo(const Args&) {
    if (!info_) return;
    // The cell is held and the callback copied before the call, so a handler that removes the row
    // or replaces info_ does not destroy what is still running.
    const Ref<Node> keep = refOf(this);
    const Callback info = info_;
    info(Ref<Object>(std::make_shared<ContestTopRecord>(row_)));
}

}  // namespace vek
