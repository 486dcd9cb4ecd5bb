#pragma once
// The road of every game-server request and reply, and the fight hook.
//
// A request is numbered ("id" from a counter that starts at 1 and is raised before each
// request, so the first carries 2; it runs for the life of the runtime, a return to login does
// not reset it) and stamped "cid" comm_command; its handler is filed under the number; the fight
// hook may divert it to the client fight simulation; otherwise its indented JSON text goes out
// on the game connection. onCommandResp takes the reply from the pending value of VekMgr,
// removes the waiting overlay of its number, and hands it to the handler filed under its "id".
//
// Fight hook: a fight-starting request (381, 382, 320) makes a new simulation (the previous one
// is dropped) and still goes to the server; its reply goes to the simulation while that is
// current, and the caller's handler is set aside for the simulation to forward the reply to.
// A start reply that arrives after its simulation was replaced or ended touches nothing but the
// caller's set-aside handler. In-fight requests (55, 51, 52, 57) go to the current simulation
// once it has taken over the fight; it queues them and answers each at its ticks, in order,
// through deliverLocalReply. Everything else is sent.

#include <cstddef>
#include <map>
#include <string>
#include <unordered_map>

#include "core/SimFight.h"
#include "core/host/NetCommandTarget.h"
#include "host/base/Callback.h"
#include "host/base/Value.h"

namespace vek {

class Node;
class Toast1;

class RequestRoad {
public:
    static constexpr int kOverlayTagBase = 10000;
    static constexpr int kOverlayZOrder = 1024;
    static constexpr const char* kOverlayLayout = "dialog/c_dialogwait_2.ccbi";

    // The overlay tag of request `number`; 0 (untagged) for a number whose tag would not fit.
    static int overlayTag(int number);

    // Numbers and sends `command`. With a handler and `block` true the waiting overlay shows
    // until the reply comes.
    void sendMsgFromQulToQul(Value command, Callback handler = {}, bool block = true);
    // Numbers and sends the pending command of VekMgr, filing `target` (none: nothing filed).
    // No overlay.
    void sendMsgFromC(NetCommandTarget target);
    // The pending command through sendMsgFromQulToQul.
    void sendMsgFromQul(Callback handler = {}, bool block = true);
    // A reply arrived; it is the pending value of VekMgr (`data` is not read).
    void onCommandResp(ValueRef data = {});

    // True when the simulation answers `command` and it must not be sent.
    bool fightHook(const Value& command, int number);
    // A new simulation from the registered maker, now the current one; null without a maker.
    Ref<SimFight> genSimFight();
    void registerSimFightMaker(SimFightMaker maker) { maker_ = std::move(maker); }

    // ---- what the simulation needs of the road
    // The current simulation (`s_simFight`), or null.
    const Ref<SimFight>& s_simFight() const { return simFight_; }
    // Hands `reply` to the handler filed under `id` (taking it out); false when none was.
    bool deliverLocalReply(int id, ValueRef reply);
    // Hands a copy of a start reply to the caller's set-aside handler filed under its "id",
    // taking it out; false when none was set aside.
    bool forwardStartReply(ValueRef reply);
    // `sim` stops being current (nothing happens when another one is current).
    void endSimFight(const SimFight* sim);
    // Ticks the current simulation, when there is one.
    void tickSimFight(double seconds);

    // ---- state, for tests and tools
    int Net_CommandId() const { return counter_; }
    const std::map<std::string, NetCommandTarget>& m_CallFuns() const { return callFuns_; }
    const std::map<std::string, NetCommandTarget>& m_CallFuns0() const { return callFuns0_; }
    // Waiting overlays still on a scene, and how many times a reply looked one up.
    size_t waitingOverlays() const { return overlays_.size(); }
    size_t overlayLookups() const { return overlayLookups_; }

private:
    struct Numbered {
        int number;
        bool diverted;  // answered by the fight simulation, not sent
    };
    Numbered numberAndSend(Value& command, NetCommandTarget target, bool logSend);
    void onStartReply(const WeakRef<SimFight>& sim, const Args& args);
    void showWaiting(int number);
    void removeWaiting(int number);
    // The toast of replies nobody waits for: one at a time; the showing text is not shown again,
    // another replaces it.
    void showUnclaimed(const std::string& text);

    int counter_ = 1;
    std::map<std::string, NetCommandTarget> callFuns_;
    std::map<std::string, NetCommandTarget> callFuns0_;
    Ref<SimFight> simFight_;
    SimFightMaker maker_;
    // Each waiting overlay by its request number, so a reply finds its own without a search.
    static constexpr size_t kOverlayPruneSize = 1024;
    std::unordered_map<int, WeakRef<Node>> overlays_;
    size_t pruneAt_ = kOverlayPruneSize;
    size_t overlayLookups_ = 0;
    WeakRef<Toast1> unclaimedToast_;
};

// ---- host entry points and the logic's direct entry (the runtime's road)
void sendMsgFromQulToQul(Value command, Callback handler = {}, bool block = true);
void sendMsgFromC(NetCommandTarget target);
void sendMsgFromQul(Callback handler = {}, bool block = true);
void onCommandResp(ValueRef data = {});
bool fightHook(const Value& command, int number);
Ref<SimFight> genSimFight();
void registerSimFightMaker(SimFightMaker maker);
// The current simulation, or null.
Ref<SimFight> s_simFight();

}  // namespace vek
