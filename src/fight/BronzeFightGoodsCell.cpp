/*
 * Draws one belt candidate and turns an accepted tap into a callback that carries the candidate's
 * index. init copies the candidate and builds the icon. After that the owner pushes counts,
 * highlight and visibility in through the setters, and the cell's own copy of the candidate is not
 * updated.
 */
#include "fight/BronzeFightGoodsCell.h"

#include <algorithm>

#include "core/host/DataMap.h"
#include "fight/FightPrepFly.h"
#include "host/engine/Sprite.h"

namespace vek {

std::string beltIconFrame(int goodsId) { return std::to_string(goodsId) + ".png"; }

std::string beltGoodsName(int goodsId) { return shareMap().getPropFromId(goodsId)["n"].asString(); }

Ref<BronzeFightGoodsCell> BronzeFightGoodsCell::create() { return makeScreen<BronzeFightGoodsCell>(); }

void BronzeFightGoodsCell::bindings(LayoutBindings& b) {
    CCBICellBase::bindings(b);
    b.member("bg", bg);
    b.member("name", name);
    b.member("count", count);
}

void BronzeFightGoodsCell::init(const BeltCandidate& entry, size_t index) {
    CCBReaderLoad(kLayout);
    ignoreAnchorPointForPosition(false);  // the position point is the cell's centre
    entry_ = entry;
    index_ = index;
    position_ = entry.position;
    Ref<Sprite> icon = Sprite::createWithSpriteFrameName(beltIconFrame(entry.id));
    icon->setPosition(getAnchorPointInPoints());
    addChild(icon, 1, kIconTag);
    if (name) name->setString(beltGoodsName(entry.id));
    setCount(entry.count);
    setTouchEnabled(true);
    // A candidate without free units starts hidden and untouchable, while showHide_ stays at
    // kNoChange because nothing has changed since the build.
    if (!entry.shown) {
        setVisible(false);
        setTouchEnabled(false);
    }
}

void BronzeFightGoodsCell::setCount(int n) {
    count_ = n;
    // The label stops at 0, but count_ keeps a negative number as given.
    if (count) count->setString(std::to_string(std::max(0, n)));
}

void BronzeFightGoodsCell::setCellStatus(bool highlighted) {
    // Repeating the current state must not add a second frame under the same tag, because clearing
    // removes by tag once.
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    Node* holder = bg ? bg->getParent() : nullptr;
    if (!holder) return;
    if (highlighted) {
        Ref<Node> frame = Sprite::createWithSpriteFrameName(kHighlightFrame);
        frame->setPosition(bg->getPosition());
        holder->addChild(frame, bg->getZOrder() - 1, kHighlightTag);
    } else {
        holder->removeChildByTag(kHighlightTag);
    }
}

void BronzeFightGoodsCell::setCellIsUsing(bool taken) {
    const bool hidden = !isVisible();
    // Taken and hidden already agree, so only a real switch sets a mark other than kNoChange.
    if (taken == hidden) {
        showHide_ = kNoChange;
        return;
    }
    showHide_ = taken ? kHidden : kShownAgain;
    setVisible(!taken);
    setTouchEnabled(!taken);
    // The highlight is cleared on hiding, so the cell does not come back lit when units return.
    if (taken) setCellStatus(false);
}

bool BronzeFightGoodsCell::onTouchBegan(const Touch& touch) { return tap_.began(*this, touch.location); }

void BronzeFightGoodsCell::onTouchMoved(const Touch& touch) { tap_.moved(*this, touch.location); }

void BronzeFightGoodsCell::onTouchEnded(const Touch& touch) {
    if (!tap_.ended(*this, touch.location)) return;
    // The local copy stays valid if the call leads to dropCallbacks, which resets callback_.
    const Callback callback = callback_;
    callback(static_cast<int>(index_));
}

void BronzeFightGoodsCell::dropCallbacks() {
    CCBICellBase::dropCallbacks();
    callback_ = Callback();
}

}  // namespace vek
