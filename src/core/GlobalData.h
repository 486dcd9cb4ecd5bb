#pragma once
// The client-side cache of server pushes and of the state screens hand to each other.
//
// One instance lives in the runtime from the first getInstance() until clearGlobleData(),
// which drops it (and the cached base power of PlayerProperty) so that the next getInstance()
// starts again from the initial values. Hold no reference to the cache across a call that may
// return to login: fetch it again with getInstance().
//
// The unlock model of the hub buttons lives here too, but core does not know its class: the hub
// registers a maker with setUnlockModelMaker() at start-up, and getMainUIData() makes the model
// with it on first use (a fresh one after every clear). Without a registered maker there is no
// model and getMainUIData() gives null.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/base/Object.h"
#include "host/base/Value.h"
#include "host/engine/Geometry.h"

namespace vek {

// The five art ids of one skill scheme, 0 for an empty slot.
using KfList = std::array<int, 5>;

// The player block pushed as "g.base2". Time texts are server times ("" or absent when none).
struct Base2Data {
    int qi = 0;
    int huen = 0;
    int isAutoAdd = 0;
    int xiulian = 0;
    std::optional<std::string> xiulianCD;
    std::optional<std::string> time;
    std::optional<std::string> canwuCD1;
    std::optional<std::string> canwuCD2;
    int jineng = 0;
    std::optional<std::string> jinengCD;
    int vip = 0;
    int siginMonth = 0;
    int siginNum = 0;
    int zhiye = 0;
    std::optional<int> wudou;
    int totalSubGold = 0;
    int totalLoginDay = 0;
    int monthCanWuPropId = 0;
    Value dayCanWuPropIds;  // the pushed list itself; null before the first push
};

// One cached ranking list: valid up to `cdTime` (server seconds); the player's own position
// in it, counted from 1, none when the player is not listed.
struct TopListData {
    long long cdTime = 0;
    std::optional<int> myRank;
    Value topListTable = Value::array();
};

// One entry of the opening events with something to claim.
struct KaifuGift {
    int id = 0;
};

// One inner-method stage of "xinfa.data".
struct XinfaStage {
    std::string name;
    int order = 0;
    int soul = 0;
    int InternalForce = 0;
    int speed = 0;
};

class GlobalData {
public:
    // The unlock model as core sees it; the hub's UiOpenData derives from it.
    class UnlockModel : public Object {
    public:
        // False exactly when this call started a tutorial guide.
        virtual bool updateOpenUi(int num) = 0;
    };
    using UnlockModelMaker = std::function<Ref<UnlockModel>()>;

    static GlobalData& getInstance();
    // Drops the cache and the cached base power; the next getInstance() starts afresh.
    static void clearGlobleData();
    // Registered once by the hub module; survives clearGlobleData().
    static void setUnlockModelMaker(UnlockModelMaker maker);

    // Pushed counters.
    int getCanwuNum() const { return canwuNum_; }
    void setCanwuNum(int n) { canwuNum_ = n; }
    int getBuyJinengNum() const { return buyJinengNum_; }
    void setBuyJinengNum(int n) { buyJinengNum_ = n; }
    int getMineNum() const { return mineNum_; }
    void setMineNum(int n) { mineNum_ = n; }
    int getEnergyNum() const { return energyNum_; }
    void setEnergyNum(int n) { energyNum_ = n; }
    int getDrawCanReceiveNum() const { return drawCanReceiveNum_; }
    void setDrawCanReceiveNum(int n) { drawCanReceiveNum_ = n; }
    int getGroupTips() const { return groupTips_; }
    void setGroupTips(int n) { groupTips_ = n; }
    int getMailTips() const { return mailTips_; }
    void setMailTips(int n) { mailTips_ = n; }
    int getFriendTips() const { return friendTips_; }
    void setFriendTips(int n) { friendTips_ = n; }
    int getOpenWudou() const { return openWudou_; }
    void setOpenWudou(int n) { openWudou_ = n; }
    int getInviteCount() const { return inviteCount_; }
    void setInviteCount(int n) { inviteCount_ = n; }
    int getDayChargeGold() const { return DayChargeGold_; }
    void setDayChargeGold(int n) { DayChargeGold_ = n; }
    int getFbId() const { return fbId_; }
    void setFbId(int n) { fbId_ = n; }
    int getSamedaySignInNum() const { return samedaySignInNum_; }
    void setSamedaySignInNum(int n) { samedaySignInNum_ = n; }
    std::optional<int> getIsReceive() const { return isReceive_; }
    void setIsReceive(std::optional<int> flag) { isReceive_ = flag; }

