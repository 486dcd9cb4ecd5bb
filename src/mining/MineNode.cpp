/*
 * Draws one board cell and runs its timed dig. A tap on a diggable cell blocks input, shows the
 * dig effect on the screen, then reveals the content and lifts the cover, and last hands the cell
 * to the screen's onClickedNode. A cell already dug goes there at once. The record is looked up by
 * position on each use, so a screen that has gone gives null.
 */
#include "mining/MineNode.h"

#include "host/engine/Sprite.h"
#include "host/engine/actions/CallFunc.h"
#include "host/engine/actions/DelayTime.h"
#include "host/engine/actions/Sequence.h"
#include "mining/MineLayer.h"

namespace vek {

namespace {
constexpr int kContentZ = 0;
constexpr int kCoverZ = 1;
constexpr int kStoneZ = 2;
}  // namespace

Ref<MineNode> MineNode::create() { return makeScreen<MineNode>(); }

// Held weakly because the screen owns its cells through nodes_; a strong reference back would keep
// both alive.
void MineNode::init(const Ref<MineLayer>& context) { context_ = context; }

void MineNode::setInfo(MineInfo& info) {
    pos_ = info.pos;
    info.node = weakOf(this);
}

MineInfo* MineNode::getInfo() const {
    Ref<MineLayer> context = context_.lock();
    return context ? context->info().cell(pos_) : nullptr;
}

void MineNode::updateView() {
    removeAllChildrenWithCleanup(true);
    const MineInfo* info = getInfo();
    cover_ = CCBINode::create();
    cover_->loadCCBIWithAnimation(kCoverLayout);
    addChild(cover_, kCoverZ);
    if (info && !info->bDig) cover_->runAnimations("mining0");
    // The stone lies above the cover, so a block is visible before anything is dug.
    if (info && info->type == MineInfo::block_grid) addChild(Sprite::createWithSpriteFrameName(info->getResPath()), kStoneZ);
}

void MineNode::onClicked() {
    const MineInfo* info = getInfo();
    if (info && info->canDig()) playDig();
}

void MineNode::playDig() {
    Ref<MineLayer> context = context_.lock();
    MineInfo* info = getInfo();
    if (!context || !info || info->bDigging) return;
    if (info->bDig) {
        context->onClickedNode(*this);
        return;
    }
    // Input must stay blocked for the whole sequence, 2 + 2 seconds before endDig reports the
    // cell.
    context->stopTouch();
    digEffect_ = CCBINode::create();
    digEffect_->loadCCBIWithAnimation(kDigLayout);
    digEffect_->setPosition(getPosition());
    context->addChild(digEffect_, MineLayer::kDigZ);
    digEffect_->runAnimations("digging");
    info->bDigging = true;
    runAction(Sequence::create({DelayTime::create(kDigSeconds), CallFunc::create(register_(this, &MineNode::revealContent)),
                                DelayTime::create(kRevealSeconds), CallFunc::create(register_(this, &MineNode::endDig))}));
}

void MineNode::revealContent(const Args&) {
    // The effect is a child of the screen, not of this cell, so updateView would not clear it.
    if (digEffect_) digEffect_->removeFromParentAndCleanup(true);
    digEffect_ = nullptr;
    const MineInfo* info = getInfo();
    if (!info) return;
    const std::string image = info->getResPath();
    if (!image.empty()) addChild(Sprite::createWithSpriteFrameName(image), kContentZ);
    if (cover_) cover_->runAnimations("mining1");
}

void MineNode::endDig(const Args&) {
    if (cover_) cover_->removeFromParentAndCleanup(true);
    cover_ = nullptr;
    if (Ref<MineLayer> context = context_.lock()) context->onClickedNode(*this);
}

}  // namespace vek
