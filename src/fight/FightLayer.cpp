/*
 * Plays one fight on screen as a status machine. The scheduled updateTime calls the step for the
 * current m_nFightStatus, and a step takes at most one record per frame from the queue in VekMgr.
 * A bout runs wait, start, load, loading, loaded, ani, data, fight, remove, end and back to wait;
 * a story before the fight puts wait_dialog between loading and loaded. Picks of special moves run
 * beside this: a button sends a command, the answer puts it in a waiting strip, and a later record
 * plays it and sends it home. The buttons in m_temp, the strip length m_jifaCount and the
 * pick-in-flight flag are shared by those paths.
 */
#include "fight/FightLayer.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/ArtRecord.h"
#include "core/Openers.h"
#include "core/Pack.h"
#include "core/RequestRoad.h"
#include "core/Utils.h"
#include "core/host/CityScene.h"
#include "core/host/DataMap.h"
#include "core/host/FightScene.h"
#include "core/host/GameDataSingle.h"
#include "core/host/GuideClick.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "fight/BarMath.h"
#include "fight/BuffsControl.h"
#include "fight/FightFlow.h"
#include "fight/FightModule.h"
#include "fight/FigureRules.h"
#include "fight/SkillBtnQul.h"
#include "fight/SkillButtonRules.h"
#include "fight/VEKFightPlayer.h"
#include "fight/VekProgressTimer.h"
#include "core/host/LeftNum.h"
#include "host/base/Log.h"
#include "host/base/Runtime.h"
#include "host/engine/Actions.h"
#include "host/engine/Director.h"
#include "host/engine/LabelAtlas.h"
#include "host/engine/MenuItemSprite.h"
#include "host/engine/Scene.h"
#include "host/engine/Sprite.h"
#include "host/layout/CCBINode.h"
#include "host/layout/LayoutCache.h"
#include "host/layout/LayoutReader.h"
#include "host/ui/Toast1.h"

