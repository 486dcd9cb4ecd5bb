/*
 * Stacks a title and numbered rules as labels down a help dialog's text area. Setup takes two
 * calls: create() runs the base dialog's setup, then the caller runs init() to add the text.
 * Without a text area init() does nothing.
 */
#include "meridian/JmHelpLayer.h"

#include <vector>

#include "host/engine/Label.h"

namespace vek {

namespace {

constexpr const char* kFont = "fonts/label.ttf";
constexpr double kTitleSize = 22;
constexpr double kRuleSize = 18;
constexpr double kLineGap = 8;
constexpr double kExtraHeight = 50;

const std::vector<const char*> kMeridianRules = {
    "1.经脉可提升攻击、防御、气血、暴击、命中、闪避、格挡、韧性、破击九项属性。",
    "2.经脉等级上限为100级，且不能超过角色等级。",
    "3.提升经脉需要消耗真气和修炼点，修炼点每5分钟恢复1点。",
    "4.九条经脉需全部达到同一等级后才能继续提升。",
    "5.点击加成按钮可查看经脉属性加成总和。",
};

const std::vector<const char*> kRealmRules = {
    "1.境界可提升攻击、防御、气血、暴击、命中、闪避、格挡、韧性、破击九项属性。",
    "2.境界等级上限为20级，等级越高加成越多。",
    "3.境界加成只对同属性的经脉生效。",
    "4.每次提升境界需要消耗内丹。",
    "5.提升境界有一定几率失败，等级越高成功率越低。",
    "6.境界4级起提升失败会降低一级，使用保护可防止降级。",
    "7.点击加成按钮可查看境界属性加成总和。",
};

// The title and the rules as labels from the top of the text area; gives their height.
double fillRules(const Ref<ScrollView>& area, const char* title, const std::vector<const char*>& rules, double top) {
    if (!area) return 0;
    const double width = area->getViewSize().width;
    double y = top;
    auto line = [&](const std::string& text, double size) {
        Ref<Label> label = Label::create(text, kFont, size, Size{width, 0}, TextHAlignment::Left);
        label->setAnchorPoint(Point{0, 1});
        label->setPosition(0, y);
        area->addChild(label);
        // Each label moves y by its own measured height, so a taller rule pushes the later ones
        // down. Labels 22 and 18 high give 22 + 8 + 18 + 8 = 56, the last gap included.
        y -= label->getContentSize().height + kLineGap;
    };
    line(title, kTitleSize);
    for (const char* rule : rules) line(rule, kRuleSize);
    return top - y;
}

}  // namespace

Ref<JmHelpLayer> JmHelpLayer::create() {
    Ref<JmHelpLayer> dialog = makeScreen<JmHelpLayer>();
    // The qualified name picks the base setup; a plain init() would run the one below.
    dialog->HelpNormalDialog::init();
    return dialog;
}

void JmHelpLayer::init() {
    if (!txtLayer_) return;
    fillRules(txtLayer_, "经脉规则说明：", kMeridianRules, txtLayer_->getContentSize().height);
}

Ref<JingJieHelpLayer> JingJieHelpLayer::create() {
    Ref<JingJieHelpLayer> dialog = makeScreen<JingJieHelpLayer>();
    dialog->HelpNormalDialog::init();
    return dialog;
}

void JingJieHelpLayer::init() {
    if (!txtLayer_) return;
    // Measure first, then lay out from the top of content of that height.
    Ref<ScrollView> scratch = ScrollView::create(txtLayer_->getViewSize());
    // The scratch area has the same view width, so the labels measure the same in both passes.
    // Lines adding up to 300 give 350: the title starts at 350 and 50 stays free below.
    const double height = fillRules(scratch, "境界规则说明：", kRealmRules, 0) + kExtraHeight;
    fillRules(txtLayer_, "境界规则说明：", kRealmRules, height);
    setTextHeight(height);
}

}  // namespace vek
