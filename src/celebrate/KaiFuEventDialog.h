#pragma once
// What every event dialog of the events hub shares: the event record copied once from the
// reply to 102, its reward rows, the claim of a row (101) and the goods tooltip of its reward
// cells. Each claim's reply finds the row its own request was sent for, however many claims are
// on their way. A dialog class registers a maker for its event id; the hub makes the dialog
// with it, calls init with the reply to 102, holds it while the hub is open and adds it to the
// running scene at z-order 11 each time its card is touched.

#include <functional>
#include <map>

#include "celebrate/KaiFuRules.h"
#include "core/base/CCBIDialogBase.h"
#include "core/widgets/GoodsTipsOwner.h"

namespace vek {

class KaiFuEventDialog : public CCBIDialogBase {
public:
    static constexpr int kClaimCommand = 101;
    static constexpr int kGlowTag = 0x676c;
    static constexpr double kGlowRise = 5;

    KaiFuEventDialog();
    const char* kind() const override { return "KaiFuEventDialog"; }

    // Copies the event record of the reply to 102; a dialog class loads its layouts after it.
    virtual void init(ValueRef reply);

    const kaifu::EventRecord& record() const { return record_; }
    // The row at 1-based `position`; null outside the list.
    const kaifu::RewardRow* row(int position) const;

    // A row's claim button: sends 101 for the row at `position`.
    void claim(int position);
    // The reply to one claim: "desp" as a toast whatever the result; on success the row takes
    // its new state and is drawn again.
    void onGetMsg(int position, const Args& args);
    size_t claimsInFlight() const { return inFlight_; }

    // The goods cells' callback (GoodsTipsOwner).
    void popupTips(const Args& args) { tips_.popupTips(args); }
    const GoodsTipsOwner& tips() const { return tips_; }

    // The claim button of a row in `state` by the row-state table: title, enabled, the grey
    // disabled look and the glow (a BtnAniCell 5 points above the button's centre).
    static void drawClaimButton(const Ref<Node>& button, int state);

protected:
    // The row's state after a successful claim: 2 here; dialogs that read the reply's "state"
    // (and "count") override it.
    virtual void takeClaim(kaifu::RewardRow& row, ValueRef reply);
    virtual void drawRow(int /*position*/) {}

    kaifu::EventRecord record_;
    GoodsTipsOwner tips_;

private:
    size_t inFlight_ = 0;
};

// The toast of a reply's "desp" (GB2312, bounded), which the hub and its dialogs show.
void toastKaiFuDesp(ValueRef reply);
// A label's text; any other node is left alone.
void setKaiFuText(const Ref<Node>& node, const std::string& text);
// One goods icon cell per entry, left to right from `first`, `step` apart, reporting to the
// owner's `popupTips`, at the touch priority of the modal dialogs the cells stand in.
void addKaiFuGoods(Node& parent, const std::vector<GoodsEntry>& goods, Point first, double step, const Callback& popupTips,
                   double scale = 1);

using KaiFuDialogMaker = std::function<Ref<KaiFuEventDialog>()>;
// Registers (or replaces) the dialog class of an event id.
void registerKaiFuDialog(int eventId, KaiFuDialogMaker maker);
// A new dialog of the event id; null when no class is registered for it.
Ref<KaiFuEventDialog> makeKaiFuDialog(int eventId);

}  // namespace vek
