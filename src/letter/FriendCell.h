#pragma once
// One row of the friends page or the requests page: portrait, short name, level, VIP, the
// online text and the stamina text, with the orange selection bar. The row takes every touch
// and acts when it ends: inside the page's touch box on its own band it selects itself (the
// page's setSelectData with its number) and fills its bar in 1 s; on another row's band it
// clears its bar; on the right margin, or outside the box, it does nothing.

#include <string>

#include "core/base/CCBICellBase.h"
#include "faction/RowHighlight.h"
#include "letter/LetterRules.h"

namespace vek {

// What a row's page offers it.
class FriendRowTarget {
public:
    virtual ~FriendRowTarget() = default;
    virtual void setSelectData(int number) = 0;
    // The touch box now (x, y: the list area's left and bottom edges + 5, world points; the
    // list view's size): a page made while detached moves when it is attached.
    virtual Rect rowTouchBox() const = 0;
};

class FriendCell : public CCBICellBase {
public:
    static constexpr const char* kLayout = "letter/b_friendbar.ccbi";
    static constexpr double kFillTime = 1.0;
    static constexpr Color3B kOfflineGrey{150, 150, 150};

    static Ref<FriendCell> create();
    const char* kind() const override { return "FriendCell"; }

    // target: the page (held weakly); the touch box in world points.
    void init(const Ref<Node>& target, int number, double touchPosX, double touchPosY, double touchWidth,
              double touchHeight);
    // requestRow: a friend request (no online or stamina text of its own).
    void show(const FriendRecord& record, bool requestRow);
    void setEnergyText(const std::string& text);
    void setFull() { highlight_.full(); }

    int number() const { return number_; }
    const RowHighlight& highlight() const { return highlight_; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    void onTouch(const Args& args);

    Ref<Node> head, name, level, vip, msg, msgWarn;
    WeakRef<Node> target_;
    int number_ = 0;
    double touchPosY_ = 0;
    double touchWidth_ = 0;
    double touchHeight_ = 0;
    RowHighlight highlight_;
};

}  // namespace vek
