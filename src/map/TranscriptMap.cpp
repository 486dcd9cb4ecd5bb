/*
 * Builds a chapter's stage buttons from the objects in its tile map and the player's progress, and
 * pages between chapters on a sliding strip. init picks the stage to open at and ends in one of
 * the two tab handlers; both go through updateInfo, which sets the mode, rebuilds the strip and
 * calls loadChapter, which hands each map object to addStage. The functions in vek::transcript
 * decide looks, ranges and tab states, and this class applies them to nodes. _type, _curChapterId
 * and tmxTable describe the present showing, and _actionTag marks a slide under way.
 */
#include "map/TranscriptMap.h"

#include "core/EntryPoints.h"
#include "core/Event.h"
#include "core/EventDispatcher.h"
#include "core/Openers.h"
#include "core/host/CColorUtil.h"
#include "core/host/ClipNode.h"
#include "core/host/DataMap.h"
#include "core/host/GuideLayer.h"
#include "core/host/TaskTrace.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "fuben/FubenWLayer.h"
#include "host/base/Log.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Menu.h"
#include "host/engine/MenuItemSprite.h"
#include "host/engine/Scene.h"
#include "host/engine/Sprite.h"
#include "host/engine/actions/CallFunc.h"
#include "host/engine/actions/DelayTime.h"
#include "host/engine/actions/MoveTo.h"
#include "host/engine/actions/Sequence.h"
#include "host/ui/Toast1.h"
#include "map/TranscriptHead.h"
#include "task/TaskLayer.h"

