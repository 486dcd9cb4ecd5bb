/*
 * Switches between pages inside one window and takes them down when it closes. init loads the
 * layout, listens for scene events and opens the friends tab. openTab detaches the page on show
 * and attaches the wanted one, which it creates on first use and keeps in pages_. The close button
 * and the scene's "exit" event both end in release, which drops handlers and pages and sets
 * closed_, after which openTab does nothing.
 */
#include "letter/LetterLayer.h"

#include <algorithm>

#include "core/Event.h"
#include "core/EventDispatcher.h"
#include "core/Openers.h"
#include "host/base/Log.h"
#include "host/engine/MenuItem.h"
#include "host/engine/ScrollView.h"
#include "host/ui/Toast1.h"
#include "letter/BtnAction.h"
#include "letter/FriendLetterLayer.h"
#include "letter/FriendVerifyLayer.h"
#include "letter/LetterRules.h"

namespace vek {

namespace {

constexpr const char* kShowHubButtons = "MainUILayer.showAllBtn";
// These numbers serve both as button numbers and as indexes into pages_; tabs 2 and 3 only show a
// toast and leave their slots null.
constexpr int kFriendTab = 1;
constexpr int kVerifyTab = 4;

}  // namespace

Ref<LetterLayer> LetterLayer::create() { return makeScreen<LetterLayer>(); }

void LetterLayer::bindings(LayoutBindings& b) {
    b.member("mainBg", mainBg);
    b.member("friendBtn", friendBtn);
    b.member("grabBtn", grabBtn);
    b.member("defenceBtn", defenceBtn);
    b.member("verifyBtn", verifyBtn);
    b.handler("onFriend", &LetterLayer::onFriend);
    b.handler("onVerify", &LetterLayer::onVerify);
    b.handler("onGrab", &LetterLayer::onGrab);
    b.handler("onDefence", &LetterLayer::onDefence);
    b.handler("onExit", static_cast<void (LetterLayer::*)(const Args&)>(&LetterLayer::onExit));
}

void LetterLayer::init() {
    // Comes before loadFriendLayer, which works on the buttons and mainBg that the layout
    // supplies.
    CCBReaderLoad(kLayout);
    registerScriptHandler(register_(this, &LetterLayer::sceneEventHandler));
    listening_ = true;
    loadFriendLayer();
}

void LetterLayer::onFriend(const Args&) { loadFriendLayer(); }
void LetterLayer::onVerify(const Args&) { loadVerifyLayer(); }

void LetterLayer::onGrab(const Args&) { Toast1::createFromCCBI()->addWithStringAndFade(kTextTabClosed); }
void LetterLayer::onDefence(const Args&) { Toast1::createFromCCBI()->addWithStringAndFade(kTextTabClosed); }

void LetterLayer::loadFriendLayer() { openTab(kFriendTab); }
void LetterLayer::loadVerifyLayer() { openTab(kVerifyTab); }

Ref<Node> LetterLayer::tabButton(int n) const {
    switch (n) {
        case 1: return friendBtn;
        case 2: return grabBtn;
        case 3: return defenceBtn;
        case 4: return verifyBtn;
        default: return nullptr;
    }
}

void LetterLayer::setBtnInvalid(int n) {
    for (int k = 1; k <= 4; ++k) {
        // The cast gives null for a button that is missing or no MenuItem, and that one is
        // skipped. With n = 4, buttons 1 to 3 are enabled and 4 is disabled.
        if (auto* item = dynamic_cast<MenuItem*>(tabButton(k).get())) item->setEnabled(k != n);
    }
}

// n is a button number, 1 or 4 from the two load methods. pages_ has five slots so that it can be
// the index directly, with slot 0 unused.
void LetterLayer::openTab(int n) {
    if (closed_) return;
    setBtnInvalid(n);
    // Without a mainBg the pages hang on the window itself.
    Node& area = mainBg ? *mainBg : static_cast<Node&>(*this);
    // pages_ still holds a reference, so the detached page lives on and can be added again later.
    if (Ref<Node> shown = area.getChildByTag(kPageTag)) shown->removeFromParentAndCleanup(false);
    // A reference into the array, so assigning slot below is what stores the new page.
    Ref<Node>& slot = pages_[static_cast<size_t>(n)];
    if (!slot) {
        if (n == kFriendTab) {
            Ref<FriendLetterLayer> page = FriendLetterLayer::create();
            page->init();
            // Registered only when the page is made, so going back to the tab adds no second
            // handler. release must remove it with the same event, method and page.
            EventDispatcher::getInstance().addEventHandler(Event::updateFriend, &FriendLetterLayer::updateFriend, page);
            slot = page;
        } else {
            Ref<FriendVerifyLayer> page = FriendVerifyLayer::create();
            page->init();
            slot = page;
        }
        slot->setPosition(kPageAt);
    }
    // Order -1 draws the page below those children of the area with order 0 or more; the tag is
    // how the next openTab finds it.
    area.addChild(slot, -1, kPageTag);
    tab_ = n;
}

Ref<FriendLetterLayer> LetterLayer::friendPage() const {
    // Null until the tab has been opened once, and again after release.
    return std::dynamic_pointer_cast<FriendLetterLayer>(pages_[kFriendTab]);
}

Ref<FriendVerifyLayer> LetterLayer::verifyPage() const {
    return std::dynamic_pointer_cast<FriendVerifyLayer>(pages_[kVerifyTab]);
}

// ---------------------------------------------------------------------------------------------
// The closed tabs

Ref<Node> LetterLayer::makeBoxPage(int rows) {
    Ref<ScrollView> view = ScrollView::create(kBoxListSize);
    view->setDirection(ScrollDirection::Vertical);
    // One cell is built only to measure the row height and is then dropped.
    const double rowHeight = [&] {
        Ref<GrabCell> cell = GrabCell::create();
        cell->init();
        return cell->getContentSize().height;
    }();
    // Never less than the view height, so a short list still starts at the top edge.
    const double height = std::max(kBoxListSize.height, rowHeight * rows);
    view->setContentSize({kBoxListSize.width, height});
    // Scrolls to the top: content 900 high in the 450 view gets the offset -450, and content that
    // just fits gets 0.
    view->setContentOffset({0, kBoxListSize.height - height});
    for (int i = 1; i <= rows; ++i) {
        Ref<GrabCell> cell = GrabCell::create();
        cell->init();
        // y grows upwards, so row 1 sits one row height below the top of the content and later
        // rows go down from there.
        cell->setPosition(0, height - rowHeight * i);
        view->addChild(cell);
    }
    return view;
}

Ref<Node> LetterLayer::makeGrabPage() { return makeBoxPage(kGrabRows); }
Ref<Node> LetterLayer::makeDefencePage() { return makeBoxPage(kDefenceRows); }

void LetterLayer::grabBack(const Args&) { logInfo("friends window: grab letters answered"); }
void LetterLayer::defenceBack(const Args&) { logInfo("friends window: defence letters answered"); }

// ---------------------------------------------------------------------------------------------
// Closing

void LetterLayer::release() {
    // Must come before the loop below, which clears the slot friendPage reads.
    if (const Ref<FriendLetterLayer> page = friendPage()) {
        EventDispatcher::getInstance().remove(Event::updateFriend, &FriendLetterLayer::updateFriend, page.get());
    }
    for (Ref<Node>& page : pages_) {
        // Only the page on show has a parent; the others were detached by openTab and just lose
        // their reference.
        if (page && page->getParent()) page->removeFromParentAndCleanup(true);
        page = nullptr;
    }
    // release can run twice, from onExit and then from the scene's "exit" event; the flag keeps
    // the second run from unregistering again.
    if (listening_) {
        unregisterScriptHandler();
        listening_ = false;
    }
    closed_ = true;
}

void LetterLayer::onExit(const Args&) {
    if (closed_) return;
    // Removal from the parent may drop the last other reference, so this one keeps the window
    // alive until the function returns.
    const Ref<Node> keep = refOf(this);
    release();
    openScreen(kShowHubButtons);
    removeFromParentAndCleanup(true);
}

void LetterLayer::sceneEventHandler(const Args& args) {
    if (args.value(1)["name"].asString() != "exit") return;
    release();
}

}  // namespace vek
