/*
 * Builds the rules text as wrapped labels and stacks them downwards in the scroll area. The caller
 * runs create, then init.
 */
#include "wudou/WudouHelpLayer.h"

#include <vector>

#include "host/engine/Label.h"

namespace vek {

namespace {

constexpr const char* kFont = "fonts/label.ttf";
constexpr const char* kTitle = "武斗规则说明：";
const char* const kRules[] = {
    "1.缴纳报名费即可进入铜钱场或元宝场，元宝场输赢的积分是铜钱场的3倍；报名后系统会为你匹配积分和战斗力最接近的对手。",
    "2.每场战斗后双方积分变化相同，由双方积分和胜负决定：积分相差越大，高分一方获胜所得越少，低分一方获胜所得越多。",
    "3.每场武斗都可获得武斗点，胜者多得，败者也有少量；武斗点可在武斗商店兑换物品。",
    "4.每个赛季为期一周，赛季结束时所有积分重置为500。",
};

}  // namespace

Ref<WudouHelpLayer> WudouHelpLayer::create() {
    Ref<WudouHelpLayer> dialog = makeScreen<WudouHelpLayer>();
    // The base init is named in full because this class's own init hides it.
    dialog->HelpNormalDialog::init();
    return dialog;
}

void WudouHelpLayer::init() {
    if (!txtLayer_) return;
    const double width = txtLayer_->getViewSize().width;
    std::vector<Ref<Label>> labels;
    labels.push_back(Label::create(kTitle, kFont, kTitleSize, Size{width, 0}, TextHAlignment::Left));
    for (const char* rule : kRules) labels.push_back(Label::create(rule, kFont, kRuleSize, Size{width, 0}, TextHAlignment::Left));

    // With five labels 20 high the total is 20 + 5 * 30 = 170. The first top is 170 and the last
    // is 50, which leaves 30 below the text.
    double total = kMargin;
    for (const Ref<Label>& label : labels) total += label->getContentSize().height + kGap;
    textHeight_ = total;

    double top = textHeight_;
    for (const Ref<Label>& label : labels) {
        // Anchored at the top left, each label hangs down from top.
        label->setAnchorPoint(Point{0, 1});
        label->setPosition(0, top);
        txtLayer_->addChild(label);
        top -= label->getContentSize().height + kGap;
    }
    setTextHeight(textHeight_);
}

}  // namespace vek
