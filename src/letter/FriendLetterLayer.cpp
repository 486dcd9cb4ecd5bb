/*
 * Runs the friends page: it requests the list, keeps the records and turns its buttons into
 * commands or other screens for the selected friend. The friend actions start with
 * selectedOrToast, and where a reply changes a friend's record, the row is found again by name
 * because row numbers may have shifted meanwhile. A change in the list itself goes through
 * rebuildRows and then showCount; a change to one friend's stamina only patches that record, its
 * row and the buttons.
 */
#include "letter/FriendLetterLayer.h"

#include "chat/ChatRules.h"
#include "chat/PrivateChat.h"
#include "core/GlobalData.h"
#include "core/host/UtilTools.h"
#include "core/widgets/DaseDialog2.h"
#include "fight/BronzeReadyFightLayer.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Label.h"
#include "host/engine/MenuItem.h"
#include "host/engine/Scene.h"
#include "letter/BtnAction.h"

namespace vek {

namespace {

constexpr int kConfirmFontSize = 22;
constexpr Color3B kConfirmText{255, 255, 255};
constexpr Color3B kConfirmName{255, 221, 61};

void setEnabled(const Ref<Node>& button, bool enabled) {
    // A button that is null or not a menu item is passed over, so callers hand in layout members
    // without testing them.
    if (auto* item = dynamic_cast<MenuItem*>(button.get())) item->setEnabled(enabled);
}

// "确定要解除与" + the short name, highlighted + "的好友关系？", one centred line.
Ref<Node> deleteLine(const std::string& shortNameUtf8) {
    // The first loop adds up the widths, the second places the parts from minus half the total.
    // Widths of 120, 60 and 120 start at -150, -30 and 30, so the line is centred on its node.
    Ref<Node> line = Node::create();
    double width = 0;
    std::vector<Ref<Label>> parts;
    for (const auto& [text, colour] : {std::pair<std::string, Color3B>{"确定要解除与", kConfirmText},
                                       {shortNameUtf8, kConfirmName},
                                       {"的好友关系？", kConfirmText}}) {
        Ref<Label> part = Label::create(text, "", kConfirmFontSize);
        part->setColor(colour);
        // With the anchor on the left edge, x is where each part begins, and adding its width
        // gives the start of the next.
        part->setAnchorPoint({0, 0.5});
        width += part->getContentSize().width;
        parts.push_back(part);
    }
    double x = -width / 2;
    for (const Ref<Label>& part : parts) {
        part->setPosition(x, 0);
        x += part->getContentSize().width;
        line->addChild(part);
    }
    const Size window = rt().get<Director>().getWinSize();
    line->setPosition(window.width / 2, window.height / 2 + 30);
    return line;
}

}  // namespace

Ref<FriendLetterLayer> FriendLetterLayer::create() { return makeScreen<FriendLetterLayer>(); }

void FriendLetterLayer::bindings(LayoutBindings& b) {
    bindPageMembers(b);
    b.member("presentBtn", presentBtn);
    b.member("getBtn", getBtn);
    b.handler("onPresent", &FriendLetterLayer::onPresent);
    b.handler("onGet", &FriendLetterLayer::onGet);
    b.handler("onChat", &FriendLetterLayer::onChat);
    b.handler("onFight", &FriendLetterLayer::onFight);
    b.handler("onScan", &FriendLetterLayer::onScan);
    b.handler("onCancel", &FriendLetterLayer::onCancel);
    // onAdd is inherited; bindPageMembers registers members only, so the page binds this handler
    // itself.
    b.handler("onAdd", &FriendLetterLayer::onAdd);
}

void FriendLetterLayer::init() {
    CCBReaderLoad(kLayout);
    requestFriendList();
    marker_ = BtnAction::create();
    marker_->init();
    marker_->setVisible(false);
    // Under the same parent the button's position can be used as it stands. A layout without the
    // button puts the marker on the page itself.
    if (getBtn && getBtn->getParent()) {
        marker_->setPosition(getBtn->getPosition());
        getBtn->getParent()->addChild(marker_, 1);
    } else {
        addChild(marker_, 1);
    }
}

Ref<Node> FriendLetterLayer::button(const std::string& which) const {
    if (which == "present") return presentBtn;
    if (which == "get") return getBtn;
    return nullptr;
}

void FriendLetterLayer::updateFriend() { requestFriendList(); }

void FriendLetterLayer::requestFriendList() {
    sendLetterCommand(FRIEND_LIST, nullptr, register_(this, &FriendLetterLayer::onListBack));
}

void FriendLetterLayer::onListBack(const Args& args) {
    FriendList list = readFriendList(args.value(2));
    records_ = std::move(list.rows);
    maxCount_ = list.maxCount;
    // records_ must be replaced before this call, which makes one row for each record and selects
    // the first.
    rebuildRows(false);
    showCount();
}

void FriendLetterLayer::showCount() { setCountText(friendCountText(static_cast<int>(records_.size()), maxCount_)); }

void FriendLetterLayer::setSelectData(int n) {
    // A number outside 1 to the list's size is ignored and the earlier selection kept.
    if (n < 1 || static_cast<size_t>(n) > records_.size()) return;
    selected_ = n;
    showSelectedButtons();
}

void FriendLetterLayer::showSelectedButtons() {
    if (selected_ < 1 || static_cast<size_t>(selected_) > records_.size()) return;
    const FriendButtons buttons = friendButtonsFor(records_[static_cast<size_t>(selected_) - 1]);
    setEnabled(presentBtn, buttons.give);
    setEnabled(getBtn, buttons.collect);
    // init sends the first list request before it makes the marker, so the marker is tested here.
    if (marker_) marker_->setVisible(buttons.collect);
}

// ---------------------------------------------------------------------------------------------
// Stamina

void FriendLetterLayer::onPresent(const Args&) {
    const FriendRecord* f = selectedOrToast();
    if (!f) return;
    // The reply handler needs its own copy of the name, since f points into records_, which a new
    // list may replace before the answer comes.
    const std::string name = f->name;
    sendLetterCommand(GIVE_STRENGTH, &name, register_(this, [name](FriendLetterLayer& self, const Args& args) {
                          self.onGiveBack(name, args);
                      }));
}

void FriendLetterLayer::onGiveBack(const std::string& name, const Args& args) {
    const ValueRef reply = args.value(2);
    // A reply without a result reads as -1, so a missing field counts as failure and not as
    // success.
    if (reply["result"].asInt(-1) == 0) {
        // friendRowNamed gives a row counted from 1, or 0 when the name is not listed, which skips
        // the update.
        if (const int i = friendRowNamed(records_, name)) {
            records_[static_cast<size_t>(i) - 1].gift = true;
            // The buttons describe the selected friend only, so a reply about another row leaves
            // them alone.
            if (i == selected_) showSelectedButtons();
        }
    }
    toastLetterDesp(reply);
}

void FriendLetterLayer::onGet(const Args&) {
    const FriendRecord* f = selectedOrToast();
    if (!f) return;
    const std::string name = f->name;
    sendLetterCommand(GET_STRENGTH, &name, register_(this, [name](FriendLetterLayer& self, const Args& args) {
                          self.onGetBack(name, args);
                      }));
}

void FriendLetterLayer::onGetBack(const std::string& name, const Args& args) {
    const ValueRef reply = args.value(2);
    if (reply["result"].asInt(-1) == 0) {
        if (const int i = friendRowNamed(records_, name)) {
            // The record and the row's text are cleared together without asking for the list
            // again, so the selection stays where it is.
            records_[static_cast<size_t>(i) - 1].energy = 0;
            if (const Ref<FriendCell> row = cell(i)) row->setEnergyText("");
            if (i == selected_) showSelectedButtons();
        }
    }
    toastLetterDesp(reply);
}

// ---------------------------------------------------------------------------------------------
// Chat, sparring and the card

void FriendLetterLayer::hideWindow() { setRootWindowShown(kWindowTag, false); }

void FriendLetterLayer::showWindow(const Args&) { setRootWindowShown(kWindowTag, true); }

void FriendLetterLayer::onChat(const Args&) {
    const FriendRecord* f = selectedOrToast();
    if (!f) return;
    const WeakRef<FriendLetterLayer> weak = weakOf(this);
    // Hiding the window is handed over as a callback, so privateChatFrom decides when it happens;
    // the last argument brings the window back. The weak reference makes the first callback do
    // nothing if the page has gone by then.
    privateChatFrom(
        [weak] {
            if (const Ref<FriendLetterLayer> self = weak.lock()) self->hideWindow();
        },
        f->name, register_(this, &FriendLetterLayer::showWindow));
}

void FriendLetterLayer::onFight(const Args&) {
    const FriendRecord* f = selectedOrToast();
    if (!f) return;
    const Ref<Scene> scene = rt().get<Director>().getRunningScene();
    if (!scene) return;
    // Set after the scene test, so an early return leaves the global type untouched, and before
    // the preparation screen is created.
    GlobalData::getInstance().setPvpType(kPvpType);
    Ref<BronzeReadyFightLayer> prep = BronzeReadyFightLayer::create();
    prep->init(kFightFlag);
    prep->setBaishanmenArg(f->name);
    scene->addChild(prep, kFightZOrder);
}

void FriendLetterLayer::onScan(const Args&) {
    const FriendRecord* f = selectedOrToast();
    if (!f) return;
    // A card already held opens at once and sends no request.
    if (const auto held = cards_.find(f->name); held != cards_.end()) {
        openPlayerCard(held->second);
        return;
    }
    requestPlayerCard(f->name, register_(this, &FriendLetterLayer::onCardBack));
}

void FriendLetterLayer::onCardBack(const Args& args) {
    // The key is the name inside the card, as the handler is not given the one that was asked for.
    // A reply that yields no card stores nothing.
    if (const std::optional<PlayerCard> card = openPlayerCardFromReply(args.value(2))) cards_[card->name] = *card;
}

// ---------------------------------------------------------------------------------------------
// Ending a friendship

void FriendLetterLayer::onCancel(const Args&) {
    const FriendRecord* f = selectedOrToast();
    if (!f) return;
    // Only one confirmation is open at a time: an earlier one is found by its tag and removed.
    if (Ref<Node> open = getChildByTag(kConfirmTag)) open->removeFromParent();
    const std::string name = f->name;
    const WeakRef<FriendLetterLayer> weak = weakOf(this);
    Ref<DaseDialog2> dialog = DaseDialog2::create();
    // The dialog is looked up by tag and not captured, because a dialog holding a reference to
    // itself in its own callbacks would never be freed.
    const auto close = [weak] {
        if (const Ref<FriendLetterLayer> self = weak.lock()) {
            if (Ref<Node> d = self->getChildByTag(kConfirmTag)) d->removeFromParent();
        }
    };
    // The name is captured by value, so the friend deleted is the one the dialog shows, even if
    // the list or the selection changes while it is open.
    dialog->init(
        [weak, name, close] {
            if (const Ref<FriendLetterLayer> self = weak.lock()) {
                sendLetterCommand(FRIEND_DELETE, &name,
                                  register_(self, [name](FriendLetterLayer& page, const Args& args) {
                                      page.onDeleteBack(name, args);
                                  }));
            }
            close();
        },
        close);
    // Only the text on screen is shortened and converted; the request carries the full name as
    // stored.
    dialog->addChild(deleteLine(UtilTools::GB2312ToUTF8(chatShortName(name))));
    addChild(dialog, 0, kConfirmTag);
}

void FriendLetterLayer::onDeleteBack(const std::string& name, const Args& args) {
    if (args.value(2)["result"].asInt(-1) != 0) return;
    const int i = friendRowNamed(records_, name);
    if (i == 0) return;
    // Row i sits at index i - 1, so row 3 is begin() + 2.
    records_.erase(records_.begin() + (i - 1));
    // Later friends move up one number, and a row gets its number only in init, so all rows are
    // made again. This also puts the selection back on the first friend.
    rebuildRows(false);
    showCount();
}

}  // namespace vek
