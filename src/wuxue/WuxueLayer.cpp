/*
 * Shows the lists that readWuxueLists works out as two scrolling pages under one list area. init
 * loads the layout and reads the lists, and a moment later initReal sizes the pages and sets a
 * timer for each row, so rows arrive one after another. Timers and replies can run after the lists
 * have changed, so pending_ records the art rows still to come and rows are placed by the current
 * lists. A learned art leads to a re-read of the lists, after which the arts page is adjusted in
 * place and the ultimates page is built again.
 */
#include "wuxue/WuxueLayer.h"

#include <algorithm>

#include "core/ArtRecord.h"
#include "core/GlobalData.h"
#include "core/Openers.h"
#include "core/host/DataMap.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "host/base/Log.h"
#include "host/base/Runtime.h"
#include "host/engine/Actions.h"
#include "host/engine/MenuItemSprite.h"
#include "host/ui/Toast1.h"
#include "wuxue/JuezCell.h"
#include "wuxue/KongfuCell.h"
#include "wuxue/KongfuUnstudyCell.h"
#include "wuxue/StudySkill.h"

namespace vek {

namespace {

// Holds the book weakly, so this runtime-wide entry does not keep a closed window alive.
struct OpenBook {
    WeakRef<WuxueLayer> book;
};

Ref<Action> after(double seconds, std::function<void()> fn) {
    return Sequence::create({DelayTime::create(seconds), CallFunc::create(std::move(fn))});
}

// Gathers what readWuxueLists needs, so that the list logic itself touches no global object.
// Records and bag counts are passed as functions and looked up only for the ids the re-read asks
// about.
WuxueFacts currentFacts() {
    WuxueFacts facts;
    const ValueRef catalogue = shareMap().getTujian();
    for (size_t i = 0; i < catalogue.size(); ++i) facts.catalogue.push_back(catalogue[i].asInt());
    facts.record = [](int id) { return shareMap().getOutFromId(id); };
    facts.learned = shareVekMgr().getPlayerData().gOutKF;
    facts.bag = [](int goods) { return shareVekMgr().getPlayerData().getGoodsNumFromBag(goods); };
    facts.school = GlobalData::getInstance().getBase2Data().zhiye;
    facts.guideRunning = shareVekMgr().getIsGuideExist();
    return facts;
}

// Wraps a row's face in a menu item. The tag identifies the row: the art id on the arts page, the
// index into lists_.ultimates on the other page.
Ref<MenuItem> rowItem(const Ref<Node>& face, int tag, Callback callback) {
    Ref<MenuItemSprite> item = MenuItemSprite::create(face, nullptr, nullptr, std::move(callback));
    item->setTag(tag);
    return item;
}

}  // namespace

void requestStudy(int artId, Callback handler) { requestArtCommand(WuxueLayer::STUDY_SKILL_CMD, artId, std::move(handler)); }

void requestArtCommand(int cmd, int artId, Callback handler) {
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", cmd);
    VekMgr::addJsonInt(request, "kfId", artId);
    shareVekMgr().sendMsgFromQul(request, std::move(handler));
}

// A refusal without text shows nothing.
void showArtRefusal(ValueRef reply) {
    const std::string text = UtilTools::GB2312ToUTF8(reply["desp"].asString());
    if (!text.empty()) Toast1::createFromCCBI()->addWithStringAndFade(text);
}

// A book without a parent counts as closed, even while something else still holds a reference to
// it.
Ref<WuxueLayer> getWuXueLayer() {
    Ref<WuxueLayer> book = rt().get<OpenBook>().book.lock();
    return book && book->getParent() ? book : nullptr;
}

Ref<WuxueLayer> WuxueLayer::create() { return makeScreen<WuxueLayer>(); }

void WuxueLayer::bindings(LayoutBindings& b) {
    b.member("quanBtn", quanBtn);
    b.member("jianBtn", jianBtn);
    b.member("scrollNd", scrollNd);
    b.handler("onQuan", &WuxueLayer::onQuan);
    b.handler("onJian", &WuxueLayer::onJian);
    b.handler("onExit", &WuxueLayer::onExit);
}

// ---------------------------------------------------------------------------------------------
// Opening

void WuxueLayer::init() {
    // The newest book replaces an earlier one here; onExit clears the entry only if it still names
    // the book that is closing.
    rt().get<OpenBook>().book = std::static_pointer_cast<WuxueLayer>(shared_from_this());
    isDefeat_ = false;
    CCBReaderLoad(kLayout);
    // The disabled tab is the one being shown, and the arts page is shown first.
    if (quanBtn) quanBtn->setEnabled(false);
    if (jianBtn) jianBtn->setEnabled(true);
    initWuxueData();
    // The delayed call holds the window weakly, so it does nothing if the window has gone by then.
    WeakRef<WuxueLayer> weak = std::static_pointer_cast<WuxueLayer>(shared_from_this());
    runAction(after(kBuildDelay, [weak] {
        if (Ref<WuxueLayer> self = weak.lock()) self->initReal();
    }));
}

// Reads the lists again from the current player data. The cached best tier is the starting value
// and only ever rises: with 3 cached and a learned art at tier 5 it becomes 5, while with 6 cached
// nothing is written.
void WuxueLayer::initWuxueData() {
    GlobalData& cache = GlobalData::getInstance();
    lists_ = readWuxueLists(currentFacts(), cache.getBestChong());
    if (lists_.bestTier > cache.getBestChong()) cache.setBestChong(lists_.bestTier);
}

// Builds the pages once; later changes go through rearrangeArtsPage and updateJueLayer, which do
// nothing until built_ is set.
void WuxueLayer::initReal() {
    if (built_) return;
    built_ = true;
    // Must be set before buildUltimatesPage, which times its rows by it. Later rebuilds of that
    // page use the same value.
    stageBase_ = ultimateStageBase(static_cast<int>(lists_.arts.size()), static_cast<int>(lists_.unlearned.size()),
                                   lists_.schoolArtCount());
    buildArtsPage();
    buildUltimatesPage();
    buildSchoolPages();
    showPage(false);
}

// Returns an empty page and hands its menu back through the parameter. The touch area is taken
// here, so scrolled rows outside the list area take no taps. Without scrollNd the page has zero
// size and is attached to nothing.
Ref<ScrollView> WuxueLayer::makePage(Ref<CCScrollMenuEx>& menu) const {
    const Size view = scrollNd ? scrollNd->getContentSize() : Size{};
    Ref<ScrollView> page = ScrollView::create(view);
    page->setDirection(ScrollDirection::Vertical);
    page->setPosition(0, 0);
    menu = CCScrollMenuEx::create();
    menu->setPosition(0, 0);
    menu->setTouchRect(listArea());
    page->addChild(menu);
    if (scrollNd) scrollNd->addChild(page);
    return page;
}

// Gives the page its full height for all rows at once, then lets the rows arrive by timer. Rows
// therefore never change the scroll range as they appear.
void WuxueLayer::buildArtsPage() {
    artsPage_ = makePage(quanMenu);
    const int learned = static_cast<int>(lists_.arts.size());
    const int unlearned = static_cast<int>(lists_.unlearned.size());
    const Size view = artsPage_->getViewSize();
    const double height = artsContentHeight(learned, unlearned);
    artsPage_->setContentSize({view.width, height});
    // Starts at the top of the list: a view of 400 over a content height of 1000 gives a y offset
    // of -600.
    artsPage_->setContentOffset(topOffset(view.height, height));

    Ref<Node> header = UtilTools::loadCCBIFromFile(kHeaderLayout);
    if (!header) header = Node::create();
    header->setPosition(artsHeaderCentre(learned, view.width, height));
    artsPage_->addChild(header, 0, kHeaderTag);

    WeakRef<WuxueLayer> weak = std::static_pointer_cast<WuxueLayer>(shared_from_this());
    for (int n = 0; n < learned; ++n) {
        const int id = lists_.arts[static_cast<size_t>(n)]._id;
        // Entered before the timer is set, because stageArtRow builds only rows it can remove from
        // pending_.
        pending_.insert({id, RowKind::Learned});
        // The timer keeps the art id, not n, because a learn in the meantime can move the art to
        // another position.
        artsPage_->runAction(after(learnedRowDelay(n), [weak, id] {
            if (Ref<WuxueLayer> self = weak.lock()) self->stageArtRow(id, RowKind::Learned);
        }));
    }
    for (int k = 0; k < unlearned; ++k) {
        const int id = lists_.unlearned[static_cast<size_t>(k)].id;
        pending_.insert({id, RowKind::Unlearned});
        // Unlearned rows begin on a fresh line: with 3 learned arts, cell 3 stays empty and the
        // first unlearned row takes position 4.
        const int position = evenUp(learned) + k;
        artsPage_->runAction(after(unlearnedRowDelay(position, lists_.schoolArtCount()), [weak, id] {
            if (Ref<WuxueLayer> self = weak.lock()) self->stageArtRow(id, RowKind::Unlearned);
        }));
    }
}

// Runs at the first build and again from updateJueLayer, each time with a new page and menu built
// from the current lists.
void WuxueLayer::buildUltimatesPage() {
    ultimatesPage_ = makePage(jueMenu);
    const Size view = ultimatesPage_->getViewSize();
    const double height = ultimatesContentHeight(static_cast<int>(lists_.ultimates.size()));
    ultimatesPage_->setContentSize({view.width, height});
    ultimatesPage_->setContentOffset(topOffset(view.height, height));
    WeakRef<WuxueLayer> weak = std::static_pointer_cast<WuxueLayer>(shared_from_this());
    for (size_t j = 0; j < lists_.ultimates.size(); ++j) {
        // The page runs its own row actions: a discarded page adds nothing more.
        ultimatesPage_->runAction(after(ultimateRowDelay(static_cast<int>(j), stageBase_), [weak, j] {
            if (Ref<WuxueLayer> self = weak.lock()) self->stageUltimateRow(j);
        }));
    }
}

// Makes one hidden node for each weapon's learned arts. These cells are built at once, without
// timers, and are not wrapped in menu items, so they take no taps.
void WuxueLayer::buildSchoolPages() {
    auto page = [this](const std::vector<SkillBase>& arts) {
        Ref<Node> node = Node::create();
        node->setVisible(false);
        for (size_t i = 0; i < arts.size(); ++i) {
            Ref<KongfuCell> cell = KongfuCell::create();
            cell->init(arts[i]);
            node->addChild(cell);
        }
        if (scrollNd) scrollNd->addChild(node);
        return node;
    };
    swordPage_ = page(lists_.swordArts);
    bladePage_ = page(lists_.bladeArts);
}

// ---------------------------------------------------------------------------------------------
// Rows

std::optional<int> WuxueLayer::gridPositionOf(int artId, RowKind kind) const {
    // Positions run through one grid, learned rows from 0 and unlearned rows from the next even
    // number. With 3 learned arts the second unlearned one is at 4 + 1 = 5. An art not in the list
    // of its kind has no position.
    if (kind == RowKind::Learned) {
        for (size_t n = 0; n < lists_.arts.size(); ++n) {
            if (lists_.arts[n]._id == artId) return static_cast<int>(n);
        }
        return std::nullopt;
    }
    for (size_t k = 0; k < lists_.unlearned.size(); ++k) {
        if (lists_.unlearned[k].id == artId) return evenUp(static_cast<int>(lists_.arts.size())) + static_cast<int>(k);
    }
    return std::nullopt;
}

// Positions are measured down from the top of the content, so they depend on the content height.
// When the number of lines changes, rows already on the page must be placed again.
void WuxueLayer::placeArtRow(const Ref<Node>& row, int position) const {
    const Size view = artsPage_->getViewSize();
    const int learned = static_cast<int>(lists_.arts.size());
    const double height = artsContentHeight(learned, static_cast<int>(lists_.unlearned.size()));
    row->setPosition(artsCellCentre(position, learned, view.width, height));
}

// The position must match the current lists, since it is also the index of the entry: directly for
// learned arts, less the rounded-up learned count for unlearned ones. With 3 learned arts,
// position 5 reads unlearned entry 1.
Ref<Node> WuxueLayer::makeArtRow(int position, RowKind kind, int artId) {
    Ref<Node> face;
    Callback tap;
    if (kind == RowKind::Learned) {
        Ref<KongfuCell> cell = KongfuCell::create();
        cell->init(lists_.arts[static_cast<size_t>(position)]);
        face = cell;
        tap = register_(this, &WuxueLayer::seeLearned);
    } else {
        Ref<KongfuUnstudyCell> cell = KongfuUnstudyCell::create();
        cell->init(lists_.unlearned[static_cast<size_t>(position - evenUp(static_cast<int>(lists_.arts.size())))]);
        face = cell;
        tap = register_(this, &WuxueLayer::seeUnLearn);
    }
    Ref<MenuItem> item = rowItem(face, artId, std::move(tap));
    placeArtRow(item, position);
    // The art id as child tag is how stageArtRow, learnedRow and rearrangeArtsPage find the row
    // again.
    quanMenu->addChild(item, 0, artId);
    return item;
}

// A staged row arrives at its time, placed by the lists as they are then; a row the lists no
// longer hold, or that a learn has already built, is not made.
void WuxueLayer::stageArtRow(int artId, RowKind kind) {
    // The erase comes first, so a row is staged at most once. It finds nothing when
    // rearrangeArtsPage has dropped the entry or onExit has cleared the set, and the timer then
    // ends without effect.
    if (!pending_.erase({artId, kind}) || !quanMenu || quanMenu->getChildByTag(artId)) return;
    if (const std::optional<int> position = gridPositionOf(artId, kind)) makeArtRow(*position, kind, artId);
}

// The index is checked again on arrival, because the lists may have been re-read or, in onExit,
// emptied since the timer was set.
void WuxueLayer::stageUltimateRow(size_t index) {
    if (!jueMenu || index >= lists_.ultimates.size()) return;
    Ref<JuezCell> row = JuezCell::create();
    row->init(std::static_pointer_cast<WuxueLayer>(shared_from_this()), lists_.ultimates[index]);
    // The item has no tap action of its own; the row is given the book instead.
    Ref<MenuItem> item = rowItem(row, static_cast<int>(index), Callback());
    const Size view = ultimatesPage_->getViewSize();
    const double height = ultimatesContentHeight(static_cast<int>(lists_.ultimates.size()));
    item->setPosition(ultimateRowCentre(static_cast<int>(index), view.width, height));
    jueMenu->addChild(item, 0, static_cast<int>(index));
}

// Learned and unlearned rows share the same menu and tagging, so the cast to KongfuCell is what
// tells them apart: an unlearned row gives null.
Ref<KongfuCell> WuxueLayer::learnedRow(int artId) const {
    if (!quanMenu) return nullptr;
    Ref<MenuItemSprite> item = std::dynamic_pointer_cast<MenuItemSprite>(quanMenu->getChildByTag(artId));
    return item ? std::dynamic_pointer_cast<KongfuCell>(item->getNormalImage()) : nullptr;
}

Ref<Node> WuxueLayer::header() const { return artsPage_ ? artsPage_->getContainer()->getChildByTag(kHeaderTag) : nullptr; }

std::vector<Ref<JuezCell>> WuxueLayer::ultimateRows() const {
    std::vector<Ref<JuezCell>> rows;
    if (!jueMenu) return rows;
    for (const Ref<Node>& item : jueMenu->getChildren()) {
        if (auto sprite = std::dynamic_pointer_cast<MenuItemSprite>(item)) {
            if (auto row = std::dynamic_pointer_cast<JuezCell>(sprite->getNormalImage())) rows.push_back(row);
        }
    }
    return rows;
}

// Opens the detail window with the values the row holds at the time of the tap.
void WuxueLayer::seeLearned(const Args& args) {
    Ref<MenuItemSprite> item = args.as<MenuItemSprite>(2);
    Ref<KongfuCell> row = item ? std::dynamic_pointer_cast<KongfuCell>(item->getNormalImage()) : nullptr;
    if (!row) return;
    const SkillBase& entry = row->entry();
    const bool opened = openScreen("WuxueInfo", std::static_pointer_cast<WuxueLayer>(shared_from_this()), row, entry._id,
                                   entry._bigLev, entry._lev, entry._grade, false, Value(), std::string());
    // The tabs are hidden only if the window really opened; otherwise nothing would bring them
    // back.
    if (opened) onStartWuxueInfo();
}

// The item's tag arrives as argument 1 and is the art id. Fragments are counted afresh from the
// bag, as the count in the lists may be out of date. If 10 are needed, 9 held opens FindLayer and
// 10 sends the request.
void WuxueLayer::seeUnLearn(const Args& args) {
    const int artId = args.integer(1);
    const ValueRef record = shareMap().getOutFromId(artId);
    const int goods = record["propId"].asInt();
    const int held = goods > 0 ? shareVekMgr().getPlayerData().getGoodsNumFromBag(goods) : 0;
    if (held < record["studyNum"].asInt()) {
        openScreen("FindLayer", std::static_pointer_cast<WuxueLayer>(shared_from_this()), kRootWindowTag, goods, 0, false);
        return;
    }
    requestStudy(artId, register_(this, &WuxueLayer::studyCallback));
}

// A reply without a result counts as a refusal, through the default of -1. On success the lists
// must be re-read before updateJueLayer, which sizes and fills its page from them. Page 0 leaves
// the arts page showing.
void WuxueLayer::studyCallback(const Args& args) {
    if (!isRunning()) return;  // closed while the request was out
    const ValueRef reply = args.value(2);
    if (reply["result"].asInt(-1) != 0) {
        showArtRefusal(reply);
        return;
    }
    onSuccessStudy(reply);
    updateJueLayer(0);
}

void WuxueLayer::onSuccessStudy(ValueRef reply) {
    initWuxueData();
    const int artId = reply["kfId"].asInt();
    const ValueRef record = shareMap().getOutFromId(artId);
    if (record.isObject()) StudySkill::create()->setSkillName(record["_kfName"].asString());
    // If the pages are not built yet, initReal will build them from the lists just read.
    if (built_) rearrangeArtsPage(artId);
}

// Expects lists_ to be re-read already. Walks the lists in order with a running position, so each
// row found is moved to its new cell.
void WuxueLayer::rearrangeArtsPage(int learnedArt) {
    if (!built_) return;
    // The unlearned row carries the same tag as the learned row to come. Left in place, it would
    // be taken for that row and merely moved.
    if (Ref<Node> old = quanMenu->getChildByTag(learnedArt)) quanMenu->removeChild(old);
    // An unlearned row that has not arrived yet must not arrive later either.
    pending_.erase({learnedArt, RowKind::Unlearned});
    const int learned = static_cast<int>(lists_.arts.size());
    int counter = 0;
    for (const SkillBase& entry : lists_.arts) {
        Ref<Node> row = quanMenu->getChildByTag(entry._id);
        // A learned row still waiting for its timer is left alone; it takes its place from the
        // current lists when it arrives.
        if (!row && !pending_.count({entry._id, RowKind::Learned})) {
            makeArtRow(counter, RowKind::Learned, entry._id);
        } else if (row) {
            placeArtRow(row, counter);
        }
        ++counter;
    }
    // Keeps the unlearned rows starting on a new line, as in gridPositionOf.
    counter = evenUp(counter);
    for (const UnlearnedEntry& entry : lists_.unlearned) {
        if (Ref<Node> row = quanMenu->getChildByTag(entry.id)) placeArtRow(row, counter);
        ++counter;
    }
    const Size view = artsPage_->getViewSize();
    const double height = artsContentHeight(learned, static_cast<int>(lists_.unlearned.size()));
    if (Ref<Node> band = header()) band->setPosition(artsHeaderCentre(learned, view.width, height));
    artsPage_->setContentSize({view.width, height});
    // Keeps the player's scroll position unless the new height no longer reaches the top of the
    // view.
    artsPage_->setContentOffset(offsetAfterResize(artsPage_->getContentOffset(), view.height, height));
}

// Replaces the whole ultimates page. The row timers belong to the old page and go with it, and the
// menu pointer is cleared because that menu was its child. Page 3 shows the ultimates, any other
// value the arts.
void WuxueLayer::updateJueLayer(int page) {
    if (!built_) return;
    if (ultimatesPage_) ultimatesPage_->removeFromParent();
    jueMenu = nullptr;
    buildUltimatesPage();
    showPage(page == 3);
}

void WuxueLayer::showPage(bool ultimates) {
    if (artsPage_) artsPage_->setVisible(!ultimates);
    if (ultimatesPage_) ultimatesPage_->setVisible(ultimates);
}

// ---------------------------------------------------------------------------------------------
// The detail window, tabs and close

void WuxueLayer::onStartWuxueInfo() {
    // Only visibility changes here, so the enabled state, which marks the current tab, is still
    // right when the buttons return.
    if (quanBtn) quanBtn->setVisible(false);
    if (jianBtn) jianBtn->setVisible(false);
}

void WuxueLayer::onExitWuxueInfo() {
    if (quanBtn) quanBtn->setVisible(true);
    if (jianBtn) jianBtn->setVisible(true);
}

void WuxueLayer::onQuan(const Args&) {
    showPage(false);
    if (quanBtn) quanBtn->setEnabled(false);
    if (jianBtn) jianBtn->setEnabled(true);
}

void WuxueLayer::onJian(const Args&) {
    showPage(true);
    if (quanBtn) quanBtn->setEnabled(true);
    if (jianBtn) jianBtn->setEnabled(false);
}

void WuxueLayer::onExit(const Args&) {
    // Keeps the window alive to the end of this method, since removeFromParent may drop the last
    // other reference.
    Ref<WuxueLayer> keep = std::static_pointer_cast<WuxueLayer>(shared_from_this());
    // With the lists and pending rows emptied, a row timer that still fires builds nothing.
    lists_ = WuxueLists{};
    pending_.clear();
    OpenBook& open = rt().get<OpenBook>();
    if (open.book.lock() == keep) open.book.reset();
    removeFromParent();
    if (isDefeat_) return;
    openScreen("MainUILayer.showAllBtn");
    openScreen("MainUILayer.updateWuxue");
}

}  // namespace vek
