// The breakthrough preview and the star-up result over the real detail window and book.

#include <gtest/gtest.h>

#include "core/ArtRecord.h"
#include "core/host/DataMap.h"
#include "host/engine/Label.h"
#include "wuxue/InfoWorld.h"
#include "wuxue/WuxueTupuLayer.h"

namespace vek {
namespace {

using wuxuetest::InfoWorld;
using wuxuetest::Learned;

// Only the text up to the first "。" reaches the preview, so the bonus line of 5002 with its %s
// must not appear there. 5003 has no "。" at all.
constexpr const char* kMnemonics = R"({
    "5001": {"open": 1, "name": "一诀", "desp": "第一句。\n外攻提高%s点", "_attrIndex": 0, "_ratio": 0, "_lev": [7, 14, 21]},
    "5002": {"open": 2, "name": "洞微诀", "desp": "洞察破绽。\n命中提高%s", "_attrIndex": 7, "_ratio": 1, "_lev": [500]},
    "5003": {"open": 4, "name": "三诀", "desp": "无句号的描述"}})";

// A book whose art 101 stands at `tier`, level 5, with the real pop-ups and the preview open.
struct PreviewWorld {
    // The openers and the mnemonic table must be in place before onXiulian, since that call opens
    // the preview. The default bag has 6 fragments and no material, too little for a breakthrough.
    // The preview is looked up under the window because it is added as the window's child; it is
    // null if nothing opened, so tests assert it first.
    explicit PreviewWorld(int tier, const char* bag = R"([{"i": 8101, "c": 6}])") : iw({{101, tier, 5}, {201, 3, 1}}) {
        registerWuxueInfoChildOpeners();
        shareMap().setTable("koujue.data", testkit::json(kMnemonics));
        iw.setBag(bag);
        window = iw.openRow(101);
        window->onXiulian();
        preview = testkit::EngineKit::findFirst<WuxueTupuLayer>(window);
    }
    std::string text(const char* member) const { return iw.text(preview, member); }
    // A missing node counts as not shown, so a false result alone does not prove that the node
    // exists; the cases that expect true do.
    bool shown(const char* member) const { return preview->getNode(member) && preview->getNode(member)->isVisible(); }

    // Declared first, so the world is built before the two references and destroyed after them.
    InfoWorld iw;
    Ref<WuxueInfo> window;
    Ref<WuxueTupuLayer> preview;
};

TEST(WuxueTupuLayer, ShowsBothColumnsTheCostAndTheMnemonicOfTierTwo) {
    PreviewWorld p(2);
    ASSERT_TRUE(p.preview);
    EXPECT_EQ(p.preview->getParent(), p.window.get());
    EXPECT_EQ(p.preview->getZOrder(), WuxueInfo::kChildZOrder);
    // Opening the preview is a purely local step; request 250 goes out only on confirmation.
    EXPECT_EQ(p.iw.w.sent(250), 0);
    // Level 5 of tier 2: 200 + 25 and 20 + 25; tier 3's bases 300 and 30.
    EXPECT_EQ(p.text("labWaiGongA"), artAttributeLabel(0));
    EXPECT_EQ(p.text("labWaiGongB"), artAttributeLabel(0));
    EXPECT_EQ(p.text("befWaiGong"), "225");
    EXPECT_EQ(p.text("aftWaiGong"), "300");
    EXPECT_EQ(p.text("labNeiGongA"), artAttributeLabel(7));
    EXPECT_EQ(p.text("befNeiGong"), "45");
    // Lower than the 45 before it, and rightly so: a breakthrough sets the level back to 0, so the
    // after column shows the base of the next tier without the growth of 25 from five levels.
    EXPECT_EQ(p.text("aftNeiGong"), "30");
    EXPECT_EQ(p.text("clDesp1"), "铁拳残卷");
    EXPECT_EQ(p.text("clNum1"), "6/20");
    EXPECT_EQ(p.preview->material(), 2020);
    // 6 of 20 fragments and no material: neither half of the glow's condition is met.
    EXPECT_FALSE(p.preview->glowShown());
    // Slot 1's mnemonic, its first sentence only.
    EXPECT_EQ(p.text("xinKJ"), "洞微诀");
    EXPECT_EQ(p.text("kjDesp"), "洞察破绽。");
    EXPECT_TRUE(p.shown("kjDesp"));
    EXPECT_TRUE(p.shown("labKouJue"));
    // Exactly one child, the icon named after the mnemonic's id; a second one would mean that it
    // was added twice.
    ASSERT_EQ(p.preview->getNode("kjBg2")->getChildrenCount(), 1u);
    EXPECT_EQ(std::static_pointer_cast<Sprite>(p.preview->getNode("kjBg2")->getChildren()[0])->getDisplayFrameName(), "5002.png");
}

