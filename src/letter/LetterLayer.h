#pragma once
// The friends window: four tab buttons (friends, two closed tabs, requests) over one page
// area. A tab's page is made on its first opening and held, list, selection and cards
// unchanged, until the window closes; the page shown is detached, never cleaned up, when
// another tab opens. While the window lives the friends page fetches its list again on every
// updateFriend event.
//
// Closing: the close button shows the hub's buttons and removes the window; leaving the scene
// (a fight replaces it) only drops the listener and the pages.

#include <array>

#include "core/base/CCBIDialogBase.h"

namespace vek {

class FriendLetterLayer;
class FriendVerifyLayer;

class LetterLayer : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "letter/b_letter.ccbi";
    static constexpr int kRootTag = 1001;
    static constexpr int kPageTag = 100;
    static constexpr Point kPageAt{-60, -20};
    static constexpr int GRAB_LETTER_ID = 223;
    static constexpr int DEFENCE_LETTER_ID = 223;
    static constexpr Size kBoxListSize{655, 450};
    static constexpr int kGrabRows = 30;
    static constexpr int kDefenceRows = 10;

    static Ref<LetterLayer> create();
    const char* kind() const override { return "LetterLayer"; }

    void init();
    void onFriend(const Args& args = {});
    void onVerify(const Args& args = {});
    void onGrab(const Args& args = {});
    void onDefence(const Args& args = {});
    void loadFriendLayer();
    void loadVerifyLayer();
    // Tabs from 1: friends, grab, defence, requests; the opened one is disabled.
    void setBtnInvalid(int n);
    using CCBIDialogBase::onExit;
    void onExit(const Args& args);
    void sceneEventHandler(const Args& args);

    // The closed tabs' pages, which no button reaches: a list of placeholder rows each.
    Ref<Node> makeGrabPage();
    Ref<Node> makeDefencePage();
    void grabBack(const Args& args);
    void defenceBack(const Args& args);

    // State others read.
    int currentTab() const { return tab_; }
    Ref<FriendLetterLayer> friendPage() const;
    Ref<FriendVerifyLayer> verifyPage() const;
    Ref<Node> tabButton(int n) const;
    bool listening() const { return listening_; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    void openTab(int n);
    Ref<Node> makeBoxPage(int rows);
    void release();

    Ref<Node> mainBg, friendBtn, grabBtn, defenceBtn, verifyBtn;
    std::array<Ref<Node>, 5> pages_;
    int tab_ = 0;
    bool listening_ = false;
    bool closed_ = false;
};

}  // namespace vek
