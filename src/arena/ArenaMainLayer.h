#pragma once
// The arena's home screen: the own rank and combat power, a row of opponents, the challenges
// left out of 5, the cooldown as a live countdown, and the five arts of the defence scheme.
// The turn button buys challenges when none are left, clears a running cooldown (VIP 3 and
// up), or asks for another batch of opponents. An opponent that can be challenged opens the
// attack editor, which starts the server-run fight; the result's OK brings a new screen back.
//
// It holds the records and top-list dialogs once fetched, and shows them again on later taps;
// so too the prestige shop with its cached list (476), which buys change in place, refreshes
// and re-requests replace, and a refused buy drops until the re-request succeeds.
// Leaving by its exit button shows the hub's buttons; leaving with the scene (a fight starts)
// does not. Either way it stops listening for the defence scheme's push.
//
// Openers it calls: "ArenaReadyFightLayer" (this screen, the opponent's name as received),
// "DefendKfLayer" (this screen), "MainUILayer.showAllBtn" on its exit button.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "arena/ArenaRules.h"
#include "arena/ModeShopRules.h"
#include "core/base/CCBIDialogBase.h"
#include "core/host/ClockNum.h"
#include "core/host/StrokeLabel.h"
#include "host/engine/ControlButton.h"
#include "host/engine/Label.h"

namespace vek {

class ArenaPlayerCell;
class ArenaTopList;
class ShopLayer;
namespace arena {
class FightRecord;
}

class ArenaMainLayer : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "arena/c_jjc.ccbi";
    static constexpr int ARENA_INFO = 470;
    static constexpr int CHANGE_ENEMY = 471;
    static constexpr int TOP_LIST = 472;
    static constexpr int RECORD_LIST = 473;
    static constexpr int CLEAR_CD = 474;
    static constexpr int RESET_COUNT = 475;
    static constexpr int SHOP_LIST = 476;
    static constexpr int kTries = 5;
    static constexpr double kCellStep = 190;
    static constexpr int kIconTag = 7;
    // At most this many opponent cells are made.
    static constexpr size_t kCellLimit = 50;
    static constexpr const char* kTextVipOnly = "vip3以及以上才能清除cd时间";
    static constexpr const char* kTextCdCleared = "重置cd成功";
    static constexpr const char* kTextDefendSaved = "操作成功";

    static Ref<ArenaMainLayer> create();
    const char* kind() const override { return "ArenaMainLayer"; }

    // --- Opening and the own block
    void init();
    void reflushMyInfo();
    void timeOver(const Args& args = {});

    // --- Opponents and the turn button
    void onTurn(const Args& args = {});
    void reloadEnemysList();

    // --- Defence scheme
    void loadDefendList();
    void onGet(const Args& args = {});
    void updateDefendKf();

    // --- Records, top list, rules, shop
    void onRecord(const Args& args = {});
    void onTop(const Args& args = {});
    void onHelp(const Args& args = {});
    void onChange(const Args& args = {});

    // --- The prestige shop's list road
    // A list reply, from the exchange button, the re-request after a refused buy or the
    // shop's refresh: the reply at position 2 on every road.
    void listenShopListMsg(const Args& args);
    // Makes the shop, or rebuilds the held one from `list` (shown again with `show`).
    void popupShopLayer(std::shared_ptr<modeshop::ShopList> list, bool show);
    // After a refused buy: the cached list is dropped and asked for again.
    void reflushShopData(const Args& args = {});

    // --- Closing
    void onExit(const Args& args = {});

    // What the screen holds (tests and tools).
    std::optional<int> getCount() const { return count_; }
    const std::optional<std::string>& getCd() const { return cd_; }
    int getOffsetTime() const { return offsetTime_; }
    TurnRole getTurnRole() const { return role_; }
    const std::vector<ArenaPlayer>& getEnemys() const { return enemys_; }
    const std::vector<Ref<ArenaPlayerCell>>& getCells() const { return cells_; }
    const Ref<ClockNum>& getClock() const { return clock_; }
    const Ref<StrokeLabel>& getRankLabel() const { return rankLabel_; }
    const Ref<arena::FightRecord>& getRecordDialog() const { return recordDialog_; }
    const Ref<ArenaTopList>& getTopDialog() const { return topDialog_; }
    bool listensForDefence() const { return listensForDefence_; }
    const std::shared_ptr<modeshop::ShopList>& getShopList() const { return shopList_; }
    const Ref<ShopLayer>& getShopLayer() const { return shopLayer_; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    void send(int cmd, void (ArenaMainLayer::*reply)(const Args&));
    void onInfoReply(const Args& args);
    void onChangeReply(const Args& args);
    void onClearCdReply(const Args& args);
    void onBuyReply(const Args& args);
    void onRecordReply(const Args& args);
    void onTopReply(const Args& args);
    void onNodeEvent(const Args& args);
    void sendBuy(const Args& args);
    void sendClearCd(const Args& args);
    void onCellFight(const Args& args);
    void onCellInfo(size_t index);
    void removeClock();
    void stopListening();

    Ref<Node> mainBg;
    Ref<ControlButton> turnBtn;
    Ref<Label> power;
    Ref<Label> count;
    Ref<Label> txt;
    Ref<StrokeLabel> rankLabel_;

    bool infoArrived_ = false;
    ArenaPlayer own_;
    ArenaAward award_;
    std::vector<ArenaPlayer> enemys_;
    std::optional<int> count_;
    int cdGold_ = 0;
    int buyGold_ = 0;
    std::optional<std::string> cd_;
    int offsetTime_ = 0;
    TurnRole role_ = TurnRole::Batch;
    bool challengeable_ = false;

    std::vector<Ref<ArenaPlayerCell>> cells_;
    Ref<ClockNum> clock_;
    Ref<arena::FightRecord> recordDialog_;
    Ref<ArenaTopList> topDialog_;
    bool recordAsked_ = false;
    bool topAsked_ = false;
    bool listensForDefence_ = false;
    std::shared_ptr<modeshop::ShopList> shopList_;
    Ref<ShopLayer> shopLayer_;
    // The exchange button asked for the list: its reply shows the shop.
    bool showShopOnList_ = false;
};

}  // namespace vek
