// The three window editors: the arena attack editor, the arena defence editor and the contest's
// window editor.

#include "fight/KfSchemeWindow.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/GlobalData.h"
#include "core/host/UtilTools.h"
#include "fight/ArenaReadyFightLayer.h"
#include "fight/DefendKfLayer.h"
#include "fight/FightPrepKit.h"
#include "fight/WudouAdjustLayer.h"

namespace vek {
namespace {

using preptest::cellIndexOf;
using preptest::PrepWorld;
using testkit::json;

// Gives each test a fresh set of saved schemes and a parent node in the running scene to open
// windows on. The schemes are set before a window's init, which reads its starting slots from
// them.
class SchemeWindow : public ::testing::Test, public PrepWorld {
protected:
    SchemeWindow() {
        GlobalData& cache = GlobalData::getInstance();
        // Scheme 2 is the arena attack, 4 the arena defence and 7 the contest.
        cache.setKf(2, {101, 102, 0, 0, 0});
        cache.setKf(4, {0, 0, 103, 0, 0});
        cache.setKf(7, {0, 0, 0, 0, 0});
        opener = Node::create();
        kit.scene()->addChild(opener);
    }
    template <class Window>
    void chooseAndPlace(Window& window, int artId, int slot) {
        // ASSERT_GE returns from this helper only; the calling test goes on, and a later check
        // there fails as well.
        const int index = cellIndexOf(window, artId);
        ASSERT_GE(index, 0) << artId;
        tapCell(*window.cells()[static_cast<size_t>(index)]);
        tapSlot(window, slot);
    }
    // Server texts arrive as GB2312, while the toasts are compared as UTF-8, so a matching toast
    // also shows that the window converted the text.
    static Value gb(const char* utf8) { return Value(UtilTools::UTF8ToGB2312(utf8)); }

    Ref<Node> opener;
};

TEST_F(SchemeWindow, TheTrialFrameCarriesTheTitleWithoutItsTrialParts) {
    Ref<ArenaReadyFightLayer> window = ArenaReadyFightLayer::create();
    window->init("rival.s2");
    opener->addChild(window);
    for (const char* gone : {"helpBtn", "curTxt", "hpTxt", "hpBg"}) {
        // A node passes whether it is missing altogether or was only taken off its parent.
        EXPECT_EQ(window->getNode(gone) ? window->getNode(gone)->getParent() : nullptr, nullptr) << gone;
    }
    const std::vector<std::string> texts = testkit::EngineKit::texts(window);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "攻击技能调整"), texts.end());
    EXPECT_EQ(window->scheme(), (SlotIds{101, 102, 0, 0, 0}));

    ASSERT_TRUE(kit.press(*window, "onExit"));
    EXPECT_EQ(window->getParent(), nullptr);
    // Leaving by the exit button sends nothing, so edits are dropped without a save.
    EXPECT_EQ(net.requestCount(), 0u);
}

TEST_F(SchemeWindow, ArenaSavesThenChallengesOnceTheSaveIsAccepted) {
    Ref<ArenaReadyFightLayer> window = ArenaReadyFightLayer::create();
    // The name mixes GB2312 bytes with a plain suffix. The challenge has to send exactly these
    // bytes back, not a converted copy.
    const std::string name = UtilTools::UTF8ToGB2312("对手") + ".s2";
    window->init(name);
    opener->addChild(window);
    // Nothing is chosen yet, so this tap empties slot 2 of art 102. With 104 then placed in slot
    // 5, the saved list becomes 101,0,0,0,104.
    tapSlot(*window, 2);
    chooseAndPlace(*window, 104, 5);

    ASSERT_TRUE(kit.press(*window, "onFight"));
    const Value save = net.lastRequest(260);
    // The scheme number must travel as an integer; asInt alone would not tell whether it was sent
    // as one.
    EXPECT_TRUE(save["p"].isInt());
    EXPECT_EQ(save["p"].asInt(), 2);
    EXPECT_EQ(save["kf"].asString(), "101,0,0,0,104");
    EXPECT_FALSE(save.has("belt"));
    // Request 260 saves and 479 challenges. The challenge must wait for the reply to the save, so
    // none has gone out yet.
    EXPECT_EQ(sent(479), 0);
    EXPECT_EQ(GlobalData::getInstance().getArenaUsingKF(), (SlotIds{101, 102, 0, 0, 0}));  // never written here

    // Result 0 accepts the save, and that reply is what sends the challenge.
    net.replyToLast(260, json(R"({"result": 0})"));
    EXPECT_EQ(net.lastRequest(479)["enemyName"].asString(), name);
    Value refused = json(R"({"result": 1})");
    refused.set("desp", gb("对手正在战斗中"));
    net.replyToLast(479, refused);
    EXPECT_EQ(kit.lastToast(), "对手正在战斗中");
    EXPECT_NE(window->getParent(), nullptr);  // the window stays

    ASSERT_TRUE(kit.press(*window, "onFight"));  // each press sends the pair again
    net.replyToLast(260, json(R"({"result": 0})"));
    EXPECT_EQ(sent(260), 2);
    EXPECT_EQ(sent(479), 2);
}

