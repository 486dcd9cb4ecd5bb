#pragma once
// One learned art in the grid of a skill-scheme slot editor: its icon, stage and name, the
// selection frame of the chosen art and the mark of an art that sits in a slot. A tap that
// stays inside the cell's box and does not drag calls the callback with the cell's grid index;
// an art in use takes no touches. Touches also reach the grid's scroll list, so a vertical drag
// scrolls instead of choosing.

#include "core/base/CCBICellBase.h"
#include "fight/FightPrepTap.h"
#include "core/host/SkillBase.h"
#include "fight/KfSchemeModel.h"
#include "host/engine/Label.h"

namespace vek {

class ArenaKfCell : public CCBICellBase {
public:
    static constexpr const char* kLayout = "bronzeMan/c_tongren4_single.ccbi";
    static constexpr const char* kSelectFrame = "sign_shortcut_1.png";
    static constexpr const char* kUsingFrame = "btn_ok_1.png";
    static constexpr int kIconTag = 100;
    static constexpr int kSelectTag = 101;
    static constexpr int kUsingTag = 102;

    static Ref<ArenaKfCell> create();
    const char* kind() const override { return "ArenaKfCell"; }

    void init(const SlotIds& scheme, ValueRef artTable, const SkillBase& art, size_t index);
    void setCallback(Callback callback) { callback_ = std::move(callback); }
    void setCellStatus(bool on);
    void setCellIsUsing(bool on);
    int getKfId() const { return art_._id; }
    size_t index() const { return index_; }
    bool isUsing() const { return isUsing_; }
    bool isSelected() const { return selected_; }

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
    static constexpr int kTouchPriority = -128;  // before the modal window that holds the grid

    Ref<Node> bg;
    Ref<Label> name;
    Ref<Label> number;
    SkillBase art_;
    size_t index_ = 0;
    bool isUsing_ = false;
    bool selected_ = false;
    FightPrepTap tap_;
    Callback callback_;
};

}  // namespace vek
