/*
 * Fills one friend or request row and turns the end of a touch into a selection. init loads the
 * layout and starts listening, and show writes the record. onTouch takes the page's current touch
 * box, lets rowTouchAt judge the point, then either reports the row's number to the page and fills
 * the bar, or clears it. Each row judges the touch for itself, so the page never has to tell the
 * old row to clear its bar.
 */
#include "letter/FriendCell.h"

#include "chat/ChatRules.h"
#include "core/host/UtilTools.h"
#include "faction/FactionLabels.h"
#include "host/engine/Menu.h"
#include "host/engine/Sprite.h"

namespace vek {

Ref<FriendCell> FriendCell::create() { return makeScreen<FriendCell>(); }

void FriendCell::bindings(LayoutBindings& b) {
    b.member("head", head);
    b.member("name", name);
    b.member("level", level);
    b.member("vip", vip);
    b.member("msg", msg);
    b.member("msgWarn", msgWarn);
}

void FriendCell::init(const Ref<Node>& target, int number, double /*touchPosX*/, double touchPosY, double touchWidth,
                      double touchHeight) {
    CCBReaderLoad(kLayout);
    // The page holds its rows, so a strong reference back to it would keep both alive for good.
    target_ = target;
    number_ = number;
    touchPosY_ = touchPosY;
    touchWidth_ = touchWidth;
    touchHeight_ = touchHeight;
    highlight_.attach(*this, {});
    // Rows sit in a dialog that claims every touch at the menus' priority: they come first.
    registerScriptTouchHandler(register_(this, &FriendCell::onTouch), kMenuTouchPriority, false);
}

void FriendCell::show(const FriendRecord& record, bool requestRow) {
    if (auto* portrait = dynamic_cast<Sprite*>(head.get())) {
        portrait->setDisplayFrame("head" + std::to_string(record.head) + ".png");
    }
    setLabelText(name, UtilTools::GB2312ToUTF8(chatShortName(record.name)));
    setLabelText(level, std::to_string(record.lev));
    setLabelText(vip, std::to_string(record.vipLev));
    if (requestRow) {
        setLabelText(msg, "");
        setLabelText(msgWarn, kTextRequestRow);
        return;
    }
    setLabelText(msg, record.online ? "在线" : "离线");
    // Only the offline case sets a colour; an online row keeps the layout's own, which works
    // because the page makes new rows for each list instead of refilling old ones.
    if (msg && !record.online) msg->setColor(kOfflineGrey);
    setLabelText(msgWarn, energyText(record.energy));
}

void FriendCell::setEnergyText(const std::string& text) { setLabelText(msgWarn, text); }

void FriendCell::onTouch(const Args& args) {
    if (args.text(1) != "ended") return;
    const double x = args.number(2);
    const double y = args.number(3);
    const Point local = convertToNodeSpaceAR({x, y});
    const Ref<Node> target = target_.lock();
    // The box given to init is refreshed at each touch while the page lives; once the page is
    // gone, the last known box stays in use.
    if (auto* page = dynamic_cast<FriendRowTarget*>(target.get())) {
        const Rect box = page->rowTouchBox();
        touchPosY_ = box.minY();
        touchWidth_ = box.size.width;
        touchHeight_ = box.size.height;
    }
    switch (rowTouchAt(y, local.x, local.y, touchPosY_, touchWidth_, touchHeight_)) {
        case RowTouch::Select:
            if (auto* page = dynamic_cast<FriendRowTarget*>(target.get())) page->setSelectData(number_);
            highlight_.on(kFillTime);
            break;
        case RowTouch::Clear: highlight_.off(); break;
        case RowTouch::Ignore: break;
    }
}

}  // namespace vek
