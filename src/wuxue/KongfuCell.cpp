/*
 * Fills a learned art's row from the entry it holds and draws one pip per level reached. init
 * stores the entry, loads the layout and tags the row with the art's id before drawing. Later
 * refreshes take one of two paths: redraw adds or removes only the pips that changed, while
 * showPractice clears the bar and lays out new ones inside a margin. Both hide the bar from the
 * last tier on.
 */
#include "wuxue/KongfuCell.h"

#include <algorithm>

#include "core/ArtRecord.h"
#include "core/host/DataMap.h"
#include "core/host/VekMgr.h"

namespace vek {

Ref<KongfuCell> KongfuCell::create() { return makeScreen<KongfuCell>(); }

void KongfuCell::bindings(LayoutBindings& b) {
    b.member("iconSp", iconSp);
    b.member("nameLb", nameLb);
    b.member("lvLb", lvLb);
    b.member("lvSp", lvSp);
}

void KongfuCell::init(const SkillBase& entry) {
    entry_ = entry;
    CCBReaderLoad(kLayout);
    setTag(entry._id);
    redraw();
}

void KongfuCell::redraw() {
    const ValueRef record = shareMap().getOutFromId(entry_._id);
    if (iconSp) iconSp->setDisplayFrame(learnedArtFrame(entry_._id));
    if (nameLb) nameLb->setString(record["_kfName"].asString());
    if (lvLb) lvLb->setString(shareVekMgr().getStringFromKey(tierNameKey(entry_._bigLev)));
    if (!lvSp) return;
    lvSp->setVisible(entry_._bigLev < kArtLastTier);
    const Size bar = lvSp->getContentSize();
    const int lit = std::clamp(entry_._lev, 0, kArtBreakthroughLevel);
    // Pips are matched by tag, so an unchanged level touches none of them. At level 3, cells 0 to
    // 2 gain a pip if they lack one and cells 3 and 4 lose theirs.
    for (int cell = 0; cell < kArtBreakthroughLevel; ++cell) {
        Ref<Node> pip = lvSp->getChildByTag(kPipTagBase + cell);
        if (cell >= lit) {
            if (pip) lvSp->removeChild(pip);
            continue;
        }
        if (pip) continue;
        pip = Sprite::createWithSpriteFrameName(kPipFrame);
        pip->setPosition(bar.width * (cell + 0.5) / kArtBreakthroughLevel, bar.height / 2);
        lvSp->addChild(pip, 0, kPipTagBase + cell);
    }
}

void KongfuCell::showPractice(double margin) {
    if (lvLb) lvLb->setString(shareVekMgr().getStringFromKey(tierNameKey(entry_._bigLev)));
    if (!lvSp) return;
    lvSp->setVisible(entry_._bigLev < kArtLastTier);
    lvSp->removeAllChildren();
    const Size bar = lvSp->getContentSize();
    // A bar 106 wide with margin 3 gives s = 20 and pips at 13, 33, 53, 73 and 93.
    const double s = (bar.width - 2 * margin) / kArtBreakthroughLevel;
    const int lit = std::clamp(entry_._lev, 0, kArtBreakthroughLevel);
    for (int cell = 0; cell < lit; ++cell) {
        Ref<Sprite> pip = Sprite::createWithSpriteFrameName(kPipFrame);
        pip->setPosition(margin + s / 2 + cell * s, bar.height / 2);
        lvSp->addChild(pip, 0, kPipTagBase + cell);
    }
}

}  // namespace vek
