#pragma once
// The owner's side of the goods icon cells: at most one goods tooltip for all the cells of one
// owner. A show while a tooltip is open is ignored; a hide removes the open one. The owner
// keeps one of these as a member, hands the same popupTips callback to every cell it makes and
// forwards the packed list:
//
//     void MailLayer::popupTips(const Args& args) { tips_.popupTips(args); }
//     cell->init(entry, register_(this, &MailLayer::popupTips));

#include "core/widgets/TipsLayer.h"

namespace vek {

class GoodsTipsOwner {
public:
    // `owner` is the node that holds the tooltip (the owner itself); `shift` moves the point
    // the tooltip stands at, in the owner's coordinates.
    explicit GoodsTipsOwner(Node& owner, Point shift = {}) : owner_(owner), shift_(shift) {}
    GoodsTipsOwner(const GoodsTipsOwner&) = delete;
    GoodsTipsOwner& operator=(const GoodsTipsOwner&) = delete;

    // A cell's report (GoodsTipsReport) at position 1; anything else is ignored.
    void popupTips(const Args& args);
    void show(int goodsId, Point worldPos);
    void hide();

    // The open tooltip; null when none is open.
    Ref<TipsLayer> openTips() const;

private:
    Node& owner_;
    Point shift_;
    Ref<TipsLayer> tips_;
};

}  // namespace vek