    // Other pushed values.
    Base2Data& getBase2Data() { return gBase2_; }
    const Base2Data& getBase2Data() const { return gBase2_; }
    // Replaces every member from a "g.base2" push; a missing or mistyped integer reads as 0.
    void setBase2Data(ValueRef pushed);
    const std::optional<std::string>& getOnLineTime() const { return onLineTime_; }
    void setOnLineTime(std::optional<std::string> text) { onLineTime_ = std::move(text); }
    ValueRef getSignIn() const { return signIn_; }
    void setSignIn(Value value) { signIn_ = std::move(value); }
    // The integer at 0-based `index` of the pushed list; none past its end or before a push.
    std::optional<int> getFirstChargeState(int index) const;
    void setFirstChargeState(Value list) { firstChargeState_ = std::move(list); }
    // A copy: a reader keeps the list it took when a later push rebuilds it.
    std::vector<KaifuGift> getKaifuGiftId() const { return kaifuGiftId_; }
    // Rebuilds the list from a pushed list of integers, in order.
    void setKaifuGiftId(ValueRef pushed);

    // Skill schemes: `key` 1 to 7 as in the "g.kf" push; other keys are ignored.
    void setKf(int key, const KfList& ids);
    const KfList& getKf(int key) const;
    const KfList& getFubenKf() const { return fubenKf_; }
    const KfList& getArenaUsingKF() const { return ArenaKongfu_; }
    const KfList& getBronzeKf() const { return BronzeKf_; }
    const KfList& getArenaDefendKF() const { return ArenaDefendKf_; }
    const KfList& getBaishanmenKf() const { return baishanmenKf_; }
    const KfList& getPVPKf() const { return pvpKf_; }
    const KfList& getWudouKf() const { return WudouKf_; }

    // Pushes of any other name, kept under the push name ("g.friendNames"); null when absent.
    ValueRef getPushed(std::string_view name) const;
    void setPushed(std::string_view name, Value value);
    size_t pushedCount() const { return pushed_.size(); }
    bool hasPushed(std::string_view name) const { return pushed_.find(name) != pushed_.end(); }

    // Ranking lists. A setter copies the record's three fields; with none it resets them.
    TopListData& getPowerListTable() { return powerTopListData_; }
    const TopListData& getPowerListTable() const { return powerTopListData_; }
    void setPowerListTable(const std::optional<TopListData>& record = std::nullopt);
    TopListData& getLevelListTable() { return levelTopListData_; }
    const TopListData& getLevelListTable() const { return levelTopListData_; }
    void setLevelListTable(const std::optional<TopListData>& record = std::nullopt);
    TopListData& getGroupListTable() { return groupTopListData_; }
    const TopListData& getGroupListTable() const { return groupTopListData_; }
    void setGroupListTable(const std::optional<TopListData>& record = std::nullopt);

