/*
 * Lists friend requests and sends the player's answers to them. init loads the layout and then
 * asks for the list; the reply fills records_, from which the base class rebuilds the rows. The
 * buttons act on the selected record by sending a command, and rows go away only once a reply has
 * come back.
 */
#include "letter/FriendVerifyLayer.h"

#include "core/GlobalData.h"
#include "letter/PlayerCard.h"

namespace vek {

Ref<FriendVerifyLayer> FriendVerifyLayer::create() { return makeScreen<FriendVerifyLayer>(); }

void FriendVerifyLayer::bindings(LayoutBindings& b) {
    bindPageMembers(b);
    b.handler("onsure", &FriendVerifyLayer::onsure);
    b.handler("onRefuse", &FriendVerifyLayer::onRefuse);
    b.handler("onCancel", &FriendVerifyLayer::onCancel);
    b.handler("onScan", &FriendVerifyLayer::onScan);
    b.handler("onAdd", &FriendVerifyLayer::onAdd);
}

void FriendVerifyLayer::init() {
    CCBReaderLoad(kLayout);
    requestMsg();
}

void FriendVerifyLayer::requestMsg() {
    sendLetterCommand(FRIEND_REQUESTS, nullptr, register_(this, &FriendVerifyLayer::onListBack));
}

void FriendVerifyLayer::onListBack(const Args& args) {
    FriendList list = readFriendList(args.value(2));
    for (FriendRecord& r : list.rows) {
        // The cap counts rows already held as well as those of the reply, so records_ stops at
        // 500.
        if (records_.size() >= kMaxFriendRows) break;
        records_.push_back(std::move(r));
    }
    // Set before showCount, which prints it after the slash.
    maxCount_ = list.maxCount;
    showCount();
    rebuildRows(true);
}

void FriendVerifyLayer::showCount() {
    setCountText(friendCountText(pushedFriendCount(GlobalData::getInstance().getPushed("g.friendNames")), maxCount_));
}

void FriendVerifyLayer::setSelectData(int n) {
    // Rows count from 1: with 3 records, 1 to 3 are taken, while 0 or 4 leaves the selection
    // unchanged. n >= 1 is tested first because a negative n would become a huge size_t.
    if (n >= 1 && static_cast<size_t>(n) <= records_.size()) selected_ = n;
}

void FriendVerifyLayer::onsure(const Args&) { answer(FRIEND_ACCEPT); }

void FriendVerifyLayer::onRefuse(const Args&) { answer(FRIEND_REFUSE); }

void FriendVerifyLayer::answer(int cmd) {
    const FriendRecord* r = selectedOrToast();
    if (!r) return;
    // Copied because the reply comes later, when records_ may have been rebuilt and r would no
    // longer point at this requester.
    const std::string name = r->name;
    sendLetterCommand(cmd, &name, register_(this, [name](FriendVerifyLayer& self, const Args& args) {
                          self.onAnswerBack(name, args);
                      }));
}

void FriendVerifyLayer::onAnswerBack(const std::string& name, const Args& args) {
    const ValueRef reply = args.value(2);
    // A reply without a result reads as -1 and so keeps the row.
    if (reply["result"].asInt(-1) == 0) {
        // The row number counts from 1, so row 3 is erased at index 2; 0 means the name is no
        // longer listed and nothing is erased.
        if (const int i = friendRowNamed(records_, name)) {
            records_.erase(records_.begin() + (i - 1));
            rebuildRows(true);
        }
        showCount();
    }
    toastLetterDesp(reply);
}

void FriendVerifyLayer::onCancel(const Args&) {
    sendLetterCommand(REFUSE_ALL, nullptr, register_(this, &FriendVerifyLayer::onRefuseAllBack));
}

void FriendVerifyLayer::onRefuseAllBack(const Args& args) {
    const ValueRef reply = args.value(2);
    // Unlike in onAnswerBack, a reply without a result counts as success here and empties the
    // list.
    if (reply.has("result") && reply["result"].asInt(-1) != 0) return toastLetterDesp(reply);
    records_.clear();
    rebuildRows(true);
}

void FriendVerifyLayer::onScan(const Args&) {
    const FriendRecord* r = selectedOrToast();
    if (!r) return;
    requestPlayerCard(r->name, register_(this, &FriendVerifyLayer::onCardBack));
}

void FriendVerifyLayer::onCardBack(const Args& args) {
    openPlayerCardFromReply(args.value(2));
}

}  // namespace vek
