/*
 * Turns the reports of goods cells into one tooltip on the owner node: popupTips() reads a report
 * and calls show() or hide().
 */
#include "core/widgets/GoodsTipsOwner.h"

#include "core/widgets/KaiFuGoodsCell.h"

namespace vek {

void GoodsTipsOwner::popupTips(const Args& args) {
    const Ref<GoodsTipsReport> report = args.as<GoodsTipsReport>(1);
    if (!report) return;
    if (!report->isPopup) {
        hide();
    } else if (report->pos) {
        show(report->data, *report->pos);
    }
}

void GoodsTipsOwner::show(int goodsId, Point worldPos) {
    if (openTips()) return;
    tips_ = TipsLayer::create();
    tips_->init(goodsId);
    const Point at = owner_.convertToNodeSpace(worldPos);
    tips_->setPosition({at.x + shift_.x, at.y + shift_.y});
    owner_.addChild(tips_);
}

void GoodsTipsOwner::hide() {
    // The member is emptied before the removal, so code run by the removal finds no open tooltip.
    const Ref<TipsLayer> tips = std::move(tips_);
    tips_.reset();
    if (tips) tips->removeFromParentAndCleanup(true);
}

Ref<TipsLayer> GoodsTipsOwner::openTips() const {
    // A tooltip already taken off the owner by other means counts as closed, so show() can make a
    // new one.
    if (tips_ && tips_->getParent() == &owner_) return tips_;
    return nullptr;
}

}  // namespace vek
