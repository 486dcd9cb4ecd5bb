#pragma once
// The events hub: a strip of cards, one per event the server reports open (100), in a paging
// strip five cards wide with arrows while more are open. A card opens its event: the gift code
// in a new dialog every time; any other event from its data (102, asked once while the hub is
// open, and again after a failure), in the dialog its class's maker builds, which the hub then
// holds until it closes and shows again on the next touch. A card whose 102 is on its way sends
// nothing more; a reply that arrives after the hub closed touches nothing and opens nothing.
// The hub neither hides nor shows the main hub's buttons.

#include <map>
#include <set>
#include <vector>

#include "celebrate/KaiFuEventDialog.h"
#include "core/GlobalData.h"
#include "core/base/CCBIDialogBase.h"

namespace vek {

class AutoScrollView;
class KaiFuActivityCell;

class KaiFuMainLayer : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "celebrate/c_kaifuhuodong.ccbi";
    static constexpr const char* kFrames = "ui/activity.plist";
    static constexpr int kRootTag = 401;
    static constexpr int kListCommand = 100;
    static constexpr int kEventCommand = 102;
    static constexpr int kDialogZOrder = 11;
    static constexpr Point kStripAt{60, 5};
    static constexpr double kCardY = 25;

    static Ref<KaiFuMainLayer> create();
    const char* kind() const override { return "KaiFuMainLayer"; }

    void init();
    void onActivityListMsg(const Args& args);
    // A card's callback: its 1-based position at 1.
    void clickActivity(const Args& args);
    // The reply to the 102 sent for `eventId`.
    void onActivityMsg(int eventId, const Args& args);
    // Makes, holds and shows the dialog of an event from its stored data; an event without a
    // dialog class opens nothing.
    void openLayerById(int eventId);
    // The frame timer: the arrows by the strip's offset.
    void updateArrows(const Args& args = {});
    void onExit(const Args& args = {});

    // What tests and tools read.
    const std::vector<int>& openEvents() const { return openIds_; }
    const std::vector<Ref<KaiFuActivityCell>>& cards() const { return cards_; }
    Ref<AutoScrollView> strip() const { return strip_; }
    Ref<KaiFuEventDialog> heldDialog(int eventId) const;
    bool isAsking(int eventId) const { return asking_.count(eventId) > 0; }
    bool timerRunning() const { return timer_ != 0; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    void showDialog(const Ref<Node>& dialog);

    Ref<Node> arrowLeft;
    Ref<Node> arrowRight;
    Ref<Node> mainBg;

    Ref<AutoScrollView> strip_;
    std::vector<KaifuGift> highlight_;
    std::vector<int> openIds_;
    std::vector<Ref<KaiFuActivityCell>> cards_;
    std::map<int, Value> eventData_;
    std::map<int, Ref<KaiFuEventDialog>> held_;
    std::set<int> asking_;
    uint64_t timer_ = 0;
    bool closed_ = false;
};

}  // namespace vek
