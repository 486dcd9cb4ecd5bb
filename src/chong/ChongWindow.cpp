/*
 * Runs the recharge window from opening to payment. init() hides the tab bodies and requests the
 * catalogue, whose reply sets ready_ and enters onChong; both tabs depend on that flag. Each tab
 * is built on its first visit and afterwards only moved in and out of sight. A touched item
 * becomes an amount in fen, a confirmation, an order request and, once an order number arrives, a
 * call to the payment SDK. Pending orders are kept by request id, so each reply is paired with its
 * own amount.
 */
#include "chong/ChongWindow.h"

#include <algorithm>

#include "chong/ChongCell.h"
#include "chong/ChongRight.h"
#include "core/EntryPoints.h"
#include "core/Event.h"
#include "core/EventDispatcher.h"
#include "core/GlobalData.h"
#include "core/Openers.h"
#include "core/VekDefine.h"
#include "core/WebTicket.h"
#include "core/host/AutoScrollView.h"
#include "core/host/CCScrollMenuEx.h"
#include "core/host/HostServices.h"
#include "core/host/VekMgr.h"
#include "host/base/Log.h"
#include "host/base/Runtime.h"
#include "host/engine/LabelAtlas.h"
#include "host/engine/ProgressTimer.h"
#include "host/engine/Sprite.h"
#include "host/engine/actions/CallFunc.h"
#include "host/engine/actions/DelayTime.h"
#include "host/engine/actions/ProgressTo.h"
#include "host/engine/actions/Sequence.h"
#include "host/services/http/HttpClient.h"
#include "host/services/sdk/VEKSDKTools.h"
#include "host/ui/Dialog2.h"
#include "host/ui/Toast1.h"

