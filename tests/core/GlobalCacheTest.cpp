/*
 * Drives the push cache from outside: setGlobalCache stores a named server value in GlobalData and
 * dispatcherEvent turns a notice name into an event, while a recorder subscribed to the dispatcher
 * logs what arrives. The two entry points are separate, so most tests push or notify, then compare
 * both the cache getters and the exact event list. Storing and raising interleave within one push,
 * so some tests read or clear the cache from inside a listener. The fixture builds its own Runtime
 * and recorder for each test.
 */
#include "core/GlobalCache.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Event.h"
#include "core/EventDispatcher.h"
#include "core/GlobalData.h"
#include "host/base/Log.h"
#include "host/base/Runtime.h"

namespace vek {
namespace {

// A name missing here would go unheard, and an unexpected event of that name would not fail a
// test. Names outside the table need an explicit listen().
constexpr std::string_view kAllEvents[] = {
    Event::updateFriend,   Event::updateUsingKf, Event::updateDefendKf, Event::updateBronzeKf, Event::updateRoleMsg,
    Event::openUI,         Event::updateMoney,   Event::showMainBts,    Event::updateXiaozhus, Event::updateBangpai,
    Event::updataYoujian,  Event::updateShejiao, Event::wudouFinded,    Event::openWudou,
};

// Listens to every event of the table (and any extra names) and records what arrives.
struct Recorder : Object {
    std::vector<std::string> events;
    // Runs inside the dispatch, after the name is recorded, so a test can look at or change the
    // cache while a push is still half stored.
    std::function<void(std::string_view)> onEvent;
    void on(std::string_view name) {
        events.emplace_back(name);
        if (onEvent) onEvent(name);
    }
};

class GlobalCacheTest : public ::testing::Test {
protected:
    // Subscribes before the test body runs, so even the first push of a test is recorded.
    GlobalCacheTest() : recorder_(std::make_shared<Recorder>()) {
        for (std::string_view name : kAllEvents) listen(name);
    }
    void listen(std::string_view name) { EventDispatcher::getInstance().addEventHandler(name, &Recorder::on, recorder_); }
    // Fetches the instance on each call, so a test that clears the cache midway reads the current
    // one and not a stale reference.
    GlobalData& cache() { return GlobalData::getInstance(); }
    std::vector<std::string>& events() { return recorder_->events; }

    static Value list(std::initializer_list<int> ids) {
        Value v = Value::array();
        for (int id : ids) v.append(id);
        return v;
    }

