/*
 * Runs the mining board: its cells and arrows, the requests of a run, and the dialogs for buying,
 * restarting and leaving. The reply to sendMine fills map_ with the run's finds and restart()
 * resets the board. A tap passes through onClicked, which picks the find, while onClickedNode
 * counts the step, digs, moves the player and reports to the server. When the steps run out, a
 * sync leads to a restart question or a price offer. info_ holds the board state these methods
 * share, and closed_ makes replies that arrive after close() do nothing.
 */
#include "mining/MineLayer.h"

#include <cstdio>

#include "core/EntryPoints.h"
#include "core/GlobalData.h"
#include "core/Openers.h"
#include "core/TextFill.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "host/base/DeviceClock.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "host/engine/actions/CallFunc.h"
#include "host/engine/actions/MoveTo.h"
#include "host/engine/actions/RemoveSelf.h"
#include "host/engine/actions/Sequence.h"
#include "host/ui/Dialog2.h"
#include "host/ui/Toast1.h"
#include "mining/MineOnekeyLayer.h"

namespace vek {

namespace {

constexpr const char* kOnRecharge = "MainUILayer.onRecharge";

// A string-table text with its count filled in: the one place the board's texts are made.
std::string mineText(const std::string& key, long long count = 0) {
    // The count is passed even for texts that are asked for without one; it is then 0.
    return fillText(shareVekMgr().getStringFromKey(key), {count});
}

void toast(ValueRef reply) { Toast1::createFromCCBI()->addWithStringAndFade(UtilTools::GB2312ToUTF8(reply["desp"].asString())); }

// A missing or non-numeric "result" counts as failure, so an empty reply never starts a run.
bool succeeded(ValueRef reply) { return reply["result"].isNumber() && reply["result"].asInt(-1) == 0; }

// Read afresh from the global data at each use; the board keeps no copy of its own that could go
// stale.
int runsLeft() { return GlobalData::getInstance().getMineNum(); }

Value command(int cmd) {
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", cmd);
    return request;
}

// A missing node or one that is not a Label is skipped, so a layout without that counter still
// works.
void setNumber(const Ref<Node>& node, long long number) {
    if (auto label = std::dynamic_pointer_cast<Label>(node)) label->setString(std::to_string(number));
}

}  // namespace

Ref<MineLayer> MineLayer::create() { return makeScreen<MineLayer>(); }

void MineLayer::bindings(LayoutBindings& b) {
    // The base class binds its own names first. The strings below are the names the layout looks
    // handlers up by, so they must stay in step with it.
    CCBIDialogBase::bindings(b);
    b.handler("onClicked", &MineLayer::onClicked);
    b.handler("onGet", &MineLayer::onGet);
    b.handler("onAddEnergy", &MineLayer::onAddEnergy);
    b.handler("onUpdate", &MineLayer::onUpdate);
    // The cast names the form of onExit that takes Args, the one a layout handler needs.
    b.handler("onExit", static_cast<void (MineLayer::*)(const Args&)>(&MineLayer::onExit));
}

void MineLayer::initLayer() {
    CCBReaderLoad(kLayout);
    for (const char* hidden : {"picHead", "addBtn"}) {
        if (Ref<Node> node = getNode(hidden)) node->setVisible(false);
    }
    const int head = shareVekMgr().getPlayerData().gRole["head"].asInt(-1);
    if (Ref<Node> holder = getNode("headNd"); holder && head >= 0) {
        // The number is padded to two digits, so head 7 becomes "head07.png". A missing or
        // negative head leaves the holder as the layout made it.
        char frame[32];
        std::snprintf(frame, sizeof frame, "head%02d.png", head);
        Ref<Sprite> portrait = Sprite::createWithSpriteFrameName(frame);
        portrait->setAnchorPoint({0.5, 0.2});
        portrait->setScale(0.7);
        holder->removeAllChildrenWithCleanup(true);
        holder->addChild(portrait);
    }
    // Must exist before the first request below: sendMine blocks input through this layer, and
    // stopTouch does nothing while it is null.
    touchLayer_ = VekDialogLayer::create();

    bubble_ = Sprite::createWithSpriteFrameName("chat1.png");
    bubble_->setRotation(-40);
    bubble_->setPosition({110, 465});
    bubble_->setScale(0.7);
    addChild(bubble_, kBlockZ);
    bubbleLabel_ = Label::create("", "", 16, {200, 110}, TextHAlignment::Left, TextVAlignment::Center);
    bubbleLabel_->setColor({0, 0, 0});
    const Size bubbleSize = bubble_->getContentSize();
    bubbleLabel_->setPosition({bubbleSize.width / 2 + 5, bubbleSize.height / 2 + 10});
    bubble_->addChild(bubbleLabel_);

    // With no runs left the price is asked for first; otherwise a run is requested at once. The
    // board below is built in both cases, so it already shows behind a price dialog.
    if (runsLeft() <= 0) {
        sendInfo();
    } else {
        sendMine();
    }

    // The four share one name, so a script finds whichever stands on an open neighbour.
    for (int i = 0; i < 4; ++i) {
        arrows_[static_cast<size_t>(i)] = Sprite::createWithSpriteFrameName("arrow4.png");
        arrows_[static_cast<size_t>(i)]->setName(kArrowName);
    }
    // The picture serves unturned as the right arrow; the other three are the same frame rotated.
    arrows_[Left]->setRotation(180);
    arrows_[Right]->setRotation(0);
    arrows_[Up]->setRotation(-90);
    arrows_[Down]->setRotation(90);

    // The cells need their numbers and kinds before initMapView hands them to the nodes, and
    // updateView comes last to write the counters.
    placeBlocks();
    initMapView();
    markStart(false);
    updateView();

    for (const char* top : {"mainBg", "btnClose"}) {
        Ref<Node> node = getNode(top);
        if (!node || !node->getParent()) continue;
        // The world position is taken while the node still has its old parent, then converted for
        // this layer, so the node keeps its place on screen while its z-order changes. Removal
        // without cleanup keeps the node usable, and the local Ref holds it in between.
        const Point world = node->getParent()->convertToWorldSpace(node->getPosition());
        node->removeFromParentAndCleanup(false);
        node->setPosition(convertToNodeSpace(world));
        addChild(node, kTopZ);
    }
}

void MineLayer::placeBlocks() {
    // Seeding comes before the draw, as the random source passed to the rule on the next line
    // draws from that generator.
    UtilTools::seedRandom(mine::boardSeed(deviceUnixTime()));
    const auto kinds = mine::placeBlocks([](int low, int high) { return UtilTools::getRandom(low, high); });
    for (int pos = 1; pos <= MineMapInfo::TOTAL; ++pos) {
        // Cell numbers start at 1 and the array at 0. The loop stays on the board, so cell()
        // cannot return null here.
        MineInfo& cell = *info_.cell(pos);
        cell.pos = pos;
        cell.type = kinds[static_cast<size_t>(pos - 1)];
        cell.bDig = false;
        cell.bNext = false;
    }
}

Point MineLayer::cellPosition(int pos) const {
    Ref<Node> bg = getNode("bg" + std::to_string(pos));
    if (!bg || !bg->getParent()) return {0, 0};
    // Goes from the layout's "bg" node through world space to this layer, because the cell nodes,
    // arrows and flying ore that use the result are children of this layer.
    return const_cast<MineLayer*>(this)->convertToNodeSpace(bg->getParent()->convertToWorldSpace(bg->getPosition()));
}

Ref<MineNode> MineLayer::nodeAt(int pos) const {
    return mine::onBoard(pos) ? nodes_[static_cast<size_t>(pos - 1)] : nullptr;
}

void MineLayer::initMapView() {
    Ref<MineLayer> self = refOf(this);
    for (int pos = 1; pos <= MineMapInfo::TOTAL; ++pos) {
        Ref<MineNode> node = MineNode::create();
        node->init(self);
        node->setInfo(*info_.cell(pos));
        node->setPosition(cellPosition(pos));
        node->updateView();
        // The z-order is the cell number, so a cell is drawn over those with lower numbers where
        // they overlap.
        addChild(node, pos);
        nodes_[static_cast<size_t>(pos - 1)] = node;
    }
}

// Opens cell 1 as the only cell a tap may enter and points the right arrow at it. On first display
// the arrow is simply placed; on a restart the other three are removed and it slides over from
// wherever it last stood.
void MineLayer::markStart(bool glide) {
    for (MineInfo& cell : info_.mapData) cell.bNext = false;
    info_.cell(1)->bNext = true;
    if (glide) {
        for (Direction d : {Left, Up, Down}) arrows_[d]->removeFromParentAndCleanup(true);
    }
    const Ref<Sprite>& right = arrows_[Right];
    const Point at = cellPosition(1);
    if (!right->getParent()) {
        if (!glide) right->setPosition(at);
        addChild(right, kArrowZ);
    }
    if (glide) {
        right->stopAllActions();
        right->runAction(MoveTo::create(kGlideSeconds, at));
    } else {
        right->setPosition(at);
    }
}

void MineLayer::updateArrow() {
    const mine::Neighbours n = mine::neighboursOf(info_.curPos);
    for (MineInfo& cell : info_.mapData) cell.bNext = false;
    // Neighbours off the board yield a null cell and drop out. Blocks are marked too, since
    // canDig() refuses them later by their type.
    for (int next : {n.up, n.down, n.left, n.right}) {
        if (MineInfo* cell = info_.cell(next)) cell->bNext = true;
    }
    const mine::Arrows shown = mine::arrowsFor(info_.curPos, info_.kinds());
    // The order must match the indexes of arrows_, because the loop uses the same d for both
    // arrays. A target of 0 means no arrow in that direction.
    const std::array<int, 4> target{shown.left, shown.right, shown.up, shown.down};
    for (size_t d = 0; d < arrows_.size(); ++d) {
        const Ref<Sprite>& arrow = arrows_[d];
        if (target[d] == 0) {
            arrow->removeFromParentAndCleanup(true);
            continue;
        }
        const Point at = cellPosition(target[d]);
        if (arrow->getParent()) {
            // Stops a glide that is still running, so that two moves do not pull the arrow to
            // different cells.
            arrow->stopAllActions();
            arrow->runAction(MoveTo::create(kGlideSeconds, at));
        } else {
            arrow->setPosition(at);
            addChild(arrow, kArrowZ);
        }
    }
}

void MineLayer::onClicked(const Args& args) {
    if (closed_ || isTouchBlocked() || runsLeft() <= 0) return;
    MineInfo* cell = info_.cell(args.integer(1));
    if (!cell) return;
    if (cell->type != MineInfo::block_grid) {
        // The find is looked up by the server step and not by the cell, so the order of digging
        // decides what turns up. It is stored before the node handles the tap, because
        // onClickedNode later reads the cell's type and num. An entry without a kind changes the
        // count only.
        if (const auto content = mine::digEntry(map_, info_.serverStep)) {
            cell->num = content->count;
            if (content->kind) cell->type = *content->kind;
        }
    }
    if (!cell->canDig()) return;
    if (Ref<MineNode> node = nodeAt(cell->pos)) node->onClicked();
}

void MineLayer::onClickedNode(MineNode& node) {
    if (closed_) return;
    startTouch();
    MineInfo* cell = node.getInfo();
    if (!cell) return;
    const bool digging = cell->bDigging;
    // Needs the position before the move and the digging flag as it was, so it has to run before
    // curPos and bDigging change below.
    const mine::StepCounters counters =
        mine::afterMove({info_.usedStep, info_.serverStep}, info_.curPos, cell->pos, digging);
    info_.usedStep = counters.usedStep;
    info_.serverStep = counters.serverStep;
    Value step = command(STEP_CMD);
    VekMgr::addJsonInt(step, "stepNumber", info_.serverStep);
    // Sent without a reply handler: play goes on without waiting for an answer to a single step.
    shareVekMgr().sendMsgFromQul(step);

    if (digging) {
        cell->bDigging = false;
        cell->bDig = true;
        // Only the four ore kinds have a tally. Other finds leave lastDigType and lastGetNum
        // alone, so the bubble goes on naming the last ore.
        if (int* tally = info_.tally(cell->type)) {
            info_.lastDigType = cell->type;
            info_.lastGetNum = cell->num;
            *tally = mine::saturatedAdd(*tally, cell->num);
            flyOre(cell->pos, cell->type);
        }
    }
    if (cell->canPass()) info_.curPos = cell->pos;
    // The step counter changes at once, while the ore tallies are redrawn by onFlown when the ore
    // arrives.
    setNumber(getNode("stepNd"), info_.getLeaveStep());
    updateArrow();
    if (info_.getLeaveStep() <= 0) {
        // Input is blocked until onSyncBack, so no further step can be tapped while the finished
        // run is being reported.
        stopTouch();
        sendSync(true);
    }
}

void MineLayer::flyOre(int pos, int kind) {
    static const std::array<const char*, 4> kTallyNodes{"copperNd", "silverNd", "goldNd", "jadeNd"};
    // The index is the distance from the copper kind, so the four ore kinds must be consecutive
    // and in this order. The caller passes only kinds that have a tally, which keeps the index
    // within 0-3.
    Ref<Node> target = getNode(kTallyNodes[static_cast<size_t>(kind - mine::kCopperMineGrid)]);
    Ref<Sprite> ore = Sprite::createWithSpriteFrameName(mine::resPath(kind));
    ore->setPosition(cellPosition(pos));
    addChild(ore, kArrowZ);
    // Without a target node the ore moves to its own place, so the sequence still runs and the
    // tallies are still refreshed.
    Point to = ore->getPosition();
    if (target && target->getParent()) to = convertToNodeSpace(target->getParent()->convertToWorldSpace(target->getPosition()));
    ore->runAction(Sequence::create({MoveTo::create(kFlySeconds, to), CallFunc::create(register_(this, &MineLayer::onFlown)),
                                     RemoveSelf::create()}));
}

void MineLayer::onFlown(const Args&) { updateView(); }

void MineLayer::updateView() {
    setNumber(getNode("copperTf"), info_.copperMine);
    setNumber(getNode("silverTf"), info_.silverMine);
    setNumber(getNode("goldTf"), info_.goldMine);
    setNumber(getNode("jadeTf"), info_.jadeMine);
    if (bubbleLabel_) bubbleLabel_->setString(mineText(mine::bubbleKey(info_.lastDigType), info_.lastGetNum));
    setNumber(getNode("stepNd"), info_.getLeaveStep());
    setNumber(getNode("timesNd"), runsLeft());
}

void MineLayer::onUpdate(const Args&) { updateView(); }

void MineLayer::restart() {
    // The counters and cells are renewed before the nodes redraw. reset() puts curPos at -1, off
    // the board, and markStart then leaves cell 1 as the only way in.
    info_.reset();
    placeBlocks();
    for (const Ref<MineNode>& node : nodes_) {
        if (node) node->updateView();
    }
    markStart(true);
    updateView();
}

// ---- input blocking

bool MineLayer::isTouchBlocked() const { return touchLayer_ && touchLayer_->getParent() != nullptr; }

void MineLayer::stopTouch() {
    // The layer hangs on the scene, not on this window, so adding it after close() would leave
    // input blocked with nobody to lift it. The parent test keeps it from being added twice.
    if (closed_ || !touchLayer_ || touchLayer_->getParent()) return;
    if (Ref<Scene> scene = rt().get<Director>().getRunningScene()) scene->addChild(touchLayer_, kBlockZ);
}

void MineLayer::startTouch() {
    // Removed without cleanup, because the same layer is added again for the next wait.
    if (touchLayer_ && touchLayer_->getParent()) touchLayer_->removeFromParentAndCleanup(false);
}

void MineLayer::cleanup() {
    // Removing the window does not take the touch layer along, as that is a child of the scene; it
    // has to be lifted here.
    startTouch();
    CCBIDialogBase::cleanup();
}

void MineLayer::close() {
    // Set first, so that callbacks arriving from here on return early.
    closed_ = true;
    startTouch();
    // Removal may drop the last reference to this object while its own method is still running;
    // the local Ref holds it until the end.
    Ref<MineLayer> keep = refOf(this);
    removeFromParentAndCleanup(true);
}

// ---- requests

void MineLayer::sendMine() {
    stopTouch();
    shareVekMgr().sendMsgFromQul(command(MINE_CMD), register_(this, &MineLayer::onMineBack));
}

void MineLayer::sendInfo() {
    shareVekMgr().sendMsgFromQul(command(INFO_CMD), register_(this, &MineLayer::onInfoBack));
}

void MineLayer::sendBuy() {
    shareVekMgr().sendMsgFromQul(command(BUY_CMD), register_(this, &MineLayer::onBuyBack));
}

void MineLayer::sendSync(bool withReply) {
    Value request = command(SYNC_CMD);
    VekMgr::addJsonInt(request, "stepNumber", info_.serverStep);
    // Leaving passes false and sends an empty callback, since the window is gone by the time an
    // answer could arrive.
    shareVekMgr().sendMsgFromQul(request, withReply ? register_(this, &MineLayer::onSyncBack) : Callback());
}

void MineLayer::onMineBack(const Args& args) {
    if (closed_) return;
    startTouch();
    const ValueRef reply = args.value(2);
    if (!succeeded(reply)) {
        toast(reply);
        openScreen(entryopen::ShowAllBtn);
        // Closes directly instead of through onExit: no run was started, so there is nothing to
        // sync or confirm.
        close();
        return;
    }
    // The board reads the finds tap by tap long after this callback, so it keeps its own copy. A
    // reply without a list gives an empty one.
    map_ = reply["goods"].isArray() ? reply["goods"].copy() : Value::array();
    restart();
}

void MineLayer::showPriceDialog(int price, const Ref<Node>& inside) {
    Ref<Dialog2> dialog = Dialog2::createFromCCBI();
    dialog->setQulCallBack(register_(this, &MineLayer::onPriceSure), register_(this, &MineLayer::onLeave));
    dialog->addWithString(mineText("mine_buy", price));
    // As a child of the dialog the panel shares its lifetime and goes away with it.
    if (inside) dialog->addChild(inside, kPanelZ);
}

void MineLayer::onInfoBack(const Args& args) {
    if (closed_) return;
    const ValueRef reply = args.value(2);
    if (!succeeded(reply)) {
        toast(reply);
        onExit(Args());
        return;
    }
    // An absent price reads 0. No panel goes with the offer here, unlike in onOnekeyBack.
    showPriceDialog(reply["resetByGole"].asInt(0), nullptr);
}

void MineLayer::onPriceSure(const Args&) {
    if (!closed_) sendBuy();
}

void MineLayer::onLeave(const Args&) {
    if (!closed_) onExit(Args());
}

void MineLayer::onAddEnergy(const Args&) {
    if (!closed_) sendBuy();
}

void MineLayer::onBuyBack(const Args& args) {
    if (closed_) return;
    const ValueRef reply = args.value(2);
    const std::string desp = UtilTools::GB2312ToUTF8(reply["desp"].asString());
    if (succeeded(reply)) {
        // The purchase only adds runs; the run itself begins with this separate request, whose
        // reply resets the board.
        sendMine();
        Toast1::createFromCCBI()->addWithStringAndFade(desp);
        return;
    }
    // Lack of gold is recognised by the reply's converted text, so kNoGold must match the server's
    // wording exactly. Any other failure is just shown as a toast.
    if (desp == kNoGold) {
        Ref<Dialog2> dialog = Dialog2::createFromCCBI();
        dialog->setQulCallBack(register_(this, &MineLayer::onRechargeSure));
        dialog->addWithString(shareVekMgr().getStringFromKey("dialog_gold"));
        return;
    }
    Toast1::createFromCCBI()->addWithStringAndFade(desp);
}

void MineLayer::onRechargeSure(const Args&) {
    if (closed_) return;
    onExit(Args());
    openScreen(kOnRecharge);
}

void MineLayer::onSyncBack(const Args& args) {
    if (closed_) return;
    // Lifted before the result is tested, so a failed sync does not leave the screen blocked.
    startTouch();
    if (!succeeded(args.value(2))) return;
    if (runsLeft() <= 0) {
        sendInfo();
        return;
    }
    Ref<Dialog2> dialog = Dialog2::createFromCCBI();
    dialog->setQulCallBack(register_(this, &MineLayer::onRestartSure), register_(this, &MineLayer::onLeave));
    dialog->addWithString(mineText("mine_restart"));
}

void MineLayer::onRestartSure(const Args&) {
    // Asks the server for a new run instead of calling restart() directly, because the finds come
    // with the reply.
    if (!closed_) sendMine();
}

void MineLayer::onGet(const Args&) {
    if (closed_) return;
    shareVekMgr().sendMsgFromQul(command(ONEKEY_CMD), register_(this, &MineLayer::onOnekeyBack));
}

void MineLayer::onOnekeyBack(const Args& args) {
    if (closed_) return;
    const ValueRef reply = args.value(2);
    if (!succeeded(reply)) {
        toast(reply);
        return;
    }
    map_ = reply["goods"].isArray() ? reply["goods"].copy() : Value::array();
    restart();
    Ref<MineOnekeyLayer> panel = MineOnekeyLayer::create();
    // The panel gets the finds just stored in map_. With runs left it lies on this layer; without,
    // it is shown inside the price dialog, so the player sees the finds and the offer together.
    panel->init(map_);
    if (runsLeft() <= 0) {
        showPriceDialog(reply["resetByGole"].asInt(0), panel);
    } else {
        addChild(panel, kPanelZ);
    }
}

// ---- leaving

void MineLayer::onExit(const Args&) {
    if (closed_) return;
    const int left = info_.getLeaveStep();
    // Only a run in progress asks for confirmation. With all steps left or none left, the window
    // closes at once.
    if (left > 0 && left < MineMapInfo::MAX_STEP) {
        Ref<Dialog2> dialog = Dialog2::createFromCCBI();
        dialog->setQulCallBack(register_(this, &MineLayer::onForceExit));
        dialog->addWithString(mineText("mine_force_exit"));
        return;
    }
    forceExit();
}

void MineLayer::forceExit() {
    if (closed_) return;
    // The step number is sent while the window is still open; close() comes last because it
    // removes the window.
    sendSync(false);
    openScreen(entryopen::ShowAllBtn);
    close();
}

}  // namespace vek
