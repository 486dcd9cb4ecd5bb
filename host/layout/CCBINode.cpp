/*
 * Holds the root of a loaded layout with the manager of its timelines, and passes playing,
 * stopping, scale and colour on to them. Before a layout is loaded, runAnimations() does nothing
 * and animation times are 0.
 */
#include "host/layout/CCBINode.h"

#include "host/engine/actions/DelayTime.h"
#include "host/layout/AnimationManager.h"
#include "host/layout/LayoutReader.h"

namespace vek {

Ref<CCBINode> CCBINode::create() { return std::make_shared<CCBINode>(); }

bool CCBINode::loadCCBIWithAnimation(const std::string& layoutPath) {
    std::unique_ptr<LayoutReader> reader = LayoutReader::open(layoutPath, true);
    // Checked before any field changes, so a failed load leaves the former layout in place.
    if (!reader || !reader->root()) return false;
    if (root_) removeChild(root_, true);
    root_ = reader->root();
    animations_ = reader->animationManager();
    path_ = layoutPath;
    paused_ = false;
    addChild(root_);
    return true;
}

void CCBINode::runAnimations(const std::string& name) {
    if (!animations_) return;
    paused_ = false;
    animations_->runAnimationsForSequenceNamed(name);
}

Ref<Action> CCBINode::runAnimationsReturnTime(const std::string& name) {
    runAnimations(name);
    // The delay is only handed back, not run: a caller can put it in a Sequence to wait for the
    // timeline.
    return DelayTime::create(getAnimationTime(name));
}

double CCBINode::getAnimationTime(const std::string& name) const {
    return animations_ ? animations_->getSequenceDuration(name) : 0;
}

void CCBINode::pauseAnimations() {
    if (animations_) animations_->stop();
    paused_ = true;
}

void CCBINode::setBaseScale(double scale) {
    baseScale_ = scale;
    if (root_) root_->setScale(scale);
}

void CCBINode::setBaseColor(Color3B color) {
    baseColor_ = color;
    if (root_) root_->setColor(color);
}

void CCBINode::describeFields(std::string& out) const {
    if (!path_.empty()) out += " layout=\"" + path_ + "\"";
}

}  // namespace vek
