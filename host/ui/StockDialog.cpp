/*
 * Builds the message and buttons, shows the dialog and handles its presses. build must run before
 * the dialog is shown, or it has no label and no buttons. Taps arrive through onButton and the
 * press methods call directly, but both end in press, which alone decides what a button does.
 */
#include "host/ui/StockDialog.h"

#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/MenuItemLabel.h"
#include "host/engine/Scene.h"
#include "host/ui/PopupLog.h"

namespace vek {

namespace {
constexpr int kLabelTag = 10;
constexpr int kMenuTag = 20;
constexpr double kFontSize = 24;
}  // namespace

StockDialog::StockDialog(bool withCancel, bool withToggle) : hasCancel_(withCancel), hasToggle_(withToggle) {}

void StockDialog::build() {
    const Size win = currentWinSize();
    label_ = Label::create("", "", kFontSize);
    label_->setPosition(win.width / 2, win.height / 2 + 40);
    addChild(label_, 0, kLabelTag);
    menu_ = Menu::create();
    menu_->setPosition(0, 0);
    addChild(menu_, 1, kMenuTag);
    // One callback serves all buttons; onButton takes the tag from argument 1 to tell them apart.
    const Callback onButton = register_(this, &StockDialog::onButton);
    auto add = [&](const char* title, int tag, Point at) {
        auto item = MenuItemLabel::create(Label::create(title, "", kFontSize), onButton);
        item->setPosition(at);
        menu_->addChild(item, 0, tag);
    };
    const double y = win.height / 2 - 60;
    // In a window 960 wide, OK stands at 380 beside Cancel at 580, or alone at 480.
    add("OK", kOkTag, {hasCancel_ ? win.width / 2 - 100 : win.width / 2, y});
    if (hasCancel_) add("Cancel", kCancelTag, {win.width / 2 + 100, y});
    if (hasToggle_) add("Do not remind me again", kToggleTag, {win.width / 2, y - 50});
}

void StockDialog::setCallbacks(Callback ok, Callback cancel, Callback toggle) {
    onOk_ = std::move(ok);
    onCancel_ = std::move(cancel);
    onToggle_ = std::move(toggle);
}

void StockDialog::addWithString(const std::string& text) {
    text_ = text;
    if (label_) label_->setString(text);
    Runtime& runtime = rt();
    runtime.get<PopupLog>().recordDialog(kind(), text, std::dynamic_pointer_cast<StockDialog>(refOf(this)));
    // A dialog that already has a parent stays there, with only its text and the log updated.
    // Without a running scene it is recorded but not shown.
    if (getParent()) return;
    if (const Ref<Scene> scene = runtime.get<Director>().getRunningScene()) {
        scene->addChild(refOf(this), kStockDialogZOrder);
    }
}

bool StockDialog::pressOk() { return press(kOkTag); }
bool StockDialog::pressCancel() { return press(kCancelTag); }
bool StockDialog::pressToggle() { return press(kToggleTag); }

void StockDialog::onButton(const Args& args) { press(args.integer(1)); }

// Returns true only when the press took effect. After closing, every button is refused, the toggle
// included.
bool StockDialog::press(int tag) {
    if (closed_) return false;
    const Ref<Node> keep = refOf(this);
    if (tag == kToggleTag) {
        if (!hasToggle_) return false;
        toggled_ = !toggled_;
        // The state has flipped by now, so the callback sees the new value in isToggled.
        const Callback onToggle = onToggle_;
        onToggle();
        return true;
    }
    if (tag != kOkTag && !(tag == kCancelTag && hasCancel_)) return false;
    const Callback callback = tag == kOkTag ? onOk_ : onCancel_;  // clean-up drops them
    // Set before the removal and the callback, so a press made from within either cannot close the
    // dialog twice.
    closed_ = true;
    removeFromParentAndCleanup(true);
    callback();
    return true;
}

void StockDialog::dropCallbacks() {
    onOk_ = Callback();
    onCancel_ = Callback();
    onToggle_ = Callback();
    VekDialogLayer::dropCallbacks();
}

void StockDialog::describeFields(std::string& out) const { out += " text=\"" + text_ + "\""; }

}  // namespace vek
