/*
 * Runs the city's main screen: it fills the button bars, counters, chat strip and red dots from
 * the player's data and opens the windows of other subsystems by opener name. initLayer sets this
 * up once; afterwards events and a round-robin timer call the update methods, which take no data
 * from the caller but read the shared caches again. The unlock model names the buttons of the menu
 * and the two bars, and checkOpenBtn moves newly unlocked ones in. Window buttons go through
 * openWindow, which puts the button group back when a window does not come up. onHubExit takes
 * back the registration, the event handlers and the timer, so the exit event has to reach the hub.
 */
#include "hub/MainUILayer.h"

#include <algorithm>

#include "core/EnergyQuery.h"
#include "core/Event.h"
#include "core/EventDispatcher.h"
#include "core/GlobalData.h"
#include "core/Openers.h"
#include "core/Utils.h"
#include "core/VekDefine.h"
#include "core/host/CityScene.h"
#include "core/host/DataMap.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "host/base/Log.h"
#include "host/base/Runtime.h"
#include "host/engine/Actions.h"
#include "host/engine/Director.h"
#include "host/engine/Menu.h"
#include "host/engine/MenuItemSprite.h"
#include "host/engine/Scene.h"
#include "host/layout/LayoutReader.h"
#include "host/ui/Dialog2.h"
#include "host/ui/Toast1.h"
#include "hub/ChatTickerRules.h"
#include "hub/FirstChargeAnimation.h"
#include "hub/HubLayoutRules.h"
#include "hub/HubOpeners.h"
#include "hub/HubRules.h"
#include "hub/HubSettings.h"
#include "hub/NewBtnAnimation.h"
#include "hub/RedDotRules.h"
#include "hub/ShengjiLayer.h"
#include "hub/SystemLayer.h"
#include "hub/UiOpenData.h"
#include "hub/UiOpenLayer.h"
#include "hub/host/ScrollNumTTF.h"
#include "core/host/SmileLabel.h"

