/*
 * Checks the shared store of game values: what it holds at first, how server pushes are read into
 * it and what a clear throws away. The tests reach it through cache(), with a Runtime per test,
 * and mostly write with a setter and read back with a getter. A clear brings the defaults back,
 * while the registered maker that builds the unlock model on demand survives it. The soul warning
 * joins three sources: the stage table, the player's stage count and the soul amount in the Base2
 * block.
 */
#include "core/GlobalData.h"

#include <limits>

#include <gtest/gtest.h>

#include "core/host/DataMap.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "testkit/TestKit.h"

namespace vek {
namespace {

class GlobalDataTest : public ::testing::Test {
protected:
    // Asks for the instance again on each call, so a check made after clearGlobleData() reads the
    // store that is current then, not a reference taken before it.
    GlobalData& cache() { return GlobalData::getInstance(); }
    Runtime runtime_;
};

TEST_F(GlobalDataTest, StartsFromItsInitialValues) {
    GlobalData& data = cache();
    for (int n : {data.getGroupTips(), data.getMailTips(), data.getFriendTips(), data.getOpenWudou(),
                  data.getInviteCount(), data.getDrawCanReceiveNum(), data.getCanwuNum(), data.getBuyJinengNum(),
                  data.getMineNum(), data.getEnergyNum(), data.getDayChargeGold(), data.getFbId(),
                  data.getSamedaySignInNum(), data.getBaiShanMenCount(), data.getBestChong(),
                  data.getLoadSceneCount(), data.getReTaskCount(), data.getWudouRank()}) {
        EXPECT_EQ(n, 0);
    }
    EXPECT_FALSE(data.getIsReceive().has_value());
    EXPECT_FALSE(data.getOnLineTime().has_value());
    EXPECT_FALSE(data.getFirstChargeState(0).has_value());
    EXPECT_TRUE(data.getSignIn().isNull());
    EXPECT_TRUE(data.getKaifuGiftId().empty());
    for (int key = 1; key <= 7; ++key) EXPECT_EQ(data.getKf(key), KfList{}) << "scheme " << key;

    const Base2Data& block = data.getBase2Data();
    EXPECT_EQ(block.qi + block.huen + block.isAutoAdd + block.xiulian + block.jineng + block.vip + block.zhiye, 0);
    EXPECT_FALSE(block.xiulianCD.has_value());
    EXPECT_FALSE(block.canwuCD2.has_value());
    EXPECT_FALSE(block.wudou.has_value());
    EXPECT_TRUE(block.dayCanWuPropIds.isNull());

    for (TopListData* list : {&data.getPowerListTable(), &data.getLevelListTable(), &data.getGroupListTable()}) {
        EXPECT_EQ(list->cdTime, 0);
        EXPECT_FALSE(list->myRank.has_value());
        EXPECT_TRUE(list->topListTable.isArray() && list->topListTable.empty());
    }
    EXPECT_TRUE(data.getBroneData().isNull());
    EXPECT_EQ(data.getBronzePosition(), (Point{0, 0}));
    EXPECT_TRUE(data.getArenaFightResult().isNull());
    EXPECT_FALSE(data.getFubenIsSuccess());
    // These defaults are not zero: the type starts at 1, the level and the fuben id at -1. A reset
    // that merely zeroed the fields would fail here.
    EXPECT_EQ(data.getPvpType(), 1);
    EXPECT_EQ(data.getcurLevel(), -1);
    EXPECT_EQ(data.getCurFubenId(), -1);
    EXPECT_TRUE(data.getStatue2List().empty());
    EXPECT_FALSE(data.getIshaveWuxueGuide());
    EXPECT_FALSE(data.getIshaveFight());
    EXPECT_TRUE(data.getPushed("g.friendNames").isNull());
}

TEST_F(GlobalDataTest, ClearingStartsAgainFromTheInitialValues) {
    // The values written here differ from the defaults, such as 2 against 1 and 30 against -1;
    // with equal ones the checks after the clear would prove nothing.
    cache().setPvpType(2);
    cache().setcurLevel(30);
    cache().addLoadSceneCount();
    cache().setKf(4, {1, 2, 3, 4, 5});
    cache().setPushed("g.friendNames", Value::array().append("a"));
    GlobalData::clearGlobleData();
    EXPECT_EQ(cache().getPvpType(), 1);
    EXPECT_EQ(cache().getcurLevel(), -1);
    EXPECT_EQ(cache().getLoadSceneCount(), 0);
    EXPECT_EQ(cache().getArenaDefendKF(), KfList{});
    EXPECT_TRUE(cache().getPushed("g.friendNames").isNull());
}

TEST_F(GlobalDataTest, Base2PushReplacesEveryMemberAndReadsBadIntegersAsZero) {
    Value full = Value::object();
    full.set("qi", 7).set("huen", 300).set("isAutoAdd", 1).set("xiulian", 4).set("xiulianCD", "2024-03-01 10:00:00");
    full.set("canwuCD2", "2024-03-01 12:00:00").set("jineng", 9).set("vip", 3).set("zhiye", 2).set("wudou", 55);
    full.set("dayCanWuPropIds", Value::array().append(11).append(0).append(12));
    cache().setBase2Data(full);
    // The reference is taken once and read again after later pushes, so setBase2Data() has to fill
    // the same block in place.
    const Base2Data& block = cache().getBase2Data();
    EXPECT_EQ(block.huen, 300);
    EXPECT_EQ(block.xiulianCD.value_or(""), "2024-03-01 10:00:00");
    EXPECT_EQ(block.wudou.value_or(-1), 55);
    EXPECT_EQ(block.dayCanWuPropIds[2].asInt(), 12);

    Value bad = Value::object();
    // A wrong type gives 0 and no error: the text "12" is not parsed, null and the array read as
    // 0, and the number 3.7 is cut to 3.
    bad.set("qi", "12").set("vip", Value()).set("huen", 3.7).set("jineng", Value::array());
    cache().setBase2Data(bad);
    EXPECT_EQ(block.qi, 0) << "a text is not an integer";
    EXPECT_EQ(block.vip, 0);
    EXPECT_EQ(block.huen, 3);
    EXPECT_EQ(block.jineng, 0);
    // wudou was 55 and is absent from this push. It ends as a present 0, whereas before the first
    // push it has no value.
    EXPECT_EQ(block.wudou.value_or(-1), 0) << "a missing integer reads as 0";
    EXPECT_FALSE(block.xiulianCD.has_value()) << "every member is replaced";
    EXPECT_TRUE(block.dayCanWuPropIds.isNull());

    // A push that is no object resets the block too: huen falls from 3 to 0 and does not keep its
    // last value.
    cache().setBase2Data(Value("not an object"));
    EXPECT_EQ(block.huen, 0);
}

TEST_F(GlobalDataTest, RankingSettersCopyTheRecordOrReset) {
    TopListData record;
    // The largest signed 32-bit integer is 2147483647, so a cdTime held in an int on the way would
    // come back changed.
    record.cdTime = 4'102'444'800LL;  // past what 32 bits hold
    record.myRank = 4;
    record.topListTable = Value::array().append(Value::object().set("n", "x"));
    cache().setPowerListTable(record);
    cache().setGroupListTable(record);
    EXPECT_EQ(cache().getPowerListTable().myRank, 4);
    EXPECT_EQ(cache().getGroupListTable().topListTable.size(), 1u);
    EXPECT_EQ(cache().getPowerListTable().cdTime, 4'102'444'800LL);
    EXPECT_EQ(cache().getLevelListTable().cdTime, 0);
    cache().setPowerListTable();
    EXPECT_EQ(cache().getPowerListTable().cdTime, 0);
    EXPECT_FALSE(cache().getPowerListTable().myRank.has_value());
    EXPECT_TRUE(cache().getPowerListTable().topListTable.isArray());
    EXPECT_TRUE(cache().getPowerListTable().topListTable.empty());
}

TEST_F(GlobalDataTest, FirstChargeStateCountsFromZeroAndGivesNonePastTheEnd) {
    cache().setFirstChargeState(Value::array().append(0).append(1).append(2));
    // An empty optional does not equal a plain 0, so this also proves that a stored 0 counts as a
    // value.
    EXPECT_EQ(cache().getFirstChargeState(0), 0);
    EXPECT_EQ(cache().getFirstChargeState(2), 2);
    EXPECT_FALSE(cache().getFirstChargeState(3).has_value());
    EXPECT_FALSE(cache().getFirstChargeState(-1).has_value());
}

// The stage count doubles as the index of the next row. With 0 stages row 0 asks for 100, so 99
// stays quiet and exactly 100 warns; with 2 stages there is no row left and even 100000 does not
// warn.
TEST_F(GlobalDataTest, XinfaWarnWhenTheSoulReachesTheNextStage) {
    shareMap().setDataDir(testkit::dataPath("core/property"));
    struct Case {
        int stages;
        int huen;
        bool warn;
    };
    // Stage souls: 100, 300.
    // The stage count is the server's: one past any row, or below zero, never warns.
    for (const Case& c : {Case{0, 99, false}, Case{0, 100, true}, Case{1, 299, false}, Case{1, 300, true},
                          Case{2, 100000, false}, Case{-1, 100000, false},
                          Case{std::numeric_limits<int>::max(), 100000, false}}) {
        PlayerData player;
        player.xinfaLev = c.stages;
        shareVekMgr().setPlayerData(player);
        cache().getBase2Data().huen = c.huen;
        EXPECT_EQ(cache().isXinfaWarn(), c.warn) << c.stages << " stages, soul " << c.huen;
    }
    EXPECT_EQ(cache().getXinfaData().size(), 2u);
    EXPECT_EQ(cache().getXinfaData()[1].InternalForce, 30);
}

// The hub's unlock model stands behind this seam.
struct FakeUnlockModel : GlobalData::UnlockModel {
    std::vector<int> calls;
    bool updateOpenUi(int num) override {
        calls.push_back(num);
        return true;
    }
};

TEST_F(GlobalDataTest, UnlockModelIsMadeOnFirstUseAndAnewAfterAClear) {
    // A null result is not remembered: once a maker is registered below, the same getter returns a
    // model.
    EXPECT_EQ(cache().getMainUIData(), nullptr) << "no maker registered";
    int made = 0;
    GlobalData::setUnlockModelMaker([&made] {
        ++made;
        return std::make_shared<FakeUnlockModel>();
    });
    // Holding first keeps the old model alive over the clear. Were it freed, the new model could
    // land at the same address and look like the old one.
    Ref<GlobalData::UnlockModel> first = cache().getMainUIData();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache().getMainUIData(), first);
    EXPECT_NE(cache().getMainUIDataAs<FakeUnlockModel>(), nullptr);
    EXPECT_EQ(made, 1);

    GlobalData::clearGlobleData();
    Ref<GlobalData::UnlockModel> second = cache().getMainUIData();
    EXPECT_NE(second, first);
    EXPECT_EQ(made, 2) << "the maker outlives the cache";
}

}  // namespace
}  // namespace vek
