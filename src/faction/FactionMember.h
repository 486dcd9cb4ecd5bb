#pragma once
// The faction window's members tab: every member with position, level and contribution, and
// for the tapped member up to six actions: the player card, sparring, a friend request,
// private chat and the two position buttons the permission table offers the own position.
// The tab sends its own command 8 and, with a faction, command 10; it asks again after each
// successful position change, never on a later press of its tab.
//
// Sparring sets the duel kind 2 and opens the fight preparation at z-order 15, so that the
// return after the fight reopens the faction window. Private chat hides the faction window
// (tag 200) while the hub's chat panel is out.

#include <string>
#include <vector>

#include "core/base/CCBIUIBase.h"
#include "faction/FactionMemberRules.h"

namespace vek {

class FactionMemberCell;
class ScrollView;
class CCScrollMenuEx;

class FactionMember : public CCBIUIBase {
public:
    static constexpr const char* kLayout = "faction/c_gp_member.ccbi";
    static constexpr int FACTION_CMD = 8;
    static constexpr int MEMBER_CMD = vek::MEMBER_CMD;
    static constexpr int DISPOSE_CMD = vek::DISPOSE_CMD;
    static constexpr int SCAN_INFO = 60;
    static constexpr int FRIEND_ADD = 203;
    static constexpr int kPvpType = 2;
    static constexpr int kFightFlag = 6;
    static constexpr int kFightZOrder = 15;
    static constexpr int kWindowTag = 200;

    struct Row {
        Ref<FactionMemberCell> cell;
        Ref<Node> item;
    };

    static Ref<FactionMember> create();
    const char* kind() const override { return "FactionMember"; }

    void init();
    void getFactionInfo();
    void onLook(const Args& args = {});
    void onFight(const Args& args = {});
    void onFriend(const Args& args = {});
    void onTalk(const Args& args = {});
    void onUpPos(const Args& args = {});
    void onDownPos(const Args& args = {});
    // Shows the faction window again (the chat panel's close selector).
    void showWindow(const Args& args = {});
    // A tap on row i; args[1] is the row's tag.
    void onRowTap(const Args& args);
    // The reply to 60.
    void lookCallBack(const Args& args);

    // State others read (rows from 1).
    int ownPosition() const { return mypos_; }
    const std::string& factionName() const { return groupName_; }
    size_t rowCount() const { return rows_.size(); }
    const Row* row(int i) const;
    int selectedRow() const { return selected_; }
    int highlightedRow() const { return highlighted_; }
    Ref<Node> button(const std::string& which) const;
    Ref<Node> moreHint() const { return aniNd; }
    Ref<ScrollView> listView() const { return view_; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    void onInfoBack(const Args& args);
    void onMembersBack(const Args& args);
    void onDisposeBack(const Args& args);
    void onFriendBack(const Args& args);
    void build(const std::vector<MemberRow>& members);
    void dispose(bool up);
    // The selected member's name, after the common checks; "" when one failed (toasted).
    std::string checkedTarget(bool notYourself);

    Ref<Node> viewNd, aniNd, lookBtn, fightBtn, friendBtn, talkBtn, upPosBtn, downPosBtn;

    int mypos_ = 0;
    std::string groupName_;
    std::string selectedName_;
    int selectedPos_ = 0;
    int selected_ = 0;
    int highlighted_ = 0;
    std::vector<Row> rows_;
    Ref<ScrollView> view_;
    Ref<CCScrollMenuEx> menu_;
};

}  // namespace vek
