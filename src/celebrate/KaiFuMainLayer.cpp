/*
 * Builds the strip of event cards from the server's list reply and turns a card touch into a
 * dialog. init sends the list request, onActivityListMsg fills openIds_ and cards_ in the same
 * order, and clickActivity uses a card's position to index openIds_. An event's first touch goes
 * through asking_, eventData_ and held_ in turn; later touches find the dialog in held_. onExit
 * sets closed_, which the reply and touch handlers test before anything else, since a reply can
 * still arrive after it.
 */
#include "celebrate/KaiFuMainLayer.h"

#include "celebrate/KaiFuActivityCell.h"
#include "celebrate/KaiFuNumberInfo.h"
#include "core/host/AutoScrollView.h"
#include "core/host/VekMgr.h"
#include "host/base/Log.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "host/engine/SpriteFrameCache.h"

namespace vek {

namespace {

// A missing or non-integer "result" counts as a failure, as does any number but 0.
bool succeeded(ValueRef reply) { return reply["result"].isInt() && reply["result"].asInt() == 0; }

void sendCommand(Value request, Callback handler) { shareVekMgr().sendMsgFromQul(request, std::move(handler)); }

}  // namespace

Ref<KaiFuMainLayer> KaiFuMainLayer::create() { return makeScreen<KaiFuMainLayer>(); }

void KaiFuMainLayer::bindings(LayoutBindings& b) {
    b.member("arrowLeft", arrowLeft);
    b.member("arrowRight", arrowRight);
    b.member("mainBg", mainBg);
    b.handler("onExit", &KaiFuMainLayer::onExit);
}

void KaiFuMainLayer::init() {
    rt().get<SpriteFrameCache>().addFramesFromFile(kFrames);
    CCBReaderLoad(kLayout);
    if (arrowLeft) arrowLeft->setVisible(false);
    if (arrowRight) arrowRight->setVisible(false);

    const Size view{kaifu::kCardWidth * kaifu::kCardsInView, kaifu::kCardHeight};
    strip_ = AutoScrollView::create(view);
    strip_->setCellSize({kaifu::kCardWidth, kaifu::kCardHeight});
    strip_->setDirection(ScrollDirection::Horizontal);
    // The content starts as large as the view, 775 wide for five cards of 155, so there is nothing
    // to page until the list reply widens it.
    strip_->setContentSize(view);
    strip_->setTouchEnabled(true);
    strip_->setPosition(kStripAt);
    if (mainBg) {
        mainBg->addChild(strip_);
    } else {
        addChild(strip_);
    }

    // Read before the request goes out, because the reply handler passes it to each card it
    // builds.
    highlight_ = GlobalData::getInstance().getKaifuGiftId();
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", kListCommand);
    sendCommand(std::move(request), register_(this, &KaiFuMainLayer::onActivityListMsg));
}

void KaiFuMainLayer::onActivityListMsg(const Args& args) {
    if (closed_) return;
    const ValueRef reply = args.value(2);
    if (!succeeded(reply)) {
        toastKaiFuDesp(reply);
        return;
    }
    if (!cards_.empty()) return;  // one strip per opening
    openIds_ = kaifu::openEventIds(reply);
    for (size_t i = 0; i < openIds_.size(); ++i) {
        const int position = static_cast<int>(i) + 1;
        Ref<KaiFuActivityCell> card = KaiFuActivityCell::create();
        card->init(position);
        // The dereference relies on openEventIds having kept only ids that have a card record; an
        // id let through without one would break here.
        card->setData(*kaifu::cardRecord(openIds_[i]), kaifu::cardPicture(position), highlight_);
        card->setTouchEvent(register_(this, &KaiFuMainLayer::clickActivity));
        card->setPosition({static_cast<double>(i) * kaifu::kCardWidth, kCardY});
        strip_->addChild(card);
        cards_.push_back(card);
    }
    // Six cards make the content 930 wide against a view of 775. With five or fewer, content and
    // arrows stay as init left them.
    if (openIds_.size() > static_cast<size_t>(kaifu::kCardsInView)) {
        strip_->setContentSize({static_cast<double>(openIds_.size()) * kaifu::kCardWidth, kaifu::kCardHeight});
        if (arrowRight) arrowRight->setVisible(true);
    }
    if (timer_ == 0) timer_ = scheduleUpdate(register_(this, &KaiFuMainLayer::updateArrows));
}

void KaiFuMainLayer::updateArrows(const Args&) {
    if (!strip_) return;
    const kaifu::Arrows arrows =
        kaifu::arrowsFor(static_cast<int>(openIds_.size()), strip_->getContentOffset().x, strip_->getViewSize().width,
                         strip_->getContentSize().width);
    if (openIds_.size() <= static_cast<size_t>(kaifu::kCardsInView)) return;
    if (arrowLeft) arrowLeft->setVisible(arrows.left);
    if (arrowRight) arrowRight->setVisible(arrows.right);
}

void KaiFuMainLayer::clickActivity(const Args& args) {
    if (closed_) return;
    const int position = args.integer(1);
    // The position is 1-based and comes from a callback, so it is checked against both ends before
    // it becomes an index.
    if (position < 1 || static_cast<size_t>(position) > openIds_.size()) return;
    const int eventId = openIds_[static_cast<size_t>(position) - 1];
    if (eventId == kaifu::kGiftCodeEvent) {
        Ref<KaiFuNumberInfo> dialog = KaiFuNumberInfo::create();
        dialog->init();
        showDialog(dialog);
        return;
    }
    if (const Ref<KaiFuEventDialog> held = heldDialog(eventId)) {
        // A held dialog that still has a parent is already on screen; adding it again would give
        // it a second parent.
        if (!held->getParent()) showDialog(held);
        return;
    }
    if (asking_.count(eventId)) return;
    asking_.insert(eventId);
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", kEventCommand);
    VekMgr::addJsonInt(request, "activitiesId", eventId);
    // The event id travels in the closure, so each reply is filed under the event that was asked
    // for, whatever order the replies arrive in.
    sendCommand(std::move(request), register_(this, [eventId](KaiFuMainLayer& hub, const Args& reply) {
                    hub.onActivityMsg(eventId, reply);
                }));
}

void KaiFuMainLayer::onActivityMsg(int eventId, const Args& args) {
    if (closed_) return;
    // Erased before the result is checked, so that a failed reply leaves the card free to ask
    // again.
    asking_.erase(eventId);
    const ValueRef reply = args.value(2);
    if (!succeeded(reply)) return;
    // Must be stored before openLayerById, which reads eventData_ and returns when it finds no
    // entry.
    eventData_[eventId] = Value(reply);
    openLayerById(eventId);
}

void KaiFuMainLayer::openLayerById(int eventId) {
    const auto data = eventData_.find(eventId);
    if (data == eventData_.end() || held_.count(eventId)) return;
    Ref<KaiFuEventDialog> dialog = makeKaiFuDialog(eventId);
    // Nothing is put in held_ here, so another touch on this card sends the request again.
    if (!dialog) {
        logInfo("events hub: no dialog for event " + std::to_string(eventId));
        return;
    }
    dialog->init(data->second);
    // Held before it is shown: if there is no running scene, showDialog adds nothing, and the next
    // touch finds the dialog here and tries again.
    held_[eventId] = dialog;
    showDialog(dialog);
}

void KaiFuMainLayer::showDialog(const Ref<Node>& dialog) {
    Ref<Scene> scene = rt().get<Director>().getRunningScene();
    if (scene) scene->addChild(dialog, kDialogZOrder);
}

Ref<KaiFuEventDialog> KaiFuMainLayer::heldDialog(int eventId) const {
    const auto found = held_.find(eventId);
    return found == held_.end() ? nullptr : found->second;
}

void KaiFuMainLayer::onExit(const Args&) {
    closed_ = true;
    held_.clear();
    asking_.clear();
    if (timer_ != 0) unschedule(timer_);
    timer_ = 0;
    // Removal from the parent may drop the last other reference; this one keeps the hub alive
    // until the method returns.
    Ref<KaiFuMainLayer> keep = std::static_pointer_cast<KaiFuMainLayer>(shared_from_this());
    removeFromParentAndCleanup(true);
}

}  // namespace vek
