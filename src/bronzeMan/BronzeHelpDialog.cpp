/*
 * Lays the trial's rules out as labels in the scroll layer. All labels are made first, since their
 * wrapped heights decide whether the text scrolls, and that decides the height from which they are
 * placed downwards.
 */
#include "bronzeMan/BronzeHelpDialog.h"

#include <vector>

#include "host/engine/Label.h"

namespace vek {

namespace {

constexpr const char* kFont = "fonts/label.ttf";
constexpr Color3B kBlack{0, 0, 0};
constexpr const char* kTitle = "战斗规则";
const char* const kRules[] = {
    "1.在一轮闯关中，生命值和武功的使用次数不会重置。",
    "2.武功的使用次数用完后，将无法再使用该武功。",
    "3.每位玩家每天可免费参加一次，VIP10及以上的玩家每天可购买更多的闯关次数。",
    "4.每击败一波敌人即可开启一个宝箱，获得铜钱、道具或武功残页，有几率获得完整秘籍。",
    "5.宝箱还可能获得龙鳞，龙鳞可在十八铜人商店兑换奖励。",
};

}  // namespace

Ref<BronzeHelpDialog> BronzeHelpDialog::create() {
    Ref<BronzeHelpDialog> dialog = makeScreen<BronzeHelpDialog>();
    // The qualified name picks the base's init(); a plain call would run the one below.
    dialog->HelpNormalDialog::init();
    return dialog;
}

void BronzeHelpDialog::init() {
    if (!txtLayer_) return;
    const double width = txtLayer_->getViewSize().width;
    const double visible = txtBg_ ? txtBg_->getContentSize().height - 40 : txtLayer_->getViewSize().height;

    std::vector<Ref<Label>> labels;
    std::vector<double> gaps;  // above each label
    const auto add = [&](const std::string& text, double size, double indent, double gap) {
        // The indent is taken off the width, so indented rules still end at the right edge.
        Ref<Label> label = Label::create(text, kFont, size, Size{width - indent, 0}, TextHAlignment::Left);
        label->setColor(kBlack);
        label->setAnchorPoint(Point{0, 1});
        label->setPositionX(indent);
        labels.push_back(label);
        gaps.push_back(gap);
    };
    add(kTitle, kTitleSize, 0, 0);
    bool first = true;
    for (const char* rule : kRules) {
        add(rule, kRuleSize, kRuleIndent, first ? kTitleGap : kRuleGap);
        first = false;
    }

    // A title 24 high and five rules of 40 need 24 + 15 + 200 + 4 * 5 = 259.
    double total = 0;
    for (size_t i = 0; i < labels.size(); ++i) total += gaps[i] + labels[i]->getContentSize().height;
    scrolls_ = total > visible;
    textHeight_ = scrolls_ ? total : txtLayer_->getViewSize().height;

    // y grows upwards, so placing starts at the top and subtracts. From 320, that title's top is
    // at 320 and the first rule's at 320 - 24 - 15 = 281.
    double top = textHeight_;
    for (size_t i = 0; i < labels.size(); ++i) {
        top -= gaps[i];
        labels[i]->setPositionY(top);
        txtLayer_->addChild(labels[i]);
        top -= labels[i]->getContentSize().height;
    }
    setTextHeight(textHeight_);
    if (!scrolls_ && arrowPic_) arrowPic_->setVisible(false);
}

}  // namespace vek
