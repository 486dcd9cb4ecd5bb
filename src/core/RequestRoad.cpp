/*
 * Numbers outgoing commands, sends them through the host and routes each reply by its number to
 * the target that waits for it. Before sending, a hook lets a fight simulation receive the reply
 * to a fight start, or take in-fight commands so that they are not sent at all. Waiting targets,
 * callers set aside for a simulation and waiting overlays are each filed under the request number.
 * The free functions at the end act on the runtime's road.
 */
#include "core/RequestRoad.h"

#include <algorithm>
#include <limits>

#include "core/Pack.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "host/base/Log.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "host/ui/Toast1.h"

namespace vek {

namespace {
bool isFightStart(int cmd) {
    return cmd == command_enterFuben || cmd == command_attackFubenNpc || cmd == command_qieCuo;
}

bool isInFight(int cmd) {
    return cmd == command_fight_loaded || cmd == command_fight_drug || cmd == command_fight_zhaoshi ||
           cmd == command_fight_zhaoshi_confirm;
}

std::string key(int number) { return std::to_string(number); }

// Takes the entry filed under `k` out of `table`.
NetCommandTarget takeOut(std::map<std::string, NetCommandTarget>& table, const std::string& k) {
    auto it = table.find(k);
    if (it == table.end()) return {};
    // Moved out before the erase destroys it. As the entry is gone before the target runs, a
    // second reply with the same number finds nothing.
    NetCommandTarget target = std::move(it->second);
    table.erase(it);
    return target;
}
}  // namespace

int RequestRoad::overlayTag(int number) {
    // Compared against the maximum minus the base, so the addition cannot overflow. Numbers out of
    // range share tag 0, which does no harm to removal: it goes through overlays_, not through
    // tags.
    return number >= 0 && number <= std::numeric_limits<int>::max() - kOverlayTagBase ? kOverlayTagBase + number : 0;
}

void RequestRoad::showWaiting(int number) {
    const Ref<Scene> scene = rt().get<Director>().getRunningScene();
    if (!scene) {
        logWarn("request road: no running scene for the waiting overlay");
        return;
    }
    Ref<Node> overlay = UtilTools::loadCCBIFromFile(kOverlayLayout);
    // Without its layout the overlay is an empty node: it still marks the request as waiting.
    if (!overlay) overlay = Node::create();
    scene->addChild(overlay, kOverlayZOrder, overlayTag(number));
    // Overlays that went with their scene leave stale entries; drop them whenever the index has
    // doubled since the last sweep, so the sweeps cost a constant share per overlay.
    if (overlays_.size() >= pruneAt_) {
        std::erase_if(overlays_, [](const auto& e) { return e.second.expired(); });
        // With 100 live overlays left after a sweep the next one comes at 200 entries, or at
        // kOverlayPruneSize if that is larger.
        pruneAt_ = std::max(kOverlayPruneSize, 2 * overlays_.size());
    }
    overlays_[number] = overlay;
}

void RequestRoad::removeWaiting(int number) {
    ++overlayLookups_;
    auto it = overlays_.find(number);
    if (it == overlays_.end()) return;
    const Ref<Node> overlay = it->second.lock();
    overlays_.erase(it);
    if (overlay && overlay->getParent()) overlay->removeFromParentAndCleanup(true);
}

void RequestRoad::showUnclaimed(const std::string& text) {
    Ref<Toast1> toast = unclaimedToast_.lock();
    if (toast && toast->getParent()) {
        // The same text is already on screen, so the toast is left to run on. A different text
        // reuses the shown toast; one without a parent is replaced by a new one.
        if (toast->getText() == text) return;
    } else {
        toast = Toast1::createFromCCBI();
        unclaimedToast_ = toast;
    }
    toast->addWithStringAndFade(text);
}

RequestRoad::Numbered RequestRoad::numberAndSend(Value& command, NetCommandTarget target, bool logSend) {
    ++counter_;
    const int number = counter_;
    command.set("id", number);
    command.set("cid", comm_command);
    // Filed before the hook runs, because for a fight start the hook moves this very entry aside.
    if (target) callFuns_[key(number)] = std::move(target);
    // Only the command number and the request number reach the log: a body may carry secrets.
    const auto note = [&](const char* outcome) {
        if (!logSend) return;
        logInfo("request cmd " + std::to_string(command["cmd"].asInt()) + " id " + std::to_string(number) + outcome);
    };
    if (fightHook(command, number)) {
        note(" answered by the fight simulation");
        // The handler stays filed under its number, where deliverLocalReply finds it.
        return {number, true};
    }
    const bool sent = shareVekMgr().SendAsynPacket(command.toStyledString(), command["cmd"].asInt(0), number);
    note(sent ? " sent" : " not sent");
    return {number, false};
}

void RequestRoad::sendMsgFromQulToQul(Value command, Callback handler, bool block) {
    // Tested first, since the handler is moved away in the next statement.
    const bool withHandler = static_cast<bool>(handler);
    const Numbered numbered =
        numberAndSend(command, withHandler ? NetCommandTarget(std::move(handler)) : NetCommandTarget(), true);
    // A diverted command gets no overlay: its local reply does not pass through onCommandResp,
    // which is what takes overlays down.
    if (withHandler && block && !numbered.diverted) showWaiting(numbered.number);
}

void RequestRoad::sendMsgFromC(NetCommandTarget target) {
    Value command = shareVekMgr().getTempComm();
    numberAndSend(command, std::move(target), false);
    // Written back so that the pending command carries the id and cid set while sending.
    shareVekMgr().setTempComm(command);
}

void RequestRoad::sendMsgFromQul(Callback handler, bool block) {
    sendMsgFromQulToQul(shareVekMgr().getTempComm(), std::move(handler), block);
}

void RequestRoad::onCommandResp(ValueRef /*data*/) {
    // Taken out of the pending value, not copied: the handler may send, which replaces it.
    Value reply = std::move(shareVekMgr().getTempComm());
    shareVekMgr().setTempComm(Value());
    // A number the road never issued is a reply nobody waits for.
    const int number = reply["id"].asInt(0);
    // A reply without an id reads as 0 and falls outside this range.
    const bool issued = number > 1 && number <= counter_;
    NetCommandTarget target;
    if (issued) {
        // The overlay goes before the handler runs and even when no target is filed, as the
        // request is answered either way.
        removeWaiting(number);
        target = takeOut(callFuns_, key(number));
    }
    if (target) {
        target.process(std::move(reply));
        return;
    }
    if (reply.has("desp")) showUnclaimed(UtilTools::GB2312ToUTF8(reply["desp"].asString()));
}

// True means the simulation took the command and it must not be sent. A fight start gives false
// even with a simulation, because the host still has to receive it; just its reply is rerouted.
bool RequestRoad::fightHook(const Value& command, int number) {
    const int cmd = command["cmd"].asInt();
    if (isFightStart(cmd)) {
        const Ref<SimFight> sim = genSimFight();
        if (!sim) return false;
        sim->setServerCommand(command);
        const std::string k = key(number);
        // The caller makes room for the simulation. For request 7 it moves from callFuns_["7"] to
        // callFuns0_["7"]; reply 7 then reaches onStartReply, and forwardStartReply finds the
        // caller again by the reply's id.
        NetCommandTarget caller = takeOut(callFuns_, k);
        if (caller) callFuns0_[k] = std::move(caller);
        // Held weakly, so a reply that is still awaited does not keep a finished simulation alive.
        const WeakRef<SimFight> weak = sim;
        callFuns_[k] = NetCommandTarget(Callback([this, weak](const Args& args) { onStartReply(weak, args); }));
        return false;
    }
    if (isInFight(cmd) && simFight_ && simFight_->takenOver()) {
        simFight_->toSimFightCmd(command);
        return true;
    }
    return false;
}

void RequestRoad::onStartReply(const WeakRef<SimFight>& weak, const Args& args) {
    const Ref<SimFight> sim = weak.lock();
    // Being alive is not enough: a replaced simulation may still be held elsewhere, so it must
    // also be the current one.
    if (sim && sim == simFight_) {
        sim->onFightSim(args);
        return;
    }
    // The simulation was replaced or has ended: only the caller hears of the reply.
    forwardStartReply(args.value(2));
}

Ref<SimFight> RequestRoad::genSimFight() {
    if (!maker_) {
        logError("fight hook: no fight simulation is registered");
        return nullptr;
    }
    // Replaces any earlier simulation, whose outstanding start reply then goes straight to its
    // caller. If the maker gives null, the request takes the ordinary road.
    simFight_ = maker_();
    return simFight_;
}

bool RequestRoad::deliverLocalReply(int id, ValueRef reply) {
    const NetCommandTarget target = takeOut(callFuns_, key(id));
    if (!target) return false;
    target.process(Value(reply));
    return true;
}

bool RequestRoad::forwardStartReply(ValueRef reply) {
    const NetCommandTarget target = takeOut(callFuns0_, key(reply["id"].asInt(0)));
    if (!target) return false;
    target.process(UtilTools::ValueConvert(reply));
    return true;
}

void RequestRoad::endSimFight(const SimFight* sim) {
    // Compared by identity, so an older simulation that ends late cannot clear its successor.
    if (sim && simFight_.get() == sim) simFight_.reset();
}

void RequestRoad::tickSimFight(double seconds) {
    // The local reference keeps the simulation alive through its tick, even if endSimFight drops
    // the member meanwhile.
    if (const Ref<SimFight> sim = simFight_) sim->onSimFightTick(seconds);
}

// ---- the runtime's road

void sendMsgFromQulToQul(Value command, Callback handler, bool block) {
    rt().get<RequestRoad>().sendMsgFromQulToQul(std::move(command), std::move(handler), block);
}
void sendMsgFromC(NetCommandTarget target) { rt().get<RequestRoad>().sendMsgFromC(std::move(target)); }
void sendMsgFromQul(Callback handler, bool block) { rt().get<RequestRoad>().sendMsgFromQul(std::move(handler), block); }
void onCommandResp(ValueRef data) { rt().get<RequestRoad>().onCommandResp(data); }
bool fightHook(const Value& command, int number) { return rt().get<RequestRoad>().fightHook(command, number); }
Ref<SimFight> genSimFight() { return rt().get<RequestRoad>().genSimFight(); }
void registerSimFightMaker(SimFightMaker maker) { rt().get<RequestRoad>().registerSimFightMaker(std::move(maker)); }
Ref<SimFight> s_simFight() { return rt().get<RequestRoad>().s_simFight(); }

}  // namespace vek
