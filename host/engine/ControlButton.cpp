/*
 * Turns touches into a callback: a press inside the button highlights it, moves update the
 * highlight, and a release inside goes through activate(). Hit tests use the world bounding box at
 * the time of each event. The title sets the size only in create().
 */
#include "host/engine/ControlButton.h"

#include "host/engine/Label.h"

namespace vek {

ControlButton::ControlButton() { setAnchorPoint({0.5, 0.5}); }

Ref<ControlButton> ControlButton::create(const std::string& title, const std::string&, double fontSize) {
    auto button = std::make_shared<ControlButton>();
    button->title_ = title;
    // Without a title the content size stays as it was. A font size of 0 or below measures as 12,
    // so "OK" gives 12 by 12 points.
    if (!title.empty()) button->setContentSize(Label::measure(title, fontSize > 0 ? fontSize : 12));
    return button;
}

bool ControlButton::activate() {
    if (!enabled_) return false;
    // The local copy lets the callback replace or clear callback_ while it runs.
    const Callback callback = callback_;
    if (!callback) return false;
    callback(getTag(), refOf(this));
    return true;
}

bool ControlButton::onTouchBegan(const Touch& touch) {
    if (!enabled_ || !worldBoundingBox().contains(touch.location)) return false;
    highlighted_ = true;
    return true;
}

void ControlButton::onTouchMoved(const Touch& touch) { highlighted_ = worldBoundingBox().contains(touch.location); }

void ControlButton::onTouchEnded(const Touch& touch) {
    // Cleared first, so the callback already sees the button unhighlighted.
    highlighted_ = false;
    if (worldBoundingBox().contains(touch.location)) activate();
}

void ControlButton::onTouchCancelled(const Touch&) { highlighted_ = false; }

void ControlButton::describeFields(std::string& out) const {
    if (!enabled_) out += " disabled";
    if (!title_.empty()) out += " text=\"" + title_ + "\"";
}

}  // namespace vek