TEST_F(SchemeWindow, ArenaShowsARefusedSaveAndChallengesNoOne) {
    Ref<ArenaReadyFightLayer> window = ArenaReadyFightLayer::create();
    window->init("rival.s2");
    opener->addChild(window);
    ASSERT_TRUE(kit.press(*window, "onFight"));
    Value refused = json(R"({"result": 1})");
    refused.set("desp", gb("保存失败"));
    net.replyToLast(260, refused);
    EXPECT_EQ(kit.lastToast(), "保存失败");
    // A refused save ends the sequence before the challenge.
    EXPECT_EQ(sent(479), 0);
    EXPECT_EQ(window->scheme(), (SlotIds{101, 102, 0, 0, 0}));  // the edited list is kept
}

TEST_F(SchemeWindow, AnAcceptedChallengeShowsNothing) {
    Ref<ArenaReadyFightLayer> window = ArenaReadyFightLayer::create();
    window->init("rival.s2");
    opener->addChild(window);
    ASSERT_TRUE(kit.press(*window, "onFight"));
    net.replyToLast(260, json(R"({"result": 0})"));
    // The reply carries a "desp" text, but with result 0 it must not be shown.
    net.replyToLast(479, json(R"({"result": 0, "desp": "x"})"));
    EXPECT_TRUE(kit.toasts().empty());
}

TEST_F(SchemeWindow, DefenceAndContestEditorsSaveTheirSchemeAndCloseAtOnce) {
    struct Case {
        const char* what;
        // The base type lets one loop run both editors. This reference also keeps a window alive
        // after it has left its parent.
        Ref<KfSchemeWindow> window;
        int p;
        const char* kf;
    };
    Ref<DefendKfLayer> defend = DefendKfLayer::create();
    defend->init();
    Ref<WudouAdjustLayer> wudou = WudouAdjustLayer::create();
    wudou->init();
    const Case cases[] = {{"defence", defend, 4, "0,0,103,0,0"}, {"contest", wudou, 7, "0,0,0,0,0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Forgets the earlier case's requests, so the save read below belongs to this window.
        net.clearRequests();
        opener->addChild(c.window);
        ASSERT_TRUE(kit.press(*c.window, "onFight"));
        // Unlike the arena attack editor, these close on the press itself, before any reply to the
        // save.
        EXPECT_EQ(c.window->getParent(), nullptr);
        const Value save = net.lastRequest(260);
        EXPECT_TRUE(save["p"].isInt());
        EXPECT_EQ(save["p"].asInt(), c.p);
        EXPECT_EQ(save["kf"].asString(), c.kf);

        // A refusal arriving after the window closed still tells the player.
        Value refused = json(R"({"result": 1})");
        refused.set("desp", gb("方案未保存"));
        net.replyToLast(260, refused);
        EXPECT_EQ(kit.lastToast(), "方案未保存");
    }
    EXPECT_EQ(defend->schemeNumber(), 4);
    // The cached defence scheme still holds what the fixture set.
    EXPECT_EQ(GlobalData::getInstance().getArenaDefendKF(), (SlotIds{0, 0, 103, 0, 0}));
}

TEST_F(SchemeWindow, TheContestEditorOffersUltimatesAndKeepsTheHelpButton) {
    Value role = preptest::prepRole();
    Value arts = Value::array();
    for (int i = 0; i < 13; ++i) {
        Value art = Value::object();
        // Makes 13 arts: 900, the ultimate, followed by 101 to 112.
        art.set("_id", i == 0 ? 900 : 100 + i);
        arts.append(art);
    }
    role.set("gOutKF", arts);
    // The role must be in place before the editors' init, since they build their grids from its
    // learned arts.
    setRole(role);

    Ref<WudouAdjustLayer> wudou = WudouAdjustLayer::create();
    wudou->init();
    opener->addChild(wudou);
    EXPECT_EQ(wudou->cells().size(), 13u);
    EXPECT_GE(cellIndexOf(*wudou, 900), 0);
    ASSERT_TRUE(wudou->getNode("helpBtn"));
    EXPECT_NE(wudou->getNode("helpBtn")->getParent(), nullptr);
    // Thirteen cells in four columns need four rows, 4 * 110 = 440.
    EXPECT_DOUBLE_EQ(wudou->grid()->getContentSize().height, 440);
    EXPECT_DOUBLE_EQ(wudou->grid()->getContentOffset().y, 0);  // not opened at the first row

    Ref<DefendKfLayer> defend = DefendKfLayer::create();
    defend->init();
    opener->addChild(defend);
    // The same role without its ultimate leaves twelve arts, which fill three rows.
    EXPECT_EQ(defend->cells().size(), 12u);
    // A negative index means that the grid has no cell for the art.
    EXPECT_LT(cellIndexOf(*defend, 900), 0);
    EXPECT_DOUBLE_EQ(defend->grid()->getContentOffset().y, 0);  // twelve fit
}

}  // namespace
}  // namespace vek