namespace vek {

namespace {

// Where a node moved out of sight stands, below its shown place.
constexpr double kOutOfSight = -2000;
// Also stored as the pager's home in homes_, because the pager is created in code after init() has
// recorded the layout's nodes.
constexpr Point kPagerAt{180, 110};
// Counted in bytes, so a cut may fall inside a multi-byte character; the clipped text is for the
// log only.
constexpr size_t kMaxLoggedReply = 512;

// Kept in the runtime for getChongWindow. The reference is weak, so this record does not keep a
// closed window alive.
struct OpenChongWindow {
    WeakRef<ChongWindow> window;
};

void toast(const std::string& text) { Toast1::createFromCCBI()->addWithStringAndFade(text); }

// Only builds the action; nothing is timed until a node runs it.
Ref<Action> after(double seconds, std::function<void()> fn) {
    return Sequence::create({DelayTime::create(seconds), CallFunc::create(std::move(fn))});
}

int playerVip() { return chong::shownVipLevel(GlobalData::getInstance().getBase2Data().vip); }

// Empties the holder first, so a repeated call replaces the old child instead of stacking a second
// one.
void centreIn(const Ref<Node>& holder, const Ref<Node>& child) {
    holder->removeAllChildrenWithCleanup(true);
    const Size size = holder->getContentSize();
    child->setPosition({size.width / 2, size.height / 2});
    holder->addChild(child);
}

std::string clipped(const std::string& text) {
    return text.size() <= kMaxLoggedReply ? text : text.substr(0, kMaxLoggedReply) + "...";
}

}  // namespace

// A window counts as open only while it has a parent, so this gives null between init() and
// addChild, and again after removal.
Ref<ChongWindow> getChongWindow() {
    Ref<ChongWindow> window = rt().get<OpenChongWindow>().window.lock();
    return window && window->getParent() ? window : nullptr;
}

Ref<ChongWindow> ChongWindow::create() { return makeScreen<ChongWindow>(); }

// The strings are the names used in the layout and must change together with it. Most later uses
// check the nodes for null, so a layout may lack some of them.
void ChongWindow::bindings(LayoutBindings& b) {
    b.member("btnChong", btnChong);
    b.member("btnSpecial", btnSpecial);
    b.member("scrollNd", scrollNd);
    b.member("topLine", topLine);
    b.member("bottomNode", bottomNode);
    b.member("vipLevel", vipLevel);
    b.member("percentNode", percentNode);
    b.member("rateBao", rateBao);
    b.member("nextNeedNode", nextNeedNode);
    b.member("nextVipNode", nextVipNode);
    b.member("zczNode", zczNode);
    b.member("jkcwNode", jkcwNode);
    b.member("ybNode", ybNode);
    b.member("leftNode", leftNode);
    b.member("rightNode", rightNode);
    b.member("picLeft", picLeft);
    b.member("picRight", picRight);
    b.member("vipRight", vipRight);
    b.handler("onChong", &ChongWindow::onChong);
    b.handler("onSpecial", &ChongWindow::onSpecial);
    b.handler("onExit", &ChongWindow::onExit);
}

// ---------------------------------------------------------------------------------------------
// Opening

void ChongWindow::init() {
    rt().get<OpenChongWindow>().window = std::static_pointer_cast<ChongWindow>(shared_from_this());
    CCBReaderLoad(kLayout);
    gridBuilt_ = false;
    pager_ = nullptr;
    turnedForward_ = turnedBack_ = false;
    // Slot level - 1 holds the page of a level, for levels 1 to 15; level 0 has no page.
    pages_.assign(chong::kTopVip, nullptr);
    loaded_.assign(chong::kTopVip, false);
    // Homes must be recorded before the placeShown calls below, or the hidden places would be
    // taken for the shown ones.
    for (const Ref<Node>& node : {picLeft, picRight, vipRight, topLine, scrollNd}) {
        if (node) homes_[node] = node->getPosition();
    }
    for (const Ref<Node>& node : {leftNode, rightNode, bottomNode}) {
        if (node) node->setVisible(false);
    }
    for (const Ref<Node>& node : {picLeft, picRight, vipRight, topLine}) placeShown(node, false);

    catalogue_ = ChongData::create();
    // Until a successful reply arrives, ready_ stays false and both tab handlers return at once.
    // It has to be set before onChong is called for the same reason.
    catalogue_->init(register_(this, [](ChongWindow& window, const Args&) {
        window.ready_ = true;
        window.onChong();
    }));
}

// Works from the recorded home, not from the current position, so hiding twice does not move a
// node twice. A home at y 300 gives -1700 when hidden and 300 when shown.
void ChongWindow::placeShown(const Ref<Node>& node, bool shown) {
    if (!node) return;
    auto home = homes_.find(node);
    // A node met for the first time is taken to stand at its shown place.
    if (home == homes_.end()) home = homes_.emplace(node, node->getPosition()).first;
    node->setPosition(shown ? home->second : Point{home->second.x, home->second.y + kOutOfSight});
}

// ---------------------------------------------------------------------------------------------
// Recharge tab

void ChongWindow::onChong(const Args&) {
    // Both tab bodies are built from the catalogue: nothing to show before it arrived.
    if (!ready_) return;
    for (const Ref<Node>& node : {leftNode, rightNode}) {
        if (node) node->setVisible(false);
    }
    if (bottomNode) bottomNode->setVisible(true);
    if (btnChong) btnChong->setEnabled(false);
    if (btnSpecial) btnSpecial->setEnabled(true);
    for (const Ref<Node>& node : {picLeft, picRight, vipRight}) placeShown(node, false);
    // Null until the privileges tab has been opened once, which placeShown ignores.
    placeShown(pager_, false);
    placeShown(scrollNd, true);
    placeShown(topLine, true);
    // Built on the first visit only; later visits just bring the same nodes back, so the grid and
    // the progress bar keep their first contents.
    if (!gridBuilt_) {
        gridBuilt_ = true;
        updateTop();
        updateScroll();
    }
    if (lookVip_) {
        // Cleared before the jump, so the request for the VIP page works once and the recharge
        // button does not lead back there each time.
        lookVip_ = false;
        onSpecial();
    }
}

// With 300 paid towards a target of 500 at level 1, the text is "300/500", the bar runs to 60, the
// amount still needed is 200 and the next level is "VIP2".
void ChongWindow::updateTop() {
    const int level = playerVip();
    const long long target = chong::vipTarget(catalogue_->bands(), level);
    const long long paid = shareVekMgr().getPlayerData().gBase["pay"].asInt64(0);
    if (vipLevel) centreIn(vipLevel, LabelAtlas::create(std::to_string(level), "common/txt_num5.png", 26, 40, 43));
    setChongText(percentNode, chong::vipProgressText(paid, target, level));
    if (rateBao) {
        Ref<ProgressTimer> bar = ProgressTimer::create(Sprite::createWithSpriteFrameName("rate_rw_2.png"));
        bar->setType(ProgressType::Bar);
        // Midpoint at the left edge and change along x only make the bar grow from left to right,
        // starting at 0 and animated by ProgressTo.
        bar->setMidpoint({0, 0.5});
        bar->setBarChangeRate({1, 0});
        bar->setPercentage(0);
        centreIn(rateBao, bar);
        bar->runAction(ProgressTo::create(kBarSeconds, chong::vipPercent(paid, target, level)));
    }
    const bool top = level == chong::kTopVip;
    // The top level has no next one, so the nodes about it are hidden and their texts left alone.
    for (const Ref<Node>& node : {zczNode, jkcwNode, ybNode, nextNeedNode, nextVipNode}) {
        if (node) node->setVisible(!top);
    }
    if (!top) {
        // Stays at 0 when the paid amount is already past the target of the pushed level.
        setChongText(nextNeedNode, std::to_string(std::max(0LL, target - paid)));
        setChongText(nextVipNode, "VIP" + std::to_string(level + 1));
    }
}

// Lays the items out in two columns: item 1 is the monthly card and item k from 2 on is package k
// - 1. Six packages make 7 items and so (7 + 1) / 2 = 4 rows.
void ChongWindow::updateScroll() {
    if (!scrollNd) return;
    const Size area = scrollNd->getContentSize();
    const int items = 1 + catalogue_->getPuSize();
    const int rows = (items + 1) / 2;
    const double rowsHeight = rows * kRowHeight;
    // At least as tall as the view: y grows upwards, so shorter content would leave a few rows at
    // the bottom instead of the top.
    const double height = std::max(rowsHeight, area.height);

    grid_ = ScrollView::create(area);
    grid_->setDirection(ScrollDirection::Vertical);
    grid_->setContentSize({area.width, height});
    Ref<CCScrollMenuEx> menu = CCScrollMenuEx::create();
    menu->setPosition({0, 0});
    // A world rectangle, so scrollNd must stand at its shown place by now; onChong moves it there
    // before it calls this method.
    menu->setTouchRect(scrollNd->worldBoundingBox());
    for (int item = 1; item <= items; ++item) {
        // Item 4 lands in column 1 of row 1, both counted from 0; rows are then measured down from
        // the content's top.
        const int column = (item - 1) % 2;
        const int row = (item - 1) / 2;
        Ref<MenuItem> target =
            MenuItem::create(register_(this, [item](ChongWindow& window, const Args&) { window.onTouchItem(item); }));
        target->setContentSize(kItemSize);
        target->setAnchorPoint({0.5, 0.5});
        target->setPosition({column * kItemSize.width + kItemSize.width / 2, height - row * kRowHeight - kRowHeight / 2});
        target->setTag(item);
        Ref<Node> face;
        if (item == 1) {
            Ref<ChongMonthCell> cell = ChongMonthCell::create();
            cell->init(*catalogue_);
            face = cell;
        } else {
            Ref<ChongCell> cell = ChongCell::create();
            // The same item - 1 is used in onTouchItem; the two must agree, or a cell would show
            // one package and sell another.
            cell->init(*catalogue_, item - 1);
            face = cell;
        }
        const Size faceSize = face->getContentSize();
        face->setPosition({(kItemSize.width - faceSize.width) / 2, (kItemSize.height - faceSize.height) / 2});
        target->addChild(face);
        menu->addChild(target);
    }
    grid_->addChild(menu);
    // The top row first.
    grid_->setContentOffset({0, area.height - height});
    // Scrolling is enabled only when the rows do not fit into the view.
    grid_->setTouchEnabled(rowsHeight > area.height);
    scrollNd->addChild(grid_);
}

// ---------------------------------------------------------------------------------------------
// VIP-privileges tab

void ChongWindow::onSpecial(const Args&) {
    if (!ready_) return;
    for (const Ref<Node>& node : {leftNode, rightNode}) {
        if (node) node->setVisible(true);
    }
    if (bottomNode) bottomNode->setVisible(false);
    if (btnChong) btnChong->setEnabled(true);
    if (btnSpecial) btnSpecial->setEnabled(false);
    for (const Ref<Node>& node : {picLeft, picRight, vipRight}) placeShown(node, true);
    placeShown(topLine, false);
    placeShown(scrollNd, false);
    // The pager is built on the first visit and kept, with its loaded pages and its offset.
    if (pager_) {
        placeShown(pager_, true);
    } else {
        updateSpecial();
    }
    updateVip(playerVip());
}

// Adds 15 empty pages and loads none of their layouts; updateVip does that as pages come near.
// Runs once per window, since it fills pages_ and creates the pager.
void ChongWindow::updateSpecial() {
    pager_ = AutoScrollView::create(kPagerView);
    pager_->setDirection(ScrollDirection::Horizontal);
    pager_->setCellSize(kPagerPage);
    pager_->setTouchEnabled(true);
    pager_->setTouchEndCallback(register_(this, &ChongWindow::specialTouch));
    pager_->setContentSize({chong::kTopVip * kPagerPage.width - 100, kPagerView.height});
    for (int level = 1; level <= chong::kTopVip; ++level) {
        // Pages stand one page width apart, and pageTurn measures with kPageWidth, so the two
        // widths have to match.
        Ref<ChongRight> page = ChongRight::create();
        page->setPosition({kPagerPage.width * (level - 1), 0});
        pages_[static_cast<size_t>(level - 1)] = page;
        pager_->addChild(page);
    }
    pager_->setPosition(kPagerAt);
    homes_[pager_] = kPagerAt;
    addChild(pager_);
    const int vip = playerVip();
    // VIP 0 has no privileges page and starts on page 1.
    displayed_ = vip >= 1 ? vip : 1;
    pager_->setContentOffset({-kPagerPage.width * (displayed_ - 1), 0});
    setChongText(vipRight, chong::vipPageTitle(displayed_));
}

// The offset is read only after kSettleSeconds, when the pager has had time to come to rest. The
// weak reference lets the window go away during the wait.
void ChongWindow::specialTouch(const Args&) {
    runAction(after(kSettleSeconds, [weak = weakOf(this)] {
        if (Ref<ChongWindow> window = weak.lock()) window->scrollEnd();
    }));
}

// First half of a page turn: updates the level and the title at once, then leaves the loading of
// layouts to loadSpecialInfo after kLoadDelay.
void ChongWindow::scrollEnd() {
    if (!pager_) return;
    const chong::PageTurn turn = chong::pageTurn(pager_->getContentOffset().x, displayed_);
    displayed_ = turn.level;
    // Directions add up until updateVip uses them, because a second turn may settle before the
    // first one's loading has run.
    turnedForward_ = turnedForward_ || turn.forward;
    turnedBack_ = turnedBack_ || turn.back;
    setChongText(vipRight, chong::vipPageTitle(displayed_));
    runAction(after(kLoadDelay, [weak = weakOf(this)] {
        if (Ref<ChongWindow> window = weak.lock()) window->loadSpecialInfo();
    }));
}

// Reads displayed_ when the delay is over, so after quick turns the pages around the latest one
// are loaded.
void ChongWindow::loadSpecialInfo() { updateVip(displayed_); }

void ChongWindow::updateVip(int n) {
    const chong::PageLoadPlan plan = chong::pageLoadPlan(n, turnedForward_, turnedBack_);
    // Used up by the plan above; left set, they would hide pages again on the next call without a
    // turn.
    turnedForward_ = turnedBack_ = false;
    for (const int level : plan.hide) {
        if (Ref<ChongRight> hidden = page(level)) hidden->setVisible(false);
    }
    if (leftNode) leftNode->setVisible(plan.backHint);
    if (rightNode) rightNode->setVisible(plan.forwardHint);
    for (const int level : plan.ensure) {
        Ref<ChongRight> shown = page(level);
        if (!shown) continue;
        // A page's layout is loaded once; coming back to the page only makes it visible again.
        if (!loaded_[static_cast<size_t>(level - 1)]) {
            shown->init(level, catalogue_->bands());
            loaded_[static_cast<size_t>(level - 1)] = true;
        }
        shown->setVisible(true);
    }
}

// Takes levels from 1 and gives null outside the range, which callers skip.
Ref<ChongRight> ChongWindow::page(int level) const {
    if (level < 1 || level > static_cast<int>(pages_.size())) return nullptr;
    return pages_[static_cast<size_t>(level - 1)];
}

bool ChongWindow::pageLoaded(int level) const {
    return level >= 1 && level <= static_cast<int>(loaded_.size()) && loaded_[static_cast<size_t>(level - 1)];
}

// ---------------------------------------------------------------------------------------------
// Purchase

void ChongWindow::showError() { toast(kTextError); }

// Goes from the touched item to a confirmation: finds the price, converts it to fen and asks the
// player. No order is requested before the dialog is confirmed.
void ChongWindow::onTouchItem(int item) {
    if (!Recharge_Switch) {
        toast(kTextFeatureClosed);
        return;
    }
    double price = 0;
    if (item == 1) {
        VekMgr& mgr = shareVekMgr();
        const std::optional<long long> left =
            chong::monthCardSecondsLeft(mgr.getPlayerData().gBase["monthCard"].asString(), mgr.getServerTime());
        // Checked at the touch, against server time, so the device clock has no say in whether the
        // card can be renewed.
        if (!chong::monthCardBuyable(left)) {
            toast("月卡剩余时间小于3天才可续费");
            return;
        }
        price = catalogue_->getYue().rmb;
    } else {
        const std::optional<chong::PackageOffer> package = catalogue_->getPuByIndex(item - 1);
        if (!package) return;
        price = package->rmb;
    }
    const std::optional<long long> fen = chong::priceFen(price);
    if (!fen) {
        showError();
        return;
    }
    chosenFen_ = *fen;
    Ref<Dialog2> dialog = Dialog2::createFromCCBI();
    // The callback keeps its own copy, so the amount ordered is the one this dialog showed even if
    // another touch has changed chosenFen_ since.
    const long long confirmed = *fen;
    dialog->setQulCallBack(register_(this, [confirmed](ChongWindow& window, const Args& args) {
        window.chosenFen_ = confirmed;
        window.requstRecharge(args);
    }));
    dialog->addWithString(chong::confirmText(price));
}

void ChongWindow::requstRecharge(const Args&) {
    if (!chosenFen_) return;
    VekMgr& mgr = shareVekMgr();
    // Ticket and time are taken from one stamp, so the two values sent belong together.
    const WebTicketStamp stamp = webTicketNow();
    chong::OrderFields fields;
    fields.domain = mgr.getDomain();
    fields.orderPath = hostSdk().getMetaData("PHP_ORDER_URL");
    fields.platName = mgr.m_game_plat_name;
    fields.serverId = mgr.m_serverId;
    fields.roleName = mgr.getPlayerNameUTF8();
    fields.ticket = stamp.ticket;
    fields.time = stamp.time;
    fields.fen = *chosenFen_;
    fields.roleId = mgr.getRoleId();
    const std::string url = chong::orderUrl(fields);
    // Holds the amount until the reply, when chosenFen_ may already be another item's, and the
    // redacted address, which is the one written to the log.
    Order order{*chosenFen_, redactedTicketUrl(url)};
    // The order of values passed to this callback sets the argument numbers in requstCallBack: id
    // 1, success 2, text 3, status 4, error 5.
    const Callback reply = register_(this, &ChongWindow::requstCallBack);
    const int id = hostHttp().get(url, "order", [reply](const HttpRequest& request, bool success, const std::string& text,
                                                         int status, const std::string& error) {
        reply(request.id, success, text, status, error);
    });
    logInfo("请求订单号，url:" + order.loggedUrl);
    // The id is known only once get() has returned, so the order is filed after the request has
    // started.
    orders_[id] = std::move(order);
}

// Handles a reply once: an id without a pending order is ignored, and a known one is removed
// before anything else, whether the request succeeded or not.
void ChongWindow::requstCallBack(const Args& args) {
    auto found = orders_.find(args.integer(1));
    if (found == orders_.end()) return;
    // Copied, because the erase below destroys the stored order while its amount and address are
    // still needed.
    const Order order = found->second;
    orders_.erase(found);
    const bool success = args.boolean(2);
    const std::string text = args.text(3);
    logInfo("订单号结果responseData:" + clipped(text));
    if (!success) {
        showError();
        logError("请求订单号失败");
        logError("url:" + order.loggedUrl);
        logError("status:" + std::to_string(args.integer(4)));
        logError("responseData:" + clipped(text));
        return;
    }
    Value reply;
    if (!VekMgr::readJson(text, reply)) {
        logError("订单号结果Json解析失败");
        showError();
        return;
    }
    const ValueRef number = reply["msg"]["exorderno"];
    // A number sent as a JSON number is refused as well, since only a non-empty string passes.
    if (!number.isString() || number.asString().empty()) {
        // Nobody could credit a payment without an order number.
        logError("订单号结果没有订单号");
        showError();
        return;
    }
    const ValueRef time = reply["msg"]["submit_time"];
    // A missing submit time does not stop the payment; it is passed on as an empty text.
    jumpSdk(number.asString(), time.isNull() ? std::string() : time.asString(), order.fen);
}

// Collects the payment fields from the current player and server data, but takes the amount from
// the order, so it equals the one the order number was requested for.
std::string ChongWindow::linkStr(const std::string& number, const std::string& time, long long fen) const {
    VekMgr& mgr = shareVekMgr();
    chong::PaymentFields fields;
    fields.roleLevel = mgr.getPlayerData().gRole["lev"].asInt(0);
    fields.fen = fen;
    fields.roleId = mgr.getRoleId();
    fields.roleName = mgr.getPlayerNameUTF8();
    fields.orderNo = number;
    fields.notifyUrl = chong::notifyUrl(mgr.getDomain(), hostSdk().getMetaData("PHP_NOTIFY_URL"));
    fields.serverId = mgr.m_serverId;
    fields.platName = mgr.m_game_plat_name;
    fields.submitTime = time;
    return chong::paymentText(fields);
}

// Last step of a purchase here: the call returns nothing, so the window does not learn the outcome
// from it.
void ChongWindow::jumpSdk(const std::string& number, const std::string& time, long long fen) {
    const std::string text = linkStr(number, time, fen);
    logInfo("支付SDK数据:" + text);
    hostSdk().InvokeVoidMethod("SDK_PAY", text);
}

// ---------------------------------------------------------------------------------------------
// Close

void ChongWindow::onExit(const Args&) {
    // Keeps the window alive to the end of this method, as removeFromParent may release the last
    // other reference.
    Ref<ChongWindow> keep = std::static_pointer_cast<ChongWindow>(shared_from_this());
    if (pager_) pager_->removeFromParent();
    // A delayed scrollEnd that still runs finds no pager and returns.
    pager_ = nullptr;
    openScreen(entryopen::ShowAllBtn);
    openScreen("MainUILayer.setChongzhiState", false);
    EventDispatcher::getInstance().dispatch(Event::showMainBts);
    OpenChongWindow& open = rt().get<OpenChongWindow>();
    // Cleared only if it still names this window, so a newer window that has replaced it in the
    // record stays reachable.
    if (open.window.lock() == keep) open.window.reset();
    removeFromParent();
}

}  // namespace vek
