/*
 * Lists the members of the player's own faction and carries out the actions on the tapped one.
 * Loading runs as a chain: init loads the layout and asks for the faction record, onInfoBack
 * stores the own position and asks for the members by faction name, and onMembersBack has build
 * make the rows. A tap stores the row number, name and position that the action methods read
 * later, so none of them sends anything before a row is selected. A successful position change
 * starts the chain again, and the rebuild drops the selection.
 */
#include "faction/FactionMember.h"

#include "chat/PrivateChat.h"
#include "core/GlobalData.h"
#include "core/host/CCScrollMenuEx.h"
#include "core/host/VekMgr.h"
#include "faction/FactionMemberCell.h"
#include "faction/FactionRequests.h"
#include "faction/FactionRules.h"
#include "faction/RowList.h"
#include "fight/BronzeReadyFightLayer.h"
#include "host/base/Runtime.h"
#include "host/engine/ControlButton.h"
#include "host/engine/Director.h"
#include "host/engine/MenuItem.h"
#include "host/engine/Scene.h"
#include "host/engine/ScrollView.h"
#include "host/ui/Toast1.h"
#include "letter/PlayerCard.h"

namespace vek {

namespace {

void toast(const std::string& text) { Toast1::createFromCCBI()->addWithStringAndFade(text); }

// A button that is null or no ControlButton keeps its title, since the cast then yields null.
void setTitle(const Ref<Node>& button, const std::string& title) {
    if (auto* control = dynamic_cast<ControlButton*>(button.get())) control->setTitle(title);
}

}  // namespace

Ref<FactionMember> FactionMember::create() { return makeScreen<FactionMember>(); }

void FactionMember::bindings(LayoutBindings& b) {
    b.member("viewNd", viewNd);
    b.member("aniNd", aniNd);
    b.member("lookBtn", lookBtn);
    b.member("fightBtn", fightBtn);
    b.member("friendBtn", friendBtn);
    b.member("talkBtn", talkBtn);
    b.member("upPosBtn", upPosBtn);
    b.member("downPosBtn", downPosBtn);
    b.handler("onLook", &FactionMember::onLook);
    b.handler("onFight", &FactionMember::onFight);
    b.handler("onFriend", &FactionMember::onFriend);
    b.handler("onTalk", &FactionMember::onTalk);
    b.handler("onUpPos", &FactionMember::onUpPos);
    b.handler("onDownPos", &FactionMember::onDownPos);
}

void FactionMember::init() {
    CCBReaderLoad(kLayout);
    // Sent after the layout is loaded, because the reply handlers show, hide and fill the nodes
    // bound from it.
    getFactionInfo();
}

void FactionMember::getFactionInfo() { sendFactionCommand(FACTION_CMD, register_(this, &FactionMember::onInfoBack)); }

void FactionMember::onInfoBack(const Args& args) {
    const FactionInfoRecord record = readFactionInfo(args.value(2));
    // Without a faction there is nobody to act on: the own position falls back to 0, all six
    // buttons go, and the member command is not sent.
    if (!record.group) {
        mypos_ = 0;
        for (const Ref<Node>& b : {lookBtn, fightBtn, friendBtn, talkBtn, upPosBtn, downPosBtn}) {
            if (b) b->setVisible(false);
        }
        return;
    }
    groupName_ = record.group->groupname;
    // Stored before the member list is asked for, since onRowTap and dispose look up the
    // permission table with it.
    mypos_ = record.group->myp;
    Value members = Value::object();
    members.set("groupName", groupName_);
    sendFactionCommand(MEMBER_CMD, register_(this, &FactionMember::onMembersBack), members);
    for (const Ref<Node>& b : {lookBtn, fightBtn, friendBtn, talkBtn}) {
        if (b) b->setVisible(true);
    }
    // The position buttons wait for a tap, because what they offer depends on the tapped member's
    // position as well as on the own one.
    for (const Ref<Node>& b : {upPosBtn, downPosBtn}) {
        if (b) b->setVisible(false);
    }
}

void FactionMember::onMembersBack(const Args& args) { build(readMembers(args.value(2))); }

void FactionMember::build(const std::vector<MemberRow>& members) {
    // At 11 rows or fewer the hint goes; from 12 on it is left as it stands.
    if (aniNd && memberHintHidden(members.size())) aniNd->setVisible(false);
    if (view_) view_->removeFromParent();
    rows_.clear();
    // Row numbers point into rows_, so they are reset together with it. A number, name or position
    // kept from the old list would let the next action hit a member who is no longer selected on
    // screen.
    selected_ = highlighted_ = 0;
    selectedName_.clear();
    selectedPos_ = 0;
    for (const Ref<Node>& b : {upPosBtn, downPosBtn}) {
        if (b) b->setVisible(false);
    }

    RowList list = makeRowList(viewNd, *this, members.size());
    view_ = std::move(list.view);
    menu_ = std::move(list.menu);
    rows_.reserve(members.size());
    for (size_t k = 0; k < members.size(); ++k) {
        // Rows count from 1, which leaves 0 free to mean no row: the first member of the reply
        // becomes row 1. onRowTap gets this number back, so rows_ must be filled in the same
        // order.
        const int i = static_cast<int>(k) + 1;
        Ref<MenuItem> item = makeRowItem(viewNd, members.size(), i, register_(this, &FactionMember::onRowTap));
        Ref<FactionMemberCell> cell = FactionMemberCell::create();
        cell->init(members[k].player, members[k].position, members[k].level, members[k].exploit);
        cell->setPosition(0, 0);
        item->addChild(cell);
        menu_->addChild(item);
        rows_.push_back({cell, item});
    }
}

// Takes the number from 1 and gives null outside the list. Callers may therefore pass 0 for no
// row, as onRowTap does with highlighted_ before the first tap.
const FactionMember::Row* FactionMember::row(int i) const {
    if (i < 1 || static_cast<size_t>(i) > rows_.size()) return nullptr;
    return &rows_[static_cast<size_t>(i) - 1];
}

Ref<Node> FactionMember::button(const std::string& which) const {
    if (which == "look") return lookBtn;
    if (which == "fight") return fightBtn;
    if (which == "friend") return friendBtn;
    if (which == "talk") return talkBtn;
    if (which == "up") return upPosBtn;
    if (which == "down") return downPosBtn;
    return nullptr;
}

void FactionMember::onRowTap(const Args& args) {
    const int i = args.integer(1);
    const Row* tapped = row(i);
    if (!tapped) return;
    // Hidden first, because the offers made for the member tapped before may not fit this one.
    for (const Ref<Node>& b : {upPosBtn, downPosBtn}) {
        if (b) b->setVisible(false);
    }
    selected_ = i;
    selectedName_ = tapped->cell->getMemberName();
    selectedPos_ = tapped->cell->getMemberPos();
    // Each button appears only with a move from the table: a leader who taps a vice leader gets
    // the down button alone, titled 降为长老.
    const PositionButtons offered = positionButtonsFor(mypos_, selectedPos_);
    if (offered.up && upPosBtn) {
        setTitle(upPosBtn, offered.up->title);
        upPosBtn->setVisible(true);
    }
    if (offered.down && downPosBtn) {
        setTitle(downPosBtn, offered.down->title);
        downPosBtn->setVisible(true);
    }
    // Only a change of row takes the highlight off the old one; a second tap on the same row just
    // starts it again.
    if (highlighted_ != i) {
        if (const Row* before = row(highlighted_)) before->cell->cancelProgress();
        highlighted_ = i;
    }
    tapped->cell->setProgress();
}

// ---------------------------------------------------------------------------------------------
// Position buttons

void FactionMember::onUpPos(const Args&) { dispose(true); }

void FactionMember::onDownPos(const Args&) { dispose(false); }

void FactionMember::dispose(bool up) {
    if (selected_ == 0) return;
    // Looked up again from the same two positions as at the tap, so the move sent is the one in
    // the button's title. The reference below points into this local, which must outlive it.
    const PositionButtons offered = positionButtonsFor(mypos_, selectedPos_);
    const std::optional<PositionMove>& move = up ? offered.up : offered.down;
    if (!move) return;
    Value members = Value::object();
    members.set("player", selectedName_);
    // The position travels as decimal text. An expulsion uses the same command, with
    // kPositionExpelled as the new position.
    members.set("position", std::to_string(move->position));
    sendFactionCommand(DISPOSE_CMD, register_(this, &FactionMember::onDisposeBack), members);
}

void FactionMember::onDisposeBack(const Args& args) {
    const ValueRef reply = args.value(2);
    if (!factionSucceeded(reply)) return toastFactionDesp(reply);
    // Begins with the faction record and not with the list, so the own position is read afresh
    // before the permission table is used again.
    getFactionInfo();
}

// ---------------------------------------------------------------------------------------------
// Member actions

std::string FactionMember::checkedTarget(bool notYourself) {
    if (selected_ == 0) {
        toast(kTextNoMember);
        return "";
    }
    // The player card passes false and may be opened for oneself; sparring, friend requests and
    // chat pass true.
    if (notYourself && selectedName_ == shareVekMgr().getPlayerName()) {
        toast(kTextNotYourself);
        return "";
    }
    // May itself be empty, as readMembers gives "" for a name that is no string; callers then stop
    // without a toast.
    return selectedName_;
}

void FactionMember::onLook(const Args&) {
    const std::string name = checkedTarget(false);
    if (name.empty()) return;
    requestPlayerCard(name, register_(this, &FactionMember::lookCallBack));
}

void FactionMember::lookCallBack(const Args& args) {
    openPlayerCardFromReply(args.value(2));
}

void FactionMember::onFight(const Args&) {
    const std::string name = checkedTarget(true);
    if (name.empty()) return;
    // Checked before the duel kind is set, so that without a running scene the global state stays
    // untouched.
    const Ref<Scene> scene = rt().get<Director>().getRunningScene();
    if (!scene) return;
    GlobalData::getInstance().setPvpType(kPvpType);
    Ref<BronzeReadyFightLayer> prep = BronzeReadyFightLayer::create();
    prep->init(kFightFlag);
    prep->setBaishanmenArg(name);
    scene->addChild(prep, kFightZOrder);
}

void FactionMember::onFriend(const Args&) {
    const std::string name = checkedTarget(true);
    if (name.empty()) return;
    Value members = Value::object();
    members.set("other", name);
    sendFactionCommand(FRIEND_ADD, register_(this, &FactionMember::onFriendBack), members);
}

// Refused or accepted, the reply goes to the toast alone; list and selection stay as they are.
void FactionMember::onFriendBack(const Args& args) { toastFactionDesp(args.value(2)); }

void FactionMember::onTalk(const Args&) {
    const std::string name = checkedTarget(true);
    if (name.empty()) return;
    // Hiding is handed over as a function, which leaves its moment to privateChatFrom. It finds
    // the window by tag and captures nothing, so it does not depend on this tab's lifetime.
    privateChatFrom([] { setRootWindowShown(kWindowTag, false); }, name, register_(this, &FactionMember::showWindow));
}

void FactionMember::showWindow(const Args&) { setRootWindowShown(kWindowTag, true); }

}  // namespace vek
