/*
 * Covers the question "may energy still be bought?" from the reply rules up to the screens that
 * ask it. The first two tests check the pure rules on hand-made replies. The fixture then sends
 * the query for a caller, answers it through the scripted connection and records which openers
 * follow. A reply leads to the purchase dialog, to a VIP question or to a toast, and the caller
 * decides the text, the road after OK and the way the purchase opens. Both the reply and the OK
 * count only while the asking owner is still in the scene.
 */
#include "core/EnergyQuery.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EntryPoints.h"
#include "core/Openers.h"
#include "core/host/UtilTools.h"
#include "host/engine/Layer.h"
#include "host/engine/Scene.h"
#include "testkit/EngineKit.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

using testkit::json;
using Kind = EnergyReplyStep::Kind;

// The result is judged before the count: result 5 gives a toast even with 3 purchases left. A
// missing result passes as success, and a count that is missing, negative or not an integer means
// none left. A failure without a text still gives a toast step, with an empty text.
TEST(EnergyReply, ResultThenPurchasesLeft) {
    testkit::EngineKit kit;
    const struct {
        Value reply;
        Kind kind;
        std::string toast;
    } cases[] = {
        {json(R"({"result": 0, "energyBuyNum": 2})"), Kind::OpenPurchase, ""},
        {json(R"({"result": 0, "energyBuyNum": 0})"), Kind::NoPurchasesLeft, ""},
        {json(R"({"result": 0, "energyBuyNum": -1})"), Kind::NoPurchasesLeft, ""},
        {json(R"({"result": 0})"), Kind::NoPurchasesLeft, ""},
        {json(R"({"energyBuyNum": 3})"), Kind::OpenPurchase, ""},
        {json(R"({"result": 5, "desp": "busy", "energyBuyNum": 3})"), Kind::Toast, "busy"},
        {Value::object().set("result", 3).set("desp", UtilTools::UTF8ToGB2312("系统忙")), Kind::Toast, "系统忙"},
        {json(R"({"result": -1})"), Kind::Toast, ""},
        {json(R"({"result": 0, "energyBuyNum": "2"})"), Kind::NoPurchasesLeft, ""},
        {json(R"([1, 2])"), Kind::NoPurchasesLeft, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.toStyledString());
        const EnergyReplyStep step = energyReplyStep(c.reply);
        EXPECT_EQ(step.kind, c.kind);
        EXPECT_EQ(step.toast, c.toast);
    }
}

// The comparison works on the GB2312 bytes as received, so the same words in UTF-8 do not match. A
// missing result counts as a failure here, whereas energyReplyStep takes it as a success.
TEST(EnergyReply, OnlyAFailingReplyWithTheEnergyTextLeadsToTheQuery) {
    testkit::EngineKit kit;
    const std::string noEnergy = UtilTools::UTF8ToGB2312(kNoEnergyDesp);
    EXPECT_TRUE(refusedForEnergy(Value::object().set("result", 1).set("desp", noEnergy)));
    EXPECT_TRUE(refusedForEnergy(Value::object().set("desp", noEnergy)));
    EXPECT_FALSE(refusedForEnergy(Value::object().set("result", 0).set("desp", noEnergy)));
    EXPECT_FALSE(refusedForEnergy(Value::object().set("result", 1).set("desp", UtilTools::UTF8ToGB2312("等级不足"))));
    EXPECT_FALSE(refusedForEnergy(Value::object().set("result", 1).set("desp", kNoEnergyDesp))) << "not GB2312";
}

// Every screen that asks, played against the shipped rule; only the screens above core that the
// rule opens by name are recorded.
class EnergyCallers : public ::testing::Test {
protected:
    EnergyCallers() {
        for (const char* name : {entryopen::CloseFubenWindow, entryopen::CloseTranscriptMap,
                                 entryopen::SetTranscriptMap, entryopen::OnChongSpecial}) {
            registerOpener(name, [this, name](const Args&) { opened.push_back(name); });
        }
        // Answers through the OpenerAnswer and records nothing, so the lookup never shows up in
        // the roads the tests compare.
        registerOpener(entryopen::GetTranscriptMap, [this](const Args& a) {
            if (auto answer = a.as<OpenerAnswer>(1)) answer->node = chapterMap;
        });
        registerOpener(kBuyEnergyOpener, [this](const Args& a) {
            opened.push_back(kBuyEnergyOpener);
            purchase = a;
        });
        // The owner has to be in the scene, since replies for an owner that has left it are
        // dropped.
        kit.scene()->addChild(owner);
    }

    // One full round: the query goes out for this caller and the reply is delivered at once, so
    // its effects can be checked on return.
    void ask(const EnergyCaller& caller, const Value& reply) {
        askEnergy(owner, caller);
        EXPECT_EQ(net.lastRequest(kEnergyQueryCommand).size(), 3u) << "cmd, id and cid only";
        net.replyToLast(kEnergyQueryCommand, reply);
    }

