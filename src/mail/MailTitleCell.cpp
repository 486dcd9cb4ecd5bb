/*
 * Draws one mail record as a list row and turns a tap on it into a call with the row's current
 * index. Touches pass through inside() and then tap_, which decides on release whether the press
 * was a tap. init() comes first, as it loads the layout and measures the background that inside()
 * tests against.
 */
#include "mail/MailTitleCell.h"

#include "host/engine/Label.h"
#include "host/engine/Sprite.h"

namespace vek {

namespace {

void setText(const Ref<Node>& node, const std::string& text) {
    if (auto* label = dynamic_cast<Label*>(node.get())) label->setString(text);
}

}  // namespace

Ref<MailTitleCell> MailTitleCell::create() { return makeScreen<MailTitleCell>(); }

void MailTitleCell::bindings(LayoutBindings& b) {
    b.member("mainBg", mainBg);
    b.member("title", title);
    b.member("name", name);
    b.member("time", time);
    b.member("giftPic", giftPic);
    b.member("flagPic", flagPic);
}

void MailTitleCell::init(int index) {
    index_ = index;
    CCBReaderLoad(kLayout);
    if (mainBg) bgSize_ = mainBg->getContentSize();
    setTouchEnabled(true);
}

void MailTitleCell::setCellData(const mail::MailRecord& record) {
    setText(title, record.Title);
    setText(name, record.Name);
    setText(time, record.Date);
    // Rows are filled again after a collection; the parent test skips a picture that is already
    // gone.
    if (record.Type == 0 && giftPic && giftPic->getParent()) giftPic->removeFromParentAndCleanup(true);
    if (record.Read == 1 && record.Type == 0 && flagPic) flagPic->setVisible(true);
    if (record.isGet == 1 && record.Type != 0 && flagPic) {
        if (auto* sprite = dynamic_cast<Sprite*>(flagPic.get())) sprite->setDisplayFrame(kCollectedFrame);
        flagPic->setVisible(true);
    }
}

void MailTitleCell::setSelectState(bool selected) {
    // The plain colour is restored only on a row that was tinted, so one never selected keeps its
    // layout colour.
    if (selected) {
        if (mainBg) mainBg->setColor(kSelected);
    } else if (isSelect_) {
        if (mainBg) mainBg->setColor(kPlain);
    }
    isSelect_ = selected;
}

bool MailTitleCell::inside(const Touch& touch) const {
    const Point local = convertToNodeSpace(touch.location);
    // With a background 345 wide, x must lie between 0 and 285, both edges excluded.
    return local.x > 0 && local.x < bgSize_.width - kRightMargin && local.y > 0 && local.y < bgSize_.height;
}

bool MailTitleCell::onTouchBegan(const Touch& touch) {
    if (!inside(touch)) return false;
    tap_.press(touch.location);
    return true;
}

void MailTitleCell::onTouchMoved(const Touch& touch) {
    if (inside(touch)) tap_.move(touch.location);
}

void MailTitleCell::onTouchEnded(const Touch& touch) {
    // Lifting the finger outside the row calls nothing.
    if (!inside(touch)) return;
    if (tap_.release() && callback_) {
        // The copy keeps the function alive if the call leads to dropCallbacks().
        const Callback call = callback_;
        call(index_);
    }
}

void MailTitleCell::onTouchCancelled(const Touch&) {}

void MailTitleCell::dropCallbacks() {
    CCBICellBase::dropCallbacks();
    callback_ = Callback();
}

}  // namespace vek
