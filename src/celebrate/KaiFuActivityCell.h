#pragma once
// One card of the events hub's strip: picture, title and text, the highlight effect when its
// event has something to claim. A tap on the card (a touch that begins and ends inside it
// without sliding more than 20 points sideways) calls the hub with the card's position;
// touches are never swallowed, so the strip under the card still scrolls.

#include <vector>

#include "celebrate/KaiFuRules.h"
#include "core/GlobalData.h"
#include "core/base/CCBICellBase.h"
#include "core/host/CellTap.h"

namespace vek {

class KaiFuActivityCell : public CCBICellBase {
public:
    static constexpr const char* kLayout = "celebrate/c_kaifuhuodong1.ccbi";
    static constexpr const char* kEffectLayout = "celebrate/c_huodong_effect.ccbi";
    // Before the hub's modal layer and the strip, which hold the card.
    static constexpr int kTouchPriority = -128;

    static Ref<KaiFuActivityCell> create();
    const char* kind() const override { return "KaiFuActivityCell"; }

    void init(int position);
    void setData(const kaifu::CardRecord& card, const std::string& picture, const std::vector<KaifuGift>& highlight);
    void setTouchEvent(Callback callback) { callback_ = std::move(callback); }

    int getPosition() const { return position_; }
    int getEventId() const { return eventId_; }
    bool isHighlighted() const { return highlighted_; }
    bool isArmed() const { return tap_.armed(); }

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

    Ref<Node> headPic;
    Ref<Node> name;
    Ref<Node> content;
    Callback callback_;
    int position_ = 0;
    int eventId_ = 0;
    bool highlighted_ = false;
    CellTap tap_;  // dragged by kaifu::cardSlideCancels
};

}  // namespace vek
