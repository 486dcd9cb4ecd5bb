#pragma once
// One goods entry as a small icon with its count. A press held still for 0.1 s on the icon asks
// the owner to show the goods tooltip; lifting the finger or sliding away asks it to hide it.
// The cell only reports: the owner (GoodsTipsOwner) keeps at most one tooltip for all its cells.
//
// The owner makes the cell, calls init, places it (the icon is drawn around the cell's local
// origin) and adds it to one of its nodes. Touches are taken inside the 70 × 70 square around
// that origin and never swallowed, so a list under the cell still scrolls; the priority is the
// layer's (0), which an owner inside a modal window sets to the window's (setTouchPriority).

#include <optional>
#include <string>

#include "core/base/CCBICellBase.h"
#include "host/engine/Label.h"
#include "host/engine/Sprite.h"

namespace vek {

// A goods entry: goods id `i` and count `c`.
struct GoodsEntry {
    int i = 0;
    int c = 0;
};
// Reads "i" and "c" of a reply's or table's entry; missing or mistyped members read 0.
GoodsEntry goodsEntryOf(ValueRef entry);

// The count as the cell shows it: above 9999 the whole ten-thousands followed by "万", else the
// plain number.
std::string goodsCountText(long long count);
// The icon's sprite frame: the icon id, "ico_" before it for goods ids 7000 to 7999,
// "resource_11" for goods id 2029, ".png" after it.
std::string goodsCellIconFrame(int goodsId, int iconId);
bool isFragmentGoods(int goodsId);

// What the cell reports to its owner's popupTips, at position 1 of the packed list.
class GoodsTipsReport : public Object {
public:
    int data = 0;           // the goods id (shows only)
    bool isPopup = false;   // show or hide
    std::optional<Point> pos;  // shows only: the cell's world position
};

class KaiFuGoodsCell : public CCBICellBase {
public:
    static constexpr const char* kLayout = "celebrate/c_kfhd-wuxue1.ccbi";
    static constexpr const char* kFragmentBadge = "sign_suipian.png";
    static constexpr double kHalfSide = 35;          // the touch square's half side
    static constexpr double kSlideDistance2 = 200;   // squared screen points
    static constexpr double kHoldSeconds = 0.1;
    static constexpr int kHoldActionTag = 0x6b66;

    static Ref<KaiFuGoodsCell> create();
    const char* kind() const override { return "KaiFuGoodsCell"; }

    void init(const GoodsEntry& item, Callback popupTips);
    // 0.1 s after a press began: a show when the finger stayed within the distance.
    void delayCallbackFunc(const Args& args = {});

    int getGoodsId() const { return goodsId_; }
    const std::optional<Point>& getRecordPos() const { return recordPos; }
    const std::optional<Point>& getCurTouchPos() const { return curTouchPos; }

    // --- touches
    bool takesTouches() const override { return isTouchEnabled(); }
    bool swallowsTouches() const override { return false; }
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;

protected:
    void bindings(LayoutBindings& b) override;
    void dropCallbacks() override;

private:
    // Stores the latest touch point; true when it falls inside the square.
    bool heard(const Touch& touch);
    void sendShow();
    void sendHide();

    Ref<Label> count;
    Ref<Sprite> pic;
    Callback popupTips_;
    int goodsId_ = 0;
    std::optional<Point> recordPos;
    std::optional<Point> curTouchPos;
};

}  // namespace vek
