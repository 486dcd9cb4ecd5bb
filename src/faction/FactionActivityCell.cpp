/*
 * Builds one activity row and reports its join button. init() picks the icon and text by index,
 * loads two layouts into the same cell and replaces the layout's description with a wrapped label.
 * The stored index goes back to the owner on a press, so one handler can serve several rows.
 */
#include "faction/FactionActivityCell.h"

#include "host/engine/Label.h"
#include "host/engine/Sprite.h"

namespace vek {

namespace {

struct ActivityRow {
    const char* icon;
    const char* description;
};

ActivityRow activityRow(int index) {
    if (index == 2) {
        return {"ico_faction_bsm.png",
                "2级或以上的帮派，可以参与拜山门活动。踢馆获胜，可以得到帮派声望，以及金钱"};
    }
    return {"ico_faction_jx.png", "所有帮派成员，都可以进行进香，提高帮派声望，并且可以获得个人的贡献值"};
}

}  // namespace

Ref<FactionActivityCell> FactionActivityCell::create() { return makeScreen<FactionActivityCell>(); }

void FactionActivityCell::bindings(LayoutBindings& b) {
    b.member("activityPic", activityPic);
    b.member("desLabel", desLabel);
    b.member("btnAni", btnAni);
    b.handler("onJoin", &FactionActivityCell::onJoin);
}

void FactionActivityCell::init(int index) {
    index_ = index;
    CCBReaderLoad(kLayout);
    const ActivityRow row = activityRow(index);
    if (auto* icon = dynamic_cast<Sprite*>(activityPic.get())) icon->setDisplayFrame(row.icon);
    Ref<Label> desc =
        Label::create(row.description, kLabelFont, kDescSize, Size{kDescWidth, 0}, TextHAlignment::Left);
    desc->setColor(Color3B{0, 0, 0});
    desc->setAnchorPoint({0, 1});
    // The bounding box is in the parent's coordinates, so the new text joins that parent. Its top
    // left corner sits at the placeholder's top right corner.
    if (desLabel && desLabel->getParent()) {
        const Rect box = desLabel->boundingBox();
        desc->setPosition(box.maxX(), box.maxY());
        desLabel->getParent()->addChild(desc);
    } else {
        addChild(desc);
    }
    desc_ = desc;
    CCBReaderLoad(kHintLayout);
    // Hidden after both loads, so the glow starts off whichever layout bound it.
    if (btnAni) btnAni->setVisible(false);
}

void FactionActivityCell::setWarn(bool on) {
    if (btnAni) btnAni->setVisible(on);
}

void FactionActivityCell::onJoin(const Args&) {
    if (join_) join_(index_);
}

}  // namespace vek
