#pragma once
// One candidate drug of the medicine-belt editor: its icon (the sprite frame named by the goods
// id and ".png"), its name, its free units and its position number. A taken cell (no units
// left) hides and takes no touches. A tap that stays inside the cell's 94 × 92 box and does not
// drag calls the callback with the cell's index.

#include "core/base/CCBICellBase.h"
#include "fight/FightPrepTap.h"
#include "fight/BronzeReadyFightBelt.h"
#include "host/engine/Label.h"

namespace vek {

class BronzeFightGoodsCell : public CCBICellBase {
public:
    static constexpr const char* kLayout = "fightReady/c_fight_single2.ccbi";
    static constexpr const char* kHighlightFrame = "window_wp2.png";
    static constexpr int kIconTag = 100;
    static constexpr int kHighlightTag = 101;

    // The show-or-hide mark of the last change.
    enum ShowHide { kNoChange = 0, kShownAgain = 1, kHidden = 2 };

    static Ref<BronzeFightGoodsCell> create();
    const char* kind() const override { return "BronzeFightGoodsCell"; }

    void init(const BeltCandidate& entry, size_t index);
    void setCallback(Callback callback) { callback_ = std::move(callback); }
    void setCellStatus(bool highlighted);
    void setCellIsUsing(bool taken);
    void setCount(int count);
    int getKfId() const { return entry_.id; }
    int getCount() const { return count_; }
    int getshowHide() const { return showHide_; }
    void setPositionFlag(int number) { position_ = number; }
    int getPositionFlag() const { return position_; }
    bool isHighlighted() const { return highlighted_; }
    size_t index() const { return index_; }

    bool takesTouches() const override { return isTouchEnabled(); }
    int touchPriority() const override { return kTouchPriority; }
    bool swallowsTouches() const override { return false; }
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch&) override {}

protected:
    void bindings(LayoutBindings& b) override;
    void dropCallbacks() override;

private:
    static constexpr int kTouchPriority = -128;  // before the modal window that holds the list

    Ref<Node> bg;
    Ref<Label> name;
    Ref<Label> count;
    BeltCandidate entry_;
    size_t index_ = 0;
    int count_ = 0;
    int position_ = 0;
    int showHide_ = kNoChange;
    bool highlighted_ = false;
    FightPrepTap tap_;
    Callback callback_;
};

// The sprite frame of a drug's icon and its name ("n" of its goods record).
std::string beltIconFrame(int goodsId);
std::string beltGoodsName(int goodsId);

}  // namespace vek