    // Declared before recorder_, so it is built first and destroyed last, and it already exists
    // when the constructor body registers the listeners.
    Runtime runtime_;
    Ref<Recorder> recorder_;
};

TEST(EventTable, KeysAndTextsAgreeButForTheMailBadge) {
    // Adding an entry to the table must change this count too. The mail badge is the one whose key
    // and text differ: updataYoujian carries "updateYoujian".
    EXPECT_EQ(std::size(kAllEvents), 14u);
    EXPECT_EQ(Event::updataYoujian, "updateYoujian");
    EXPECT_EQ(Event::wudouFinded, "wudouFinded");
    EXPECT_EQ(Event::openUI, "openUI");
}

TEST_F(GlobalCacheTest, EveryPushNameStoresWhereItsReadersLook) {
    // One push with its expected effect: check reads the value back through the getter its readers
    // use, and events is the complete list raised, so an empty list asserts silence.
    struct Case {
        const char* name;
        Value value;
        std::function<void(GlobalData&)> check;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"g.canwuNum", 3, [](GlobalData& d) { EXPECT_EQ(d.getCanwuNum(), 3); }, {}},
        {"g.buyJinengNum", 2, [](GlobalData& d) { EXPECT_EQ(d.getBuyJinengNum(), 2); }, {}},
        {"g.getMineNum", 5, [](GlobalData& d) { EXPECT_EQ(d.getMineNum(), 5); }, {}},
        {"g.buyEnergyNum", 4, [](GlobalData& d) { EXPECT_EQ(d.getEnergyNum(), 4); }, {}},
        {"g.drawCanReceiveNum", 6, [](GlobalData& d) { EXPECT_EQ(d.getDrawCanReceiveNum(), 6); }, {}},
        {"g.groupTips", 1, [](GlobalData& d) { EXPECT_EQ(d.getGroupTips(), 1); }, {}},
        {"g.mailTips", 8, [](GlobalData& d) { EXPECT_EQ(d.getMailTips(), 8); }, {}},
        {"g.friendTips", 9, [](GlobalData& d) { EXPECT_EQ(d.getFriendTips(), 9); }, {}},
        {"g.openWudou", 1, [](GlobalData& d) { EXPECT_EQ(d.getOpenWudou(), 1); }, {}},
        {"g.inviteCount", 2, [](GlobalData& d) { EXPECT_EQ(d.getInviteCount(), 2); }, {}},
        {"g.dayChargeGold", 600, [](GlobalData& d) { EXPECT_EQ(d.getDayChargeGold(), 600); }, {}},
        {"g.currentFubenId", 10110, [](GlobalData& d) { EXPECT_EQ(d.getFbId(), 10110); }, {}},
        {"g.samedaySignInNum", 2, [](GlobalData& d) { EXPECT_EQ(d.getSamedaySignInNum(), 2); }, {}},
        {"g.isReceive", 0, [](GlobalData& d) { EXPECT_EQ(d.getIsReceive(), 0); }, {}},
        {"g.onLineTime", "2024-03-01 10:30:00",
         [](GlobalData& d) { EXPECT_EQ(d.getOnLineTime().value_or(""), "2024-03-01 10:30:00"); }, {}},
        {"g.signIn", Value::object().set("day", 3),
         [](GlobalData& d) { EXPECT_EQ(d.getSignIn()["day"].asInt(), 3); }, {}},
        {"g.firstChargeState", list({0, 1, 2}),
         [](GlobalData& d) {
             // Positions count from zero: in 0, 1, 2 index 1 holds 1, where counting from one
             // would give 0. Index 3 is past the end and yields no value instead of a zero.
             EXPECT_EQ(d.getFirstChargeState(1), 1);
             EXPECT_FALSE(d.getFirstChargeState(3).has_value());
         },
         {}},
        {"g.activitiesDrawNum", list({5, 7}),
         [](GlobalData& d) {
             const auto gifts = d.getKaifuGiftId();
             // ASSERT_EQ leaves only this lambda: it keeps the indexing below in range, while the
             // loop still compares the events of the case.
             ASSERT_EQ(gifts.size(), 2u);
             EXPECT_EQ(gifts[0].id, 5);
             EXPECT_EQ(gifts[1].id, 7);
         },
         {}},
        {"g.base2", Value::object().set("vip", 4).set("huen", 20),
         [](GlobalData& d) {
             EXPECT_EQ(d.getBase2Data().vip, 4);
             EXPECT_EQ(d.getBase2Data().huen, 20);
         },
         {}},
        {"g.role", Value::object().set("lev", 3), [](GlobalData& d) { EXPECT_TRUE(d.getPushed("g.role").isNull()); }, {}},
        {"g.kf", Value::object().set("2", list({11, 12})),
         [](GlobalData& d) {
             // A scheme has five slots: two ids are padded with zeros, and the six ids pushed
             // under key 4 in the next case lose their last. The other keys must stay empty, as a
             // push changes only the schemes it names.
             EXPECT_EQ(d.getArenaUsingKF(), (KfList{11, 12, 0, 0, 0}));
             for (int key : {1, 3, 4, 5, 6, 7}) EXPECT_EQ(d.getKf(key), KfList{}) << key;
         },
         {"updateUsingKf"}},
        {"g.kf", Value::object().set("4", list({1, 2, 3, 4, 5, 6})),
         [](GlobalData& d) { EXPECT_EQ(d.getArenaDefendKF(), (KfList{1, 2, 3, 4, 5})); }, {"updateDefendKf"}},
        {"g.kf", Value::object().set("8", list({1})),
         [](GlobalData& d) {
             // Key 8 lies outside the schemes 1 to 7, so it is ignored without an event.
             for (int key = 1; key <= 7; ++key) EXPECT_EQ(d.getKf(key), KfList{}) << key;
         },
         {}},
        {"g.friendNames", Value::array().append("a").append("b"),
         [](GlobalData& d) { EXPECT_EQ(d.getPushed("g.friendNames").size(), 2u); }, {"updateFriend"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Several cases share the name g.kf, so a scheme left from one would break the checks of
        // the next. The event list is emptied after the clear, so it holds only what the push
        // raises.
        GlobalData::clearGlobleData();
        events().clear();
        setGlobalCache(c.name, c.value);
        c.check(cache());
        EXPECT_EQ(events(), c.events);
    }
}

// Storing and announcing are split for this name: the push leaves a log line, and updateRoleMsg
// comes from the "g.role" notice instead.
TEST_F(GlobalCacheTest, RolePushOnlyTraces) {
    setGlobalCache("g.role", Value::object().set("lev", 3));
    EXPECT_TRUE(rt().get<Log>().contains("[GAME TRACE] : "));
    EXPECT_TRUE(events().empty());
}

TEST_F(GlobalCacheTest, SchemesAreStoredInTheirOrderAroundTheirEvents) {
    Value push = Value::object();
    // Key 3 gets 30 and 31, key 7 gets 70 and 71. No id is zero, so a zero read back means the
    // scheme is not stored yet.
    for (int key = 1; key <= 7; ++key) push.set(std::to_string(key), list({key * 10, key * 10 + 1}));

    std::vector<std::vector<int>> storedWhen;  // the first id of each scheme, per event
    // Takes a snapshot of all seven schemes at each event, which shows the storing order that the
    // final state would hide.
    recorder_->onEvent = [&](std::string_view) {
        std::vector<int> firsts;
        for (int key = 1; key <= 7; ++key) firsts.push_back(cache().getKf(key)[0]);
        storedWhen.push_back(firsts);
    };
    setGlobalCache("g.kf", push);
    EXPECT_EQ(events(), (std::vector<std::string>{"updateUsingKf", "updateDefendKf"}));
    ASSERT_EQ(storedWhen.size(), 2u);
    // Slot 2 already holds 20, so a listener of updateUsingKf can read the new scheme at once, but
    // 3, 4 and 7 are still zero.
    EXPECT_EQ(storedWhen[0], (std::vector<int>{10, 20, 0, 0, 50, 60, 0})) << "keys 1, 5, 6 come before 2";
    EXPECT_EQ(storedWhen[1], (std::vector<int>{10, 20, 0, 40, 50, 60, 0})) << "3 and 7 come after 4";
    // Schemes 3 and 7 raise no event of their own; once the push returns they are stored as well.
    EXPECT_EQ(cache().getWudouKf(), (KfList{70, 71, 0, 0, 0}));
    EXPECT_EQ(cache().getBronzeKf(), (KfList{30, 31, 0, 0, 0}));
}

TEST_F(GlobalCacheTest, AListenerThatClearsTheCacheMidPushLeavesTheRestInTheFreshOne) {
    // Clears between the storing of key 2 and that of key 7, so the push must not hold on to cache
    // contents across an event.
    recorder_->onEvent = [](std::string_view name) {
        if (name == Event::updateUsingKf) GlobalData::clearGlobleData();
    };
    setGlobalCache("g.kf", Value::object().set("1", list({1})).set("2", list({2})).set("7", list({7})));
    EXPECT_EQ(cache().getFubenKf(), KfList{}) << "stored before the clear";
    EXPECT_EQ(cache().getArenaUsingKF(), KfList{});
    EXPECT_EQ(cache().getWudouKf(), (KfList{7, 0, 0, 0, 0}));
}

TEST_F(GlobalCacheTest, NoticesBecomeTheirEvents) {
    // Not in kAllEvents, so the recorder would miss it. A notice without a mapping is passed on
    // under its own name.
    listen("g.custom");
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"g.base", "updateMoney"},           {"g.drawCanReceiveNum", "updateXiaozhus"},
        {"g.groupTips", "updateBangpai"},    {"g.mailTips", "updateYoujian"},
        {"g.friendTips", "updateShejiao"},   {"g.wdBegin", "wudouFinded"},
        {"g.openWudou", "openWudou"},        {"updateFriend", "updateFriend"},
        {"g.custom", "g.custom"},            {"g.role", "updateRoleMsg"},
    };
    for (const auto& [notice, event] : cases) {
        events().clear();
        dispatcherEvent(notice);
        // The whole list is compared, so a notice that raised its event twice, or a second event
        // beside it, would fail.
        EXPECT_EQ(events(), std::vector<std::string>{event}) << notice;
    }
}

// Writes its calls into the recorder's own list, so model calls and events share one order. The
// log pointer must be set before the first updateOpenUi, which uses it unchecked.
struct OrderedUnlockModel : GlobalData::UnlockModel {
    std::vector<std::string>* log = nullptr;
    bool updateOpenUi(int num) override {
        log->push_back("updateOpenUi(" + std::to_string(num) + ")");
        return true;
    }
};

TEST_F(GlobalCacheTest, RoleNoticeBuildsTheUnlockModelBeforeTheHubHears) {
    GlobalData::setUnlockModelMaker([this] {
        auto model = std::make_shared<OrderedUnlockModel>();
        model->log = &events();
        return model;
    });
    // Sent twice to show that the model is updated ahead of the event on later notices too, not
    // just on the one that first needs it.
    dispatcherEvent("g.role");
    dispatcherEvent("g.role");
    EXPECT_EQ(events(), (std::vector<std::string>{"updateOpenUi(-1)", "updateRoleMsg", "updateOpenUi(-1)",
                                                  "updateRoleMsg"}));
}

TEST_F(GlobalCacheTest, ExitClearDataDropsTheCache) {
    setGlobalCache("g.mailTips", 3);
    cache().setPvpType(2);
    exitClearData();
    EXPECT_EQ(cache().getMailTips(), 0);
    // The field's default is 1, not 0, so 2 falling back to 1 shows a reset to defaults.
    EXPECT_EQ(cache().getPvpType(), 1);
}

TEST_F(GlobalCacheTest, UnknownNamesAndTheirValuesAreBoundedButKnownNamesAreNever) {
    const std::string megabyte(1024 * 1024, 'x');
    // Offers 44 names more than the bound. The first ones are kept and later ones refused, so
    // "g.u" followed by the bound itself is the first name missing.
    for (size_t k = 0; k < kMaxUnknownPushNames + 44; ++k) {
        setGlobalCache("g.u" + std::to_string(k), Value::object().set("v", static_cast<int>(k)));
    }
    EXPECT_EQ(cache().pushedCount(), kMaxUnknownPushNames);
    EXPECT_TRUE(cache().getPushed("g.u" + std::to_string(kMaxUnknownPushNames)).isNull());
    // A kept name still takes a new value.
    setGlobalCache("g.u0", Value(7));
    EXPECT_EQ(cache().getPushed("g.u0").asInt(), 7);
    // A value over the size bound is dropped under an unknown name, old or new.
    setGlobalCache("g.u1", Value(megabyte));
    // An oversized value is dropped whole: it neither replaces the old one nor erases it.
    EXPECT_EQ(cache().getPushed("g.u1")["v"].asInt(), 1);
    // Many small elements and no long string, so the size has to be counted through the nesting.
    // Even the shortest, {"k":0}, is 7 characters as text, and 20000 of them pass 65536.
    Value nested = Value::array();
    for (int k = 0; k < 20000; ++k) nested.append(Value::object().set("k", k));
    setGlobalCache("g.u2", nested);
    EXPECT_EQ(cache().getPushed("g.u2")["v"].asInt(), 2);
    EXPECT_TRUE(rt().get<Log>().contains("dropped a value over 65536 bytes for \"g.u1\""));
    EXPECT_TRUE(rt().get<Log>().contains("other names are kept already"));
    // Known names go to their own fields whatever the bounds.
    setGlobalCache("g.mailTips", Value(3));
    setGlobalCache("g.onLineTime", Value(megabyte));
    EXPECT_EQ(cache().getMailTips(), 3);
    ASSERT_TRUE(cache().getOnLineTime());
    // Stored in full at 1048576 bytes, with nothing cut to the bound for unknown names.
    EXPECT_EQ(cache().getOnLineTime()->size(), megabyte.size());
}

}  // namespace
}  // namespace vek