namespace vek {

namespace {

using transcript::Mode;

constexpr const char* kDeadMarker = "pic_dead.png";
constexpr const char* kBattleMarker = "pic_battle.png";
constexpr Point kLeftArrowAt{43, -32};
constexpr Point kRightArrowAt{848, -32};
constexpr Point kMarkerPointerAt{20, 20};
constexpr Point kSquarePointerAt{50, 50};

PlayerData& player() { return shareVekMgr().getPlayerData(); }

// The chapter of a stage from its summary (looked up under the normal id); 0 when unknown.
int chapterOf(int stageId) {
    return shareMap().getNormalFubenFromKey(std::to_string(transcript::normalIdOf(stageId)))["fset"].asInt(0);
}

// The quest tracker that the map moves aside while it stands (made on the hub when missing).
Ref<Node> questTracker() { return getTaskUI(); }

// A null node, or one that is not a MenuItem, is passed over, so a layout lacking a button does no
// harm here.
void setEnabled(const Ref<Node>& node, bool enabled) {
    if (auto item = std::dynamic_pointer_cast<MenuItem>(node)) item->setEnabled(enabled);
}

void setShownAndEnabled(const Ref<Node>& node, bool shown, bool enabled) {
    if (!node) return;
    node->setVisible(shown);
    setEnabled(node, enabled);
}

// Never returns null: if the effect layout cannot be loaded, an empty node carries the name, and
// callers can position and attach it unchecked.
Ref<Node> pointerNode() {
    Ref<Node> pointer = UtilTools::loadCCBIFromFile(TranscriptMap::kPointerLayout);
    if (!pointer) pointer = Node::create();
    pointer->setName(TranscriptMap::kPointerName);
    return pointer;
}

}  // namespace

Ref<TranscriptMap> TranscriptMap::create() { return makeScreen<TranscriptMap>(); }

std::string TranscriptMap::chapterFile(int chapter) { return "map/fuben" + std::to_string(chapter) + ".tmx"; }

void TranscriptMap::bindings(LayoutBindings& b) {
    CCBIDialogBase::bindings(b);
    b.member("btnNormal", btnNormal);
    b.member("btnElite", btnElite);
    b.member("btnLeft", btnLeft);
    b.member("btnRight", btnRight);
    b.member("mapNode", mapNode);
    b.member("chapterName", chapterName);
    // The cast picks the Args overload, since the header also brings in the onExit of
    // CCBIDialogBase under the same name.
    b.handler("onExit", static_cast<void (TranscriptMap::*)(const Args&)>(&TranscriptMap::onExit));
    b.handler("onBtnNormal", &TranscriptMap::onBtnNormal);
    b.handler("onBtnElite", &TranscriptMap::onBtnElite);
    b.handler("onLeft", &TranscriptMap::onLeft);
    b.handler("onRight", &TranscriptMap::onRight);
}

int TranscriptMap::getNowPTId() const { return transcript::nowPTId(player().nowFightFubenId); }

int TranscriptMap::getNowJYId() const { return transcript::nowJYId(player().nowJYFubenId); }

// Stage objects carry normal ids, so elite progress is brought down to the same numbering before
// the two are compared.
int TranscriptMap::furthestOfMode() const {
    return _type == Mode::Normal ? getNowPTId() : getNowJYId() - transcript::kEliteOffset;
}

// With no progress in the mode the chapter is 0, which furthestChapterOf raises to 1, so the first
// page can still be shown. chapterOf takes elite ids as they are, because it converts them itself.
int TranscriptMap::furthestChapter() const {
    const int furthest = _type == Mode::Normal ? getNowPTId() : getNowJYId();
    return transcript::furthestChapterOf(furthest > 0 ? chapterOf(furthest) : 0);
}

Ref<TileMap> TranscriptMap::page(int chapter) const {
    auto it = tmxTable.find(chapter);
    return it == tmxTable.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

void TranscriptMap::init(int stageId) {
    setVEKTouchedPriority(kTouchPriority);
    const transcript::Opening opening = transcript::openingStage(stageId);
    if (opening.notOpenToast) Toast1::createFromCCBI()->addWithStringAndFade(kNotOpen);
    const int furthestNormal = getNowPTId();
    // A normal stage in an unknown or unreached chapter is replaced here by the furthest normal
    // stage. An elite stage passes unchanged; updateInfo limits its chapter later.
    _transcriptId = transcript::mendedOpening(opening.stage, chapterOf(opening.stage), furthestNormal,
                                              transcript::furthestChapterOf(chapterOf(furthestNormal)));
    if (_transcriptId != opening.stage) {
        logInfo("chapter map: stage " + std::to_string(opening.stage) + " opens at the furthest stage " +
                std::to_string(_transcriptId));
    }

    isJingyingGuide = false;
    if (Ref<Node> tracker = questTracker()) {
        // The home position is saved before the shift, and closeOverHub puts it back: a tracker at
        // x 100 goes to 1060 and returns to 100. init must therefore run once per map, as a second
        // run would save the shifted position as home.
        taskLayerX = tracker->getPosition().x;
        taskLayerY = tracker->getPosition().y;
        tracker->setPosition({taskLayerX + kTrackerShift, taskLayerY});
    }

    CCBReaderLoad(kLayout);
    leftJT = UtilTools::loadCCBIFromFile(kLeftArrowLayout);
    rightJT = UtilTools::loadCCBIFromFile(kRightArrowLayout);
    // An empty node replaces an arrow whose layout did not load, so the positioning and addChild
    // calls below have something to work on.
    if (!leftJT) leftJT = Node::create();
    if (!rightJT) rightJT = Node::create();
    leftJT->setPosition(kLeftArrowAt);
    rightJT->setPosition(kRightArrowAt);
    addChild(leftJT);
    addChild(rightJT);

    const ValueRef base = player().gBase;
    // The guide flag has to be set before a tab handler runs, because loadChapter reads it to
    // decide whether a stage gets the pointer.
    if (transcript::startsEliteGuide(base["task"].asInt(0), base["taskState"].asInt(0))) {
        GuideLayer::getInstance().setGuideArray(transcript::kEliteGuideSteps);
        isJingyingGuide = true;
    }

    // The layout must be loaded by now: the tab handlers lead to updateInfo, which uses the bound
    // buttons and mapNode.
    if (transcript::modeOf(_transcriptId) == Mode::Normal) {
        onBtnNormal();
    } else {
        onBtnElite();
    }
}

void TranscriptMap::onExit(const Args&) {
    if (closed_) return;
    TaskTrace& trace = TaskTrace::getInstance();
    // Leaving by the exit button ends the trace as well, which is the difference from
    // closeForRouting.
    trace.lastTranscriptId = 0;
    trace.isTraceGoods = false;
    closeOverHub();
}

void TranscriptMap::closeForRouting() {
    if (closed_) return;
    closeOverHub();
}

void TranscriptMap::closeOverHub() {
    // Set first, so that a close requested again during the steps below returns early instead of
    // repeating them.
    closed_ = true;
    // Holds the map alive until the method ends, since removing it from its parent and clearing
    // the hub's field both drop references to it.
    const Ref<Node> keep = refOf(static_cast<Node*>(this));
    if (Ref<Node> tracker = questTracker()) tracker->setPosition({taskLayerX, taskLayerY});
    openScreen(entryopen::ShowAllBtn);
    EventDispatcher::getInstance().dispatch(Event::showMainBts);
    removeFromParentAndCleanup(true);
    // The field is cleared only if it still holds this map, so another map stored there in the
    // meantime is kept.
    if (hubTranscriptMap() == keep) openScreen(entryopen::SetTranscriptMap, Ref<Node>());
}

// ---------------------------------------------------------------------------------------------
// Modes and showing

void TranscriptMap::onBtnNormal(const Args&) {
    setEnabled(btnNormal, false);
    setEnabled(btnElite, true);
    // The opening stage is used if it belongs to this mode, otherwise the player's furthest normal
    // stage, so switching tabs back returns to the stage first asked for.
    updateInfo(transcript::normalTabStage(_transcriptId, getNowPTId()));
}

void TranscriptMap::onBtnElite(const Args&) {
    setEnabled(btnNormal, true);
    setEnabled(btnElite, false);
    updateInfo(transcript::eliteTabStage(_transcriptId, getNowJYId()));
}

void TranscriptMap::updateInfo(int stageId) {
    // The mode comes first, because furthestChapter, loadChapter and addStage all read it.
    _type = transcript::modeOf(stageId);
    // Pages of the previous showing belong to the old strip and perhaps the other mode. If they
    // stayed in the table, page() would find them and the slide code would not build new ones.
    tmxTable.clear();

    const transcript::Tabs tabs = transcript::tabsFor(player().gBase["task"].asInt(0), _type);
    // These states replace the ones the tab handlers set just before, so tabsFor has the last word
    // on both buttons.
    setShownAndEnabled(btnNormal, tabs.normalShown, tabs.normalEnabled);
    setShownAndEnabled(btnElite, tabs.eliteShown, tabs.eliteEnabled);

    const Size pageSize = mapNode ? mapNode->getContentSize() : Size{};
    _chapWidth = pageSize.width;
    _chapHeight = pageSize.height;
    Ref<Node> holder = mapNode ? mapNode : refOf(static_cast<Node*>(this));
    // Takes away the previous showing whole: clipping node, strip, pages and their pending
    // actions.
    holder->removeChildByTag(kClipTag);
    _clip = ClipNode::create(pageSize);
    holder->addChild(_clip, 0, kClipTag);
    _chapterLayer = Node::create();
    _clip->addChild(_chapterLayer, kStripZ, kStripTag);
    // A slide cut short by a tab change never reaches layerMoveEnd, so the flag is cleared here;
    // left set, it would block paging and stage taps.
    _actionTag = false;

    _curChapterId = transcript::chapterToShow(chapterOf(stageId), furthestChapter());
    loadChapter(_curChapterId);
    // The strip moves left by one page width per chapter. With a width of 800, chapter 3 puts the
    // strip at -1600 and its page at 1620 on the strip, so the page appears at 20, the inset.
    _chapterLayer->setPosition({-_chapWidth * (_curChapterId - 1), 0});
    setPageButtons();
    setChapterName(_curChapterId);

    // The neighbours come with the showing's clipping node, so a newer showing drops them.
    _clip->runAction(Sequence::create({DelayTime::create(kNeighbourDelay),
                                       CallFunc::create(register_(this, [](TranscriptMap& map, const Args&) {
                                           map.loadSecond();
                                       }))}));
}

void TranscriptMap::setPageButtons() {
    const transcript::PageButtons shown = transcript::pageButtons(_curChapterId, furthestChapter());
    setShownAndEnabled(btnLeft, shown.left, shown.left);
    setShownAndEnabled(btnRight, shown.right, shown.right);
    // The arrow effects are not hidden but moved between two heights; x keeps the value given in
    // init.
    if (leftJT) leftJT->setPosition({leftJT->getPosition().x, shown.left ? transcript::kArrowShownY : transcript::kArrowHiddenY});
    if (rightJT) {
        rightJT->setPosition({rightJT->getPosition().x, shown.right ? transcript::kArrowShownY : transcript::kArrowHiddenY});
    }
}

void TranscriptMap::setChapterName(int chapter) {
    Ref<TileMap> map = page(chapter);
    std::string title;
    if (map) {
        // The title is the "setName" of the first stage in the page's "base" group. A page that
        // was not built, or has no stages, gives an empty title.
        if (const tilemap::ObjectGroup* base = map->getObjectGroup("base"); base && !base->objects.empty()) {
            const int first = base->objects.front().record()["id"].asInt(0);
            title = shareMap().getNormalFubenFromKey(std::to_string(first))["setName"].asString();
        }
    }
    if (chapterName) chapterName->setString(title);
}

// ---------------------------------------------------------------------------------------------
// Pages

void TranscriptMap::loadChapter(int chapter) {
    // Refuses chapters the player has not reached in this mode, and calls made before updateInfo
    // has created a strip.
    if (chapter < 1 || chapter > furthestChapter() || !_chapterLayer) return;
    Ref<TileMap> map = TileMap::create(chapterFile(chapter));
    // No table entry is made, so page() stays null for this chapter and a later slide tries to
    // load it again.
    if (!map) return;  // the cache logged why
    map->setPosition({_chapWidth * (chapter - 1) + kPageInset, kPageInset});
    _chapterLayer->addChild(map);
    tmxTable[chapter] = map;
    Ref<Menu> menu = Menu::create();
    // At the map's origin, the objects' coordinates can serve directly as button positions.
    menu->setPosition({0, 0});
    map->addChild(menu, static_cast<int>(map->getChildrenCount()) + 1);

    // Worked out once for the page, in normal numbering to match the object ids. On a page without
    // that stage no button matches and no pointer appears.
    const std::optional<int> pointer = transcript::pointerStage(_type, _transcriptId, getNowPTId(), getNowJYId(), isJingyingGuide);
    if (const tilemap::ObjectGroup* group = map->getObjectGroup("base")) {
        for (const tilemap::TileObject& object : group->objects) addStage(menu, object.record(), pointer);
    }
}

void TranscriptMap::addStage(const Ref<Node>& menu, ValueRef object, std::optional<int> pointer) {
    const int id = object["id"].asInt(0);
    const ValueRef summary = shareMap().getNormalFubenFromKey(std::to_string(id));
    if (!summary.isObject()) {
        logWarn("chapter map: stage " + std::to_string(id) + " of the map has no summary");
        return;
    }
    const bool big = transcript::isBigStage(summary["times"].asInt(0));
    const transcript::StageButton look = transcript::stageButton(_type, big, id, furthestOfMode());
    // Small stages have no button in elite mode.
    if (look.look == transcript::StageButton::Look::None) return;
    const Point at{object["x"].asDouble(0), object["y"].asDouble(0)};
    const bool pointed = pointer && *pointer == id;
    Callback tap = register_(this, &TranscriptMap::fightTranscript);

    if (look.look == transcript::StageButton::Look::Portrait) {
        Ref<MenuItem> square = MenuItem::create(tap);
        square->setAnchorPoint({0, 0});
        square->setContentSize({kSquareSide, kSquareSide});
        // The anchor is the lower left corner, so half the side is taken off to centre the square
        // on its object: an object at (300, 200) puts the corner at (250, 150).
        square->setPosition({at.x - kSquareSide / 2, at.y - kSquareSide / 2});
        // The tag is the normal id in both modes; fightTranscript reads it back and adds the elite
        // offset itself.
        square->setTag(id);
        square->setEnabled(look.tappable);
        Ref<TranscriptHead> head = TranscriptHead::create();
        head->init(id);
        if (look.stars) {
            const PlayerData& data = player();
            // Stars are stored per mode, elite ones under the elite id, so the offset is added to
            // the object's normal id.
            head->setStar(_type == Mode::Normal ? data.getPuTongFuben(id) : data.getFubenStar(id + transcript::kEliteOffset));
        }
        if (look.gray) head->hideHead();
        head->setPosition({0, 0});
        square->addChild(head);
        if (pointed) {
            Ref<Node> mark = pointerNode();
            mark->setPosition(kSquarePointerAt);
            square->addChild(mark, 1);
        }
        menu->addChild(square);
        return;
    }

    const char* frame = look.look == transcript::StageButton::Look::DeadMarker ? kDeadMarker : kBattleMarker;
    // The disabled state needs a sprite of its own, as greying a shared one would grey the enabled
    // look too.
    Ref<Sprite> disabled = Sprite::createWithSpriteFrameName(frame);
    CColorUtil::addGray(disabled);
    Ref<MenuItemSprite> marker = MenuItemSprite::create(Sprite::createWithSpriteFrameName(frame), nullptr, disabled, tap);
    marker->setPosition(at);
    marker->setTag(id);
    marker->setEnabled(look.tappable);
    // A small stage that cannot be tapped gets no pointer, even when it is the stage the map was
    // opened for.
    if (pointed && look.tappable) {
        Ref<Node> mark = pointerNode();
        mark->setPosition(kMarkerPointerAt);
        marker->addChild(mark, 1);
    }
    menu->addChild(marker);
}

void TranscriptMap::buildAndHideNeighbours() {
    for (int neighbour : {_curChapterId - 1, _curChapterId + 1}) {
        if (neighbour < 1 || neighbour > furthestChapter()) continue;
        if (!page(neighbour)) loadChapter(neighbour);
        // Also hides the page just left: after a slide from 2 to 3, page 2 is hidden again and
        // page 4 is built hidden if the player has reached it. Hidden pages stay in the table, and
        // slideTo makes them visible.
        if (Ref<TileMap> built = page(neighbour)) built->setVisible(false);
    }
}

void TranscriptMap::loadSecond() { buildAndHideNeighbours(); }

// ---------------------------------------------------------------------------------------------
// Paging

void TranscriptMap::onLeft(const Args&) {
    // Presses during a slide are dropped, not queued; the chapter check holds even if the button
    // is still enabled.
    if (_actionTag || _curChapterId <= 1) return;
    slideTo(_curChapterId - 1);
}

void TranscriptMap::onRight(const Args&) {
    if (_actionTag || _curChapterId >= furthestChapter()) return;
    slideTo(_curChapterId + 1);
}

void TranscriptMap::slideTo(int chapter) {
    // The chapter number changes as the slide starts, while title, buttons and neighbours follow
    // in layerMoveEnd.
    _curChapterId = chapter;
    // The page may be absent if the delayed neighbour step has not run yet or its map could not be
    // read. In the latter case the strip still slides, to an empty place.
    if (!page(chapter)) loadChapter(chapter);
    // Shown before the move so that it is seen sliding in; the page being left stays visible until
    // the end.
    if (Ref<TileMap> shown = page(chapter)) shown->setVisible(true);
    _chapterLayer->stopAllActions();
    _actionTag = true;
    // The callback must follow the move in the sequence, because it lifts the block on input and
    // hides the page that has just slid out.
    _chapterLayer->runAction(Sequence::create(
        {MoveTo::create(kSlideSeconds, {-_chapWidth * (chapter - 1), 0}),
         CallFunc::create(register_(this, [](TranscriptMap& map, const Args&) { map.layerMoveEnd(); }))}));
}

void TranscriptMap::layerMoveEnd() {
    _actionTag = false;
    setChapterName(_curChapterId);
    setPageButtons();
    buildAndHideNeighbours();
}

// ---------------------------------------------------------------------------------------------
// Opening a stage

void TranscriptMap::fightTranscript(const Args& tagList) {
    if (_actionTag) return;
    const int normalId = tagList.integer(1);
    // Both ids are needed in either mode, since the window receives the normal stars together with
    // the elite stars, fights and purchases.
    const int eliteId = normalId + transcript::kEliteOffset;
    // Kept in the numbering of the shown mode, so the id alone tells a normal stage from an elite
    // one; onExit sets it back to 0.
    TaskTrace::getInstance().lastTranscriptId = _type == Mode::Normal ? normalId : eliteId;
    const PlayerData& data = player();
    Ref<FubenWLayer> window = FubenWLayer::create();
    window->setFubenData(normalId, data.getPuTongFuben(normalId), 1, data.getFubenStar(eliteId),
                         data.getFubenFightCount(eliteId), data.getFubenBuyCount(eliteId));
    // The window's mode number: 1 for normal, 2 for elite.
    window->init(_type == Mode::Normal ? 1 : 2);
    if (Ref<Scene> scene = rt().get<Director>().getRunningScene()) scene->addChild(window, kStageWindowZ);
    TaskTrace::getInstance().clearId();
}

}  // namespace vek
