/*
 * Tests the tooltip for one goods id, first its pure rules for icon frame and content and then the
 * layer filled by init from the "prop.data" table. The record decides what is visible: a zero
 * price hides both the price label and its picture, and unknown goods give empty texts instead of
 * a failure.
 */
#include "core/widgets/TipsLayer.h"

#include <gtest/gtest.h>

#include "core/host/DataMap.h"
#include "testkit/EngineKit.h"

namespace vek {
namespace {

TEST(TipsLayerRules, IconFrameFollowsTheGoodsIconRule) {
    struct Case {
        int goodsId;
        int iconId;
        const char* frame;
    };
    // The fixed frame here depends on the icon id 2029, while the "ico_" prefix depends on the
    // goods id. The two are independent, so goods 7100 with icon 2029 gets both:
    // "ico_resource_11.png".
    for (const Case& c : {Case{6999, 301, "301.png"}, Case{7000, 301, "ico_301.png"}, Case{7999, 5, "ico_5.png"},
                          Case{8000, 5, "5.png"}, Case{120, 2029, "resource_11.png"},
                          Case{7100, 2029, "ico_resource_11.png"}}) {
        EXPECT_EQ(goodsIconFrame(c.goodsId, c.iconId), c.frame) << c.goodsId << "/" << c.iconId;
    }
}

TEST(TipsLayerRules, DescriptionZeroIsEmptyAndPriceZeroHidesThePrice) {
    struct Case {
        const char* what;
        Value record;
        std::string description;
        bool showsPrice;
    };
    // A description of "0" stands for no text. A price stored as a string reads as 0, so "12"
    // hides the price just as a missing record does.
    const std::vector<Case> cases = {
        {"plain", Value::object().set("d", "Heals a little").set("s", 150), "Heals a little", true},
        {"description 0", Value::object().set("d", "0").set("s", 150), "", true},
        {"price 0", Value::object().set("d", "x").set("s", 0), "x", false},
        {"no record", Value(), "", false},
        {"mistyped price", Value::object().set("s", "12"), "", false},
    };
    for (const Case& c : cases) {
        const TipsContent content = tipsContentOf(100, c.record);
        EXPECT_EQ(content.description, c.description) << c.what;
        EXPECT_EQ(content.showsPrice, c.showsPrice) << c.what;
    }
}

class TipsLayerTest : public ::testing::Test {
protected:
    // The two records are opposites: 7001 has the "0" description, no price and an id in the
    // prefixed range, while 502 has a text, a price and the icon id with the fixed frame. The
    // table must be filled before init, which looks the goods up.
    TipsLayerTest() {
        Value goods = Value::object();
        goods.set("7001", Value::object().set("n", "Sword manual").set("d", "0").set("iconId", 301).set("s", 0));
        goods.set("502", Value::object().set("n", "Herb").set("d", "Heals").set("iconId", 2029).set("s", 150));
        shareMap().setTable("prop.data", goods);
    }
    static Ref<Label> label(TipsLayer& tips, const std::string& name) { return tips.getNodeAs<Label>(name); }

    testkit::EngineKit kit;
};

TEST_F(TipsLayerTest, ShowsNameDescriptionPriceAndIcon) {
    auto tips = TipsLayer::create();
    tips->init(502);
    kit.scene()->addChild(tips);
    EXPECT_EQ(label(*tips, "goodsName")->getString(), "Herb");
    EXPECT_EQ(label(*tips, "des")->getString(), "Heals");
    EXPECT_EQ(label(*tips, "cost")->getString(), "150");
    EXPECT_TRUE(label(*tips, "cost")->isVisible());
    EXPECT_TRUE(tips->getNode("costPic")->isVisible());
    EXPECT_EQ(tips->getNodeAs<Sprite>("goodsPic")->getDisplayFrameName(), "resource_11.png");
    EXPECT_EQ(tips->getGoodsRecord()["n"].asString(), "Herb");

    // The description is raised by 10 points and wraps at 290.
    EXPECT_EQ(label(*tips, "des")->getPositionY(), 120);
    EXPECT_EQ(label(*tips, "des")->getDimensions().width, 290);
    EXPECT_EQ(label(*tips, "des")->getDimensions().height, 0);
}

TEST_F(TipsLayerTest, HidesAZeroPriceAndAnEmptyDescription) {
    auto tips = TipsLayer::create();
    // The tip is never added to the scene here, so init alone must set texts, visibility and icon.
    tips->init(7001);
    EXPECT_EQ(label(*tips, "des")->getString(), "");
    EXPECT_FALSE(label(*tips, "cost")->isVisible());
    EXPECT_FALSE(tips->getNode("costPic")->isVisible());
    EXPECT_EQ(tips->getNodeAs<Sprite>("goodsPic")->getDisplayFrameName(), "ico_301.png");
}

TEST_F(TipsLayerTest, UnknownGoodsShowsAnEmptyTip) {
    auto tips = TipsLayer::create();
    // No record has this id, so the name stays empty and the price counts as zero.
    tips->init(123456);
    EXPECT_EQ(label(*tips, "goodsName")->getString(), "");
    EXPECT_FALSE(label(*tips, "cost")->isVisible());
}

}  // namespace
}  // namespace vek
