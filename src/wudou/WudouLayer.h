#pragma once
// The martial contest's screen: the fees and rewards of the copper and the gold arena, the
// contest points, the opening times and the reward-multiple banner (507). An entry (500) is
// paid by one of the two arena buttons after the scheme test and the fee check; the server's
// search is counted on a one-second tick under the search overlay, with a retry dialog when
// its time is up; the server's match notice shows the opponent's card, and 3.5 s later the
// fight hold is released so that the host starts the contest fight.
//
// The fight hold is on from init until the first of: 3.5 s after the match, the screen
// leaving the scene, onExit. A second press of either arena button while an entry waits for
// its answer, while a search runs or after the match is ignored.
//
// Openers it calls: "FightReadyMainLayer" (this screen), "WudouShop" (this screen),
// "ChongWindow" (11, no tag, false) after the gold-shortage prompt, "MainUILayer.onAddMoney"
// after the copper-shortage prompt (the screen closed first), "MainUILayer.showAllBtn" on
// close.

#include "core/base/CCBIDialogBase.h"
#include "host/engine/Label.h"
#include "wudou/WudouRules.h"

namespace vek {

class WudouLayer : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "wudou/c_wdc.ccbi";
    static constexpr const char* kFeeTable = "wudouCost.data";
    static constexpr int ENTER_ID = 500;
    static constexpr int CANCEL_ID = 501;
    static constexpr int INFO_ID = 507;
    static constexpr int kSearchTag = 100;
    static constexpr int kSearchZOrder = 1;
    static constexpr double kTickSeconds = 1;
    static constexpr double kFightDelay = 3.5;
    static constexpr const char* kTextNoMatch = "暂时没匹配到对手，点确定再次匹配！";

    static Ref<WudouLayer> create();
    const char* kind() const override { return "WudouLayer"; }

    // --- Opening
    void init();
    void updateWudouValue();

    // --- Entering and searching
    void onLeft(const Args& args = {});
    void onRight(const Args& args = {});
    void cancelSearch();
    void wudouFinded();
    void enterFightLayer();

    // --- The other buttons
    void onZhaoshiTZ(const Args& args = {});
    void onDuihuan(const Args& args = {});
    void onReward(const Args& args = {});
    void onPaihangB(const Args& args = {});
    void onHelp(const Args& args = {});
    void onExit(const Args& args = {});

    // What the screen holds (tests and tools).
    const ContestFees& fees() const { return fees_; }
    int entryType() const { return entryType_; }
    bool warningFlag() const { return warningFlag_; }
    bool isSearching() const { return searchTimer_ != 0; }
    int searchLimit() const { return searchLimit_; }
    int searchCounter() const { return searchCounter_; }
    bool entryWaiting() const { return entryWaiting_; }
    bool matched() const { return matched_; }
    double rate() const { return rate_; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    void enter(int entryType);
    void sendEntry();
    void infoBack(const Args& args);
    void searchBack(const Args& args);
    void onTick(const Args& args);
    void onRetry(const Args& args = {});
    void giveUp(const Args& args = {});
    void stopTick();
    void stopListening();
    void onNodeEvent(const Args& args);
    bool searchUnderWay() const;

    Ref<Label> labMoney;
    Ref<Label> labRewardM;
    Ref<Label> labGold;
    Ref<Label> labRewardG;
    Ref<Label> labWudou;
    Ref<Label> timeDesp;
    Ref<Node> lbRa;
    Ref<Label> lbRb;
    Ref<Node> lbRc;
    Ref<Node> rBg;

    ContestFees fees_;
    int entryType_ = kCopperArena;
    bool warningFlag_ = false;
    uint64_t searchTimer_ = 0;
    int searchLimit_ = 0;
    int searchCounter_ = 0;
    double rate_ = 0;
    bool entryWaiting_ = false;
    bool matched_ = false;
    bool listening_ = false;
};

}  // namespace vek
