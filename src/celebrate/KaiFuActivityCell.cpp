/*
 * Draws one event card and turns a touch into a tap. A touch that begins inside arms the tap, a
 * sideways slide cancels it, and a release inside calls the callback with the position given to
 * init. init must run before setData, because the layout load binds the nodes that setData fills.
 */
#include "celebrate/KaiFuActivityCell.h"

#include "host/engine/Label.h"
#include "host/engine/Sprite.h"

namespace vek {

Ref<KaiFuActivityCell> KaiFuActivityCell::create() { return makeScreen<KaiFuActivityCell>(); }

void KaiFuActivityCell::bindings(LayoutBindings& b) {
    b.member("headPic", headPic);
    b.member("name", name);
    b.member("content", content);
}

void KaiFuActivityCell::init(int position) {
    position_ = position;
    CCBReaderLoad(kLayout);
    setTouchEnabled(true);
}

void KaiFuActivityCell::setData(const kaifu::CardRecord& card, const std::string& picture,
                                const std::vector<KaifuGift>& highlight) {
    eventId_ = card.id;
    if (auto* sprite = dynamic_cast<Sprite*>(headPic.get())) sprite->setDisplayFrame(picture);
    if (auto* label = dynamic_cast<Label*>(name.get())) label->setString(card.title);
    if (auto* label = dynamic_cast<Label*>(content.get())) label->setString(card.content);
    for (const KaifuGift& gift : highlight) {
        // Several matching gifts still load the effect once. The flag is not reset here, so a
        // later setData without a match keeps the highlight.
        if (gift.id == card.id && !highlighted_) {
            highlighted_ = true;
            CCBReaderLoad(kEffectLayout);
        }
    }
}

bool KaiFuActivityCell::inside(const Touch& touch) const {
    return kaifu::cardTouchInside(convertToNodeSpace(touch.location));
}

bool KaiFuActivityCell::onTouchBegan(const Touch& touch) {
    if (!inside(touch)) return false;
    tap_.press(touch.location);
    return true;
}

void KaiFuActivityCell::onTouchMoved(const Touch& touch) {
    if (inside(touch) && kaifu::cardSlideCancels(tap_.start().x, touch.location.x)) tap_.cancel();
}

void KaiFuActivityCell::onTouchEnded(const Touch& touch) {
    if (!inside(touch)) return;
    if (tap_.release() && callback_) {
        // The call may lead to dropCallbacks, which resets callback_, so a local copy is what
        // runs.
        const Callback call = callback_;
        call(position_);
    }
}

void KaiFuActivityCell::onTouchCancelled(const Touch&) {}

void KaiFuActivityCell::dropCallbacks() {
    CCBICellBase::dropCallbacks();
    callback_ = Callback();
}

}  // namespace vek