namespace vek {

namespace {

// Holds the current layer weakly, so the slot does not keep a closed fight alive and a lookup
// after its end gives null.
struct FightLayerSlot {
    WeakRef<FightLayer> layer;
};

// The pattern must contain exactly one int conversion. Text beyond 199 characters is cut off by
// snprintf, not written past the buffer.
std::string formatted(const char* pattern, int a) {
    char text[200];
    std::snprintf(text, sizeof text, pattern, a);
    return text;
}

std::string formatted(const char* pattern, int a, int b) {
    char text[200];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

// Returns an empty node when the layout cannot be read, so callers can place and add the result
// without a null check.
Ref<Node> layoutOrEmpty(const std::string& path) {
    if (Ref<Node> node = LayoutReader::readNode(path)) return node;
    return Node::create();
}

// Builds the delayed call but does not start it: the caller must run the action on a node, and
// that choice decides whose actions the delay belongs to.
Ref<Action> after(double seconds, std::function<void()> fn) {
    return Sequence::create({DelayTime::create(seconds), CallFunc::create(std::move(fn))});
}

void toast(const std::string& text) { Toast1::createFromCCBI()->addWithStringAndFade(text); }

}  // namespace

Ref<FightLayer> s_fightLayer() { return rt().get<FightLayerSlot>().layer.lock(); }

// The story tells the layer it has ended through this call. The numbers match the second argument
// of addQulFightTalk: 0 for the story before the fight, 1 for the one after it. Other values are
// ignored, and so is a call when no layer is left.
void fightTalkOver(int talkType) {
    Ref<FightLayer> layer = s_fightLayer();
    if (!layer) return;
    if (talkType == 0) {
        layer->startFightTalkOver();
    } else if (talkType == 1) {
        layer->endFightTalkOver();
    }
}

// The newest layer takes over the slot, even if an older one is still on its way out; onExit
// allows for that.
Ref<FightLayer> FightLayer::create() {
    Ref<FightLayer> layer = makeScreen<FightLayer>();
    rt().get<FightLayerSlot>().layer = layer;
    return layer;
}

void FightLayer::bindings(LayoutBindings& b) {
    CCBIUIBase::bindings(b);
    b.member("head1Node", head1Node);
    b.member("head2Node", head2Node);
    b.member("blood1Node", blood1Node);
    b.member("blood2Node", blood2Node);
    b.member("magic1Node", magic1Node);
    b.member("magic2Node", magic2Node);
    b.member("nameLb1", nameLb1);
    b.member("nameLb2", nameLb2);
    b.member("pkShow", pkShow);
    b.member("pklayer", pklayer);
    b.member("backNd", backNd);
    b.member("shakeNd", shakeNd);
    b.member("leftTime", leftTime);
    b.member("enemy", enemy);
    b.member("upNd", upNd);
    b.member("runBtn", runBtn);
    b.handler("onRun", &FightLayer::onRun);
}

// Reads 0 when the player data has no task. The number decides whether the drug buttons stay and
// which pointers are shown.
int FightLayer::questId() const { return shareVekMgr().getPlayerData().gBase["task"].asInt(0); }

// ---------------------------------------------------------------- building

void FightLayer::initLayer(bool isDay, int mapId) {
    // Must come first: loading the layout fills the bound members, and the lines below replace
    // those that are still null.
    CCBReaderLoad("pkscene/c_pkscene.ccbi");
    // Members the layout lacks still exist, so the scene can play without its art.
    for (Ref<Node>* holder : {&head1Node, &head2Node, &blood1Node, &blood2Node, &magic1Node, &magic2Node, &pkShow,
                              &pklayer, &backNd, &leftTime, &enemy, &upNd}) {
        if (!*holder) {
            *holder = Node::create();
            addChild(*holder);
        }
    }
    // Fighter positions and the camera are worked out from this width, so a zero width would put
    // the stage centre at 0 instead of 480.
    if (!pkShow->getContentSize().width) pkShow->setContentSize({960, 640});
    if (!nameLb1) addChild(nameLb1 = Label::create("", "", 20));
    if (!nameLb2) addChild(nameLb2 = Label::create("", "", 20));
    m_jifaCount = 0;
    if (shakeNd) shakeNd->setScale(0.8);
    buildStage(isDay, mapId);
    buildBars();

    m_cnQieHuan = layoutOrEmpty("pkscene/b_qiehuan.ccbi");
    addChild(m_cnQieHuan);
    // Needs m_cnQieHuan in place, because drugNode looks for its child there.
    if (!keepsDrugNodeAtBuild(questId())) removeDrugNode();

    m_leftNum = LeftNum::create("180", "common/txt_num8.png", 47, 68, 48);
    m_leftNum->setAnchorPoint({0.5, 0.5});
    leftTime->addChild(m_leftNum, 0, 1);

    bfc_left = BuffsControl::create();
    bfc_left->init(true);
    bfc_left->setPosition(135, 505);
    upNd->addChild(bfc_left);
    bfc_right = BuffsControl::create();
    bfc_right->init(false);
    bfc_right->setPosition(815, 505);
    upNd->addChild(bfc_right);

    buildLoadingScreen("loading/b_loading.ccbi", 8);
    if (runBtn && !showsRunButton(shareVekMgr().getPlayerData().roleLevel())) runBtn->setVisible(false);

    m_nFightStatus = ft_status_wait;
    // A second call of initLayer would otherwise leave two schedules running, and each frame would
    // be stepped twice.
    if (schedulerUpdate != 0) unschedule(schedulerUpdate);
    schedulerUpdate = schedule(register_(this, &FightLayer::updateTime), 0);
}

// Lays two rows of four tiles, 512 apart. The front row alternates two pictures while the back row
// has four of its own. With map 3 by day, k = 2 gives "battleground/3_d_f1.ccbi" in front and
// "battleground/3_d_a3.ccbi" behind, both at x 768. The tags run on from the first one because
// recycleTiles reads the order of the row from them.
void FightLayer::buildStage(bool isDay, int mapId) {
    if (!pklayer) return;
    const char* front[] = {"battleground/%d_d_f1.ccbi", "battleground/%d_d_f2.ccbi"};
    const char* frontNight[] = {"battleground/%d_n_f1.ccbi", "battleground/%d_n_f2.ccbi"};
    const char* back[] = {"battleground/%d_d_a1.ccbi", "battleground/%d_d_a2.ccbi", "battleground/%d_d_a3.ccbi",
                          "battleground/%d_d_a4.ccbi"};
    const char* backNight[] = {"battleground/%d_n_a1.ccbi", "battleground/%d_n_a2.ccbi", "battleground/%d_n_a3.ccbi",
                               "battleground/%d_n_a4.ccbi"};
    const double xs[] = {-256, 256, 768, 1280};
    for (int k = 0; k < 4; ++k) {
        Ref<Node> tile = layoutOrEmpty(formatted(isDay ? front[k % 2] : frontNight[k % 2], mapId));
        tile->setPosition(xs[k], 160);
        pklayer->addChild(tile, -1, ft_tag_road_front_1 + k);
        if (backNd) {
            Ref<Node> backTile = layoutOrEmpty(formatted(isDay ? back[k] : backNight[k], mapId));
            backTile->setPosition(xs[k], 544);
            backNd->addChild(backTile, -2, ft_tag_road_back_1 + k);
        }
    }
}

void FightLayer::buildBars() {
    struct Holder {
        Ref<Node> node;
        Ref<VekProgressTimer>* bar;
        bool health;
        bool left;
    };
    // Ties each holder node to the member that keeps its bar, so one loop can build the four bars
    // and still fill the right fields.
    const Holder holders[] = {{blood1Node, &hp1_, true, true},
                              {blood2Node, &hp2_, true, false},
                              {magic1Node, &mp1_, false, true},
                              {magic2Node, &mp2_, false, false}};
    for (const Holder& h : holders) {
        Ref<Sprite> sprite = Sprite::createWithSpriteFrameName(h.health ? "ui_rate_hp2.png" : "ui_rate_mp2.png");
        Ref<VekProgressTimer> bar = VekProgressTimer::create(sprite);
        bar->initWithSpriteAndData(sprite, 0, 0, 0, 1);
        bar->setType(ProgressType::Bar);
        // The midpoint at the left edge and a change rate in x alone make the bar fill from left
        // to right at full height.
        bar->setMidpoint({0, 0.5});
        bar->setBarChangeRate({1, 0});
        bar->setPosition(bar->getContentSize().width / 2, 0);
        bar->setPercentage(h.health ? 99.9 : 0);
        h.node->addChild(bar);
        Ref<LabelAtlas> label = LabelAtlas::create("0/0", "common/txt_num3.png", 18, 24, 33);
        label->setAnchorPoint({0.5, 0.5});
        label->setPosition(bar->getPosition());
        if (h.left) {
            label->setScale(0.9);
        } else {
            // The negative x scale mirrors the text, which cancels out under a holder that is
            // itself flipped.
            label->setScale(-0.9, 0.9);
        }
        h.node->addChild(label);
        // The bar keeps its label, so placeFighter and updateJueZhaoAndBlue can reach the text
        // through valueLabel.
        bar->setValueLabel(label);
        *h.bar = bar;
    }
    // The layer owns the bar and the bar owns this callback. A strong reference here would close a
    // circle and keep the layer alive.
    WeakRef<FightLayer> weak = std::static_pointer_cast<FightLayer>(shared_from_this());
    // Just the left blue bar reports its changes, since the skill buttons depend on the player's
    // own blue and not on the enemy's.
    mp1_->setBackControl(Callback([weak](const Args& args) {
        if (Ref<FightLayer> self = weak.lock()) self->updateJueZhao(args.number(1));
    }));
}

// Replaces a loading screen that is already up, so there is one at a time under
// ft_tag_loading_node. In the layout, tag 2 is the percent label, tag 3 the holder of the bar and
// tag 4 the tip; a missing one is skipped or, for the holder, replaced by the screen itself.
void FightLayer::buildLoadingScreen(const std::string& layout, int percent) {
    removeChildByTag(ft_tag_loading_node);
    Ref<Node> screen = layoutOrEmpty(layout);
    addChild(screen, 100, ft_tag_loading_node);
    m_ttfPercent = std::dynamic_pointer_cast<Label>(screen->getChildByTag(2));
    if (m_ttfPercent) screen->reorderChild(m_ttfPercent, 1);
    m_progressPercent = ProgressTimer::create(Sprite::create("loading/rate_loading2.png"));
    m_progressPercent->setType(ProgressType::Bar);
    m_progressPercent->setMidpoint({0, 0.5});
    m_progressPercent->setBarChangeRate({1, 0});
    if (Ref<Node> holder = screen->getChildByTag(3)) {
        holder->addChild(m_progressPercent);
    } else {
        screen->addChild(m_progressPercent);
    }
    setLoadingPercent(percent);
    // A tip from the words file, when it has them.
    if (auto tip = std::dynamic_pointer_cast<Label>(screen->getChildByTag(4))) {
        std::ifstream file(std::string(VEK_RESOURCE_DIR) + "/Res/loading/loadingwords.plist");
        std::stringstream text;
        text << file.rdbuf();
        Value words;
        // With a missing, unreadable or empty words file the tip keeps the text the layout gave
        // it.
        if (file && VekMgr::readJson(text.str(), words) && words["words"].size() > 0) {
            const int count = static_cast<int>(words["words"].size());
            tip->setString(words["words"][UtilTools::getRandom(0, count)].asString());
        }
    }
}

void FightLayer::setLoadingPercent(int percent) {
    if (m_ttfPercent) m_ttfPercent->setString(std::to_string(percent) + "%");
    if (m_progressPercent) m_progressPercent->setPercentage(percent);
}

Ref<Node> FightLayer::skillNode() const { return m_cnQieHuan ? m_cnQieHuan->getChildByTag(ft_tag_skill_node) : nullptr; }

Ref<Node> FightLayer::drugNode() const { return m_cnQieHuan ? m_cnQieHuan->getChildByTag(ft_tag_prop_node) : nullptr; }

Ref<Menu> FightLayer::drugMenu() const {
    Ref<Node> node = drugNode();
    return node ? std::dynamic_pointer_cast<Menu>(node->getChildByTag(ft_tag_prop_menu)) : nullptr;
}

// Side 1 is the left fighter; any other number gives the right one, here and in blueBar.
Ref<VekProgressTimer> FightLayer::healthBar(int side) const { return side == 1 ? hp1_ : hp2_; }

Ref<VekProgressTimer> FightLayer::blueBar(int side) const { return side == 1 ? mp1_ : mp2_; }

// The node is loaded once in initLayer and not put back, so after this the later bouts have no
// drug buttons either: drugNode gives null and buildDrugButtons, drugMenu and guideYao stop at
// that.
void FightLayer::removeDrugNode() {
    if (Ref<Node> node = drugNode()) node->removeFromParentAndCleanup(true);
    drugNodeRemoved_ = true;
}

// Long delays run on the parent, or on the layer itself when it has none. An action started
// through runOnScene must also be stopped on this node, as jueZhaoBack does with the pick
// time-out.
Ref<Node> FightLayer::fightSceneNode() {
    if (Ref<Node> parent = getParentRef()) return parent;
    return std::static_pointer_cast<Node>(shared_from_this());
}

void FightLayer::runOnScene(const Ref<Action>& action) {
    if (Ref<Node> scene = fightSceneNode()) scene->runAction(action);
}

// ---------------------------------------------------------------- scene events

void FightLayer::onEnter() {
    CCBIUIBase::onEnter();
    GameDataSingle& books = rt().get<GameDataSingle>();
    if (books.getIsNewPlayer()) books.recordFirstFight();
}

void FightLayer::onExit() {
    if (schedulerUpdate != 0) unschedule(schedulerUpdate);
    schedulerUpdate = 0;
    if (pkShow) pkShow->removeAllChildrenWithCleanup(true);
    m_roles.clear();
    FightLayerSlot& slot = rt().get<FightLayerSlot>();
    // A newer layer may already have taken the slot. Clearing it without this check would make
    // that one impossible to find.
    if (slot.layer.lock().get() == this) slot.layer.reset();
    CCBIUIBase::onExit();
}

// ---------------------------------------------------------------- the per-frame step

void FightLayer::updateTime(const Args& args) {
    const double dt = args.number(1);
    // Runs in every status, so a confirmation that is still due goes out even after the bout has
    // left ft_status_fight.
    updateSureSkill(dt);
    switch (m_nFightStatus) {
        case ft_status_wait: stepWait(); break;
        case ft_status_start: stepStart(); break;
        case ft_status_load: stepLoad(dt); break;
        case ft_status_loading: stepLoading(); break;
        case ft_status_loaded: stepLoaded(); break;
        case ft_status_data: stepData(dt); break;
        case ft_status_fight:
            stepFight();
            // stepFight may just have moved on to ft_status_remove, and then the camera stays
            // where it is.
            if (m_nFightStatus == ft_status_fight) moveCamera();
            break;
        case ft_status_remove: stepRemove(); break;
        case ft_status_end: stepEnd(); break;
        default: break;  // wait_dialog, ani: the story or the show moves on
    }
}

void FightLayer::stepWait() {
    m_jifaCount = 0;
    // The first bout still has the screen from initLayer. A later one finds it gone, gets a new
    // one, and may show the drug pointer again because isYaoGuided is cleared here.
    if (!getChildByTag(ft_tag_loading_node)) {
        isYaoGuided = false;
        buildLoadingScreen("loading/b_loading2.ccbi", 9);
    }
    m_nFightStatus = ft_status_start;
}

// Popping takes the record off the queue before it is judged, so one that recordStep does not
// accept at this point is dropped and the next frame looks at the following one.
void FightLayer::stepStart() {
    std::optional<FightRecord> record = shareVekMgr().popFightRecord();
    if (!record || recordStep(m_nFightStatus, false, recordKind(*record)) != RecordStep::Take) return;
    // std::get throws if the record holds another alternative. This relies on recordStep answering
    // Take here for whole records alone; keep that in step when adding kinds.
    setUpFight(std::get<WholeRecord>(*record).value);
    m_nFightStatus = ft_status_load;
}

// Clears what the previous bout left in the waits, blue bars and buff rows, then builds the
// controls. The fight type and dialog id must be read before the drug node is judged, and that
// must come before buildDrugButtons, which needs to know whether the node is still there.
void FightLayer::setUpFight(ValueRef record) {
    m_waitingTime = 0;
    waiting_13 = 0;  // each bout counts its own wait for the begin record
    setLoadingPercent(10);
    m_fightType = record["fightType"].asInt(0);
    m_dialogId = record["dialogId"].asInt(0);
    m_dialogType = record["dialogType"].asInt(0);
    if (!keepsDrugNodeForFight(questId(), m_fightType, m_dialogId)) removeDrugNode();
    for (const Ref<VekProgressTimer>& bar : {mp1_, mp2_}) {
        bar->setSpeed(0);
        bar->setNowValue(0);
        bar->setPercentage(0);
        bar->setUseValue(0);
    }
    bfc_left->removeAllBuffs();
    bfc_right->removeAllBuffs();
    // Kept in the encoding of the record, because placeFighter compares it with the raw role names
    // to find the player's own fighter.
    m_sMyName = record["name"].asString();
    buildSkillButtons(record["outs"]);
    buildDrugButtons(record["props"]);
}

// Waits for the roles record. A frame that pops a record, accepted or not, adds nothing to the
// waiting time; the other frames add to it until rolesWaitStep asks for the start command to be
// sent again.
void FightLayer::stepLoad(double dt) {
    VekMgr& mgr = shareVekMgr();
    if (std::optional<FightRecord> record = mgr.popFightRecord()) {
        if (recordStep(m_nFightStatus, false, recordKind(*record)) != RecordStep::Take) return;
        setLoadingPercent(11);
        m_roleData = std::move(std::get<WholeRecord>(*record).value);
        initImageData(m_roleData);
        m_nFightStatus = ft_status_loading;
        return;
    }
    const WaitStep wait = rolesWaitStep(m_waitingTime, dt, true, mgr.isConnectionOk());
    m_waitingTime = wait.waited;
    if (!wait.fire) return;
    // There may be no start command to repeat, in which case the layer just goes on waiting.
    if (std::optional<Value> again = currentFightStartCommand()) {
        logInfo("fight: no roles record, the start command goes again");
        sendMsgFromQulToQul(*again, Callback(), false);
    }
}

// Loads the layouts of hair, clothes and weapons into the cache before the figures are built, so
// they need not be read while the show runs.
void FightLayer::initImageData(ValueRef roles) {
    LayoutCache& cache = rt().get<LayoutCache>();
    const std::pair<const char*, PartKind> parts[] = {
        {"hair", PartKind::Hair}, {"clothes", PartKind::Clothes}, {"weapon", PartKind::Weapon}};
    for (const auto& [key, kind] : parts) {
        const ValueRef pairs = roles[key];
        // The list alternates body and prop id. In [3, 501, 4, 502, 7] the pairs are (3, 501) and
        // (4, 502), and the lone 7 is ignored. Testing i + 1 against the size also keeps an empty
        // list from wrapping an unsigned subtraction.
        for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
            const int body = pairs[i].asInt(0);
            const int image = shareMap().getPropFromId(pairs[i + 1].asInt(0))["imgId"].asInt(0);
            for (const std::string& path : preloadLayouts(kind, body, image)) cache.addCCBFile(path);
        }
    }
}

void FightLayer::stepLoading() {
    removeChildByTag(ft_tag_loading_node);
    if (playsPreFightStory(m_dialogId, m_dialogType)) {
        // The controls are moved out of view instead of removed, so their buttons and state
        // survive the story. startFightTalkOver brings them back.
        if (m_cnQieHuan) m_cnQieHuan->setPosition(-1000, -1000);
        upNd->setVisible(false);
        // Set before the story opens: if it ended at once, startFightTalkOver would set
        // ft_status_loaded and a later assignment here would undo that.
        m_nFightStatus = ft_status_wait_dialog;
        addQulFightTalk(m_dialogId, 0);
        return;
    }
    startFightTalkOver();
}

// Reached straight from stepLoading when there is no story, or through fightTalkOver(0) when the
// story has ended.
void FightLayer::startFightTalkOver() {
    if (m_cnQieHuan) m_cnQieHuan->setPosition(0, 0);
    upNd->setVisible(true);
    m_nFightStatus = ft_status_loaded;
}

// No step runs in ft_status_ani. The timed actions started in buildFighters lead to AniEnd, which
// moves the status on.
void FightLayer::stepLoaded() {
    buildFighters();
    m_nFightStatus = ft_status_ani;
}

void FightLayer::buildFighters() {
    // Enemy column.
    enemy->removeAllChildrenWithCleanup(true);
    const ValueRef heads = m_roleData["heads"];
    for (size_t k = 0; k < heads.size(); ++k) {
        Ref<Node> entry = layoutOrEmpty("pkscene/c_pkscene_enemy.ccbi");
        double height = 0;
        if (auto sprite = std::dynamic_pointer_cast<Sprite>(entry->getChildByTag(1))) {
            sprite->setDisplayFrame(formatted("head%d.png", heads[k].asInt(0)));
            height = sprite->getContentSize().height;
        }
        // Each head sits 55% of its height below the one before. With a height of 80 the third
        // entry, k = 2, is at y = -88. An entry without a sprite has height 0 and stays at y = 0.
        entry->setPositionY(-(height * 0.55 * static_cast<double>(k)));
        enemy->addChild(entry);
    }
    const ValueRef roles = m_roleData["roles"];
    bool showStarted = false;
    for (int k = 0; k < 2; ++k) {
        const ValueRef entry = roles[k];
        // A missing fighter is skipped, as is one whose role id is already on the stage, so a
        // repeated id does not give two figures.
        if (!entry.isObject()) continue;
        const int roleId = entry["r"].asInt(0);
        if (getRole(roleId)) continue;
        Ref<VEKFightPlayer> figure =
            VEKFightPlayer::create(entry["name"].asString(), roleId, entry["bone"].asInt(0), entry["clothes"].asInt(0),
                                   entry["hair"].asInt(0), entry["weapon"].asInt(0), -1, entry["color"].asInt(0));
        figure->initQul(entry["name"].asString(), roleId, entry["bone"].asInt(0), entry["clothes"].asInt(0),
                        entry["hair"].asInt(0), entry["weapon"].asInt(0), -1, entry["color"].asInt(0));
        // The record counts x from the middle of the stage. With a width of 960, x = -100 becomes
        // 380 plus MOVE_POS. playRecord does the same sum, so change both together.
        figure->setPositionX(entry["x"].asDouble(0) + pkShow->getContentSize().width / 2 + MOVE_POS);
        pkShow->addChild(figure);
        m_roles[std::to_string(roleId)] = figure;
        // The show looks the figures up on the stage, so it may start only after the second one
        // has been added to pkShow.
        if (k == 1) {
            startFightTalkOverAndTuoYi();
            showStarted = true;
        }
        placeFighter(entry, figure);
    }
    // A roles record without a second fighter of its own still leads to the fight.
    if (!showStarted) startFightTalkOverAndTuoYi();
}

// Gives the fighter a side and ties the bars, name, head and buff row of that side to the figure.
// From then on the state records reach those bars through the figure.
void FightLayer::placeFighter(ValueRef entry, const Ref<VEKFightPlayer>& figure) {
    const std::string name = entry["name"].asString();
    // The used flags keep two fighters off the same side. They are set below and cleared again in
    // startFight, ready for the next bout.
    const Side side = chooseSide(name == m_sMyName, m_bIsLeftPosUsed, m_bIsRightPosUsed);
    const bool left = side == Side::Left;
    const int health = entry["health"].asInt(0);
    const int maxHealth = entry["maxHealth"].asInt(0);
    const int blue = entry["blue"].asInt(0);
    const int maxBlue = entry["maxBlue"].asInt(0);
    const double blueSpeed = entry["blueSpeed"].asDouble(0);
    const Ref<Label> nameLabel = left ? nameLb1 : nameLb2;
    // Converted for display only at this point; the comparison above needs the name as the record
    // had it. The right side shows the short form.
    nameLabel->setString(UtilTools::GB2312ToUTF8(left ? name : getShortName(name)));
    const Ref<Node> head = left ? head1Node : head2Node;
    head->removeAllChildrenWithCleanup(true);
    head->addChild(Sprite::createWithSpriteFrameName(formatted("head%02d.png", entry["head"].asInt(0))));
    const Ref<VekProgressTimer> hp = left ? hp1_ : hp2_;
    const Ref<VekProgressTimer> mp = left ? mp1_ : mp2_;
    hp->valueLabel()->setString(formatted("%d/%d", health, maxHealth));
    // Health gets a speed of 0, so it does not grow by itself, while blue below takes its speed
    // from the record.
    hp->initWithData(health, 0, maxHealth);
    mp->valueLabel()->setString(formatted("%d/%d", blue, maxBlue));
    mp->initWithData(blue, blueSpeed, maxBlue);
    figure->setHealth(hp);
    figure->setBlue(mp);
    figure->setIsLeft(left);
    const Ref<BuffsControl> row = left ? bfc_left : bfc_right;
    figure->setBuffsControl(row);
    row->setRoll(figure);
    if (left) {
        m_bIsLeftPosUsed = true;
        // The buttons were built before the blue value was known, so they learn it here. Just the
        // left side counts, as that is the blue the buttons spend.
        for (const auto& [key, button] : m_temp) button->updateBlue(blue);
        figure->setFlipX(false);
    } else {
        m_bIsRightPosUsed = true;
        figure->setFlipX(true);
    }
}

// With "t" at 0 or absent, the figures change clothes on stage and a countdown follows. Any other
// value dresses them at once and goes almost directly to AniEnd.
void FightLayer::startFightTalkOverAndTuoYi() {
    const ValueRef roles = m_roleData["roles"];
    const bool undress = m_roleData["t"].asInt(0) == 0;
    WeakRef<FightLayer> weak = std::static_pointer_cast<FightLayer>(shared_from_this());
    for (int k = 0; k < 2; ++k) {
        Ref<VEKFightPlayer> figure = getRole(roles[k]["r"].asInt(0));
        if (!figure) continue;
        // The figure holds the action and the action holds these closures, so a strong reference
        // to the figure would tie it to itself.
        WeakRef<VEKFightPlayer> weakFigure = figure;
        if (undress) {
            figure->runAction(Sequence::create({CallFunc::create([weak, weakFigure] {
                                                    if (auto self = weak.lock()) self->TuoYi1(weakFigure.lock());
                                                }),
                                                DelayTime::create(0.2), CallFunc::create([weak, weakFigure] {
                                                    if (auto self = weak.lock()) self->TuoYi2(weakFigure.lock());
                                                })}));
        } else {
            figure->updateFightCloth();
        }
    }
    // The show's end runs on the layer: a figure taken off the stage (the run button) or a
    // fighter missing from the record cannot hold the fight back.
    runAction(undress ? after(1.7, [weak] {
        if (auto self = weak.lock()) self->TuoYi3();
    })
                      : after(0.1, [weak] {
                            if (auto self = weak.lock()) self->AniEnd();
                        }));
}

// The figure is null when it was destroyed before its action ran. The fight clothes go on first,
// so that the animation already plays with them.
void FightLayer::TuoYi1(const Ref<VEKFightPlayer>& figure) {
    if (!figure) return;
    figure->updateFightCloth();
    figure->runAnimations("unwear1");
}

void FightLayer::TuoYi2(const Ref<VEKFightPlayer>& figure) {
    if (figure) figure->runAnimations("unwear2");
}

void FightLayer::TuoYi3() {
    for (const Ref<Node>& child : pkShow->getChildren()) {
        if (auto figure = std::dynamic_pointer_cast<VEKFightPlayer>(child)) figure->runAnimations("dj004");
    }
    removeChildByTag(ft_tag_fight_count_ani);
    Ref<CCBINode> countDown = CCBINode::create();
    countDown->loadCCBIWithAnimation("fightReady/c_ani_fightstart.ccbi");
    addChild(countDown, 50, ft_tag_fight_count_ani);
    // Bout 0 plays "fight", while a count of 2 plays "round2".
    const int bout = m_roleData["cs"].asInt(0);
    // The returned action lasts as long as the animation. Used as the first part of the sequence,
    // it makes AniEnd wait for exactly that time.
    Ref<Action> length = countDown->runAnimationsReturnTime(bout == 0 ? std::string("fight") : formatted("round%d", bout));
    WeakRef<FightLayer> weak = std::static_pointer_cast<FightLayer>(shared_from_this());
    runOnScene(Sequence::create({length, CallFunc::create([weak] {
                                     if (auto self = weak.lock()) self->AniEnd();
                                 })}));
}

// Puts up the waiting dialog and reports that this side has loaded. The dialog uses the tag of the
// loading screen, which is how startFight finds and removes it.
void FightLayer::AniEnd() {
    removeChildByTag(ft_tag_fight_count_ani);
    removeChildByTag(ft_tag_loading_node);
    addChild(layoutOrEmpty("dialog/dialogwaitplayer.ccbi"), 100, ft_tag_loading_node);
    Value loaded = Value::object();
    loaded.set("cmd", command_fight_loaded);
    sendMsgFromQulToQul(loaded, Callback(), false);
    m_nFightStatus = ft_status_data;
}

// Waits for the begin record. While none comes, beginWaitStep decides when the loaded command is
// sent again, and waiting_13 carries the time from frame to frame.
void FightLayer::stepData(double dt) {
    VekMgr& mgr = shareVekMgr();
    if (std::optional<FightRecord> record = mgr.popFightRecord()) {
        if (recordStep(m_nFightStatus, false, recordKind(*record)) == RecordStep::Take) {
            startFight(std::get<BeginRecord>(*record));
        }
        return;
    }
    const WaitStep wait = beginWaitStep(waiting_13, dt, true);
    waiting_13 = wait.waited;
    if (wait.fire) {
        Value loaded = Value::object();
        loaded.set("cmd", command_fight_loaded);
        sendMsgFromQulToQul(loaded, Callback(), false);
    }
}

void FightLayer::startFight(const BeginRecord& record) {
    m_bIsRecvFightEnd = false;
    // The figures of this bout already have their sides, so both flags can be freed now. Left set,
    // they would make chooseSide see both sides as taken in the next bout.
    m_bIsRightPosUsed = false;
    m_bIsLeftPosUsed = false;
    // The fight clock starts from the begin record and must be set before the first playback
    // record is timed against it.
    shareVekMgr().initPKClockGap(record.t);
    removeChildByTag(ft_tag_loading_node);
    m_nFightStatus = ft_status_fight;
    m_leftNum->startAutoSubOne(180);
    mp1_->startAutoAdd();
    mp2_->startAutoAdd();
    // The pointers aim at the skill buttons, which setUpFight has built by now.
    switch (skillGuideFor(questId())) {
        case SkillGuide::SingleMove: guideSkillOne(); break;
        case SkillGuide::Combination: guideSkill(); break;
        case SkillGuide::None: break;
    }
}

void FightLayer::stepFight() {
    // After the finish record no more records are taken. The stage stays until no figure is still
    // fighting, so queued moves play out; figures already taken off do not hold it back.
    if (m_bIsRecvFightEnd) {
        for (const Ref<Node>& child : pkShow->getChildren()) {
            if (auto figure = std::dynamic_pointer_cast<VEKFightPlayer>(child); figure && figure->getIsFighting()) return;
        }
        m_nFightStatus = ft_status_remove;
        return;
    }
    std::optional<FightRecord> record = shareVekMgr().popFightRecord();
    if (!record || recordStep(m_nFightStatus, false, recordKind(*record)) != RecordStep::Take) return;
    playRecord(*record);
}

// Hands a record to whoever plays it. Actions and states are queued on the figure with their play
// time, buffs go to its buff row, and a special move goes to the buttons. A record for a role that
// is not on the stage changes no figure.
void FightLayer::playRecord(const FightRecord& record) {
    VekMgr& mgr = shareVekMgr();
    const double now = mgr.pkSecondNow();
    if (const auto* act = std::get_if<ActRecord>(&record)) {
        // Some actions give the fight clock a new origin. It is set before the action is queued,
        // so that the frames that follow already read the new clock.
        if (std::optional<long long> origin = clockJumpFor(act->kind, act->t, now)) {
            mgr.initPKClockGap(static_cast<double>(*origin));
        }
        if (Ref<VEKFightPlayer> figure = getRole(act->r)) {
            const double x = act->x + pkShow->getContentSize().width / 2 + MOVE_POS;
            figure->pushFightAction(VEKFightDesp::fromRecord(*act, x, playTime(act->t)));
        }
    } else if (const auto* state = std::get_if<StateRecord>(&record)) {
        // State records are the moments at which blue is checked for the drug pointer; guideYao
        // decides whether it is really wanted.
        guideYao();
        if (Ref<VEKFightPlayer> figure = getRole(state->r)) {
            figure->pushDataAction(VEKDataDesp::fromRecord(*state, playTime(state->t)));
        }
    } else if (const auto* buffs = std::get_if<BuffRecord>(&record)) {
        if (Ref<VEKFightPlayer> figure = getRole(buffs->r)) {
            if (Ref<BuffsControl> row = figure->getBuffsControl()) {
                row->pushBuffs(playTime(buffs->t) - now, buffs->ids, buffs->remaining);
            }
        }
    } else if (const auto* special = std::get_if<SpecialMoveRecord>(&record)) {
        const int id = special->zhaoShiId;
        // A play time of 12.5 with the clock at 12.0 waits half a second. With the clock at 13.0
        // the result is -0.5 and the move is shown at once.
        const double delay = playTime(special->t) - now;
        if (delay > 0) {
            WeakRef<FightLayer> weak = std::static_pointer_cast<FightLayer>(shared_from_this());
            runOnScene(after(delay, [weak, id] {
                if (auto self = weak.lock()) self->juezhaoUsed(id);
            }));
        } else {
            juezhaoUsed(id);
        }
    } else if (const auto* whole = std::get_if<WholeRecord>(&record); whole && recordKind(record) == ft_record_finish) {
        m_bIsRecvFightEnd = true;
        // The record belongs to stepFight and is gone when that returns, while finishRoad reads
        // the result some frames later, hence the copy.
        fo = whole->value["fo"].copy();
    }
}

// Searches the children of the stage, so a figure that was taken off is no longer found, whatever
// else may still refer to it.
Ref<VEKFightPlayer> FightLayer::getRole(int roleId) const {
    if (!pkShow) return nullptr;
    for (const Ref<Node>& child : pkShow->getChildren()) {
        auto figure = std::dynamic_pointer_cast<VEKFightPlayer>(child);
        if (figure && figure->getRoleId() == roleId) return figure;
    }
    return nullptr;
}

// Turns waiting fighters toward each other and scrolls the ground to follow them. It does nothing
// unless the stage holds exactly two figures.
void FightLayer::moveCamera() {
    const std::vector<Ref<Node>>& children = pkShow->getChildren();
    if (children.size() != 2) return;
    auto a = std::dynamic_pointer_cast<VEKFightPlayer>(children[0]);
    auto b = std::dynamic_pointer_cast<VEKFightPlayer>(children[1]);
    if (!a || !b) return;
    // An animation moves a part inside the body while the figure node stays put, so that offset is
    // added in. With an inner x of 40, a body scale of -1 and the figure at 500, the result is
    // 460.
    auto bodyX = [](const Ref<VEKFightPlayer>& figure) {
        Ref<Node> body = figure->getChildByTag(vek_zorder_role_body);
        if (!body) return figure->getPositionX();
        Ref<Node> moving = body->getChildByTag(0);
        if (!moving) {
            if (auto ccbi = std::dynamic_pointer_cast<CCBINode>(body); ccbi && ccbi->getRoot()) moving = ccbi->getRoot();
        }
        const double mx = moving ? moving->getPositionX() : 0.0;
        return mx * body->getScaleX() + figure->getPositionX();
    };
    const double xA = bodyX(a);
    const double xB = bodyX(b);
    const Facing facing = facingTowardEachOther(xA, xB);
    // A figure in the middle of a move keeps its facing and turns once it waits again.
    if (a->getRoleStatus() == vek_status_role_wait) a->setFlipX(facing.flipA);
    if (b->getRoleStatus() == vek_status_role_wait) b->setFlipX(facing.flipB);
    const double s = cameraStep(xA, xB, pkShow->getContentSize().width, pklayer->getPositionX());
    // Steps of less than one unit are left out, so the ground does not tremble while the fighters
    // stand nearly still.
    if (std::fabs(s) < 1) return;
    if (backNd) {
        // The back row moves half as far as the front, which gives depth: a step of 10 shifts it
        // by 5.
        backNd->setPositionX(backNd->getPositionX() + s / 2);
        recycleTiles(backNd, ft_tag_road_back_1);
    }
    pklayer->setPositionX(pklayer->getPositionX() + s);
    recycleTiles(pklayer, ft_tag_road_front_1);
}

// Makes four tiles look endless by taking the one that scrolled off and setting it down at the
// other end. The tags, not the order of the children, say which tile comes first.
void FightLayer::recycleTiles(const Ref<Node>& row, int firstTag) {
    Ref<Node> tiles[4];
    std::array<double, 4> xs{};
    for (int k = 0; k < 4; ++k) {
        tiles[k] = row->getChildByTag(firstTag + k);
        // Leaves the row untouched unless the four tiles are there, since a partial order could
        // not be tagged correctly.
        if (!tiles[k]) return;
        xs[k] = tiles[k]->getPositionX();
    }
    const TileRecycle move = recycleRow(xs, row->getPositionX());
    if (move.move == TileMove::FirstToEnd) {
        tiles[0]->setPositionX(move.newX);
        // Tile 1 takes the first tag and the moved tile 0 the last, so the tags again run from
        // left to right. The pointers were collected beforehand, so changing the tags does not
        // disturb the loop.
        for (int k = 0; k < 4; ++k) tiles[(k + 1) % 4]->setTag(firstTag + k);
    } else if (move.move == TileMove::LastToFront) {
        tiles[3]->setPositionX(move.newX);
        // The reverse case: tile 3 takes the first tag and tiles 0 to 2 each move up by one.
        for (int k = 0; k < 4; ++k) tiles[(k + 3) % 4]->setTag(firstTag + k);
    }
}

void FightLayer::stepRemove() {
    stopPointer();
    mp1_->stopAutoAdd();
    mp2_->stopAutoAdd();
    pkShow->removeAllChildrenWithCleanup(true);
    m_roles.clear();
    m_leftNum->stopAuto();
    // Set before finishRoad, which may open a screen or leave the scene. If the layer stays,
    // stepEnd takes over from here.
    m_nFightStatus = ft_status_end;
    finishRoad(false);
}

void FightLayer::endFightTalkOver() {
    if (m_cnQieHuan) m_cnQieHuan->setPosition(0, 0);
    upNd->setVisible(true);
    finishRoad(true);
}

// Chooses where the player goes after the bout. With a closing story it runs twice: first from
// stepRemove, which opens the story, and then from endFightTalkOver, where the fight type alone
// decides.
void FightLayer::finishRoad(bool afterStory) {
    const int fType = fo["fType"].asInt(0);
    const EndRoad road = afterStory ? endRoadAfterStory(fType)
                                    : endRoadAfterPlayback(fo["win"].asInt(0), m_dialogId, m_dialogType, fType);
    switch (road) {
        case EndRoad::PostStory:
            // Hides the controls as stepLoading does; endFightTalkOver shows them again when the
            // story is over.
            if (m_cnQieHuan) m_cnQieHuan->setPosition(-1000, -1000);
            upNd->setVisible(false);
            addQulFightTalk(m_dialogId, 1);
            return;
        case EndRoad::Result:
            if (openScreen("addQulFightResult", fo)) return;
            // No result dialog is there: the player is not left on the fight scene.
            [[fallthrough]];
        case EndRoad::City:
            if (auto scene = std::dynamic_pointer_cast<FightScene>(getParentRef())) {
                scene->returnCityScene();
            } else {
                CityScene::returnSceneWihtType(fType);
            }
            return;
        case EndRoad::FirstCity: backToCity(); return;
    }
}

// Stays here until another record is queued, which means a new bout. It only looks at the queue
// and takes nothing, because stepStart needs that record.
void FightLayer::stepEnd() {
    if (shareVekMgr().isEmptyFightValue()) return;
    m_leftNum->show(180);
    if (Ref<Scene> scene = rt().get<Director>().getRunningScene()) scene->removeChildByTag(ft_tag_fight_end_ui);
    m_nFightStatus = ft_status_wait;
}

void FightLayer::backToCity() { CityScene::firstToScene(); }

// Feeds a scripted fight from a local file into the same queue that the normal records use, so the
// usual steps play it. If the file cannot be read, nothing is queued and a warning is logged.
void FightLayer::storyCallBack() {
    GameDataSingle& books = rt().get<GameDataSingle>();
    if (books.getIsNewPlayer()) books.recordStartFight();
    std::ifstream file(std::string(VEK_RESOURCE_DIR) + "/guide/diveri_fight_2.txt");
    std::stringstream text;
    text << file.rdbuf();
    Value records;
    VekMgr& mgr = shareVekMgr();
    if (file && VekMgr::readJson(text.str(), records) && records.isArray()) {
        for (size_t i = 0; i < records.size(); ++i) mgr.addFightRecord(fightRecordFromValue(records[i]));
    } else {
        logWarn("fight: the scripted first fight could not be read");
    }
    // The scripted records count their time from 0, so the clock is set to match.
    mgr.initPKClockGap(0);
    mp1_->startAutoAdd();
    mp2_->startAutoAdd();
}

// ---------------------------------------------------------------- controls

void FightLayer::buildSkillButtons(ValueRef outs) {
    // The buttons are rebuilt for each bout from the record. Without a skill node there is nowhere
    // to put them, and the old set is left as it is.
    Ref<Node> node = skillNode();
    if (!node) return;
    if (mnJuezhao) mnJuezhao->removeFromParentAndCleanup(true);
    m_temp.clear();
    mnJuezhao = Menu::create();
    mnJuezhao->setPosition(0, 0);
    node->addChild(mnJuezhao, 99);
    // Entries after the fifth are ignored.
    const size_t count = std::min<size_t>(outs.size(), 5);
    for (size_t k = 0; k < count; ++k) {
        const ValueRef entry = outs[k];
        const int uses = entry["c"].asInt(0);
        const int id = entry["id"].asInt(0);
        const int pos = entry["pos"].asInt(0);
        // The places in the layout carry tags that start after 4, so pos 1 is looked up under tag
        // 5. Without such a place the button goes to (0, 0) and gets no badge with a count.
        Ref<Node> slot = node->getChildByTag(pos + 4);
        const std::string icon = formatted("ico_%d.png", id);
        Ref<Sprite> grey = Sprite::createWithSpriteFrameName(icon);
        grey->setColor({128, 128, 128});
        Ref<SkillBtnQul> button = SkillBtnQul::create(Sprite::createWithSpriteFrameName(icon), grey);
        WeakRef<FightLayer> weak = std::static_pointer_cast<FightLayer>(shared_from_this());
        button->initSkill(Sprite::createWithSpriteFrameName("ui_rate_shoutcut.png"),
                          Sprite::createWithSpriteFrameName("btn_shortcut_2.png"), Callback([weak, id](const Args&) {
                              if (auto self = weak.lock()) self->sendJueZhao(id);
                          }));
        button->initData(entry["b"].asDouble(0), entry["cd"].asDouble(0), uses);
        const Point home = slot ? slot->getPosition() : Point{};
        // Remembered as the way back: juezhaoUsed sends the button here after a move, whatever
        // place it had in the strip.
        button->setFinalPos(home.x, home.y);
        button->setPosition(home);
        // Starts disabled; updateJueZhao checks it again when the blue bar reports a value.
        button->setEnabled(false);
        // The tag is the move's id. jueZhaoBack and juezhaoUsed find buttons in the menu by it,
        // while skillButton uses the "sk" key in m_temp; both must name the same button.
        mnJuezhao->addChild(button, 0, id);
        m_temp["sk" + std::to_string(id)] = button;
        if (slot) {
            // The place outlives the menu, so the badge of the previous bout has to be taken off
            // by hand.
            slot->removeChildByTag(1);
            Ref<Sprite> badge = Sprite::createWithSpriteFrameName("ui_background01.png");
            const Size size = slot->getContentSize();
            badge->setPosition(0.8 * size.width, 0.8 * size.height);
            Ref<LabelAtlas> label = LabelAtlas::create(formatted("%d", uses), "common/txt_num3.png", 18, 24, 33);
            label->setAnchorPoint({0.5, 0.5});
            label->setScale(0.9);
            label->setPosition(badge->getContentSize().width / 2, badge->getContentSize().height / 2);
            badge->addChild(label);
            slot->addChild(badge, 1, 1);
            button->setLeftCount(label);
        }
    }
}

void FightLayer::buildDrugButtons(ValueRef props) {
    Ref<Node> node = drugNode();
    if (!node) return;
    node->removeChildByTag(ft_tag_prop_menu);
    Ref<Menu> menu = Menu::create();
    menu->setPosition(0, 0);
    node->addChild(menu, 0, ft_tag_prop_menu);
    for (size_t k = 0; k < props.size(); ++k) {
        const int goods = props[k].asInt(0);
        // An empty place keeps its number. With [501, 0, 502] there are buttons for slots 0 and 2,
        // placed at the anchors with tags 1 and 3.
        if (goods <= 0) continue;
        const int slot = static_cast<int>(k);
        WeakRef<FightLayer> weak = std::static_pointer_cast<FightLayer>(shared_from_this());
        Ref<MenuItemSprite> item = MenuItemSprite::create(Sprite::createWithSpriteFrameName(formatted("%d.png", goods)),
                                                          nullptr, nullptr, Callback([weak, slot](const Args&) {
                                                              if (auto self = weak.lock()) self->useWuPin(slot);
                                                          }));
        if (Ref<Node> anchor = node->getChildByTag(slot + 1)) item->setPosition(anchor->getPosition());
        // The slot serves as the tag, which wuPinBack uses to remove a spent drug and guideYao to
        // find one to point at.
        menu->addChild(item, 0, slot);
    }
}

Ref<SkillBtnQul> FightLayer::skillButton(int artId) const {
    auto it = m_temp.find("sk" + std::to_string(artId));
    return it == m_temp.end() ? nullptr : it->second;
}

// Allows one pick at a time. The flag stays up until the answer comes or two seconds pass, and
// further taps are ignored until then.
void FightLayer::sendJueZhao(int artId) {
    if (m_bIsSendJueZhaoAndWaitForBack) return;
    Ref<SkillBtnQul> button = skillButton(artId);
    if (!button || button->getNowCount() <= 0) return;
    m_bIsSendJueZhaoAndWaitForBack = true;
    button->setEnabled(false);
    button->setIsAllowTouch(false);
    Value pick = Value::object();
    pick.set("cmd", command_fight_zhaoshi);
    pick.set("zid", artId);
    sendMsgFromQulToQul(pick, register_(this, &FightLayer::jueZhaoBack), false);
    WeakRef<FightLayer> weak = std::static_pointer_cast<FightLayer>(shared_from_this());
    Ref<Action> timeout = after(2.0, [weak] {
        if (auto self = weak.lock()) self->delay2SNoBack();
    });
    // The tag lets jueZhaoBack cancel the time-out when the answer arrives in time.
    timeout->setTag(ft_action_pick_timeout);
    runOnScene(timeout);
}

// Gives the buttons back when no answer came. An answer that arrives after this finds the flag
// down and is ignored by jueZhaoBack.
void FightLayer::delay2SNoBack() {
    if (m_bIsSendJueZhaoAndWaitForBack) {
        for (const auto& [key, button] : m_temp) {
            // The blinking mark doubles as the sign that a button waits in the strip, and such a
            // button's state goes into the decision to offer it again.
            const bool inStrip = button->getChildByTag(ft_tag_juezhao_effect) != nullptr;
            if (!reofferedAfterTimeout(button->getNowCount(), inStrip)) continue;
            button->setIsAllowTouch(true);
            button->setEnabled(true);
        }
    }
    m_bIsSendJueZhaoAndWaitForBack = false;
}

void FightLayer::jueZhaoBack(const Args& args) {
    if (!m_bIsSendJueZhaoAndWaitForBack) return;
    m_bIsSendJueZhaoAndWaitForBack = false;
    if (Ref<Node> scene = fightSceneNode()) scene->stopActionByTag(ft_action_pick_timeout);
    const ValueRef reply = args.value(2);
    // An answer without a result reads as -1 and counts as refused. The buttons then accept
    // touches again, and those with uses left are checked anew.
    if (reply["result"].asInt(-1) != 0) {
        if (reply.has("desp")) toast(UtilTools::GB2312ToUTF8(reply["desp"].asString()));
        for (const auto& [key, button] : m_temp) {
            button->setIsAllowTouch(true);
            if (button->getNowCount() > 0) button->checkSkill();
        }
        return;
    }
    const int zid = reply["zid"].asInt(0);
    if (mnJuezhao) {
        if (auto button = std::dynamic_pointer_cast<SkillBtnQul>(mnJuezhao->getChildByTag(zid))) {
            // Restarts the wait that updateSureSkill steps, so a new pick also moves the moment of
            // the confirmation.
            restartConfirm(confirm_);
            const Size size = button->getContentSize();
            Ref<Sprite> mark = Sprite::createWithSpriteFrameName(formatted("ico_%d.png", zid));
            mark->setPosition(size.width / 2, size.height / 2);
            button->addChild(mark, 5, ft_tag_juezhao_effect);
            mark->runAction(RepeatForever::create(Sequence::create({FadeOut::create(0.5), FadeIn::create(0.8)})));
            Ref<Node> node = skillNode();
            Ref<Node> anchor = node ? node->getChildByTag(ft_tag_skill_jifa) : nullptr;
            const Point at = anchor ? anchor->getPosition() : Point{};
            // The place in the strip depends on how many moves already wait there, so the count
            // goes up only after the position has been worked out.
            button->runAction(MoveTo::create(0.25, Point{stripX(at.x, m_jifaCount), at.y}));
            ++m_jifaCount;
            const int merge = reply["merge"].asInt(0);
            const int merge2 = reply["merge2"].asInt(0);
            // The answer names one or two other moves that combine with this one. The player has
            // now managed a combination, so the pointer that teaches it is taken away.
            if (merge > 0) {
                stopActionByTag(ft_action_combo_guide);
                if (Ref<GuideClick> pointer = GuideClick::current()) pointer->removeSelf();
                auto first = std::dynamic_pointer_cast<SkillBtnQul>(mnJuezhao->getChildByTag(merge));
                auto second = merge2 > 0 ? std::dynamic_pointer_cast<SkillBtnQul>(mnJuezhao->getChildByTag(merge2)) : nullptr;
                // If a second partner is named but has no button, none of them glows. When no
                // second partner is named, the null entry is skipped in the loop, as is a button
                // that glows already.
                if (first && (merge2 <= 0 || second)) {
                    for (const Ref<SkillBtnQul>& target : {button, first, second}) {
                        if (!target || target->getChildByTag(ft_tag_merge_effect)) continue;
                        Ref<CCBINode> effect = CCBINode::create();
                        effect->loadCCBIWithAnimation("uiani/wu_jnrh_effect.ccbi");
                        const Size s = target->getContentSize();
                        effect->setPosition(s.width / 2, s.height / 2);
                        target->addChild(effect, 6, ft_tag_merge_effect);
                    }
                }
            }
        }
    }
    // The blue and the remaining uses change when the move is due on the fight clock, or at once
    // if that moment has passed.
    const double delay = pickDelay(reply["t"].asInt64(0), shareVekMgr().pkSecondNow());
    const double blue = reply["blue"].asDouble(0);
    if (delay > 0) {
        WeakRef<FightLayer> weak = std::static_pointer_cast<FightLayer>(shared_from_this());
        runOnScene(after(delay, [weak, blue, zid] {
            if (auto self = weak.lock()) self->updateJueZhaoAndBlue(blue, zid);
        }));
    } else {
        updateJueZhaoAndBlue(blue, zid);
    }
}

void FightLayer::updateJueZhaoAndBlue(double blue, int artId) {
    mp1_->showNowValue(blue, 0);
    mp1_->valueLabel()->setString(barLabel(blue, mp1_->getMaxValue()));
    if (Ref<SkillBtnQul> button = skillButton(artId)) {
        // Stops at 0, so a repeated answer cannot make the count negative.
        button->setNowCount(std::max(0, button->getNowCount() - 1));
        if (button->getLeftCount()) button->getLeftCount()->setString(formatted("%d", button->getNowCount()));
    }
}

// Counts on confirm_, which jueZhaoBack restarts, and sends one confirmation command each time
// stepConfirm reports that it is due.
void FightLayer::updateSureSkill(double seconds) {
    if (!stepConfirm(confirm_, seconds)) return;
    Value confirm = Value::object();
    confirm.set("cmd", command_fight_zhaoshi_confirm);
    shareVekMgr().sendMsgFromQul(confirm);
}

// Called by the left blue bar with its new value. Moves without uses left are passed over, so more
// blue does not wake them.
void FightLayer::updateJueZhao(double blue) {
    if (!m_cnQieHuan) return;
    for (const auto& [key, button] : m_temp) {
        if (button->getNowCount() <= 0) continue;
        button->updateBlue(blue);
        button->checkSkill();
    }
}

void FightLayer::juezhaoUsed(int artId) {
    // A move without its own button is taken to be a combination; its parts are then looked up so
    // that their buttons can be played instead.
    const bool hasButton = mnJuezhao && mnJuezhao->getChildByTag(artId);
    std::vector<int> assemble;
    bool inCatalogue = false;
    if (!hasButton) {
        const ValueRef all = shareMap().getTujian();
        for (size_t i = 0; i < all.size(); ++i) {
            if (all[i].asInt(0) == artId) inCatalogue = true;
        }
        assemble = ultimateParts(shareMap().getOutFromId(artId));
    }
    const std::vector<int> used = usedSetFor(artId, hasButton, inCatalogue, assemble);
    const bool combination = !hasButton;
    WeakRef<FightLayer> weak = std::static_pointer_cast<FightLayer>(shared_from_this());
    if (combination && !used.empty()) {
        // The icon waits 0.35 seconds, just as long as the part buttons below need to grow and fly
        // together, and then appears at the place where they met.
        runAction(after(0.35, [weak, artId] {
            Ref<FightLayer> self = weak.lock();
            if (!self) return;
            Ref<Sprite> icon = Sprite::createWithSpriteFrameName(formatted("ico_%d.png", artId));
            icon->setPosition(480, 200);
            icon->setScale(0);
            self->addChild(icon, 60);
            icon->runAction(Sequence::create({ScaleTo::create(0.1, 3), DelayTime::create(0.5),
                                              MoveTo::create(0.2, Point{760, 200}), ScaleTo::create(0.1, 0),
                                              RemoveSelf::create()}));
        }));
    }
    // The strip closes up by the used moves that wait in it; a move whose pick answer came
    // after the time-out never entered it.
    int n = 0;
    // Must be counted before the marks lose their tag further down, or n would be 0 and the strip
    // would not close up.
    for (int id : used) {
        Ref<Node> button = mnJuezhao ? mnJuezhao->getChildByTag(id) : nullptr;
        if (button && button->getChildByTag(ft_tag_juezhao_effect)) ++n;
    }
    // By the time this runs the used buttons no longer carry the mark's tag, so just those still
    // waiting move. Two used moves shift the rest by 170 to the left.
    runAction(after(0.1, [weak, n] {
        Ref<FightLayer> self = weak.lock();
        if (!self) return;
        for (const auto& [key, button] : self->m_temp) {
            if (button->getChildByTag(ft_tag_juezhao_effect)) button->runAction(MoveBy::create(0.1, Point{-85.0 * n, 0}));
        }
        self->m_jifaCount -= n;
    }));
    if (!mnJuezhao) return;
    for (int id : used) {
        auto button = std::dynamic_pointer_cast<SkillBtnQul>(mnJuezhao->getChildByTag(id));
        if (!button) continue;
        button->removeChildByTag(ft_tag_merge_effect);
        if (Ref<Node> mark = button->getChildByTag(ft_tag_juezhao_effect)) {
            // Takes the button out of the strip at once, though the mark itself still needs 0.2
            // seconds to shrink away.
            mark->setTag(-1);
            mark->stopAllActions();
            mark->runAction(Sequence::create({ScaleTo::create(0.1, 1.4), ScaleTo::create(0.1, 0), RemoveSelf::create()}));
        }
        // Ends a move into the strip that may still be running. It has to stand before the new
        // sequence starts, or it would stop that as well.
        button->stopAllActions();
        const Point home = button->getFinalPos();
        WeakRef<SkillBtnQul> weakButton = button;
        // The cooldown starts when the button is home again, not when the move is played. The
        // reference is weak because the button itself holds this action.
        auto ready = CallFunc::create([weakButton] {
            if (auto b = weakButton.lock()) {
                b->setIsAllowTouch(true);
                b->startCDCircle();
            }
        });
        // Takes 1.5 seconds in all. The buttons vanish after 0.35, stay hidden for 0.8 while the
        // big icon shows, and come back at x -200 at 1.15 seconds, when the icon has just reached
        // x 760. With the shift of 960 used by the pointers, that is the same spot.
        if (combination) {
            button->runAction(Sequence::create({ScaleTo::create(0.2, 2), MoveTo::create(0.15, Point{-480, 200}),
                                                Hide::create(), DelayTime::create(0.8), Place::create({-200, 200}),
                                                Show::create(), MoveTo::create(0.1, home), Place::create(home),
                                                ScaleTo::create(0.25, 1), ready}));
        } else {
            // A single move has no big icon to wait for, so its button goes straight home and is
            // ready after 0.7 seconds.
            button->runAction(Sequence::create({ScaleTo::create(0.2, 2), MoveTo::create(0.15, Point{-480, 200}),
                                                Show::create(), MoveTo::create(0.1, home), Place::create(home),
                                                ScaleTo::create(0.25, 1), ready}));
        }
    }
}

void FightLayer::removeSelf(const Ref<Node>& node) {
    if (node) node->removeFromParentAndCleanup(true);
}

// Only asks for the drug to be used. The button stays until wuPinBack gets a good answer.
void FightLayer::useWuPin(int slot) {
    Value drug = Value::object();
    drug.set("cmd", command_fight_drug);
    drug.set("pos", slot);
    sendMsgFromQulToQul(drug, register_(this, &FightLayer::wuPinBack), false);
}

void FightLayer::wuPinBack(const Args& args) {
    const ValueRef reply = args.value(2);
    if (reply["result"].asInt(-1) == 0) {
        // An answer without a position gives -1, which matches no button because the slots start
        // at 0.
        if (Ref<Menu> menu = drugMenu()) menu->removeChildByTag(reply["pos"].asInt(-1));
        return;
    }
    if (reply.has("desp")) toast(UtilTools::GB2312ToUTF8(reply["desp"].asString()));
}

// Clears the figures but leaves the status alone. Records are still taken and find no role to act
// on, and the bout closes with the finish record.
void FightLayer::onRun(const Args&) {
    if (pkShow) pkShow->removeAllChildrenWithCleanup(true);
}

// The loop is stopped first, since it would otherwise go on running on the layer without a pointer
// to move.
void FightLayer::stopPointer() {
    stopActionByTag(ft_action_combo_guide);
    if (Ref<GuideClick> pointer = GuideClick::current()) pointer->removeSelf();
}

void FightLayer::guideSkillOne() {
    Ref<SkillBtnQul> button = skillButton(10059);
    if (!button) return;
    Ref<GuideClick> pointer = GuideClick::shareGuide(-1);
    if (!pointer) return;
    pointer->setIsForceGuide(false);
    // Button positions count from the skill node. Adding 960 turns them into the pointer's
    // coordinates, so a button at x -480 is pointed at around 480.
    pointer->setNewPosition(button->getPositionX() + 960, button->getPositionY() - 45, 90, 90);
    pointer->autoRemove(3);
}

// Swings the pointer between two buttons every 0.8 seconds to show that they belong together. It
// needs both buttons and goes on until a combination is answered in jueZhaoBack or the bout
// reaches stepRemove.
void FightLayer::guideSkill() {
    Ref<SkillBtnQul> first = skillButton(10059);
    Ref<SkillBtnQul> second = skillButton(40002);
    if (!first || !second) return;
    Ref<GuideClick> pointer = GuideClick::shareGuide(-1);
    if (!pointer) return;
    pointer->setIsForceGuide(false);
    pointer->setNewPosition(first->getPositionX() + 960, first->getPositionY() - 45, 90, 90);
    pointer->addChild(layoutOrEmpty("uiani/c_fight_guide.ccbi"));
    const Point a{first->getPositionX() + 960, first->getPositionY()};
    const Point b{second->getPositionX() + 960, second->getPositionY()};
    // The pointer can be removed while the loop still runs, and then the steps simply do nothing.
    WeakRef<GuideClick> weak = pointer;
    auto place = [weak](Point p) {
        return CallFunc::create([weak, p] {
            if (auto g = weak.lock()) g->setPosition(p);
        });
    };
    Ref<Action> loop = RepeatForever::create(
        Sequence::create({place(a), DelayTime::create(0.8), place(b), DelayTime::create(0.8)}));
    loop->setTag(ft_action_combo_guide);
    runAction(loop);
}

void FightLayer::guideYao() {
    const double percent = mp1_ ? mp1_->getPercentage() : 100.0;
    if (!wantsDrugGuide(questId(), percent, isYaoGuided)) return;
    // Set before the menu is looked at, so the question is settled for this bout even if there is
    // no drug to point at. stepWait clears it for the next one.
    isYaoGuided = true;
    Ref<Menu> menu = drugMenu();
    if (!menu) return;
    // Points at the first drug that is left among slots 0 to 4; empty slots have no button and are
    // passed over.
    for (int slot = 0; slot < 5; ++slot) {
        Ref<Node> item = menu->getChildByTag(slot);
        if (!item) continue;
        Ref<GuideClick> pointer = GuideClick::shareGuide(-1);
        if (!pointer) return;
        pointer->setIsForceGuide(false);
        pointer->setNewPosition(item->getPositionX(), item->getPositionY() - 45, 90, 90);
        pointer->autoRemove(3);
        return;
    }
}

}  // namespace vek