namespace vek {

namespace {

// The hub standing now (mainInstance).
struct MainInstance {
    // Set at the start of initLayer and cleared in onHubExit. It is a counted reference, so it
    // keeps the hub alive for as long as it points at it.
    Ref<MainUILayer> hub;
};

constexpr const char* kChatButtonLayout = "chat/b_btnchat.ccbi";
constexpr const char* kDotFrame = "pic_dot.png";
constexpr Point kLeftFlyTarget{265, 540};
constexpr Point kRightFlyTarget{920, 585};
constexpr Point kBowlFlyTarget{335, 623};
constexpr int kCounterTag = 1;
constexpr double kCounterSize = 18;
constexpr double kTickerFontSize = 18;
constexpr int kBowlQuest = 1013;

// Can come back empty, so the callers test it before they read the unlock lists.
Ref<UiOpenData> model() { return GlobalData::getInstance().getMainUIDataAs<UiOpenData>(); }

void toast(const std::string& text) { Toast1::createFromCCBI()->addWithStringAndFade(text); }

PlayerData& player() { return shareVekMgr().getPlayerData(); }

int roleLevel() { return player().roleLevel(); }

int questId() { return player().gBase["task"].asInt(); }

// The lambda captures nothing and looks the player data up at each call, so it counts the bag as
// it is at that moment and may outlive this function.
BagCount bag() {
    return [](int goodsId) { return shareVekMgr().getPlayerData().getGoodsNumFromBag(goodsId); };
}

// A missing text stays nullopt rather than turning into time 0, so the dot rules can tell "no time
// known" from a real time.
std::optional<long long> secondsOf(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return UtilTools::getTimeFromString(*text);
}

// Reads exactly N entries, so the result has a fixed size and entries beyond the Nth are ignored.
template <size_t N>
std::array<int, N> intsOf(ValueRef list) {
    std::array<int, N> out{};
    for (size_t i = 0; i < N; ++i) out[i] = list[i].asInt();
    return out;
}

Ref<Scene> runningScene() { return rt().get<Director>().getRunningScene(); }

}  // namespace

Ref<MainUILayer> MainUILayer::create() { return makeScreen<MainUILayer>(); }

Ref<MainUILayer> mainInstance() { return rt().get<MainInstance>().hub; }

// The hub joins the scene only after initLayer has finished. Without a running scene it is still
// returned, but stands outside of one; a later call returns the same hub and does not add it to a
// scene.
Ref<MainUILayer> getMainUI() {
    MainInstance& instance = rt().get<MainInstance>();
    if (instance.hub) return instance.hub;
    Ref<MainUILayer> hub = MainUILayer::create();
    hub->initLayer();
    if (Ref<Scene> scene = runningScene()) scene->addChild(hub, MainUILayer::kZOrder, MainUILayer::kTag);
    return hub;
}

// Goes through getMainUI, so it also works when no hub stands. showMapBtn already refreshes the
// level text, but it leaves _playerLev alone, so showAllBtn still notices a gained level and
// updates the city's player.
void addQulCloseWorld() {
    Ref<MainUILayer> hub = getMainUI();
    hub->showMapBtn();
    hub->showAllBtn();
}

// Ties names used by the layout to members and callbacks. The strings are the contract with the
// layout, so renaming a C++ member is free while renaming a string is not. The methods below test
// a node member before they use it, so a node the layout lacks only leaves its part of the hub
// out.
void MainUILayer::bindings(LayoutBindings& b) {
    CCBIUIBase::bindings(b);
    b.member("nameTf", nameTf);
    b.member("lvLb", lvLb);
    b.member("headSp", headSp);
    b.member("rateExp", rateExp);
    b.member("expTxt", expTxt);
    b.member("moneyNd", moneyNd);
    b.member("goldNd", goldNd);
    b.member("heartNd", heartNd);
    b.member("vipLb", vipLb);
    b.member("vSp", vSp);
    b.member("allBtnNd", allBtnNd);
    b.member("btnMenu", btnMenu);
    b.member("btnPerson", btnPerson);
    b.member("btnEquip", btnEquip);
    b.member("btnXinFa", btnXinFa);
    b.member("btnWuXue", btnWuXue);
    b.member("btnJingMai", btnJingMai);
    b.member("btnBangPai", btnBangPai);
    b.member("btnMail", btnMail);
    b.member("btnChongzhi", btnChongzhi);
    b.member("btnShancheng", btnShancheng);
    b.member("btnHuodong", btnHuodong);
    b.member("btnFirstRecharge", btnFirstRecharge);
    b.member("btnLiBao", btnLiBao);
    b.member("btnCanWu", btnCanWu);
    b.member("btnSign", btnSign);
    b.member("btnSmallHelper", btnSmallHelper);
    b.member("btnMap", btnMap);
    b.member("btnWulin", btnWulin);
    b.member("chatBg", chatBg);

    b.handler("onMenu", &MainUILayer::onMenu);
    b.handler("onPerson", &MainUILayer::onPerson);
    b.handler("onPersonHead", &MainUILayer::onPersonHead);
    b.handler("onEquip", &MainUILayer::onEquip);
    b.handler("onXinFa", &MainUILayer::onXinFa);
    b.handler("onWuXue", &MainUILayer::onWuXue);
    b.handler("onJingMai", &MainUILayer::onJingMai);
    b.handler("onAchieve", &MainUILayer::onAchieve);
    b.handler("onBangPai", &MainUILayer::onBangPai);
    b.handler("onMail", &MainUILayer::onMail);
    b.handler("onLiBao", &MainUILayer::onLiBao);
    b.handler("onCanWu", &MainUILayer::onCanWu);
    b.handler("onSign", &MainUILayer::onSign);
    b.handler("onSmallHelper", &MainUILayer::onSmallHelper);
    b.handler("onMap", &MainUILayer::onMap);
    b.handler("onShop", &MainUILayer::onShop);
    b.handler("onActivity", &MainUILayer::onActivity);
    b.handler("onRecharge", &MainUILayer::onRecharge);
    b.handler("onFirstRecharge", &MainUILayer::onFirstRecharge);
    b.handler("onWulin", &MainUILayer::onWulin);
    b.handler("onSystem", &MainUILayer::onSystem);
    b.handler("onAddEnergy", &MainUILayer::onAddEnergy);
    b.handler("onAddGold", &MainUILayer::onAddGold);
    b.handler("onAddMoney", &MainUILayer::onAddMoney);
    b.handler("onAddYue", &MainUILayer::onAddYue);
}

// ---------------------------------------------------------------------------------------------
// Build

void MainUILayer::initLayer() {
    // Registered before anything is built, because the openers called further down may ask for the
    // hub. If it were not known yet, getMainUI would start building a second one.
    rt().get<MainInstance>().hub = refOf(this);
    // Loading the layout fills the members named in bindings, so nothing that uses them may move
    // above this line.
    CCBReaderLoad(kLayout);
    bIsMenuOpened = false;

    const Value& role = player().gRole;
    // The raw name is shortened first and only the result is converted to UTF-8 for the label.
    if (nameTf) nameTf->setString(UtilTools::GB2312ToUTF8(getShortName(role["player"].asString())));
    // The mark showAllBtn compares with later to notice levels gained while a window covered the
    // hub.
    _playerLev = roleLevel();
    if (lvLb) lvLb->setString("Lv." + std::to_string(_playerLev));
    if (headSp) headSp->setDisplayFrame("head" + std::to_string(role["head"].asInt()) + ".png");

    expSprite = ProgressTimer::create(Sprite::createWithSpriteFrameName("rate_rw_2.png"));
    expSprite->setType(ProgressType::Bar);
    // The midpoint at x = 0 and a change rate of (1, 0) let the bar grow from its left end along x
    // only. It starts at 0 percent, and updateRoleMsg then runs it up to the real share.
    expSprite->setMidpoint(Point{0, 0.5});
    expSprite->setBarChangeRate(Point{1, 0});
    expSprite->setPercentage(0);
    if (rateExp) {
        const Size size = rateExp->getContentSize();
        expSprite->setPosition(size.width / 2, size.height / 2);
        rateExp->addChild(expSprite);
    }

    addEventHandler();
    openScreen(hubopen::TaskLayer, refOf(this));
    _transcriptMap = nullptr;
    updateRoleMsg();
    reLoadMoney();

    // Buttons: the menu from the model, the bars laid out from it after all ten are hidden. The
    // model is built by the first read after a login, whether or not a "g.role" notice came
    // (the server sends it only after role creation); once built this does nothing.
    showBtns.clear();
    if (Ref<UiOpenData> unlock = model()) {
        unlock->updateOpenUi(-1);
        for (const std::string& name : unlock->getShowBtns()) {
            // A name that finds no node is skipped. showBtns therefore holds no empty entries, and
            // a button's index in it, not its position number in the model, decides its menu slot.
            if (Ref<Node> button = getNode(name)) showBtns.push_back(button);
        }
    }
    // Without this a button whose feature is still locked would keep the visibility the layout
    // gave it, since layBar only touches the buttons the model names.
    for (const Ref<Node>& button : barButtons()) button->setVisible(false);
    if (Ref<UiOpenData> unlock = model()) {
        layBar(leftBtns, unlock->getLeftBtns(), false);
        layBar(rightBtns, unlock->getRightBtns(), true);
    }

    // Chat strip, its button and the chat panel.
    mChatBg = chatBg;
    if (mChatBg) {
        Ref<Node> look = LayoutReader::readNode(kChatButtonLayout, false);
        // An empty node takes the place of a layout that could not be read, so the menu item below
        // still gets a node to show.
        if (!look) look = Node::create();
        // One node serves as the normal, selected and disabled look, so pressing the button
        // changes nothing on the screen.
        Ref<MenuItemSprite> item =
            MenuItemSprite::create(look, look, look, register_(this, &MainUILayer::menuChatCallback));
        item->setName(kChatButtonName);
        item->setPosition(item->getContentSize().width / 2, mChatBg->getContentSize().height / 2);
        Ref<Menu> menu = Menu::create({item});
        // Puts the menu's origin on the strip's own, so the item's position counts from the
        // strip's corner.
        menu->setPosition(0, 0);
        mChatBg->addChild(menu);
    }
    openScreen(hubopen::ChatLayer, refOf(this));

    // Has to follow the menu and bar setup above, because pending unlocks are inserted into the
    // lists built there.
    checkOpenBtn();
    registerScriptHandler(register_(this, &MainUILayer::onNodeEvent));
    handleFirstChargeBtn();

    // Red dots: badges, one pass of the checks, then the round-robin timer.
    tabFunctions.clear();
    // Each of these checks that reaches showIndicate works out the menu button's dot again from
    // tabFunctions, so that dot is settled only after the last of them. Passing true skips a
    // button whose dot already shows, and menu checks also skip a button that is not in the menu
    // yet.
    updateShejiao();
    openWudou();
    updateBangpai();
    updateYoujian();
    updateXiaozhus();
    updateCanwu(true);
    updateQiandao(true);
    updateXingfa(true);
    updateJingmai(true);
    updateWuxue(true);
    updateDuanzhao(true);
    updateRenwu(true);
    updateKaifu();
    mNotifyStep = 0;
    // The handle is kept for onHubExit, where 0 stands for no timer.
    mHandleNotify = schedule(register_(this, &MainUILayer::updateNotify), kNotifyInterval);

    GlobalData& cache = GlobalData::getInstance();
    // The count must be read before it goes up at the end. The first hub after a login sees 0 and
    // may greet; were the count raised first, it would see 1 and the screen would never open.
    if (greetsWithEvents(cache.getLoadSceneCount(), !shareVekMgr().isEmptyFightValue())) {
        openScreen(hubopen::KaiFuMainLayer, kWindowZOrder, 401);
    }
    cache.addLoadSceneCount();
}

// Arguments count from 1. Node events other than "exit" are ignored.
void MainUILayer::onNodeEvent(const Args& args) {
    if (args.value(1)["name"].asString() == "exit") onHubExit();
}

// Lets go of what would keep nodes alive or call into a hub that has left the scene. The standing
// instance is compared first, because a newer hub may have registered itself before this one
// exits, and clearing it blindly would lose the newer one.
void MainUILayer::onHubExit() {
    MainInstance& instance = rt().get<MainInstance>();
    if (instance.hub.get() == this) instance.hub = nullptr;
    showBtns.clear();
    leftBtns.clear();
    rightBtns.clear();
    btnShouzAct = nullptr;
    btnXiaozAct = nullptr;
    btnWudAct = nullptr;
    tabFunctions.clear();
    removeEventHandler();
    // The handle goes back to 0 afterwards, so a second exit event does not unschedule the timer
    // again.
    if (mHandleNotify != 0) unschedule(mHandleNotify);
    mHandleNotify = 0;
}

// Each line needs its twin in removeEventHandler with the same event, method and object. A handler
// left behind would go on being called after the hub has left the scene. The methods get no event
// data, so the caches must hold the new values before the event is sent.
void MainUILayer::addEventHandler() {
    EventDispatcher& events = EventDispatcher::getInstance();
    events.addEventHandler(Event::openUI, &MainUILayer::checkOpenBtn, this);
    events.addEventHandler(Event::updateMoney, &MainUILayer::reLoadMoney, this);
    events.addEventHandler(Event::updateRoleMsg, &MainUILayer::updateRoleMsg, this);
    events.addEventHandler(Event::updateXiaozhus, &MainUILayer::updateXiaozhus, this);
    events.addEventHandler(Event::updateBangpai, &MainUILayer::updateBangpai, this);
    events.addEventHandler(Event::updataYoujian, &MainUILayer::updateYoujian, this);
    events.addEventHandler(Event::updateShejiao, &MainUILayer::updateShejiao, this);
    events.addEventHandler(Event::openWudou, &MainUILayer::openWudou, this);
}

void MainUILayer::removeEventHandler() {
    EventDispatcher& events = EventDispatcher::getInstance();
    events.remove(Event::openUI, &MainUILayer::checkOpenBtn, this);
    events.remove(Event::updateMoney, &MainUILayer::reLoadMoney, this);
    events.remove(Event::updateRoleMsg, &MainUILayer::updateRoleMsg, this);
    events.remove(Event::updateXiaozhus, &MainUILayer::updateXiaozhus, this);
    events.remove(Event::updateBangpai, &MainUILayer::updateBangpai, this);
    events.remove(Event::updataYoujian, &MainUILayer::updateYoujian, this);
    events.remove(Event::updateShejiao, &MainUILayer::updateShejiao, this);
    events.remove(Event::openWudou, &MainUILayer::openWudou, this);
}

// ---------------------------------------------------------------------------------------------
// Buttons around feature windows

void MainUILayer::hideAllBtn() {
    // Moves the whole group away instead of making it invisible. The visibility of single buttons
    // stays as it was, and openWindow can restore the exact earlier position.
    if (allBtnNd) allBtnNd->setPosition(kButtonsHidden);
}

// Besides bringing the group back, this catches up on levels gained meanwhile. With _playerLev at
// 10 and the role at 12, the label and the city's player are refreshed and 12 becomes the new
// mark; at an equal level the city is not touched.
void MainUILayer::showAllBtn() {
    if (allBtnNd) allBtnNd->setPosition(kButtonsShown);
    const int level = roleLevel();
    if (level > _playerLev) {
        refreshPlayerLv();
        CityScene& city = CityScene::getCityScene();
        city.updatePlayer();
        city.updatePlayerLev();
        _playerLev = level;
    }
}

void MainUILayer::hideMapBtn() {
    if (btnMap) btnMap->setVisible(false);
}

void MainUILayer::showMapBtn() {
    if (btnMap) btnMap->setVisible(true);
    refreshPlayerLv();
}

// Leaves _playerLev unchanged on purpose of the comparison in showAllBtn, which updates the rest
// of the city's player. Setting it here would make that step find no difference and skip it.
void MainUILayer::refreshPlayerLv() {
    const int level = roleLevel();
    if (lvLb) lvLb->setString("Lv." + std::to_string(level));
    CityScene::getCityScene().setPlayerLev(level);
}

// ---------------------------------------------------------------------------------------------
// Counters and experience

void MainUILayer::setCounter(const Ref<Node>& holder, long long value, Color3B colour, bool coloured) {
    // The first call for a holder makes the label; later calls find it by kCounterTag and roll it
    // to the new number. The colour is applied only when the label is made, so a later call with
    // another colour has no effect.
    if (!holder) return;
    auto label = std::dynamic_pointer_cast<hubhost::ScrollNumTTF>(holder->getChildByTag(kCounterTag));
    if (!label) {
        label = hubhost::ScrollNumTTF::create(std::to_string(value), rt().get<HubSettings>().labelFont, kCounterSize, 1,
                                              Color3B{0, 0, 0});
        // Anchored at its right end, so a number that gains digits grows to the left and its last
        // digit keeps its place.
        label->setAnchorPoint(Point{1, 0.5});
        if (coloured) label->setColor(colour);
        // Clears what the holder carried before, so the new number is not drawn over an old one.
        holder->removeAllChildren();
        holder->addChild(label, 0, kCounterTag);
        return;
    }
    // The target is preferred to the text, because the text may still be on its way there. When a
    // label rolling from 100 to 500 is told 800, the new roll starts at 500. A target of 0 falls
    // back to parsing the text, and an equal value starts no roll.
    const long long shown = label->getTarget() != 0 ? label->getTarget() : std::atoll(label->getString().c_str());
    if (shown != value) label->setFromTo(1, shown, value, 0);
}

void MainUILayer::reLoadMoney() {
    const Value& base = player().gBase;
    // The last argument is false, so the colour passed here is ignored and the label keeps the one
    // it was made with.
    setCounter(moneyNd, base["money"].asInt64(), Color3B{}, false);
    setCounter(goldNd, base["gold"].asInt64(), Color3B{230, 230, 0}, true);
    setCounter(heartNd, base["energy"].asInt64(), Color3B{150, 250, 0}, true);
    const int vip = GlobalData::getInstance().getBase2Data().vip;
    if (vipLb) {
        // Number and badge appear together from VIP 1 on. At 0 the label keeps its old text, but
        // is hidden.
        vipLb->setVisible(vip > 0);
        if (vip > 0) vipLb->setString(std::to_string(vip));
    }
    if (vSp) vSp->setVisible(vip > 0);
}

void MainUILayer::updateRoleMsg() {
    const int level = roleLevel();
    // The table is asked at level - 1, so level 1 reads entry 0. With 50 experience out of 200 the
    // bar runs to 25 percent and the text reads "50/200".
    const long long need = shareMap().getExpFromLv(level - 1).asInt64();
    const ExpBar bar = expBarOf(player().gRole["exp"].asInt64(), need);
    if (expSprite) expSprite->runAction(ProgressTo::create(1.0, bar.percent));
    if (expTxt) expTxt->setString(bar.text);

    GlobalData& cache = GlobalData::getInstance();
    // The last shown level lives in GlobalData and not in the hub, so a rise across a rebuild of
    // the hub is still noticed.
    const int last = cache.getcurLevel();
    if (levelUpDue(last, level, shareVekMgr().getIsGuideExist())) ShengjiLayer::open(last, level);
    // Stored whether or not the pop-up came. If the level goes from 10 to 12 while a guide runs,
    // nothing opens and 12 is stored, so the next call compares 12 with 12 and that rise is not
    // announced afterwards.
    cache.setcurLevel(level);
}

// ---------------------------------------------------------------------------------------------
// Menu and bars

std::vector<Ref<Node>> MainUILayer::barButtons() const {
    // Members the layout did not fill are left out, so callers can use the nodes without testing
    // them.
    std::vector<Ref<Node>> all;
    for (const Ref<Node>& b : {btnChongzhi, btnShancheng, btnHuodong, btnFirstRecharge, btnLiBao, btnCanWu, btnSign,
                               btnSmallHelper, btnMap, btnWulin}) {
        if (b) all.push_back(b);
    }
    return all;
}

// The map is sorted by position, so the buttons come out in that order. Gaps close up: positions 1
// and 3 become indexes 0 and 1, and so does a gap left by a name without a node.
void MainUILayer::layBar(std::vector<Ref<Node>>& bar, const std::map<int, std::string>& names, bool right) {
    bar.clear();
    for (const auto& [pos, name] : names) {
        if (Ref<Node> button = getNode(name)) bar.push_back(button);
    }
    layOutBar(bar, right);
}

// The index in the list picks the place. Buttons beyond the last place are hidden rather than
// stacked: with five places and seven buttons, those at indexes 5 and 6 disappear.
void MainUILayer::layOutBar(const std::vector<Ref<Node>>& bar, bool right) {
    const std::vector<Point>& places = right ? rightBarPlaces() : leftBarPlaces();
    for (size_t i = 0; i < bar.size(); ++i) {
        if (i < places.size()) {
            bar[i]->setPosition(places[i]);
            bar[i]->setVisible(true);
        } else {
            bar[i]->setVisible(false);
        }
    }
}

void MainUILayer::newLeftBtns() { layOutBar(leftBtns, false); }

void MainUILayer::newRightBtns() { layOutBar(rightBtns, true); }

// Gives the slot in its parent's space, the kind of position a MoveTo on a menu button takes. A
// missing slot node gives (0, 0).
Point MainUILayer::menuSlotPosition(int slot) const {
    Ref<Node> node = getNode("pos" + std::to_string(slot));
    return node ? node->getPosition() : Point{};
}

// A node's position counts from its parent, so the slot is converted through the parent to serve
// as the flight target of UiOpenLayer. Feeding this result to a button's MoveTo would mix the two
// spaces.
Point MainUILayer::slotWorldPosition(int slot) const {
    Ref<Node> node = getNode("pos" + std::to_string(slot));
    if (!node) return Point{};
    Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

void MainUILayer::onMenu(const Args&) {
    if (bIsMenuOpened) {
        closeMenu();
    } else {
        openMenu();
    }
}

void MainUILayer::openMenu() {
    if (bIsMenuOpened) return;
    bIsMenuOpened = true;
    const double width = rt().get<Director>().getWinSize().width;
    // The moves carry the index of their button, so they may come in another order than showBtns.
    // The slot lookup is passed in as a function, which keeps the arrangement rule free of nodes.
    for (const MenuMove& move :
         menuOpenMoves(showBtns.size(), width, [this](int slot) { return menuSlotPosition(slot); })) {
        const Ref<Node>& button = showBtns[move.index];
        // Ends a closing move that may still be running; otherwise two MoveTo actions would pull
        // the same button to different places.
        button->stopAllActions();
        button->setPosition(move.start);
        button->runAction(MoveTo::create(move.duration, move.target));
    }
    // The chat strip gives way while the menu is open, and closeMenu brings it back. Its old move
    // is stopped first for the same reason as those of the buttons.
    if (mChatBg) {
        mChatBg->stopAllActions();
        mChatBg->runAction(MoveTo::create(kChatStripTime, kChatStripHidden));
    }
}

void MainUILayer::closeMenu() {
    if (!bIsMenuOpened) return;
    bIsMenuOpened = false;
    const double width = rt().get<Director>().getWinSize().width;
    for (const Ref<Node>& button : showBtns) {
        button->stopAllActions();
        // Only the window width and the button's present height go into the closing move, so no
        // slot is looked up, and a button caught halfway through opening leaves from where it is.
        const MenuClose move = menuCloseMove(width, button->getPositionY());
        button->runAction(MoveTo::create(move.duration, move.target));
    }
    if (mChatBg) {
        mChatBg->stopAllActions();
        mChatBg->runAction(MoveTo::create(kChatStripTime, kChatStripShown));
    }
}

void MainUILayer::forceOpenMenu() {
    if (!bIsMenuOpened) openMenu();
}

// Sends the buttons to the slots that belong to the present count. A slot depends on both count
// and index, so one inserted button can shift the others. checkOpenBtn hands this over as the
// callback for a new menu button.
void MainUILayer::moveShowBtns() {
    for (size_t i = 0; i < showBtns.size(); ++i) {
        showBtns[i]->stopAllActions();
        showBtns[i]->runAction(MoveTo::create(kMenuArrangeTime, menuSlotPosition(menuSlotOf(showBtns.size(), i))));
    }
}

// An empty button is never in the menu, even if it is looked up before the layout has filled the
// member.
bool MainUILayer::inMenu(const Ref<Node>& button) const {
    return button && std::find(showBtns.begin(), showBtns.end(), button) != showBtns.end();
}

// Turns the model's pending unlocks into buttons and prompts. It runs during the build and again
// on Event::openUI; menu entries it leaves pending wait for the next such call.
void MainUILayer::checkOpenBtn() {
    Ref<UiOpenData> unlock = model();
    if (!unlock) return;

    // Menu: one pending entry per call.
    const std::map<int, std::string> pendingMenu = unlock->getNewOpenUi();
    // pendingMenu is a copy, so taking entries out of the model inside the loop does not disturb
    // the iteration.
    for (const auto& [pos, name] : pendingMenu) {
        if (name.empty()) continue;
        Ref<Node> button = getNode(name);
        if (!button) {
            logWarn("hub: unlock row names no hub member: " + name);
            // Dropped as well as logged, or the same row would be met and logged again at each
            // call.
            unlock->removeNewOpenUi(pos);
            continue;
        }
        if (inMenu(button)) {  // one node stands at one slot
            unlock->removeNewOpenUi(pos);
            continue;
        }
        // The insert index is worked out from the count before the insert, but the slot below from
        // the count after it, because the new button takes part in the new arrangement.
        const size_t at = menuInsertIndex(pos, showBtns.size());
        showBtns.insert(showBtns.begin() + static_cast<std::ptrdiff_t>(at), button);
        const Point target = slotWorldPosition(menuSlotOf(showBtns.size(), at));
        // The flight ends at a menu slot, so the menu has to be open. The button is already in
        // showBtns here, so a menu that opens now lays it out with the rest; one that was open
        // already is rearranged by the callback.
        forceOpenMenu();
        UiOpenLayer::create()->initLayerAndShow(target, unlock->getImgId(name).value_or(""),
                                                register_(this, [](MainUILayer& hub, const Args&) {
                                                    hub.moveShowBtns();
                                                }));
        // The model is updated at once and not when the animation ends, so a hub rebuilt in
        // between finds the button among the shown ones and the unlock is not announced twice.
        unlock->addShowBtn(pos, name);
        unlock->removeNewOpenUi(pos);
        break;
    }

    // Bars: every pending entry.
    struct Bar {
        // A copy, because the loop removes entries from the model while it walks through them.
        std::map<int, std::string> pending;
        bool right;
    };
    for (const Bar& bar : {Bar{unlock->getLeftNewOpenUi(), false}, Bar{unlock->getRightNewOpenUi(), true}}) {
        for (const auto& [pos, name] : bar.pending) {
            std::vector<Ref<Node>>& list = bar.right ? rightBtns : leftBtns;
            list.clear();
            for (const auto& [p, n] : bar.right ? unlock->getRightBtns() : unlock->getLeftBtns()) {
                if (Ref<Node> button = getNode(n)) list.push_back(button);
            }
            Ref<Node> button = getNode(name);
            // A missing prompt type counts as 0. Type 0 puts a mark on the button itself and lays
            // the bar out straight away; other types go through UiOpenLayer, and the layout waits
            // for its callback.
            if (button && unlock->getPromptType(name).value_or(0) == 0) {
                Ref<NewBtnAnimation> mark = NewBtnAnimation::create();
                const Size size = button->getContentSize();
                mark->setPosition(size.width / 2 - 55, size.height / 2 - 55);
                button->addChild(mark);
                layOutBar(list, bar.right);
            } else {
                // The callbacks receive the hub as a parameter and capture nothing, so they do not
                // hold a reference to it themselves. The side is settled here, while bar is still
                // in scope.
                auto relay = bar.right ? register_(this, [](MainUILayer& hub, const Args&) { hub.newRightBtns(); })
                                       : register_(this, [](MainUILayer& hub, const Args&) { hub.newLeftBtns(); });
                UiOpenLayer::create()->initLayerAndShow(bar.right ? kRightFlyTarget : kLeftFlyTarget,
                                                        unlock->getImgId(name).value_or(""), relay);
            }
            if (bar.right) {
                unlock->addRightBtn(pos, name);
                unlock->removeRightNewOpenUi(pos);
            } else {
                unlock->addLeftBtn(pos, name);
                unlock->removeLeftNewOpenUi(pos);
            }
        }
    }

    // A feature without a button of its own.
    if (const int quest = unlock->getNoneBtnId(); quest != 0) {
        // Quest 1013 is also the one from which moneyBowlGate lets the bowl open, and it gets a
        // flight target of its own.
        UiOpenLayer::create()->initLayerAndShow(quest == kBowlQuest ? kBowlFlyTarget : kRightFlyTarget,
                                                unlock->getNoneBtnImg(quest).value_or(""),
                                                register_(this, [](MainUILayer& hub, const Args&) {
                                                    hub.newRightBtns();
                                                }));
        // 0 stands for nothing pending, so a prompt runs once for an id that was set.
        unlock->setNoneBtnId(0);
    }
}

// ---------------------------------------------------------------------------------------------
// First recharge

void MainUILayer::handleFirstChargeBtn() {
    // The button goes only when tiers 0, 1 and 2 all stand at 2. A tier without a stored state
    // counts as 0, so states 2, 2 and nothing keep the button and turn its glow on.
    const GlobalData& cache = GlobalData::getInstance();
    constexpr int kTiers[] = {0, 1, 2};
    const bool allClaimed = std::all_of(std::begin(kTiers), std::end(kTiers), [&cache](int tier) {
        return cache.getFirstChargeState(tier).value_or(0) == 2;
    });
    if (allClaimed) {
        if (btnFirstRecharge) btnFirstRecharge->setVisible(false);
    } else {
        setShouchongState(true);
    }
}

// The glow is made the first time it has to show and from then on only switched. Hiding one that
// was never made does nothing. The parameter refers to the hub's own member, so the new glow is
// remembered for the next call, and onHubExit has to release it.
void MainUILayer::showGlow(Ref<FirstChargeAnimation>& glow, const Ref<Node>& button, bool show) {
    if (!button) return;
    if (!glow) {
        if (!show) return;
        glow = FirstChargeAnimation::create();
        const Size size = button->getContentSize();
        glow->setPosition(size.width / 2, size.height / 2);
        button->addChild(glow);
    }
    glow->setVisible(show);
}

void MainUILayer::setShouchongState(bool show) { showGlow(btnShouzAct, btnFirstRecharge, show); }

void MainUILayer::setChongzhiState(bool) {}

// ---------------------------------------------------------------------------------------------
// Chat

void MainUILayer::menuChatCallback(const Args&) {
    // The build may have found no opener for the chat panel, so a press asks for it once more
    // before the panel is popped up.
    if (!mChatLayer) openScreen(hubopen::ChatLayer, refOf(this));
    // The strip makes way only for a chat panel that came up.
    if (!openScreen(hubopen::PopChatLayer, refOf(this))) {
        toast(kTextNotOpen);
        return;
    }
    if (mChatBg) {
        mChatBg->stopAllActions();
        mChatBg->runAction(MoveTo::create(kChatStripTime, kChatStripHidden));
    }
}

// Expects a chat strip and a message type that has a style. addOneMsg tests both beforehand, which
// is why style is used here without a test.
void MainUILayer::placeTickerLine(const Value& message, bool upper) {
    const std::optional<TickerStyle> style = tickerStyleOf(message["t"].asInt(-1));
    const std::string& font = rt().get<HubSettings>().labelFont;
    // A system line takes its sender from the string table, so the message's "s" is read only for
    // the other types.
    const std::string sender = style->systemSender
                                   ? shareVekMgr().getStringFromKey("system_message")
                                   : UtilTools::GB2312ToUTF8(tickerSenderName(message["s"].asString()));
    const double y = upper ? kTickerUpperY : kTickerLowerY;
    // Tags 1 to 3 are the sender, words and icon of the upper line, and 4 to 6 the same for the
    // lower one. addOneMsg relies on this numbering to find, remove and move whole lines.
    const int base = upper ? 0 : 3;

    Ref<Label> name = Label::create(sender, font, kTickerFontSize);
    name->setColor(Color3B{static_cast<uint8_t>(style->senderColour.r), static_cast<uint8_t>(style->senderColour.g),
                           static_cast<uint8_t>(style->senderColour.b)});
    std::string said = ":";
    said += message["c"].asString();
    Ref<SmileLabel> words = SmileLabel::create(said, font, kTickerFontSize);
    words->setColor(Color3B{static_cast<uint8_t>(style->wordsColour.r), static_cast<uint8_t>(style->wordsColour.g),
                            static_cast<uint8_t>(style->wordsColour.b)});
    Ref<Sprite> icon = Sprite::createWithSpriteFrameName(style->iconFrame);

    // The positions depend on the measured widths, so both labels must exist with their final text
    // before they are placed.
    const double senderWidth = name->getContentSize().width;
    name->setPosition(tickerSenderX(senderWidth), y);
    words->setPosition(tickerWordsX(senderWidth, words->getContentSize().width), y);
    icon->setPosition(kTickerIconX, y);
    mChatBg->addChild(name, 0, base + 1);
    mChatBg->addChild(words, 0, base + 2);
    mChatBg->addChild(icon, 0, base + 3);
}

// Drops a message when there is no strip or its type has no style. A missing "t" is read as -1.
void MainUILayer::addOneMsg(ValueRef message) {
    if (!mChatBg || !tickerStyleOf(message["t"].asInt(-1))) return;
    // The sender label, tag 1 or 4, tells whether its line is taken.
    const TickerPlacement place = placeTickerMessage(mChatBg->getChildByTag(1) != nullptr,
                                                     mChatBg->getChildByTag(4) != nullptr);
    if (place.shiftUp) {
        // The old upper line goes first so that tags 1 to 3 are free. The lower parts then take
        // them over, 4 becoming 1, 5 becoming 2 and 6 becoming 3. Only their height changes, since
        // the widths and so the x positions stay the same.
        for (int tag = 1; tag <= 3; ++tag) mChatBg->removeChildByTag(tag);
        for (int tag = 4; tag <= 6; ++tag) {
            if (Ref<Node> part = mChatBg->getChildByTag(tag)) {
                part->setTag(tag - 3);
                part->setPositionY(kTickerUpperY);
            }
        }
    }
    placeTickerLine(message.copy(), place.upper);
}

// ---------------------------------------------------------------------------------------------
// Layout callbacks

bool MainUILayer::openWindow(const std::string& name, bool hide, int zOrder, int tag, const Args& extra) {
    // The buttons go only for a window that is there; otherwise they stay and the player is told.
    if (!rt().get<Openers>().has(name)) {
        toast(kTextNotOpen);
        return false;
    }
    // The present position is remembered instead of assuming the shown one: the group may already
    // be away because of another window, and a failed opening must not bring it back.
    const Point shownAt = allBtnNd ? allBtnNd->getPosition() : Point{};
    if (hide) hideAllBtn();
    Args args = Args::of(zOrder, tag);
    // Args count from 1, hence the loop bounds. onEquip with a hint of 2, for example, sends the
    // z-order, 300 and 2.
    for (size_t i = 1; i <= extra.size(); ++i) args.push(extra.at(i));
    // A registered opener can still fail, so its result is tested apart from the has() check
    // above.
    if (openScreenWith(name, args)) return true;
    if (hide && allBtnNd) allBtnNd->setPosition(shownAt);
    toast(kTextNotOpen);
    return false;
}

void MainUILayer::onPerson(const Args&) { openWindow(hubopen::PackageAttribute, true, kWindowZOrder, 400, Args::of(false)); }

void MainUILayer::onPersonHead(const Args&) {
    openWindow(hubopen::PackageAttribute, true, kWindowZOrder, 400, Args::of(true));
}

// Passes on the hint updateDuanzhao stored last, or 0 when none is stored. The window therefore
// follows the last check, not a fresh one.
void MainUILayer::onEquip(const Args&) { openWindow(hubopen::QhWindow, true, kWindowZOrder, 300, Args::of(tabFunction(2))); }

void MainUILayer::onXinFa(const Args&) { openWindow(hubopen::XinfaMainLayer, true, kWindowZOrder, 700); }

void MainUILayer::onWuXue(const Args&) { openWindow(hubopen::WuxueLayer, true, kWindowZOrder, 100); }

void MainUILayer::onJingMai(const Args&) {
    // A stored hint of 2 picks tab 1; the others, including no hint, pick tab 0.
    openWindow(hubopen::JmWindow, true, kWindowZOrder, 600, Args::of(tabFunction(5) == 2 ? 1 : 0));
}

void MainUILayer::onAchieve(const Args&) { openWindow(hubopen::HcWindow, true, kWindowZOrder, 500); }

void MainUILayer::onBangPai(const Args&) { openWindow(hubopen::FactionMainLayer, true, kWindowZOrder, 200); }

void MainUILayer::onMail(const Args&) {
    openWindow(hubopen::LetterLayer, true, kWindowZOrder, 1001, Args::of(GlobalData::getInstance().getInviteCount() > 0));
}

void MainUILayer::onLiBao(const Args&) { openWindow(hubopen::MailMainLayer, true, kWindowZOrder, kNoTag); }

void MainUILayer::onCanWu(const Args&) { openWindow(hubopen::CanWuLayer, true, kWindowZOrder, kNoTag); }

void MainUILayer::onSign(const Args&) { openWindow(hubopen::SignLayer, true, kWindowZOrder, kNoTag); }

void MainUILayer::onSmallHelper(const Args&) { openWindow(hubopen::DailyActivity, true, kWindowZOrder, kNoTag); }

void MainUILayer::onMap(const Args&) { openWindow(hubopen::WorldMap, true, kWindowZOrder, kNoTag); }

void MainUILayer::onShop(const Args&) { openWindow(hubopen::ShopWindow, true, kWindowZOrder, kNoTag, Args::of("tools")); }

// The buttons stay in place, since hide is false. Window and tag are those of the greeting in
// initLayer.
void MainUILayer::onActivity(const Args&) { openWindow(hubopen::KaiFuMainLayer, false, kWindowZOrder, 401); }

void MainUILayer::onRecharge(const Args&) {
    if (const std::optional<std::string> closed = rechargeGate(Recharge_Switch)) {
        toast(*closed);
        return;
    }
    openWindow(hubopen::ChongWindow, true, kWindowZOrder, kNoTag, Args::of(false));
}

void MainUILayer::onFirstRecharge(const Args&) {
    if (const std::optional<std::string> closed = rechargeGate(Recharge_Switch)) {
        toast(*closed);
        return;
    }
    openWindow(hubopen::FirstRechargeWin, true, kWindowZOrder, kNoTag);
}

void MainUILayer::onWulin(const Args&) {
    if (const std::optional<std::string> closed = contestGate(GlobalData::getInstance().getBase2Data().zhiye)) {
        toast(*closed);
        return;
    }
    openWindow(hubopen::WudouLayer, false, kWindowZOrder, kNoTag);
}

// Built directly and not through an opener, so it skips openWindow and leaves the button group
// where it is. Without a running scene the new layer is not shown.
void MainUILayer::onSystem(const Args&) {
    Ref<SystemLayer> menu = SystemLayer::create();
    menu->init();
    if (Ref<Scene> scene = runningScene()) scene->addChild(menu, kWindowZOrder);
}

void MainUILayer::onAddEnergy(const Args&) { askEnergy(refOf(this), kEnergyFromHub); }

void MainUILayer::onAddGold(const Args&) { openWindow(hubopen::ChongWindow, false, kWindowZOrder, kNoTag, Args::of(false)); }

void MainUILayer::onAddMoney(const Args&) {
    // The gate is asked on each press, so progress counts immediately: quest 1012 still gets the
    // toast, 1013 opens the window.
    if (const std::optional<std::string> closed = moneyBowlGate(questId())) {
        toast(*closed);
        return;
    }
    openWindow(hubopen::ZhaoCaiJinBaoLayer, false, kWindowZOrder, kNoTag);
}

// Opens no window itself. The dialog is given onDialog2Yue as its callback, and the stage map is
// opened from there.
void MainUILayer::onAddYue(const Args&) {
    Ref<Dialog2> dialog = Dialog2::createFromCCBI();
    dialog->setQulCallBack(register_(this, &MainUILayer::onDialog2Yue));
    dialog->addWithString(shareVekMgr().getStringFromKey("dialog_main_yue"));
}

void MainUILayer::onChongSpecial(const Args&) { openWindow(hubopen::ChongWindow, true, kWindowZOrder, kNoTag, Args::of(true)); }

void MainUILayer::onDialog2Yue(const Args&) {
    // A stage map that already stands is left alone, so a repeated confirmation does not put a
    // second one on top of it.
    if (_transcriptMap) return;
    openWindow(hubopen::TranscriptMap, true, 0, kNoTag, Args::of(player().nowFightFubenId));
}

// Clears the maps and the stage window away before going on to recharge. Each closer needs the map
// node as its argument, so the member is reset only after the call. Left set, it would make a
// later call close the same map again, and _transcriptMap would also keep onDialog2Yue from
// opening a new one.
void MainUILayer::onDialog2Sure(const Args&) {
    if (_map) {
        openScreen(hubopen::CloseWorldMap, _map);
        _map = nullptr;
    }
    if (_transcriptMap) {
        openScreen(hubopen::CloseTranscriptMap, _transcriptMap);
        _transcriptMap = nullptr;
    }
    openScreen(hubopen::CloseFubenWindow);
    onRecharge();
}

// ---------------------------------------------------------------------------------------------
// Red dots

int MainUILayer::tabFunction(int index) const {
    // An index that was never stored reads as 0, meaning no hint. Using find keeps the lookup from
    // adding entries.
    auto it = tabFunctions.find(index);
    return it == tabFunctions.end() ? 0 : it->second;
}

void MainUILayer::setTabFunction(int index, int level) { tabFunctions[index] = level; }

// The dot is found again by kDotTag, so a button gets one dot however often it is asked for. With
// make false this only looks. The dot sits inside the upper right corner: a 20 by 20 dot on a 100
// by 80 button is centred at (90, 70).
Ref<Sprite> MainUILayer::dotOf(const Ref<Node>& button, bool make) {
    if (!button) return nullptr;
    auto dot = std::dynamic_pointer_cast<Sprite>(button->getChildByTag(kDotTag));
    if (dot || !make) return dot;
    dot = Sprite::createWithSpriteFrameName(kDotFrame);
    const Size size = button->getContentSize();
    const Size dotSize = dot->getContentSize();
    dot->setPosition(size.width - dotSize.width / 2, size.height - dotSize.height / 2);
    button->addChild(dot, 10, kDotTag);
    return dot;
}

// The menu dot is worked out from the hints in tabFunctions and not from the visible dots, so a
// check must call setTabFunction before this. Buttons without an index, such as btnSign, light
// only their own dot. The menu dot goes out once the hints 1 to 8 are all 0.
void MainUILayer::showIndicate(const Ref<Node>& button, bool show) {
    if (Ref<Sprite> dot = dotOf(button, true)) dot->setVisible(show);
    bool anyHint = false;
    for (int i = 1; i <= 8; ++i) anyHint = anyHint || tabFunction(i) > 0;
    if (Ref<Sprite> menuDot = dotOf(btnMenu, true)) menuDot->setVisible(anyHint);
}

bool MainUILayer::getIndicateStateB(const Ref<Node>& button) const {
    if (!button) return false;
    Ref<Node> dot = button->getChildByTag(kDotTag);
    return dot && dot->isVisible();
}

// Answers true for a button outside the menu although no dot shows there. The automatic checks
// read true as "nothing to do", so features that are not in the menu yet cost no table lookups.
bool MainUILayer::getIndicateState(const Ref<Node>& button) const {
    if (!inMenu(button)) return true;
    return getIndicateStateB(button);
}

// An automatic run stops at a lit dot, so only a forced run can put it out; the other checks with
// this parameter follow the same rule. This button belongs to a bar, so the plain dot state is
// asked: getIndicateState would answer true for it and the automatic check would never get
// further.
void MainUILayer::updateCanwu(bool autoRun) {
    if (autoRun && getIndicateStateB(btnCanWu)) return;
    const Base2Data& base2 = GlobalData::getInstance().getBase2Data();
    showIndicate(btnCanWu, canwuDot(secondsOf(base2.canwuCD2), shareVekMgr().getServerTime()));
}

void MainUILayer::updateQiandao(bool autoRun) {
    if (autoRun && getIndicateStateB(btnSign)) return;
    GlobalData& cache = GlobalData::getInstance();
    // Read once, so the month that picks the table and the time in the facts cannot fall on
    // different sides of a month's end.
    const long long now = shareVekMgr().getServerTime();
    SignInFacts facts;
    facts.signedDays = cache.getBase2Data().siginNum;
    facts.claimsToday = cache.getSamedaySignInNum();
    facts.vip = cache.getBase2Data().vip;
    facts.isReceive = cache.getIsReceive();
    facts.onlineGiftAt = secondsOf(cache.getOnLineTime());
    facts.serverTime = now;
    showIndicate(btnSign, signInDot(shareMap().getDataFormFile(signInTableName(monthOfServerTime(now))), facts));
}

void MainUILayer::updateXingfa(bool autoRun) {
    if (autoRun && getIndicateState(btnXinFa)) return;
    const int hint = xinfaHint(shareMap().getDataFormFile("xinfa.data"), shareVekMgr().getPlayerXinfaLev(),
                               GlobalData::getInstance().getBase2Data().huen);
    setTabFunction(3, hint);
    showIndicate(btnXinFa, hint > 0);
}

void MainUILayer::updateJingmai(bool autoRun) {
    if (autoRun && getIndicateState(btnJingMai)) return;
    const Base2Data& base2 = GlobalData::getInstance().getBase2Data();
    MeridianFacts facts;
    facts.mai = intsOf<9>(player().gRole["mai"]);
    facts.jingjie = intsOf<9>(player().gRole["jingjie"]);
    facts.roleLevel = roleLevel();
    facts.qiHeld = base2.qi;
    facts.xiulian = base2.xiulian;
    facts.task = questId();
    const int hint =
        jingmaiHint(shareMap().getDataFormFile("jingmai.data"), shareMap().getDataFormFile("jingjie.data"), facts, bag());
    // The number itself matters and not just whether it is above 0, because onJingMai reads it
    // again to choose the tab.
    setTabFunction(5, hint);
    showIndicate(btnJingMai, hint > 0);
}

void MainUILayer::updateWuxue(bool autoRun) {
    if (autoRun && getIndicateState(btnWuXue)) return;
    ArtFacts facts;
    const ValueRef catalogue = shareMap().getTujian();
    for (size_t i = 0; i < catalogue.size(); ++i) facts.catalogue.push_back(catalogue[i].asInt());
    for (const SkillBase& art : player().gOutKF) facts.learned.push_back(art._id);
    facts.school = GlobalData::getInstance().getBase2Data().zhiye;
    // The rule gets lookup functions, so it fetches art data and bag counts only for the ids it
    // wants to examine.
    const int hint = wuxueHint(facts, [](int id) { return shareMap().getOutFromId(id); }, bag());
    setTabFunction(4, hint);
    showIndicate(btnWuXue, hint > 0);
}

void MainUILayer::updateDuanzhao(bool autoRun) {
    if (autoRun && getIndicateState(btnEquip)) return;
    ForgeFacts facts;
    // Walks the slots from s_type_wuQi to s_type_jieZhi inclusive, which relies on these constants
    // being consecutive.
    for (int slot = s_type_wuQi; slot <= s_type_jieZhi; ++slot) {
        const std::optional<PropBase> worn = player().getPropBase(slot);
        // Empty slots are left out, so the list can be shorter than the slot range. Each piece
        // therefore carries its slot number, and its index must not be taken for one.
        if (!worn || worn->i <= 0) continue;
        const ValueRef goods = shareMap().getPropFromId(worn->i);
        facts.worn.push_back(WornPiece{slot, worn->i, worn->q, goods["t"].asInt(), goods["jie"].asInt()});
    }
    facts.copper = player().gBase["money"].asInt();
    facts.roleLevel = roleLevel();
    facts.task = questId();
    DataMap& data = shareMap();
    // The braces fill ForgeTables by position, so this order has to follow the order of its
    // fields.
    const ForgeTables tables{data.getQiangHua(), data.getXiaofei(), data.getDataFormFile("jinjieLev.data"),
                             data.getDataFormFile("jinjieSpecial.data"), data.getDataFormFile("jinjieCommon.data")};
    const int hint = forgeHint(facts, tables, bag());
    setTabFunction(2, hint);
    showIndicate(btnEquip, hint > 0);
}

void MainUILayer::updateRenwu(bool autoRun) {
    if (autoRun && getIndicateState(btnPerson)) return;
}

// Adds or removes the dot instead of switching its visibility, and acts only when the state has
// changed, so repeated timer steps leave the node alone. It does not go through showIndicate and
// so has no part in the menu dot.
void MainUILayer::updateKaifu() {
    if (!btnHuodong) return;
    const bool gifts = !GlobalData::getInstance().getKaifuGiftId().empty();
    Ref<Node> dot = btnHuodong->getChildByTag(kDotTag);
    if (gifts && !dot) {
        Ref<Sprite> mark = Sprite::createWithSpriteFrameName(kDotFrame);
        mark->setPosition(60, 65);
        btnHuodong->addChild(mark, 0, kDotTag);
    } else if (!gifts && dot) {
        btnHuodong->removeChildByTag(kDotTag);
    }
}

// Dot and glow follow the same count, so they appear and vanish together.
void MainUILayer::updateXiaozhus() {
    const bool waiting = GlobalData::getInstance().getDrawCanReceiveNum() > 0;
    showIndicate(btnSmallHelper, waiting);
    showGlow(btnXiaozAct, btnSmallHelper, waiting);
}

// Runs in the build and on its event, not in the timer's round, so it sets the dot both ways
// instead of stopping at a lit one. The 1 or 0 under index 8 feeds the menu dot.
void MainUILayer::updateBangpai() {
    const bool news = GlobalData::getInstance().getGroupTips() > 0;
    setTabFunction(8, news ? 1 : 0);
    showIndicate(btnBangPai, news);
}

void MainUILayer::updateYoujian() { showIndicate(btnLiBao, GlobalData::getInstance().getMailTips() > 0); }

void MainUILayer::updateShejiao() {
    const bool news = GlobalData::getInstance().getFriendTips() > 0;
    setTabFunction(7, news ? 1 : 0);
    showIndicate(btnMail, news);
}

void MainUILayer::openWudou() { showGlow(btnWudAct, btnWulin, GlobalData::getInstance().getOpenWudou() > 0); }

// One check per tick spreads the table lookups over time. With eight steps a given check comes
// round again after eight intervals.
void MainUILayer::updateNotify(const Args&) {
    switch (mNotifyStep) {
        case 0: updateCanwu(true); break;
        case 1: updateQiandao(true); break;
        case 2: updateXingfa(true); break;
        case 3: updateJingmai(true); break;
        case 4: updateWuxue(true); break;
        case 5: updateDuanzhao(true); break;
        case 6: updateRenwu(true); break;
        default: updateKaifu(); break;
    }
    // Step 7 falls to the default branch and then wraps, (7 + 1) % 8 = 0. A new check needs its
    // own case and a larger modulus, or it is never reached.
    mNotifyStep = (mNotifyStep + 1) % 8;
}

}  // namespace vek