TEST(WuxueTupuLayer, TiersWithoutANewMnemonicHideItAndTheMaterialFollowsTheTier) {
    const struct {
        int tier;
        bool mnemonic;
        int material;
    } cases[] = {{3, false, 2020}, {4, true, 2020}, {5, false, 2021}, {8, false, 2021}};
    // Tiers 3 and 4 stay on material 2020 and tier 5 is the first with 2021. Each tier gets its
    // own world, so no opened screen carries over.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tier);
        PreviewWorld p(c.tier);
        ASSERT_TRUE(p.preview);
        // The four nodes form one group: they appear or hide together, so no empty frame or lone
        // caption remains.
        for (const char* member : {"kjBg2", "xinKJ", "kjDesp", "labKouJue"}) EXPECT_EQ(p.shown(member), c.mnemonic) << member;
        EXPECT_EQ(p.preview->material(), c.material);
        // The goods button must ask for the same material that the preview shows, and pass the
        // preview along as the opener's argument.
        p.iw.w.kit().press(*p.preview, "onGoods");
        const wuxuetest::Opened& find = p.iw.w.opened().back();
        EXPECT_EQ(find.name, "FindLayer");
        EXPECT_EQ(find.args.as<WuxueTupuLayer>(1), p.preview);
        EXPECT_EQ(find.args.integer(2), 100);
        EXPECT_EQ(find.args.integer(3), c.material);
    }
    // A mnemonic description without "。" shows whole.
    EXPECT_EQ(firstSentence("无句号的描述"), "无句号的描述");
    // The closing "。" belongs to the result.
    EXPECT_EQ(firstSentence("一。二。"), "一。");
}

// Both counts must reach the need, and equal is enough: 20 and 20 glow, 19 on either side does
// not. The last case holds 20 of 2021, which does not count at tier 2.
TEST(WuxueTupuLayer, TheGlowShowsOnceFragmentsAndMaterialReachTheNeed) {
    // Tier 2 needs 20 of each.
    const struct {
        const char* bag;
        bool glow;
    } cases[] = {
        {R"([{"i": 8101, "c": 20}, {"i": 2020, "c": 20}])", true},
        {R"([{"i": 8101, "c": 21}, {"i": 2020, "c": 30}])", true},
        {R"([{"i": 8101, "c": 19}, {"i": 2020, "c": 20}])", false},
        {R"([{"i": 8101, "c": 20}, {"i": 2020, "c": 19}])", false},
        {R"([{"i": 8101, "c": 20}, {"i": 2021, "c": 20}])", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bag);
        PreviewWorld p(2, c.bag);
        ASSERT_TRUE(p.preview);
        EXPECT_EQ(p.preview->glowShown(), c.glow);
    }
}

