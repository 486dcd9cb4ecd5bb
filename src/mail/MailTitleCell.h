#pragma once
// One row of the mail list: title, sender, date, the gift picture of a mail with attachments,
// the read or collected mark and the selection tint. A tap inside the row (its right-most 60
// points excepted) that does not drag more than 15 points up or down calls the window with the
// row's index; touches are never swallowed, so the list under the row still scrolls.

#include "core/base/CCBICellBase.h"
#include "core/host/CellTap.h"
#include "host/engine/Geometry.h"
#include "mail/MailRules.h"

namespace vek {

class MailTitleCell : public CCBICellBase {
public:
    static constexpr const char* kLayout = "mail/c_gift_single.ccbi";
    static constexpr const char* kCollectedFrame = "sign_got.png";
    static constexpr Color3B kSelected{255, 171, 255};
    static constexpr Color3B kPlain{255, 255, 255};
    static constexpr double kDragDistance = 15;
    static constexpr double kRightMargin = 60;
    // Before the window's modal layer and the list, which hold the row.
    static constexpr int kTouchPriority = -128;

    static Ref<MailTitleCell> create();
    const char* kind() const override { return "MailTitleCell"; }

    void init(int index);
    void setCallback(Callback callback) { callback_ = std::move(callback); }
    void setCellData(const mail::MailRecord& record);
    void setIndex(int index) { index_ = index; }
    void setSelectState(bool selected);

    int getIndex() const { return index_; }
    bool isSelected() const { return isSelect_; }

    bool takesTouches() const override { return isTouchEnabled(); }
    int touchPriority() const override { return kTouchPriority; }
    bool swallowsTouches() const override { return false; }
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;

protected:
    void bindings(LayoutBindings& b) override;
    void dropCallbacks() override;

private:
    bool inside(const Touch& touch) const;

    Ref<Node> mainBg;
    Ref<Node> title;
    Ref<Node> name;
    Ref<Node> time;
    Ref<Node> giftPic;
    Ref<Node> flagPic;
    Callback callback_;
    int index_ = 0;
    bool isSelect_ = false;
    Size bgSize_;
    CellTap tap_{CellTap::Axis::Vertical, kDragDistance};
};

}  // namespace vek
