/*
 * Shows one art in a grid and reports a tap on it by grid index. init fills the cell and derives
 * the in-use state from the scheme; the selection frame and the in-use mark are then switched
 * separately. Touch events go through the tap tracker, which decides at the end whether they count
 * as a tap.
 */
#include "fight/ArenaKfCell.h"

#include <algorithm>

#include "fight/FightPrepFly.h"
#include "host/engine/Sprite.h"

namespace vek {

Ref<ArenaKfCell> ArenaKfCell::create() { return makeScreen<ArenaKfCell>(); }

void ArenaKfCell::bindings(LayoutBindings& b) {
    CCBICellBase::bindings(b);
    b.member("bg", bg);
    b.member("name", name);
    b.member("number", number);
}

void ArenaKfCell::init(const SlotIds& scheme, ValueRef artTable, const SkillBase& art, size_t index) {
    CCBReaderLoad(kLayout);
    ignoreAnchorPointForPosition(false);  // the position point is the cell's centre
    art_ = art;
    index_ = index;
    Ref<Sprite> icon = Sprite::createWithSpriteFrameName(kfIconFrame(art._id));
    icon->setPosition(getAnchorPointInPoints());
    addChild(icon, 1, kIconTag);
    if (number) number->setString(std::to_string(art._bigLev));
    if (name) name->setString(kfName(artTable, art._id));
    // Id 0 is not treated as in use, even if the scheme contains a 0.
    const bool inUse = art._id != 0 && std::find(scheme.begin(), scheme.end(), art._id) != scheme.end();
    // Must come before setCellIsUsing, which returns early for an unmarked cell that is not in use
    // and would leave touches as they were.
    setTouchEnabled(true);
    setCellIsUsing(inUse);
}

void ArenaKfCell::setCellStatus(bool on) {
    if (on == selected_) return;
    selected_ = on;
    if (!bg) return;
    if (on) {
        addCentred(*bg, Sprite::createWithSpriteFrameName(kSelectFrame), kSelectTag);
    } else {
        bg->removeChildByTag(kSelectTag);
    }
}

void ArenaKfCell::setCellIsUsing(bool on) {
    isUsing_ = on;
    // Compares with the child actually present, so repeated calls do not stack marks.
    const bool marked = getChildByTag(kUsingTag) != nullptr;
    if (on == marked) return;
    if (on) {
        Ref<Sprite> mark = Sprite::createWithSpriteFrameName(kUsingFrame);
        mark->setPosition(getAnchorPointInPoints());
        addChild(mark, 2, kUsingTag);
        setTouchEnabled(false);
    } else {
        removeChildByTag(kUsingTag);
        setTouchEnabled(true);
    }
}

bool ArenaKfCell::onTouchBegan(const Touch& touch) { return tap_.began(*this, touch.location); }

void ArenaKfCell::onTouchMoved(const Touch& touch) { tap_.moved(*this, touch.location); }

void ArenaKfCell::onTouchEnded(const Touch& touch) {
    if (!tap_.ended(*this, touch.location)) return;
    // The copy keeps the callable alive if the handler leads to dropCallbacks, which resets
    // callback_ during the call.
    const Callback callback = callback_;
    callback(static_cast<int>(index_));
}

void ArenaKfCell::dropCallbacks() {
    CCBICellBase::dropCallbacks();
    callback_ = Callback();
}

}  // namespace vek
