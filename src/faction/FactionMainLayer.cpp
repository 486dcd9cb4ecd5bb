/*
 * Runs the faction window: four tabs, their pages, the activity hint and the way out. Pressing a
 * tab parks the current page and brings back the wanted one, which is made on its first press
 * only. The home page is built here, while the other three come from the functions in
 * factionPageMakers. Hints travel from the own page through setBtnWarn, are kept in hint_ and
 * reach the activity page when it is made. The runtime holds a weak reference to the window,
 * through which getFactionMain finds it.
 */
#include "faction/FactionMainLayer.h"

#include "core/Openers.h"
#include "core/Utils.h"
#include "core/host/VekMgr.h"
#include "faction/FactionFirstPaperLayer.h"
#include "faction/FactionInfo.h"
#include "host/base/Log.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/MenuItem.h"
#include "host/engine/Scene.h"

namespace vek {

namespace {

constexpr int kWindowZOrder = 11;
constexpr const char* kShowHubButtons = "MainUILayer.showAllBtn";

// The shell last initialised, held weakly, and whether one ever was.
struct ShellSlot {
    WeakRef<FactionMainLayer> shell;
    // Never goes back to false, which lets getFactionMain tell a closed window from one that was
    // never opened.
    bool everInitialised = false;
};

const char* tabTrace(int tab) {
    switch (tab) {
        case 1: return "点击帮派主页";
        case 2: return "点击帮派成员";
        case 3: return "点击帮派活动";
        default: return "点击帮派事件";
    }
}

}  // namespace

// One set of makers per runtime. A maker left unset is allowed for: its tab gets an empty page.
FactionPageMakers& factionPageMakers() { return rt().get<FactionPageMakers>(); }

// The keys must match those read in setBtnWarn, which receives this record.
Value hintValue(const ActivityHint& hint) {
    Value record = Value::object();
    record.set("jinxiang", hint.jinxiang);
    record.set("baishanmen", hint.baishanmen);
    return record;
}

Ref<FactionMainLayer> FactionMainLayer::create() { return makeScreen<FactionMainLayer>(); }

void FactionMainLayer::bindings(LayoutBindings& b) {
    b.member("mainBg", mainBg);
    b.member("firstPaperBtn", firstPaperBtn);
    b.member("memberBtn", memberBtn);
    b.member("activityBtn", activityBtn);
    b.member("eventBtn", eventBtn);
    b.member("btnAni", btnAni);
    b.handler("onFirstPaper", &FactionMainLayer::onFirstPaper);
    b.handler("onMember", &FactionMainLayer::onMember);
    b.handler("onActivity", &FactionMainLayer::onActivity);
    b.handler("onEvent", &FactionMainLayer::onEvent);
    b.handler("onExit", static_cast<void (FactionMainLayer::*)(const Args&)>(&FactionMainLayer::onExit));
}

void FactionMainLayer::init() {
    ShellSlot& slot = rt().get<ShellSlot>();
    // Registered before the pages are made, so code run by them that calls getFactionMain gets
    // this window and does not start a second one.
    slot.shell = weakOf(this);
    slot.everInitialised = true;
    CCBReaderLoad(kLayout);
    CCBReaderLoad(kHintLayout);
    slots_ = {};
    current_ = nullptr;
    tab_ = 0;
    mainCity_ = 1;
    hint_ = {};
    // Opens on the home tab, which builds that page and with it sends the first info request.
    onFirstPaper();
    setFactionBtn();
    if (btnAni && activityBtn && btnAni->getParent()) {
        // The button and the hint mark may have different parents, so the button's anchor point
        // goes through world coordinates into the space of the mark's parent. kHintLift is then
        // added to its height.
        const Point world = activityBtn->convertToWorldSpaceAR({0, 0});
        const Point at = btnAni->getParent()->convertToNodeSpace(world);
        btnAni->setPosition(at.x, at.y + kHintLift);
    }
    if (btnAni) btnAni->setVisible(false);
    registerScriptHandler(register_(this, &FactionMainLayer::sceneEventHandler));
    listening_ = true;
}

void FactionMainLayer::onFirstPaper(const Args&) { pressTab(1); }
void FactionMainLayer::onMember(const Args&) { pressTab(2); }
void FactionMainLayer::onActivity(const Args&) { pressTab(3); }
void FactionMainLayer::onEvent(const Args&) { pressTab(4); }

void FactionMainLayer::pressTab(int tab) {
    g_trace(tabTrace(tab));
    // The old page is moved to the parking position, not hidden or removed, so it keeps its
    // contents and can still take replies.
    if (current_) current_->setPosition(kParkedAt);
    if (Ref<Node> page = slots_[tab]) {
        page->setPosition(tab == 3 ? kActivityPageAt : Point{0, 0});
    } else {
        page = makePage(tab);
        slots_[tab] = page;
    }
    current_ = slots_[tab];
    tab_ = tab;
    setBtnDisable(tab);
    // Opening the activity tab counts as having seen the hint. Only the mark is hidden; hint_
    // keeps its values.
    if (tab == 3 && btnAni) btnAni->setVisible(false);
}

Ref<Node> FactionMainLayer::makePage(int tab) {
    Ref<Node> page;
    const FactionPageMakers& makers = factionPageMakers();
    switch (tab) {
        case 1: {
            Ref<FactionFirstPaperLayer> home = FactionFirstPaperLayer::create();
            home->init(std::static_pointer_cast<FactionMainLayer>(refOf(this)),
                       register_(this, &FactionMainLayer::setBtnWarn));
            page = home;
            break;
        }
        case 2:
            if (makers.member) page = makers.member();
            break;
        case 3:
            if (makers.activity) {
                // Level and members are read once, when the activity page is made. They are empty
                // if no group record has arrived by then, and later presses do not pass newer
                // ones.
                const Ref<FactionFirstPaperLayer> h = home();
                const auto [level, members] =
                    h ? h->getFactionLevAndNum() : std::pair<std::optional<int>, std::optional<int>>{};
                page = makers.activity(level, members, hint_);
            }
            break;
        default:
            if (makers.event) page = makers.event();
            break;
    }
    // An empty node fills the slot so that the tab still switches and the warning is logged only
    // once per window.
    if (!page) {
        logWarn("faction window: tab " + std::to_string(tab) + " has no page maker; showing an empty page");
        page = Node::create();
    }
    if (tab == 3) {
        page->setPosition(kActivityPageAt);
        // kActivityPageAt is applied in the background's space, or in the window's own when the
        // layout has no background.
        if (mainBg) {
            mainBg->addChild(page);
        } else {
            addChild(page);
        }
    } else {
        page->setPosition(0, 0);
        addChild(page);
    }
    return page;
}

Ref<FactionFirstPaperLayer> FactionMainLayer::home() const {
    // Gives null while the home tab has not been made, because the cast of an empty slot is null.
    return std::dynamic_pointer_cast<FactionFirstPaperLayer>(slots_[1]);
}

Ref<Node> FactionMainLayer::tabButton(int tab) const {
    switch (tab) {
        case 1: return firstPaperBtn;
        case 2: return memberBtn;
        case 3: return activityBtn;
        case 4: return eventBtn;
        default: return nullptr;
    }
}

void FactionMainLayer::setFactionBtn() {
    // Members, activities and events show only to someone with a guild name. Call this again after
    // the name may have changed, as nothing here watches it.
    const bool member = !shareVekMgr().getGuildName().empty();
    for (const Ref<Node>& button : {memberBtn, activityBtn, eventBtn}) {
        if (button) button->setVisible(member);
    }
    if (firstPaperBtn) firstPaperBtn->setVisible(true);
}

void FactionMainLayer::setBtnWarn(const Args& args) {
    const ValueRef record = args.value(1);
    // A value that is missing or not an integer counts as 0, so a partial record clears what it
    // leaves out.
    hint_.jinxiang = record["jinxiang"].isInt() ? record["jinxiang"].asInt(0) : 0;
    hint_.baishanmen = record["baishanmen"].isInt() ? record["baishanmen"].asInt(0) : 0;
    if (btnAni) btnAni->setVisible(hint_.wantsAttention());
}

void FactionMainLayer::setBtnDisable(int tab) {
    for (int k = 1; k <= 4; ++k) {
        // The open tab's button is disabled and the other three enabled, so a tab cannot be
        // pressed twice in a row.
        if (auto* item = dynamic_cast<MenuItem*>(tabButton(k).get())) item->setEnabled(k != tab);
    }
}

void FactionMainLayer::onExit(const Args&) {
    // The handler goes first, so removing the window below does not come back through
    // sceneEventHandler. The flag keeps a second call from unregistering again.
    if (listening_) {
        unregisterScriptHandler();
        listening_ = false;
    }
    // Past this point the window closes itself. When the scene is already taking it away,
    // mainCity_ is 0 and neither the hub buttons nor the removal is wanted.
    if (mainCity_ != 1) return;
    const Ref<Node> keep = refOf(this);
    openScreen(kShowHubButtons);
    removeFromParentAndCleanup(true);
}

void FactionMainLayer::sceneEventHandler(const Args& args) {
    // Other node events, such as entering the scene, are ignored.
    if (args.value(1)["name"].asString() != "exit") return;
    mainCity_ = 0;
    onExit(Args());
}

Ref<FactionMainLayer> getFactionMain() {
    ShellSlot& slot = rt().get<ShellSlot>();
    // A live window is returned as it is, and one that has been closed gives null, so callers must
    // check. Only when none was ever initialised is a new one built here and added to the running
    // scene.
    if (Ref<FactionMainLayer> shell = slot.shell.lock()) return shell;
    if (slot.everInitialised) return nullptr;
    Ref<FactionMainLayer> shell = FactionMainLayer::create();
    shell->init();
    // Without a running scene the window gets no parent, and the returned reference is all that
    // this function leaves holding it.
    if (Ref<Scene> scene = rt().get<Director>().getRunningScene()) {
        scene->addChild(shell, kWindowZOrder, FactionMainLayer::kRootTag);
    }
    return shell;
}

}  // namespace vek