TEST(WuxueTupuLayer, ASingleBonusAttributeFillsOnlyTheFirstRow) {
    InfoWorld iw({{101, 2, 5}});
    registerWuxueInfoChildOpeners();
    // The altered table is put back with setTable before the row is opened, so that the window and
    // the preview both work from the new bases.
    Value arts(shareMap().getDataFormFile("out.data"));
    arts.update("101", [](Value& r) {
        Value bases = Value::array();
        // One row of 14 attributes for each of nine tiers, all zero but attribute 4, which is 50 ×
        // tier: 100 at tier 2 and 150 at tier 3.
        for (int t = 1; t <= 9; ++t) {
            Value row = Value::array();
            for (int a = 0; a < 14; ++a) row.append(a == 4 ? 50 * t : 0);
            bases.append(row);
        }
        r.set("_chongshu", bases);
    });
    shareMap().setTable("out.data", arts);
    Ref<WuxueInfo> window = iw.openRow(101);
    window->onXiulian();
    Ref<WuxueTupuLayer> preview = testkit::EngineKit::findFirst<WuxueTupuLayer>(window);
    ASSERT_TRUE(preview);
    EXPECT_EQ(iw.text(preview, "labWaiGongA"), artAttributeLabel(4));
    EXPECT_EQ(iw.text(preview, "befWaiGong"), "100");  // no level growth on attribute 4
    EXPECT_EQ(iw.text(preview, "aftWaiGong"), "150");
    // The second row keeps the layout's content.
    EXPECT_EQ(iw.text(preview, "labNeiGongA"), "内功：");
    EXPECT_EQ(iw.text(preview, "befNeiGong"), "0");
    EXPECT_EQ(iw.text(preview, "aftNeiGong"), "0");
}

TEST(WuxueTupuLayer, ConfirmSendsOneBreakthroughThatTheWindowTakesWithTheAnimation) {
    // 30 of each against a need of 20, so the confirmation is not held back for lack of goods.
    PreviewWorld p(2, R"([{"i": 8101, "c": 30}, {"i": 2020, "c": 30}])");
    ASSERT_TRUE(p.preview);
    p.iw.w.kit().press(*p.preview, "onSure");
    p.iw.w.kit().press(*p.preview, "onSure");  // while the first runs: ignored
    EXPECT_EQ(p.iw.w.sent(250), 1);
    // Neither a touch outside nor its close button drops the breakthrough on its way.
    p.iw.w.kit().touch(5, 5);
    // The preview has to stay until the answer comes, because it still has to show a refusal or
    // make way for the animation.
    p.iw.w.kit().press(*p.preview, "onExit");
    EXPECT_EQ(p.preview->getParent(), p.window.get());

    // A refusal: a toast, the preview stays and can send again.
    p.iw.answer(250, 101, 2, 5, 2, 1);
    EXPECT_EQ(p.iw.w.kit().lastToast(), "残卷不足");
    EXPECT_EQ(p.preview->getParent(), p.window.get());
    EXPECT_EQ(p.window->tier(), 2);
    // Shows that the refusal ended the waiting state: the same button, ignored a moment ago, now
    // sends a second request.
    p.iw.w.kit().press(*p.preview, "onSure");
    EXPECT_EQ(p.iw.w.sent(250), 2);

    // Success: the window shows the next tier, the animation plays over it, the preview goes.
    p.iw.answer(250, 101, 3, 0);
    // The test's own reference keeps the preview alive after removal, so a null parent is the sign
    // that it was closed.
    EXPECT_FALSE(p.preview->getParent());
    EXPECT_EQ(p.window->tier(), 3);
    EXPECT_EQ(p.window->level(), 0);
    EXPECT_EQ(p.iw.text(p.window, "chongLb"), "第3重");
    EXPECT_EQ(p.iw.text(p.window, "lbCost"), "30/3");
    // The row in the book behind the window has to follow too, or the list would show the old tier
    // once the window closes.
    EXPECT_EQ(p.iw.book->learnedRow(101)->entry()._bigLev, 3);
    Ref<WuxueTupoAnimation> animation = testkit::EngineKit::findFirst<WuxueTupoAnimation>(p.window);
    ASSERT_TRUE(animation);
    // The animation hangs on the window and not on the preview; as the preview's child it would
    // vanish together with it.
    EXPECT_EQ(animation->getParent(), p.window.get());
    EXPECT_FALSE(testkit::EngineKit::findFirst<WuxueTupuLayer>(p.window));
}

