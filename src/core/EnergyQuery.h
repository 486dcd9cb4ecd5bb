#pragma once
// The energy query (command 395) and what its reply leads to, one rule for every screen that
// asks: a refused query shows the server's text; no purchases left asks the caller's question,
// whose OK takes the caller's road to the VIP page; otherwise the purchase dialog opens in the
// caller's mode, through the "BuyEnergyLayer" opener with (z-order, kNoTag, mode, owner).

#include <string>

#include "host/base/Value.h"
#include "host/engine/Node.h"

namespace vek {

inline constexpr int kEnergyQueryCommand = 395;
inline constexpr const char* kBuyEnergyOpener = "BuyEnergyLayer";
// The refusal of a fight or a sweep that leads to the energy query.
inline constexpr const char* kNoEnergyDesp = "体力不足!";

// A failing "result" (a missing one fails) whose "desp", read from GB2312, is kNoEnergyDesp.
bool refusedForEnergy(ValueRef reply);

// Where OK of the 'no purchases left' question leads.
enum class EnergyOkRoad {
    VipPage,                  // the hub's onChongSpecial
    CloseDungeonThenVipPage,  // the stage window and the chapter map close first
};

// What differs between the screens that ask.
struct EnergyCaller {
    const char* name;
    const char* noPurchasesText;
    EnergyOkRoad okRoad;
    int purchaseMode;    // BuyEnergyLayer::init's mode: 0 on the running scene, 1 the owner's child
    int purchaseZOrder;
};

extern const EnergyCaller kEnergyFromHub;
extern const EnergyCaller kEnergyFromFightPrep;
extern const EnergyCaller kEnergyFromStagePanel;

// The reply read: "result" not 0 (a missing one reads 0) shows "desp" from GB2312; an
// "energyBuyNum" of 0 or below (or missing) means no purchases are left.
struct EnergyReplyStep {
    enum class Kind { Toast, NoPurchasesLeft, OpenPurchase };
    Kind kind = Kind::NoPurchasesLeft;
    std::string toast;  // UTF-8, for Toast
};
EnergyReplyStep energyReplyStep(ValueRef reply);

// Sends 395 (no waiting overlay); the reply is followed for `caller` while `owner` runs and
// dropped once it is gone or off the scene.
void askEnergy(const Ref<Node>& owner, const EnergyCaller& caller);
// Follows one reply for `caller` on behalf of `owner`.
void followEnergyReply(ValueRef reply, const EnergyCaller& caller, const Ref<Node>& owner);
// OK of the question: the caller's road.
void runEnergyOkRoad(EnergyOkRoad road);

}  // namespace vek
