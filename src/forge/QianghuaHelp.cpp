/*
 * Fills a help dialog with fixed enhancement rules in two steps: create() prepares the frame, then
 * the caller runs init() to add the text.
 */
#include "forge/QianghuaHelp.h"

#include "forge/ForgeTabParts.h"

namespace vek {

namespace {

constexpr const char* kTitle = "装备强化说明：";
constexpr const char* kRules[] = {
    "1、玩家可通过强化装备增加属性，强化等级越高，属性加成越多。",
    "2、强化装备需要消耗铜币和材料，高级材料可通过低级材料合成获得。",
    "3、强化装备有一定失败的概率，强化等级越高，失败的概率越高。",
    "4、玩家强化失败时，强化等级会降低一级，使用保护符可避免失败降级。",
    "5、强化失败时，幸运值会增加1点，幸运值达到满值时，强化必定成功。",
    "6、强化等级为5、10时，即使强化失败，强化等级也不会降低。",
    "7、所有装备的强化等级达到5、10时，可获得套装效果。",
};
constexpr HelpLook kLook{22, 18};

}  // namespace

Ref<QianghuaHelp> QianghuaHelp::create() {
    Ref<QianghuaHelp> dialog = makeScreen<QianghuaHelp>();
    // The qualified call is needed because this class declares its own init(), which would
    // otherwise be picked and leave the frame unprepared.
    dialog->HelpNormalDialog::init();
    return dialog;
}

void QianghuaHelp::init() {
    if (!txtLayer_) return;
    addHelpLines(*txtLayer_, kTitle, kRules, kLook, kTextHeight);
    setTextHeight(kTextHeight);
}

}  // namespace vek