TEST(WuxueTupuLayer, ATouchOutsideClosesItWhileNothingIsSent) {
    PreviewWorld p(3);
    ASSERT_TRUE(p.preview);
    p.iw.w.kit().touch(486, 307);  // inside the content
    EXPECT_EQ(p.preview->getParent(), p.window.get());
    p.iw.w.kit().touch(5, 5);
    EXPECT_FALSE(p.preview->getParent());
    EXPECT_EQ(p.iw.w.sent(250), 0);
    // The close button too.
    p.window->onXiulian();
    // A second onXiulian builds a new preview, while p.preview still refers to the closed one, so
    // it has to be looked up again.
    Ref<WuxueTupuLayer> again = testkit::EngineKit::findFirst<WuxueTupuLayer>(p.window);
    ASSERT_TRUE(again);
    p.iw.w.kit().press(*again, "onExit");
    EXPECT_FALSE(again->getParent());
}

// ---------------------------------------------------------------------------------------------
// The star-up result

struct ResultWorld {
    ResultWorld() {
        // Buff 907 changes just two of the 14 attributes, index 4 by 150 and index 8 by 30, which
        // are the two rows expected for an art without attack values.
        shareMap().setTable("buff.data", testkit::json(R"({"907": {"_count": [0, 0, 0, 0, 150, 0, 0, 0, 30, 0, 0, 0, 0, 0]}})"));
    }
    // The layer is given only the id 101 and takes the art's values from the table, so the table
    // is set before the layer is created. Each call replaces the whole table with this one art.
    Ref<WuxueShenjieLayer> open(const std::string& record, int grade, int count, int tier) {
        shareMap().setTable("out.data", testkit::json(R"({"101": )" + record + "}"));
        Ref<WuxueShenjieLayer> result = WuxueShenjieLayer::create();
        result->init(101, grade, count, tier);
        kit.scene()->addChild(result);
        return result;
    }
    static std::string text(const Ref<WuxueShenjieLayer>& r, const char* member) {
        auto label = r->getNodeAs<Label>(member);
        // A missing label gives a text that matches no expectation, so the test fails with a
        // readable message instead of dereferencing null.
        return label ? label->getString() : "<none>";
    }
    testkit::EngineKit kit;
};

