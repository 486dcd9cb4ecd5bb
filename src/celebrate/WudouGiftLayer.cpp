/*
 * Fills the contest rewards dialog from one reply and switches between its two rank lists. init
 * loads the layouts, writes the texts, has parseData store the record in msg_ and then selects the
 * day tab. That order matters: the texts go into nodes the layouts bring, and the lists are built
 * from msg_.
 */
#include "celebrate/WudouGiftLayer.h"

#include "core/host/StrokeLabel.h"
#include "host/engine/ControlButton.h"
#include "host/engine/MenuItem.h"

namespace vek {

namespace {

constexpr const char* kLabelFont = "fonts/label.ttf";
constexpr double kBandFontSize = 21;
constexpr double kGoodsStep = 75;
constexpr double kGoodsX = 150;
constexpr double kInfoGoodsY = 14;
constexpr double kRowPitch = 65;
constexpr double kBandX = 20;
constexpr double kBandRise = 20;
constexpr double kGoodsRise = 35;
constexpr double kListInset = 10;
constexpr Point kListAt{0, 5};
constexpr Point kDes2Shift{-40, -11};

// The node may be either kind of button. A null node or one of another kind fails both casts and
// is left alone.
void setEnabled(const Ref<Node>& node, bool enabled) {
    if (auto* control = dynamic_cast<ControlButton*>(node.get())) control->setEnabled(enabled);
    if (auto* item = dynamic_cast<MenuItem*>(node.get())) item->setEnabled(enabled);
}

}  // namespace

Ref<WudouGiftLayer> WudouGiftLayer::create() { return makeScreen<WudouGiftLayer>(); }

void WudouGiftLayer::bindings(LayoutBindings& b) {
    b.member("title", title);
    b.member("title1", title1);
    b.member("title2", title2);
    b.member("title3", title3);
    b.member("des1", des1);
    b.member("des2", des2);
    b.member("des3", des3);
    b.member("scrollBg", scrollBg);
    b.member("infoTxt", infoTxt);
    b.member("btn1", btn1);
    b.member("btn2", btn2);
    b.handler("onDay", &WudouGiftLayer::onDay);
    b.handler("onWeek", &WudouGiftLayer::onWeek);
    b.handler("onExit", &WudouGiftLayer::onExit);
}

void WudouGiftLayer::init(ValueRef reply) {
    CCBReaderLoad(ops::kFrameLayout);
    CCBReaderLoad(kContentLayout);
    setKaiFuText(title, kTitle);
    setKaiFuText(title1, kTitle1);
    setKaiFuText(title2, ops::kTitle2);
    setKaiFuText(title3, "");
    setKaiFuText(des3, "");
    if (des2) {
        // The shift is relative to where the layout put the text: a node at (100, 50) moves to
        // (60, 39).
        const Point at = des2->getPosition();
        des2->setPosition({at.x + kDes2Shift.x, at.y + kDes2Shift.y});
    }
    parseData(reply);
    onDay();
}

void WudouGiftLayer::parseData(ValueRef reply) {
    // The qualified name runs the base class's init. A plain init(reply) would enter this class's
    // override, which calls parseData again without end.
    KaiFuEventDialog::init(reply);
    msg_ = ops::contestRecordOf(reply);
    setKaiFuText(des1, msg_.period);
    setKaiFuText(des2, ops::contestDescription(msg_.multiple));
    if (auto* outlined = dynamic_cast<StrokeLabel*>(des2.get())) outlined->setHorizontalAndVertical();
    // Just the first participation row is drawn, and the check keeps front() off an empty list.
    if (infoTxt && !msg_.everyCondition.empty()) {
        addKaiFuGoods(*infoTxt, msg_.everyCondition.front().props, {kGoodsX, kInfoGoodsY}, kGoodsStep,
                      register_(this, &KaiFuEventDialog::popupTips), kGoodsScale);
    }
}

Ref<ScrollView> WudouGiftLayer::rankList(const std::vector<ops::RankRow>& rows) {
    const Size bg = scrollBg ? scrollBg->getContentSize() : Size{};
    const Size view{bg.width - kListInset, bg.height - kListInset};
    Ref<ScrollView> list = ScrollView::create(view);
    list->setDirection(ScrollDirection::Vertical);
    list->setTouchEnabled(true);
    list->setPosition(kListAt);
    const double height = ops::rankContentHeight(view.height, rows.size());
    list->setContentSize({view.width, height});
    const Callback tips = register_(this, &KaiFuEventDialog::popupTips);
    for (size_t i = 1; i <= rows.size(); ++i) {
        const ops::RankRow& row = rows[i - 1];
        // Rows are placed from the top down, y being a row's lower edge. In a view 190 high, three
        // rows give a height of 201, so the edges are at 136, 71 and 6.
        const double y = height - kRowPitch * static_cast<double>(i);
        Ref<StrokeLabel> band = StrokeLabel::create(ops::bandText(row.minRanking, row.maxRanking), kLabelFont, kBandFontSize, 1,
                                                    Color3B{0, 0, 0});
        band->setPosition({kBandX, y + kBandRise});
        list->getContainer()->addChild(band);
        addKaiFuGoods(*list->getContainer(), row.props, {kGoodsX, y + kGoodsRise}, kGoodsStep, tips, kGoodsScale);
    }
    // Starts the list at its top: with a view of 190 and a content of 201 the offset is -11. When
    // the content is as high as the view it is 0.
    list->setContentOffset({0, view.height - height});
    if (scrollBg) scrollBg->addChild(list, -1);
    return list;
}

void WudouGiftLayer::loadDayLayer() {
    // A list without rows is still a list, so an empty condition is not built again. Rows parsed
    // after the list was made do not reach it.
    if (!dayLayer_) dayLayer_ = rankList(msg_.dayCondition);
}

void WudouGiftLayer::loadWeekLayer() {
    if (!weekLayer_) weekLayer_ = rankList(msg_.weekCondition);
}

void WudouGiftLayer::selectTab(bool day) {
    // The button of the selected tab is disabled, leaving the other one to tap.
    setEnabled(btn1, !day);
    setEnabled(btn2, day);
    Ref<ScrollView>& shown = day ? dayLayer_ : weekLayer_;
    const Ref<ScrollView>& other = day ? weekLayer_ : dayLayer_;
    if (!shown) {
        if (day) {
            loadDayLayer();
        } else {
            loadWeekLayer();
        }
    } else {
        shown->setPosition(kListAt);
        shown->setVisible(true);
    }
    // The other list is none until its tab has been selected once, as on the first call from init.
    // Hiding changes both position and visibility, so the branch above has to restore both.
    if (other) {
        other->setPosition({kHiddenX, kListAt.y});
        other->setVisible(false);
    }
}

void WudouGiftLayer::onDay(const Args&) { selectTab(true); }

void WudouGiftLayer::onWeek(const Args&) { selectTab(false); }

void WudouGiftLayer::onExit(const Args&) {
    // Removal may drop the last other reference to the dialog; this one keeps the object alive
    // until the method returns.
    const Ref<Object> keep = shared_from_this();
    removeFromParentAndCleanup(false);
}

}  // namespace vek
