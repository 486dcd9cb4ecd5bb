/*
 * Shows the current main quest on the hub and turns taps into a trace, the quest window or a fold.
 * The quest id and state live in the player data: readTask copies them into the tracker for the
 * title, while onGo and routeCurrentTask read them afresh, so a tap follows the live quest even
 * before updateData redraws. getTaskUI finds the hub's tracker or builds one, running init before
 * the tracker is added to the hub.
 */
#include "task/TaskLayer.h"

#include "core/EntryPoints.h"
#include "core/Openers.h"
#include "core/host/GameDataSingle.h"
#include "core/host/TaskTrace.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Menu.h"
#include "host/engine/MenuItemSprite.h"
#include "host/engine/Scene.h"
#include "host/engine/actions/CallFunc.h"
#include "host/engine/actions/DelayTime.h"
#include "host/engine/actions/MoveTo.h"
#include "host/engine/actions/Sequence.h"
#include "host/ui/Toast1.h"
#include "task/TaskMainLayer.h"
#include "task/TaskRules.h"

namespace vek {

namespace {

// The hub stands on the running scene under this tag (z-order 10).
constexpr int kHubTag = 10;

// The tracker whose init ran last.
struct TaskInstance {
    // Weak, so this record does not keep a tracker alive; lock() gives null once it is gone.
    WeakRef<TaskLayer> last;
};

PlayerData& player() { return shareVekMgr().getPlayerData(); }

Ref<Node> standingHub() {
    Ref<Scene> scene = rt().get<Director>().getRunningScene();
    if (!scene) return nullptr;
    Ref<Node> hub = scene->getChildByTag(kHubTag);
    // The tag alone does not prove a hub, so the kind is checked too; wrapping it in std::string
    // compares the text instead of two char pointers.
    return hub && std::string(hub->kind()) == "MainUILayer" ? hub : nullptr;
}

Ref<TaskLayer> trackerOn(const Ref<Node>& hub) {
    Ref<TaskLayer> last = rt().get<TaskInstance>().last.lock();
    // The last tracker may belong to another hub, so it counts only while it is a child of this
    // one; otherwise the first TaskLayer among the children is taken.
    if (last && last->getParent() == hub.get()) return last;
    for (const Ref<Node>& child : hub->getChildren()) {
        if (auto tracker = std::dynamic_pointer_cast<TaskLayer>(child)) return tracker;
    }
    return nullptr;
}

}  // namespace

Ref<TaskLayer> TaskLayer::create() { return makeScreen<TaskLayer>(); }

void TaskLayer::bindings(LayoutBindings& b) {
    CCBIContentDialogBase::bindings(b);
    b.handler("onTask", &TaskLayer::onTask);
    b.handler("onOpen", &TaskLayer::onOpen);
}

Ref<TaskLayer> getTaskUI() {
    Ref<Node> hub = standingHub();
    if (!hub) {
        openScreen("getMainUI");
        hub = standingHub();
    }
    if (!hub) return nullptr;
    if (Ref<TaskLayer> tracker = trackerOn(hub)) return tracker;
    Ref<TaskLayer> tracker = TaskLayer::create();
    tracker->init();
    hub->addChild(tracker);
    return tracker;
}

void routeCurrentTask() {
    const PlayerData& data = player();
    const int quest = data.gBase["task"].asInt(0);
    const int state = data.gBase["taskState"].asInt(0);
    const task::TaskRoute route =
        task::routeFor(task::loadTaskRecord(quest), state, data.roleLevel(), data.nowFightFubenId);
    switch (route.kind) {
        case task::TaskRoute::Kind::None: break;
        case task::TaskRoute::Kind::LevelToast: Toast1::createFromCCBI()->addWithStringAndFade(route.toast); break;
        case task::TaskRoute::Kind::Npc: TaskTrace::getInstance().taskTraceNpc(route.city, route.npc); break;
        case task::TaskRoute::Kind::Fuben: TaskTrace::getInstance().taskTraceFuben(route.stage); break;
    }
}

void TaskLayer::init() {
    rt().get<TaskInstance>().last = weakOf(this);
    setTouchEnabled(false);
    CCBReaderLoad(kLayout);

    readTask();
    if (task::trackerShowsGuide(curTaskId)) {
        if ((glow = UtilTools::loadCCBIFromFile(kGlowLayout))) {
            glow->setPosition(kGlowAt);
            addChild(glow, kEffectZOrder);
        }
        // finger stays null past quest 1027 or when its layout does not load, which is why
        // guideBegin and guideEnd test it.
        if ((finger = UtilTools::loadCCBIFromFile(kPointerLayout))) {
            finger->setPosition(kPointerAt);
            addChild(finger, kEffectZOrder);
        }
    }

    Ref<Node> single = UtilTools::loadCCBIFromFile(kTitleLayout);
    // An empty node stands in when the layout does not load, so the menu item still has a node to
    // show; title is then null and drawTitle does nothing.
    if (!single) single = Node::create();
    title = std::dynamic_pointer_cast<Label>(single->getChildByTag(kTitleTag));
    drawTitle();
    Ref<MenuItemSprite> item = MenuItemSprite::create(single, nullptr, nullptr, register_(this, &TaskLayer::onGo));
    item->setPosition(kTitleAt);
    titleItem = item;
    Ref<Menu> menu = Menu::create({item});
    menu->setPosition(0, 0);
    addChild(menu);

    if (Ref<Node> open = getNode("ndOpen")) open->setScaleX(-1);
    setPosition(kStandAt);
    isOpened = true;

    GameDataSingle& host = rt().get<GameDataSingle>();
    host.setGuideBeginEvent(register_(this, &TaskLayer::guideBegin));
    host.setGuideEndEvent(register_(this, &TaskLayer::guideEnd));
}

void TaskLayer::readTask() {
    curTaskId = player().gBase["task"].asInt(0);
    curTaskState = player().gBase["taskState"].asInt(0);
}

void TaskLayer::drawTitle() {
    if (title) title->setString(task::taskTitle(task::loadTaskRecord(curTaskId), curTaskState));
}

void TaskLayer::updateData() {
    // The pair shown so far is kept before readTask overwrites it; onGo compares against it.
    oldTask = std::make_pair(curTaskId, curTaskState);
    readTask();
    drawTitle();
}

void TaskLayer::onGo(const Args&) {
    const std::pair<int, int> now{player().gBase["task"].asInt(0), player().gBase["taskState"].asInt(0)};
    // An empty oldTask equals no pair, so a tap then passes and records, say, (1027, 1); a second
    // tap within kGuardSeconds (1.2 s) finds the same pair and stops here, until changeOldTag
    // empties it.
    if (oldTask == now) return;
    if (!oldTask) oldTask = now;
    Ref<Action> reset = runAction(Sequence::create(
        {DelayTime::create(kGuardSeconds), CallFunc::create(register_(this, [](TaskLayer& self, const Args&) {
             self.changeOldTag();
         }))}));
    reset->setTag(kGuardTag);
    routeCurrentTask();
}

void TaskLayer::changeOldTag() { oldTask.reset(); }

void TaskLayer::onTask(const Args&) {
    Ref<Scene> scene = rt().get<Director>().getRunningScene();
    if (!scene) return;
    // Opened only once the scene is known, so this is not done without a window to follow;
    // TaskMainLayer opens ShowAllBtn when it is left.
    openScreen(entryopen::HideAllBtn);
    Ref<TaskMainLayer> window = TaskMainLayer::create();
    window->init();
    scene->addChild(window, kWindowZOrder);
}

void TaskLayer::onOpen(const Args&) {
    Ref<Node> open = getNode("ndOpen");
    Ref<Node> go = getNode("btnGo");
    Ref<Node> list = getNode("btnTask");
    if (!open || !go || !list) return;
    // Ends a slide still running, so two moves do not pull at once; stopping by tag leaves the
    // guard's reset running on this same node.
    stopActionByTag(kSlideTag);
    // The state before the toggle: from unfolded, the tracker slides to kFoldedAt (x 910) and
    // btnGo and btnTask appear; from folded, they are hidden and it slides to kUnfoldedAt (x 690).
    const bool unfolded = isOpened;
    open->setScaleX(unfolded ? 1 : -1);
    go->setVisible(unfolded);
    list->setVisible(unfolded);
    Ref<Action> slide = runAction(MoveTo::create(kSlideSeconds, unfolded ? kFoldedAt : kUnfoldedAt));
    slide->setTag(kSlideTag);
    isOpened = !unfolded;
}

void TaskLayer::guideBegin(const Args&) {
    if (finger) finger->setVisible(false);
}

void TaskLayer::guideEnd(const Args&) {
    if (finger) finger->setVisible(true);
}

}  // namespace vek
