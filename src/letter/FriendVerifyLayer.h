#pragma once
// The friends window's requests page: the friend requests other players sent (command 205),
// accept (207), refuse (208), refuse all (209), the player card (60, nothing held) and a friend
// request by name. The count label shows the number of friends the server last pushed
// ("g.friendNames"). An answer acts on the requester its request named; a refusal of refuse
// all (a "result" other than 0) keeps the list and shows the server's text.

#include <string>

#include "letter/FriendListPage.h"

namespace vek {

class FriendVerifyLayer : public FriendListPage {
public:
    static constexpr const char* kLayout = "letter/b_friendcheck.ccbi";
    static constexpr int FRIEND_ACCEPT = vek::FRIEND_ACCEPT;
    static constexpr int FRIEND_REFUSE = vek::FRIEND_REFUSE;
    static constexpr int REFUSE_ALL = vek::REFUSE_ALL;

    static Ref<FriendVerifyLayer> create();
    const char* kind() const override { return "FriendVerifyLayer"; }

    void init();
    void requestMsg();
    void setSelectData(int n) override;
    void onsure(const Args& args = {});
    void onRefuse(const Args& args = {});
    void onCancel(const Args& args = {});
    void onScan(const Args& args = {});

protected:
    void bindings(LayoutBindings& b) override;
    void afterAdd() override { showCount(); }

private:
    void onListBack(const Args& args);
    void answer(int cmd);
    void onAnswerBack(const std::string& name, const Args& args);
    void onRefuseAllBack(const Args& args);
    void onCardBack(const Args& args);
    void showCount();
};

}  // namespace vek