    // State screens hand to each other.
    ValueRef getBroneData() const { return bronzeData_; }
    Value& mutableBroneData() { return bronzeData_; }
    void setBroneData(Value data = Value()) { bronzeData_ = std::move(data); }
    // The trial's tower view keeps its scroll offset here.
    Point getBronzePosition() const { return BronzeOffsetCache_; }
    void setBronzePosition(Point offset) { BronzeOffsetCache_ = offset; }
    ValueRef getArenaFightResult() const { return ArenaFightResultData_; }
    void setArenaFightResult(Value result = Value()) { ArenaFightResultData_ = std::move(result); }
    bool getFubenIsSuccess() const { return fubenIsSuccess_; }
    void setFubenIsSuccess(bool success) { fubenIsSuccess_ = success; }
    int getPvpType() const { return pvpType_; }
    void setPvpType(int type) { pvpType_ = type; }
    int getBaiShanMenCount() const { return baiShanMenCount_; }
    void setBaiShanMenCount(int n) { baiShanMenCount_ = n; }
    int getBestChong() const { return bestKfChong_; }
    void setBestChong(int tier) { bestKfChong_ = tier; }
    int getLoadSceneCount() const { return loadScenceCount_; }
    void addLoadSceneCount() { ++loadScenceCount_; }
    int getcurLevel() const { return curLevel_; }
    void setcurLevel(int level) { curLevel_ = level; }
    int getCurFubenId() const { return curFubenId_; }
    void setCurFubenId(int id) { curFubenId_ = id; }
    const std::vector<int>& getStatue2List() const { return statue2List_; }
    void setStatue2List(std::vector<int> ids) { statue2List_ = std::move(ids); }
    bool getIshaveWuxueGuide() const { return ishaveWuxueGuide_; }
    void setIshaveWuxueGuide(bool started) { ishaveWuxueGuide_ = started; }
    int getReTaskCount() const { return ReTaskCount_; }
    void addReTaskCount() { ++ReTaskCount_; }
    int getWudouRank() const { return wudouRank_; }
    void setWudouRank(int rank) { wudouRank_ = rank; }
    bool getIshaveFight() const { return ishaveFight_; }
    void setIshaveFight(bool fight) { ishaveFight_ = fight; }
    ValueRef getFriendLetterTable() const { return friendLetter_; }
    void setFriendLetterTable(Value table) { friendLetter_ = std::move(table); }
    ValueRef getGrabLetterTable() const { return grabLetter_; }
    void setGrabLetterTable(Value table) { grabLetter_ = std::move(table); }
    ValueRef getDefenceLetterTable() const { return defenceLetter_; }
    void setDefenceLetterTable(Value table) { defenceLetter_ = std::move(table); }

    // True when the next inner-method stage exists and the martial soul reaches its "soul".
    // Reads "xinfa.data" once into the stage list.
    bool isXinfaWarn();
    const std::vector<XinfaStage>& getXinfaData() const { return xinfaData_; }

    // The unlock model, made on first use by the registered maker; null without one.
    Ref<UnlockModel> getMainUIData();
    template <class T>
    Ref<T> getMainUIDataAs() {
        return std::dynamic_pointer_cast<T>(getMainUIData());
    }

private:
    int canwuNum_ = 0;
    int buyJinengNum_ = 0;
    int mineNum_ = 0;
    int energyNum_ = 0;
    int drawCanReceiveNum_ = 0;
    int groupTips_ = 0;
    int mailTips_ = 0;
    int friendTips_ = 0;
    int openWudou_ = 0;
    int inviteCount_ = 0;
    int DayChargeGold_ = 0;
    int fbId_ = 0;
    int samedaySignInNum_ = 0;
    std::optional<int> isReceive_;

    Base2Data gBase2_;
    std::optional<std::string> onLineTime_;
    Value signIn_;
    Value firstChargeState_;
    std::vector<KaifuGift> kaifuGiftId_;

    KfList fubenKf_{};
    KfList ArenaKongfu_{};
    KfList BronzeKf_{};
    KfList ArenaDefendKf_{};
    KfList baishanmenKf_{};
    KfList pvpKf_{};
    KfList WudouKf_{};

    std::map<std::string, Value, std::less<>> pushed_;

    TopListData powerTopListData_;
    TopListData levelTopListData_;
    TopListData groupTopListData_;
    Value bronzeData_;
    Point BronzeOffsetCache_;
    Value ArenaFightResultData_;
    bool fubenIsSuccess_ = false;
    int pvpType_ = 1;
    int baiShanMenCount_ = 0;
    int bestKfChong_ = 0;
    int loadScenceCount_ = 0;
    int curLevel_ = -1;
    int curFubenId_ = -1;
    std::vector<int> statue2List_;
    bool ishaveWuxueGuide_ = false;
    int ReTaskCount_ = 0;
    int wudouRank_ = 0;
    bool ishaveFight_ = false;
    Value friendLetter_;
    Value grabLetter_;
    Value defenceLetter_;
    std::vector<XinfaStage> xinfaData_;
    bool xinfaRead_ = false;
    Ref<UnlockModel> mainUi_;
};

}  // namespace vek