    testkit::EngineKit kit;
    testkit::NetKit net;
    Ref<Layer> owner = Layer::create();
    // Null stands for no open chapter map; a test sets it to take the longer road.
    Ref<Node> chapterMap;
    std::vector<std::string> opened;
    // The arguments of the latest purchase opening; clearing the recorded names does not reset
    // them.
    Args purchase;
};

TEST_F(EnergyCallers, EachCallerAsksItsQuestionTakesItsRoadAndOpensItsPurchase) {
    const std::vector<std::string> vipOnly = {entryopen::OnChongSpecial};
    // Compared as a sequence: the stage window and the chapter map are closed, and the map
    // forgotten, before the VIP page opens.
    const std::vector<std::string> closeFirst = {entryopen::CloseFubenWindow, entryopen::CloseTranscriptMap,
                                                 entryopen::SetTranscriptMap, entryopen::OnChongSpecial};
    const std::string windowText =
        "体力购买次数不够，升级VIP可以获取更多的体力购买次数，点击确定可以查看更多的VIP特权！";
    // The hub shows the same sentence with a line break after its first words: substr cuts them
    // off by their length in bytes, and the title with "\n" is put in front instead.
    const struct {
        const EnergyCaller& caller;
        std::string text;
        std::vector<std::string> okRoad;
        int mode, zOrder;
    } cases[] = {
        {kEnergyFromHub, "体力购买\n" + windowText.substr(std::string("体力购买").size()), vipOnly, 0, 11},
        {kEnergyFromFightPrep, windowText, closeFirst, 1, 0},
        {kEnergyFromStagePanel, windowText, closeFirst, 1, 0},
    };
    chapterMap = Node::create();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caller.name);
        opened.clear();
        ask(c.caller, json(R"({"result": 0, "energyBuyNum": 0})"));
        ASSERT_TRUE(kit.topDialog());
        EXPECT_EQ(kit.topDialog()->getText(), c.text);
        EXPECT_TRUE(opened.empty());
        kit.answerDialog(true);
        EXPECT_EQ(opened, c.okRoad);

        opened.clear();
        // Asked a second time because the first dialog has been used up by its OK.
        ask(c.caller, json(R"({"result": 0, "energyBuyNum": 0})"));
        kit.answerDialog(false);
        EXPECT_TRUE(opened.empty()) << "cancel does nothing";

        ask(c.caller, json(R"({"result": 0, "energyBuyNum": 4})"));
        ASSERT_EQ(opened, std::vector<std::string>{kBuyEnergyOpener});
        // The hub opens the purchase at z order 11 in mode 0, the fight screens at 0 in mode 1,
        // and the owner goes along as the fifth value so that the dialog can hang on it.
        EXPECT_EQ(purchase.integer(1), c.zOrder);
        EXPECT_EQ(purchase.integer(2), kNoTag);
        EXPECT_EQ(purchase.integer(3), c.mode);
        EXPECT_EQ(purchase.as<Node>(4), owner);

        opened.clear();
        // The count is taken before the reply, so the check holds whatever dialogs earlier steps
        // left behind.
        const size_t dialogs = kit.openDialogs().size();
        ask(c.caller, Value::object().set("result", 2).set("desp", UtilTools::UTF8ToGB2312("稍后再试")));
        EXPECT_EQ(kit.lastToast(), "稍后再试");
        EXPECT_TRUE(opened.empty());
        EXPECT_EQ(kit.openDialogs().size(), dialogs);
    }
}

// With no map to close, both chapter map calls are left out, not just the closing one.
TEST_F(EnergyCallers, WithoutAChapterMapOnlyTheStageWindowClosesBeforeTheVipPage) {
    ask(kEnergyFromStagePanel, json(R"({"result": 0, "energyBuyNum": 0})"));
    kit.answerDialog(true);
    EXPECT_EQ(opened, (std::vector<std::string>{entryopen::CloseFubenWindow, entryopen::OnChongSpecial}));
}

TEST_F(EnergyCallers, AReplyOrAnOkAfterTheOwnerWentDoesNothing) {
    ask(kEnergyFromHub, json(R"({"result": 0, "energyBuyNum": 0})"));
    ASSERT_TRUE(kit.topDialog());
    owner->removeFromParentAndCleanup(true);
    // Drops the test's own reference as well, so the open dialog is left with an owner that is
    // gone altogether.
    owner.reset();
    kit.answerDialog(true);
    EXPECT_TRUE(opened.empty());

    owner = Layer::create();
    kit.scene()->addChild(owner);
    // The second half removes the owner between query and reply but keeps a reference to it, so
    // here the owner still exists and merely has left the scene.
    askEnergy(owner, kEnergyFromFightPrep);
    owner->removeFromParentAndCleanup(true);
    net.replyToLast(kEnergyQueryCommand, json(R"({"result": 0, "energyBuyNum": 3})"));
    EXPECT_TRUE(opened.empty());
}

}  // namespace
}  // namespace vek
