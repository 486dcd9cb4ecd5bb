/*
 * Checks what the worn pieces add to the bag window: the pop-up behind a slot button and the
 * character sheet with its fourteen values. A role is put together first, a BagWorld is built from
 * it, and the results are read back as label texts, colours and frames. The pop-up is reached
 * through the window, or made alone with initLayer where a single piece or its callback matters.
 * The sheet takes its values from the role when it is made, so role and tables must be ready
 * before it opens. The last test feeds broken records through the same path.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/host/StrokeLabel.h"
#include "core/host/UtilTools.h"
#include "host/engine/MenuItem.h"
#include "host/engine/ProgressTimer.h"
#include "host/engine/Sprite.h"
#include "package/AttributeLayer.h"
#include "package/BagWorld.h"
#include "package/EquipDetailLayer.h"

namespace vek {
namespace {

using bagtest::Bag;
using bagtest::BagWorld;
using bagtest::bagRole;
using bagtest::textOf;
using bagtest::wornAt;

// The change runs after the equipment is set, so a case can override it or any other field.
Value roleWith(const Value& equip, const std::function<void(Value&)>& change = {}) {
    Value role = bagRole({{5001, 1}});
    role.set("equip", equip);
    if (change) change(role);
    return role;
}

// Texts come in child order: the attribute's name, then its value. A row that was not made gives
// an empty list.
std::vector<std::string> rowTexts(const Ref<Node>& holder) {
    std::vector<std::string> texts;
    for (const Ref<Node>& child : holder->getChildren()) texts.push_back(textOf(child));
    return texts;
}

// Null unless the holder has exactly one child and that child is a StrokeLabel, so a doubled label
// fails a test just as a missing one does.
Ref<StrokeLabel> onlyLabel(const Ref<Node>& holder) {
    return holder->getChildrenCount() == 1 ? std::dynamic_pointer_cast<StrokeLabel>(holder->getChildren()[0]) : nullptr;
}

// Null when no pop-up is in the scene, which is how the tests see that it has closed.
Ref<EquipDetailLayer> popupOf(BagWorld& w) { return w.kit().findFirst<EquipDetailLayer>(w.kit().scene()); }

TEST(WornPiecePopup, OpensFromItsSlotButtonWithTheEnhancedValue) {
    // Slot 1 at level 5. The weapon stands at screen position 8, so button 8 opens it; equipT then
    // holds the slot and _touchEqu the position.
    BagWorld w(roleWith(wornAt({{1, 5}})));
    Ref<PackageAttribute> window = w.open();
    ASSERT_TRUE(w.kit().press(*window, "onBtn8"));  // the weapon's position
    Ref<EquipDetailLayer> popup = popupOf(w);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->getParent(), window.get());
    EXPECT_EQ(popup->equipId, 3101);
    EXPECT_EQ(popup->equipT, 1);
    EXPECT_EQ(window->_touchEqu, 8);
    EXPECT_FALSE(window->slotButton(8)->isEnabled());
    EXPECT_EQ(popup->getAllowRect(), EquipDetailLayer::kAllowRect);

    // 40 + floor(10 × 5 × 3 × 1.25 + 0.5).
    EXPECT_EQ(rowTexts(popup->getNode("attrNode1")), (std::vector<std::string>{"外攻:", "+228"}));
    // This piece has one positive attribute, so the second row stays empty.
    EXPECT_EQ(popup->getNode("attrNode2")->getChildrenCount(), 0u);
    Ref<StrokeLabel> name = onlyLabel(popup->getNode("equipName"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->getString(), "青钢剑");
    EXPECT_EQ(name->getColor(), (Color3B{0, 0, 215}));
    EXPECT_EQ(name->getStrokeColor(), (Color3B{0, 0, 0}));
    Ref<StrokeLabel> slot = onlyLabel(popup->getNode("equipType"));
    EXPECT_EQ(slot->getString(), "武器");
    EXPECT_EQ(slot->getColor(), (Color3B{0, 0, 0}));
    auto value = std::dynamic_pointer_cast<Label>(popup->getNode("attrNode1")->getChildren()[1]);
    EXPECT_EQ(value->getColor(), (Color3B{156, 255, 0}));
    auto icon = std::dynamic_pointer_cast<Sprite>(popup->getNode("equipPic")->getChildren()[0]);
    EXPECT_TRUE(icon->isFrameDisplayed("3101.png"));
    EXPECT_DOUBLE_EQ(icon->getScale(), 0.8);
    EXPECT_EQ(textOf(popup->getNode("despTxt")), "剑");

    // Slots without a piece ignore their buttons.
    ASSERT_TRUE(w.kit().press(*window, "onBtn1"));
    // Position 1 belongs to the hat, which is not worn here, so the weapon's pop-up is still the
    // only one.
    EXPECT_EQ(w.kit().findAll<EquipDetailLayer>(w.kit().scene()).size(), 1u);
}

// Two separate checks can close the pop-up, and the third point sets off both. Whichever acts, the
// slot button must be on again and _touchEqu back at -1.
TEST(WornPiecePopup, EitherCloseEnablesItsSlotButtonOnce) {
    struct Case {
        const char* how;
        Point touch;
    };
    // Outside the host's content rectangle but inside the panel; inside the host's but outside
    // the panel; outside both.
    const Case cases[] = {{"host", {315, 300}}, {"own check", {800, 300}}, {"both", {100, 300}}};
    for (const Case& c : cases) {
        BagWorld w(roleWith(wornAt({{1, 5}, {3, 2}})));
        Ref<PackageAttribute> window = w.open();
        ASSERT_TRUE(w.kit().press(*window, "onBtn1"));  // the hat
        ASSERT_TRUE(popupOf(w)) << c.how;
        EXPECT_FALSE(window->slotButton(1)->isEnabled());
        w.kit().touch(c.touch.x, c.touch.y);
        EXPECT_FALSE(popupOf(w)) << c.how;
        EXPECT_TRUE(window->slotButton(1)->isEnabled()) << c.how;
        EXPECT_EQ(window->_touchEqu, -1) << c.how;
    }
    // A touch on the panel keeps it open.
    BagWorld w(roleWith(wornAt({{1, 5}})));
    Ref<PackageAttribute> window = w.open();
    ASSERT_TRUE(w.kit().press(*window, "onBtn8"));
    w.kit().touch(475, 320);
    EXPECT_TRUE(popupOf(w));
    // The slot button stays off as long as its pop-up is open.
    EXPECT_FALSE(window->slotButton(8)->isEnabled());
}

TEST(WornPiecePopup, CallbackRunsOncePerClose) {
    for (const Point touch : {Point{100, 300}, Point{800, 300}, Point{315, 95}}) {
        BagWorld w(roleWith(wornAt({{1, 5}})));
        int calls = 0;
        Ref<EquipDetailLayer> popup = EquipDetailLayer::create();
        // The counter is captured by reference, so a callback that ran twice for one close would
        // show as 2.
        popup->initLayer(3101, 1, Callback([&calls](const Args&) { ++calls; }));
        w.kit().scene()->addChild(popup, 50);
        // With the test's reference gone, the scene is what holds the layer, so the close can
        // really free it.
        popup.reset();
        w.kit().touch(touch.x, touch.y);
        // The same touch after the close must not reach the callback again.
        w.kit().touch(touch.x, touch.y);
        EXPECT_EQ(calls, 1) << touch.x << "," << touch.y;
        EXPECT_FALSE(popupOf(w));
    }
}

TEST(WornPiecePopup, RowsValuesAndColoursByPiece) {
    struct Case {
        // The level belongs to the slot, not to the goods. 3102 is not the worn weapon, yet it is
        // shown with the weapon slot's level 5; 3161 finds nothing in slot 6 and shows its base of
        // 8.
        int goods, slot;
        std::vector<std::string> row1, row2;
        std::optional<Color3B> colour;
    };
    // Worn levels: weapon 5, wrist 7, hat 5, clothes 3, trousers 0.
    const Case cases[] = {
        {3101, 1, {"外攻:", "+228"}, {}, Color3B{0, 0, 215}},
        {3102, 1, {"外攻:", "+310"}, {}, Color3B{0, 0, 215}},  // the next tier at level 5: 60 + 250
        {3121, 2, {"气血:", "+100"}, {}, std::nullopt},         // no tier: the base, whatever the level
        {3131, 3, {"内防:", "+60"}, {"气血:", "+100"}, Color3B{0, 215, 0}},
        {3141, 4, {}, {}, Color3B{139, 0, 255}},                 // three positive values: no rows
        {3151, 5, {"外防:", "+15"}, {}, Color3B{251, 216, 96}},  // level 0; a short list
        {3161, 6, {"速度:", "+8"}, {}, Color3B{255, 97, 0}},     // nothing worn in the slot
        {3181, 8, {"暴击:", "+6"}, {}, std::nullopt},            // tier 10: no colour, no grade
        {99999, 7, {}, {}, std::nullopt},                        // no record
    };
    // For 3102 the grade entry is 10 × 5 × 4 = 200, times 1.25 is 250, plus the base of 60 gives
    // 310. A level without a usable tier adds nothing: 3121 stays at 100 and 3181 at 6.
    for (const Case& c : cases) {
        BagWorld w(roleWith(wornAt({{1, 5}, {2, 7}, {3, 5}, {4, 3}, {5, 0}, {8, 4}})));
        Ref<EquipDetailLayer> popup = EquipDetailLayer::create();
        popup->initLayer(c.goods, c.slot, Callback());
        w.kit().scene()->addChild(popup);
        EXPECT_EQ(rowTexts(popup->getNode("attrNode1")), c.row1) << c.goods;
        EXPECT_EQ(rowTexts(popup->getNode("attrNode2")), c.row2) << c.goods;
        Ref<StrokeLabel> name = onlyLabel(popup->getNode("equipName"));
        // The name label is made even for goods without a record.
        ASSERT_TRUE(name);
        // Without a tier colour the label stays white.
        EXPECT_EQ(name->getColor(), c.colour.value_or(Color3B{255, 255, 255})) << c.goods;
    }
}

// ---------------------------------------------------------------------------------------------
// The character sheet

std::map<std::string, std::string> sheetValues(const AttributeLayer& sheet) {
    // Collects the label texts under their node names, so a mismatch prints the name beside the
    // value.
    std::map<std::string, std::string> values;
    for (const char* member : {"qxValue", "sdValue", "wgValue", "wfValue", "ngValue", "nfValue", "mzValue", "sbValue",
                               "bjValue", "jrValue", "ctValue", "gdValue", "nlValue", "hnValue"}) {
        values[member] = textOf(sheet.getNode(member));
    }
    return values;
}

// Numbers are paired with names by place, so they must follow the order of this list. More than
// fourteen would run past the names; fewer leave entries out, and the comparison with the sheet
// fails.
std::map<std::string, std::string> values(std::initializer_list<int> v) {
    const char* names[] = {"qxValue", "sdValue", "wgValue", "wfValue", "ngValue", "nfValue", "mzValue",
                           "sbValue", "bjValue", "jrValue", "ctValue", "gdValue", "nlValue", "hnValue"};
    std::map<std::string, std::string> out;
    size_t i = 0;
    for (int value : v) out[names[i++]] = std::to_string(value);
    return out;
}

// Opens through the portrait, where the sheet comes first. Null if the window did not open, so
// callers check it before reading labels.
Ref<AttributeLayer> openSheet(BagWorld& w) {
    Ref<PackageAttribute> window = w.open(true);
    return window ? window->attributeLayer : nullptr;
}

TEST(CharacterSheet, FourteenValuesFromLevelEquipmentWholeBodyAndMeridians) {
    struct Case {
        const char* what;
        // Runs on a role whose equipment is an empty object, so a case without a change shows what
        // the level alone gives.
        std::function<void(Value&)> role;
        std::map<std::string, std::string> shown;
    };
    // The first row is the base for the rest. A ring at +14 has passed 10 but not 15, so the eight
    // pieces together reach row 10. The meridian case lifts health from 700 to 745 and leaves
    // speed at 102. Two inner-method stages change just the last two values, from 100 to 250 and
    // from 10 to 15.
    const Case cases[] = {
        {"level 2 alone", {}, values({700, 102, 50, 25, 37, 24, 65, 22, 17, 17, 12, 23, 100, 10})},
        {"eight at +10, none at +15: the whole-body row 10 on five values",
         [](Value& r) { r.set("equip", wornAt({{1, 10}, {2, 10}, {3, 10}, {4, 10}, {5, 10}, {6, 10}, {7, 10}, {8, 14}})); },
         values({2270, 1010, 545, 1310, 117, 704, 270, 22, 23, 17, 12, 23, 100, 10})},
        {"meridians at level 1, health's realm 1; speed has no meridian part",
         [](Value& r) {
             // Both lists have nine places and the third is health, so the realm of 1 acts on the
             // first value of the sheet.
             r.update("gRole", [](Value& g) {
                 g.set("mai", testkit::json("[1, 1, 1, 1, 1, 1, 1, 1, 1]"));
                 g.set("jingjie", testkit::json("[0, 0, 1, 0, 0, 0, 0, 0, 0]"));
             });
         },
         values({745, 102, 60, 45, 47, 44, 115, 82, 57, 97, 102, 93, 100, 10})},
        {"two inner-method stages", [](Value& r) { r.set("xinfaLev", 2); },
         values({700, 102, 50, 25, 37, 24, 65, 22, 17, 17, 12, 23, 250, 15})},
    };
    for (const Case& c : cases) {
        Value role = roleWith(Value::object(), c.role);
        BagWorld w(role);
        Ref<AttributeLayer> sheet = openSheet(w);
        ASSERT_TRUE(sheet) << c.what;
        EXPECT_EQ(sheetValues(*sheet), c.shown) << c.what;
    }
}

TEST(CharacterSheet, HeadNameLevelFactionAndExperience) {
    struct Case {
        const char* guild;  // UTF-8
        const char* exp;    // "exp.data"
        const char* faction;
        const char* text;
        double fill;
    };
    const Case cases[] = {{"", "[100, 400]", "无", "150/400", 37.5}, {"青龙帮", "[100, 0]", "青龙帮", "150/0", 0}};
    for (const Case& c : cases) {
        BagWorld w(roleWith(Value::object(), [&](Value& r) {
            // The guild name is stored in GB2312 but compared as UTF-8, so the sheet has to
            // convert it. An empty name shows as 无.
            r.update("gRole", [&](Value& g) { g.set("guild", UtilTools::UTF8ToGB2312(c.guild)); });
        }));
        // Set after the world is built and before the sheet opens, so the sheet sees this table.
        // At level 2 the second entry counts: 150 of 400 fills 37.5 percent, while a 0 still shows
        // in the text but leaves the bar empty.
        shareMap().setTable("exp.data", testkit::json(c.exp));
        Ref<AttributeLayer> sheet = openSheet(w);
        ASSERT_TRUE(sheet);
        EXPECT_TRUE(sheet->getNodeAs<Sprite>("playerIcon")->isFrameDisplayed("head3.png"));
        EXPECT_EQ(textOf(sheet->getNode("playerName")), "侠客");
        EXPECT_EQ(textOf(sheet->getNode("playerLevel")), "2");
        EXPECT_EQ(textOf(sheet->getNode("playerFaction")), c.faction);
        Ref<StrokeLabel> text = onlyLabel(sheet->getNode("expNode"));
        ASSERT_TRUE(text);
        EXPECT_EQ(text->getString(), c.text);
        EXPECT_EQ(text->getColor(), (Color3B{255, 255, 255}));
        // The bar is a child of the rateExp node and is found by its tag, not by a node name.
        auto bar = std::dynamic_pointer_cast<ProgressTimer>(sheet->getNode("rateExp")->getChildByTag(AttributeLayer::kExpBarTag));
        ASSERT_TRUE(bar);
        EXPECT_TRUE(bar->getSprite()->isFrameDisplayed("rate_rw_2.png"));
        EXPECT_DOUBLE_EQ(bar->getPercentage(), c.fill);  // reached after 0.5 s
    }
}

TEST(CharacterSheet, ComputedOnceAndAfreshOnTheNextOpening) {
    BagWorld w(roleWith(Value::object()));
    Ref<PackageAttribute> window = w.open(true);
    EXPECT_EQ(textOf(window->attributeLayer->getNode("qxValue")), "700");
    // Raised meridian of health: the open sheet keeps its values, a new opening shows them.
    w.player().gRole.update("mai", [](Value& mai) { mai = testkit::json("[0, 0, 2, 0, 0, 0, 0, 0, 0]"); });
    // Going to the bag and back brings up the same sheet again, so the raised meridian must not
    // show yet.
    ASSERT_TRUE(w.kit().press(*window, "onPackage"));
    ASSERT_TRUE(w.kit().press(*window, "onPerson"));
    EXPECT_EQ(textOf(window->attributeLayer->getNode("qxValue")), "700");
    // Closing ends the life of this sheet. The next window computes from the changed role: 700
    // plus 60 for health at meridian level 2.
    ASSERT_TRUE(w.kit().press(*window, "onExit"));
    Ref<PackageAttribute> again = w.open(true);
    EXPECT_EQ(textOf(again->attributeLayer->getNode("qxValue")), "760");
}

TEST(BadInput, MistypedBagEntriesWornPiecesAndRecordsReadAsEmpty) {
    Value role = bagRole({});
    // Each of the first four entries is broken in its own way: the id as text, a missing count, no
    // object at all, an id without a record. The valid one comes last, after all of them.
    role.set("bag", testkit::json(R"([{"i": "5001", "c": 3}, {"i": 5002}, "junk", {"i": 12345, "c": 2}, {"i": 5001, "c": 2}])"));
    // Slot 1 is no object, slot 3 has a text as its id, slot 4 names goods without a record, and 9
    // lies outside the eight slots.
    role.set("equip", testkit::json(R"({"1": "junk", "3": {"i": "x", "q": 5}, "4": {"i": 99999, "q": 3}, "9": {"i": 3101}})"));
    BagWorld w(role);
    Ref<PackageAttribute> window = w.open();
    ASSERT_TRUE(window);
    Ref<PackageLayer> bag = window->packageLayer;
    for (const Ref<GoodsCell>& cell : bag->cells()) {
        // A broken entry may still have a cell, but that cell shows neither a picture nor a count.
        const bool known = cell->goodsId() == 5001 || cell->goodsId() == 5002;
        EXPECT_EQ(cell->getNode("goodsNode")->getChildrenCount(), known ? 1u : 0u) << cell->goodsId();
        if (!known) {
            EXPECT_EQ(textOf(cell->getNode("goodsNum")), "") << cell->goodsId();
        }
    }
    for (int position = 1; position <= 8; ++position) {
        // Position 7 is slot 4, where goods 99999 are worn; it is looked at further down through
        // its pop-up.
        if (position == 7) continue;
        EXPECT_EQ(window->getNode("equipNode" + std::to_string(position))->getChildrenCount(), 0u) << position;
    }
    // The weapon slot's unusable entry counts as nothing worn, so the press goes through without
    // opening a pop-up.
    ASSERT_TRUE(w.kit().press(*window, "onBtn8"));
    EXPECT_FALSE(popupOf(w));
    // A worn goods without record opens an empty pop-up; the sheet still fills.
    ASSERT_TRUE(w.kit().press(*window, "onBtn7"));
    ASSERT_TRUE(popupOf(w));
    EXPECT_EQ(popupOf(w)->getNode("attrNode1")->getChildrenCount(), 0u);
    // A touch outside the panel closes the pop-up before the tab is changed.
    w.kit().touch(100, 300);
    ASSERT_TRUE(w.kit().press(*window, "onPerson"));
    // 700 is the value of level 2 without equipment, so the broken pieces add nothing and do not
    // stop the sheet from filling.
    EXPECT_EQ(textOf(window->attributeLayer->getNode("qxValue")), "700");
    // Every cell can be tapped.
    ASSERT_TRUE(w.kit().press(*window, "onPackage"));
    // Goes through the cells in grid order, so the panel has to be refilled for unknown goods as
    // well as for known ones.
    for (int i = 0; i < static_cast<int>(bag->cells().size()); ++i) w.tapCell(*bag, i);
    EXPECT_TRUE(bag->itemPanel());
}

}  // namespace
}  // namespace vek