TEST(WuxueShenjieLayer, TheFourValueTestsChooseTheRowsAndScaleByGradeAndTier) {
    // The before column uses the given grade and the after column the next one, both times the
    // tier's factor, with fractions cut off: 100 × 1.5 × 1.41 = 211.5 shows as 211. With outer
    // attack alone the second row falls to the hit value, even when that is 0. With inner attack
    // but no outer, the hit value takes the first row.
    const struct {
        const char* record;
        int grade, tier;
        const char* des1;
        const char* v3;
        const char* v4;
        const char* des2;
        const char* v5;
        const char* v6;
    } cases[] = {
        // 100 × 1.2 × 1.41, 100 × 1.5 × 1.41; 80 × the same.
        {R"({"_waiGong": 100, "_neiGong": 80})", 2, 3, "外攻：", "169", "211", "内功：", "135", "169"},
        {R"({"_waiGong": 100})", 2, 3, "外攻：", "169", "211", "命中：", "0", "0"},
        {R"({"_waiGong": 100, "_mingZhong": 10})", 1, 1, "外攻：", "100", "120", "命中：", "10", "12"},
        {R"({"_neiGong": 120, "_mingZhong": 10})", 1, 2, "命中：", "11", "13", "内功：", "136", "164"},
        // No outer or inner attack: the buff's first two changes, blood and parry.
        {R"({"_mingZhong": 10, "_buffToSelfId": 907})", 1, 1, "血量：", "150", "180", "格挡：", "30", "36"},
        // All three: the layout's content stays.
        {R"({"_waiGong": 100, "_neiGong": 80, "_mingZhong": 10})", 2, 3, "外攻：", "0", "0", "内功：", "0", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        ResultWorld w;
        Ref<WuxueShenjieLayer> r = w.open(c.record, c.grade, 4, c.tier);
        EXPECT_EQ(w.text(r, "des1"), c.des1);
        EXPECT_EQ(w.text(r, "value3"), c.v3);
        EXPECT_EQ(w.text(r, "value4"), c.v4);
        EXPECT_EQ(w.text(r, "des2"), c.des2);
        EXPECT_EQ(w.text(r, "value5"), c.v5);
        EXPECT_EQ(w.text(r, "value6"), c.v6);
        // The count is 4 on both sides and differs from each grade used here, so a mix-up of the
        // two arguments would show.
        EXPECT_EQ(w.text(r, "value1"), "4");
        EXPECT_EQ(w.text(r, "value2"), "4");
    }
}

TEST(WuxueShenjieLayer, StarRowsUnderBothIconsAndTheLastGradeStaysAtNine) {
    ResultWorld w;
    Ref<WuxueShenjieLayer> r = w.open(R"({"_waiGong": 100, "_neiGong": 80})", 3, 1, 3);
    EXPECT_TRUE(testkit::EngineKit::findFirst<ShenjieAnimation>(r));
    // The lambda below captures this variable by reference; assigning another layer to it later
    // makes the same lambda read that one.
    Ref<WuxueShenjieLayer> shown = r;
    auto stars = [&](const char* pic, int base) {
        const Ref<Node> icon = shown->getNode(pic);
        std::vector<double> xs;
        // Runs past nine, the highest number of stars, so a surplus tenth star would be found. The
        // stars are siblings of the icon, hence the search in its parent and the positions
        // relative to the icon.
        for (int i = 0; i < 12; ++i) {
            if (Ref<Node> star = icon->getParent()->getChildByTag(base + i)) {
                EXPECT_EQ(std::static_pointer_cast<Sprite>(star)->getDisplayFrameName(), "star2.png");
                EXPECT_DOUBLE_EQ(star->getScale(), 0.5);
                xs.push_back(star->getPositionX() - icon->getPositionX());
            }
        }
        return xs;
    };
    // Stars stand 22 apart, starting half the count, rounded down, to the left: 3 stars start at
    // -22 and are centred, 4 start at -44 and lean left by half a step.
    EXPECT_EQ(stars("pic1", WuxueShenjieLayer::kStarTagBase), (std::vector<double>{-22, 0, 22}));
    EXPECT_EQ(stars("pic2", WuxueShenjieLayer::kStarTagBase + 100), (std::vector<double>{-44, -22, 0, 22}));
    EXPECT_EQ(std::static_pointer_cast<Sprite>(r->getNode("pic1")->getChildren().back())->getDisplayFrameName(), "ico_101.png");

    // The first touch anywhere closes it.
    w.kit.touch(480, 320);
    EXPECT_FALSE(r->getParent());

    // Given grade 9: nine stars in both rows and the after column at grade 9 (100 × 5.4 × 1.41).
    Ref<WuxueShenjieLayer> top = w.open(R"({"_waiGong": 100, "_neiGong": 80})", 9, 1, 3);
    shown = top;
    // 100 × 5.4 × 1.41 = 761.4, cut to 761. There is no grade 10 to compare with, so both columns
    // agree.
    EXPECT_EQ(w.text(top, "value3"), "761");
    EXPECT_EQ(w.text(top, "value4"), "761");
    EXPECT_EQ(stars("pic2", WuxueShenjieLayer::kStarTagBase + 100).size(), 9u);
}

TEST(WuxueShenjieLayer, OpensOverTheWindowAfterAStarUp) {
    InfoWorld iw;
    registerWuxueInfoChildOpeners();
    Ref<WuxueInfo> window = iw.openRow(101);
    // Here the window's own handling of answer 253 opens the result, a link that the tests above
    // skip by creating the layer themselves.
    window->onShenjie();
    iw.answer(253, 101, 2, 3, 3);
    Ref<WuxueShenjieLayer> result = testkit::EngineKit::findFirst<WuxueShenjieLayer>(window);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->getParent(), window.get());
    EXPECT_EQ(result->getZOrder(), WuxueInfo::kChildZOrder);
    EXPECT_EQ(iw.text(result, "value1"), "3");  // the count
}

}  // namespace
}  // namespace vek
