/*
 * Builds the help dialog in two steps: create sets up the frame, then the caller's init writes the
 * text.
 */
#include "forge/JinjieHelp.h"

#include "forge/ForgeTabParts.h"

namespace vek {

namespace {

constexpr const char* kTitle = "装备进阶说明：";
constexpr const char* kRules[] = {
    "1、装备的品质总共有九种，分别为绿色、绿色、蓝色、蓝色、紫色、紫色、金色、金色、橙色。",
    "2、装备进阶开启后，通过提升装备品质可获得更高品阶的装备。",
    "3、装备的品质越高，加成的基础属性越多。",
    "4、装备进阶需要消耗专有和通用两种材料，高级材料可通过低级材料合成获得。",
};
constexpr HelpLook kLook{20, 17};

}  // namespace

Ref<JinjieHelp> JinjieHelp::create() {
    Ref<JinjieHelp> dialog = makeScreen<JinjieHelp>();
    // The qualified name is needed: a plain init() would pick JinjieHelp's own.
    dialog->HelpNormalDialog::init();
    return dialog;
}

void JinjieHelp::init() {
    if (!txtLayer_) return;
    const double height = txtLayer_->getViewSize().height;
    addHelpLines(*txtLayer_, kTitle, kRules, kLook, height);
    setTextHeight(height);
}

}  // namespace vek
