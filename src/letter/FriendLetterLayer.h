#pragma once
// The friends window's friends page: the friend list (command 204, again on every
// updateFriend event while the window lives), stamina given (460) and collected (461), private
// chat, sparring, the player card (60, each card held for the page's life) and the end of a
// friendship (206, after a confirmation). Each reply acts on the friend its request named,
// whatever the list looks like by then; a friend no longer listed changes nothing.

#include <map>
#include <string>

#include "letter/FriendListPage.h"
#include "letter/PlayerCard.h"

namespace vek {

class BtnAction;

class FriendLetterLayer : public FriendListPage {
public:
    static constexpr const char* kLayout = "letter/b_friend.ccbi";
    static constexpr int FRIEND_LIST = vek::FRIEND_LIST;
    static constexpr int GIVE_STRENGTH = vek::GIVE_STRENGTH;
    static constexpr int GET_STRENGTH = vek::GET_STRENGTH;
    static constexpr int FRIEND_DELETE = vek::FRIEND_DELETE;
    static constexpr int FRIEND_ADD = vek::FRIEND_ADD;
    static constexpr int SCAN_INFO = vek::SCAN_INFO;
    static constexpr int kWindowTag = 1001;
    static constexpr int kConfirmTag = 1010;
    static constexpr int kPvpType = 1;
    static constexpr int kFightFlag = 6;
    static constexpr int kFightZOrder = 15;

    static Ref<FriendLetterLayer> create();
    const char* kind() const override { return "FriendLetterLayer"; }

    void init();
    void updateFriend();
    void requestFriendList();
    void setSelectData(int n) override;
    void hideWindow();
    void showWindow(const Args& args = {});
    void onPresent(const Args& args = {});
    void onGet(const Args& args = {});
    void onChat(const Args& args = {});
    void onFight(const Args& args = {});
    void onScan(const Args& args = {});
    void onCancel(const Args& args = {});
    // The reply to 204 (at position 2): the records and the rows made again.
    void onListBack(const Args& args);

    // State others read.
    Ref<BtnAction> marker() const { return marker_; }
    Ref<Node> button(const std::string& which) const;
    bool holdsCard(const std::string& name) const { return cards_.count(name) != 0; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    void onGiveBack(const std::string& name, const Args& args);
    void onGetBack(const std::string& name, const Args& args);
    void onDeleteBack(const std::string& name, const Args& args);
    void onCardBack(const Args& args);
    void showSelectedButtons();
    void showCount();

    Ref<Node> presentBtn, getBtn;
    Ref<BtnAction> marker_;
    std::map<std::string, PlayerCard> cards_;
};

}  // namespace vek
