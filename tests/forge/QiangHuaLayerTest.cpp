// The enhancement tab in the shipped client: the slots, the panel of a selected piece, the
// charm box, the checks and questions before a try, the request, each kind of reply, the
// top-up roads, the material source, the set pop-ups and the help dialog.

#include <gtest/gtest.h>

#include "chong/ZhaoCaiJinBaoLayer.h"
#include "core/host/DataMap.h"
#include "core/widgets/QhPlusAni.h"
#include "forge/ForgeWorld.h"
#include "forge/PlusLayer.h"
#include "forge/QianghuaHelp.h"
#include "host/engine/ProgressTimer.h"
#include "host/engine/Sprite.h"
#include "host/ui/Dialog2.h"
#include "host/ui/Dialog3.h"
#include "hub/HubLayoutRules.h"
#include "package/FindLayer.h"
#include "package/PackageModule.h"

namespace vek {
namespace {

using forgetest::ForgeWorld;
using forgetest::labelText;
using forgetest::Piece;
using forgetest::RoleFacts;
using forgetest::textsIn;
using testkit::json;

// Screen positions of the slots: 1 weapon at 8, 2 wrist guard at 4, 3 hat at 1, 4 clothes at
// 7, 5 trousers at 3, 6 shoes at 5, 7 necklace at 2, 8 ring at 6.
constexpr int kWeapon = 8;
// These constants are screen positions, as onBtnWp and slotHolder take them. They are not slot
// numbers: the wrist guard is slot 2 at position 4, the hat slot 3 at position 1.
constexpr int kWrist = 4;
constexpr int kRing = 6;
constexpr int kHat = 1;

// The array runs in slot order, not by screen position, so the index is the slot number less one.
// The hat is worn[2] although it is tapped as position 1.
RoleFacts wearing(std::array<Piece, 8> worn) {
    RoleFacts facts;
    facts.worn = worn;
    return facts;
}

std::string member(LayoutScreen& screen, const std::string& name) { return labelText(screen.getNode(name)); }

// Looks through the sprites found under the holder, so an icon, a dot or an arrow is found
// whatever its order. A holder without sprites gives false.
bool hasFrame(const Ref<Node>& holder, const std::string& frame) {
    for (const Ref<Sprite>& sprite : testkit::EngineKit::findAll<Sprite>(holder)) {
        if (sprite->isFrameDisplayed(frame)) return true;
    }
    return false;
}

Ref<ControlButton> enhanceButton(QiangHuaLayer& tab) { return tab.getNodeAs<ControlButton>("btnQh"); }

// The tab of an opened window, with the piece at `position` selected.
Ref<QiangHuaLayer> selected(ForgeWorld& w, int position) {
    // Opens the window first, because the tab exists only inside it. The tab can come back null,
    // so the callers assert it before use. The tap goes through onBtnWp, the same handler a
    // player's tap reaches.
    w.open();
    Ref<QiangHuaLayer> tab = w.tab();
    if (tab) tab->onBtnWp(position);
    return tab;
}

TEST(QiangHuaTab, ShowsTheWornPiecesWithTheirLevelsDotsFigureAndName) {
    // Weapon +3 (factor 1.5: 3 of 6001 and 1200 copper), ring +15, wrist guard +0; the hat
    // slot empty, the shoes give no record.
    RoleFacts facts = wearing({Piece{3}, Piece{0}, Piece{0, 0, -1}, Piece{1}, Piece{2}, Piece{0, 0, -1}, Piece{4}, Piece{15}});
    // Bag and copper hold exactly what the weapon's step needs, 3 pieces and 1200, so the dot also
    // proves that an exact match is enough.
    facts.bag = {{6001, 3}};
    facts.money = 1200;
    ForgeWorld w(facts);
    w.open();
    Ref<QiangHuaLayer> tab = w.tab();
    ASSERT_TRUE(tab);
    EXPECT_TRUE(hasFrame(tab->slotHolder(kWeapon), "3101.png"));
    EXPECT_TRUE(hasFrame(tab->slotHolder(kWeapon), "pic_dot.png"));
    EXPECT_EQ(textsIn(tab->slotHolder(kWeapon)), std::vector<std::string>{"+3"});
    EXPECT_TRUE(hasFrame(tab->slotHolder(kWrist), "pic_dot.png"));
    EXPECT_TRUE(textsIn(tab->slotHolder(kWrist)).empty()) << "no level mark at +0";
    EXPECT_FALSE(hasFrame(tab->slotHolder(kRing), "pic_dot.png")) << "+15 has no next step";
    EXPECT_EQ(textsIn(tab->slotHolder(kRing)), std::vector<std::string>{"+15"});
    EXPECT_EQ(tab->slotHolder(kHat)->getChildrenCount(), 0u);
    EXPECT_EQ(tab->slotHolder(5)->getChildrenCount(), 0u);
    // The first sprite found in the holder is the piece's icon, drawn at 0.8 of its size.
    auto icon = testkit::EngineKit::findFirst<Sprite>(tab->slotHolder(kWeapon));
    EXPECT_DOUBLE_EQ(icon->getScale(), 0.8);

    // Copper one short of the weapon's 1200: no dot there.
    facts.money = 1199;
    w.changeTo(facts);
    // Changing the player data is followed by an explicit redraw, since the slots are filled from
    // that data by updateGoods.
    tab->updateGoods();
    EXPECT_FALSE(hasFrame(tab->slotHolder(kWeapon), "pic_dot.png"));
    EXPECT_TRUE(hasFrame(tab->slotHolder(kWeapon), "3101.png"));

    ASSERT_TRUE(tab->player);
    EXPECT_EQ(tab->player->look().weapon, 3101);
    EXPECT_EQ(tab->player->look().clothes, 3401);
    // An empty hat slot gives 0 for the hair, while the weapon and clothes ids come from the worn
    // pieces.
    EXPECT_EQ(tab->player->look().hair, 0) << "no hat record";
    EXPECT_EQ(tab->player->look().colour, 5);
    EXPECT_EQ(member(*tab, "nameLabel"), "hero");
    EXPECT_EQ(textsIn(tab->getNode("clNode")), std::vector<std::string>{w.text("qh_cl_name")});
    EXPECT_EQ(textsIn(tab->getNode("txtBhf")), std::vector<std::string>{w.text("qh_bhf_name")});
    // Before the first tap the type is 0, whereas tapping an empty slot sets it to -1.
    EXPECT_EQ(tab->selGoodsType, 0);
}

TEST(QiangHuaTab, ASelectedPieceShowsItsStepMaterialLuckCopperRateAndValues) {
    // The hat (slot 3, position 1) at +1 with luck 2: the step of +1 takes 1 of 6001, 400
    // copper, the charm 6101, luck up to 3, 95.0%.
    RoleFacts facts = wearing({Piece{}, Piece{}, Piece{1, 2}, Piece{}, Piece{}, Piece{}, Piece{}, Piece{}});
    ForgeWorld w(facts);
    Ref<QiangHuaLayer> tab = selected(w, kHat);
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->selGoodsType, 3);
    EXPECT_EQ(tab->selGoodsId, 3301);
    EXPECT_EQ(tab->selGoodsLevel, 1);
    EXPECT_EQ(tab->_curLucky, 2);
    EXPECT_EQ(tab->_maxLucky, 3);
    EXPECT_EQ(tab->_clId, 6001);
    EXPECT_TRUE(hasFrame(tab->getNode("qhNode"), "3301.png"));
    EXPECT_EQ(textsIn(tab->getNode("qhNode")), std::vector<std::string>{"+1"});
    EXPECT_EQ(member(*tab, "txtQh"), "布帽");
    EXPECT_TRUE(hasFrame(tab->getNode("clNode"), "6001.png"));
    EXPECT_EQ(member(*tab, "txtCl"), "玄铁");
    // Held against needed: 30 pieces in the bag, 1 for this step.
    EXPECT_EQ(member(*tab, "txtClNum"), "30/1");
    // The current luck against the step's maximum; the bar further down is filled from the same
    // two numbers.
    EXPECT_EQ(member(*tab, "txtRate"), "2/3");
    EXPECT_EQ(member(*tab, "txtMoney"), "400");
    EXPECT_EQ(member(*tab, "txtCgl"), "95.0%");
    // The "+" invites a tap on the box. It is there because this step takes a charm and the bag
    // holds some; with none in the bag the name stands alone.
    EXPECT_EQ(textsIn(tab->getNode("txtBhf")), (std::vector<std::string>{w.text("qh_bhf_name"), "+"}));
    ASSERT_TRUE(tab->texiaoBtn);
    EXPECT_TRUE(tab->texiaoBtn->isVisible());
    EXPECT_DOUBLE_EQ(tab->texiaoBtn->getScale(), 1.2);
    EXPECT_TRUE(enhanceButton(*tab)->isEnabled());
    EXPECT_FALSE(tab->getNode("picNo")->isVisible());

    // The luck bar runs from empty to 2/3 in half a second.
    auto bar = testkit::EngineKit::findFirst<ProgressTimer>(tab->getNode("rateProgress"));
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->getType(), ProgressType::Bar);
    EXPECT_DOUBLE_EQ(bar->getPercentage(), 0);
    // Going 0.1 past the half second lets the bar finish, so that the next check reads the end
    // value and not a point on the way.
    w.kit.stepFor(0.6);
    EXPECT_NEAR(bar->getPercentage(), 200.0 / 3, 1e-9);

    // Outer defence 15, inner defence... the hat has two positive values (15 and 120): both
    // rows, each with the same tier bonus: pinjie[1][1] = 20 at +1, pinjie[2][1] = 40 at +2.
    EXPECT_EQ(textsIn(tab->getNode("sxtsNum1Node")), (std::vector<std::string>{"内防", "35", "气血", "140"}));
    // The values after a success, at +2 with the bonus of 40: 15 + 40 = 55 and 120 + 40 = 160.
    // This node carries no attribute names, just the numbers and the arrow.
    EXPECT_EQ(textsIn(tab->getNode("sxtsNum2Node")), (std::vector<std::string>{"55", "160"}));
    EXPECT_TRUE(hasFrame(tab->getNode("sxtsNum2Node"), "arrow4.png"));

    // The highlight: the selected position's button is disabled, the previous one enabled again.
    EXPECT_FALSE(tab->slotButton(kHat)->isEnabled());
    tab->onBtnWp(kWeapon);
    EXPECT_FALSE(tab->slotButton(kWeapon)->isEnabled());
    EXPECT_TRUE(tab->slotButton(kHat)->isEnabled());
    // The tab remembers the highlighted position here, which is how the next tap knows which
    // button to enable again.
    EXPECT_EQ(tab->oldProp, kWeapon);
}

TEST(QiangHuaTab, TheAttributePreviewOfTierZeroAndOfPiecesWithoutOneOrTwoRows) {
    // The ring 3801 has tier 0: its base value stands as both values at +4.
    ForgeWorld w(wearing({Piece{}, Piece{}, Piece{}, Piece{}, Piece{}, Piece{}, Piece{}, Piece{4}}));
    DataMap& data = shareMap();
    // The table is copied, edited and set back before the window opens, so the changed rows are in
    // place when the tab first reads them.
    Value goods(data.getDataFormFile("prop.data"));
    // Three positive values (5, 6 and 7), one more than the two rows the panel can show; such a
    // piece gets no rows at all, not the first two.
    goods.update("3101", [](Value& r) { r.set("attr", json("[5, 6, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0]")); });
    goods.update("3201", [](Value& r) { r.set("attr", json("[0, 0, 0]")); });
    goods.update("3501", [](Value& r) { r.remove("attr"); });
    data.setTable("prop.data", goods);
    Ref<QiangHuaLayer> tab = selected(w, kRing);
    ASSERT_TRUE(tab);
    // Without a tier no bonus is added, so the base value 10 appears unchanged both here and as
    // the next value.
    EXPECT_EQ(textsIn(tab->getNode("sxtsNum1Node")), (std::vector<std::string>{"暴击", "10"}));
    EXPECT_EQ(textsIn(tab->getNode("sxtsNum2Node")), (std::vector<std::string>{"10"}));
    // Three positive values, none, no "attr" at all: no rows, none of the ring's left standing.
    for (const int position : {kWeapon, kWrist, 3}) {
        // The ring is selected again before each piece so that its rows are on the panel;
        // otherwise a piece that forgot to clear them would pass unnoticed.
        tab->onBtnWp(kRing);
        tab->onBtnWp(position);
        EXPECT_TRUE(textsIn(tab->getNode("sxtsNum1Node")).empty()) << position;
        EXPECT_EQ(tab->getNode("sxtsNum2Node")->getChildrenCount(), 0u) << position;
    }
}

TEST(QiangHuaTab, AFullPieceShowsTheFullLookAndRefusesEveryAction) {
    ForgeWorld w(wearing({Piece{15}, Piece{}, Piece{}, Piece{}, Piece{}, Piece{}, Piece{}, Piece{}}));
    Ref<QiangHuaLayer> tab = selected(w, kWrist);
    ASSERT_TRUE(tab);
    // The wrist guard is tapped first to leave a material id behind. Selecting the full weapon
    // does not replace it, and the material box below relies on that.
    EXPECT_EQ(tab->_clId, 6001);
    tab->onBtnWp(kWeapon);
    EXPECT_EQ(tab->selGoodsLevel, 15);
    EXPECT_FALSE(enhanceButton(*tab)->isEnabled());
    EXPECT_EQ(enhanceButton(*tab)->getTitle(), "强化满级");
    EXPECT_TRUE(tab->getNode("picNo")->isVisible());
    EXPECT_EQ(tab->getNode("clNode")->getChildrenCount(), 0u);
    for (const char* field : {"txtClNum", "txtCl", "txtRate", "txtMoney", "txtCgl"}) EXPECT_EQ(member(*tab, field), "") << field;
    EXPECT_EQ(tab->getNode("rateProgress")->getChildrenCount(), 0u);
    // One row of name and value remains for the present level; the next-level node stays empty
    // because +15 has no following step.
    EXPECT_EQ(textsIn(tab->getNode("sxtsNum1Node")).size(), 2u);
    EXPECT_EQ(tab->getNode("sxtsNum2Node")->getChildrenCount(), 0u);

    tab->onBtnBhf();
    EXPECT_EQ(w.kit.lastToast(), w.text("bhf_no_need"));
    EXPECT_FALSE(tab->bhfState);
    // Calls the handler directly although the button is disabled, which shows that the handler
    // itself refuses a +15 piece and sends nothing.
    tab->onBtnQh();
    EXPECT_EQ(w.kit.lastToast(), w.text("qh_max_level"));
    EXPECT_EQ(w.sent(281), 0);
    // The material box still opens the material of the last selection below +15.
    tab->onCL();
    ASSERT_EQ(w.found.size(), 1u);
    EXPECT_EQ(w.found[0].integer(3), 6001);

    // Back below +15 the button is the enhance button again.
    tab->onBtnWp(kWrist);
    // The full look has to be undone on each selection, since the same button and picture serve
    // every piece.
    EXPECT_TRUE(enhanceButton(*tab)->isEnabled());
    EXPECT_EQ(enhanceButton(*tab)->getTitle(), "强化");
    EXPECT_FALSE(tab->getNode("picNo")->isVisible());
}

TEST(QiangHuaTab, AnEmptySlotClearsThePanelAndStopsTheBoxesAndTheButton) {
    RoleFacts facts = wearing({Piece{2, 1}, Piece{}, Piece{0, 0, -1}, Piece{}, Piece{}, Piece{}, Piece{}, Piece{}});
    ForgeWorld w(facts);
    Ref<QiangHuaLayer> tab = selected(w, kWeapon);
    ASSERT_TRUE(tab);
    tab->onBtnWp(kHat);
    // Type and id both become -1 when the tapped slot holds no piece, and the handlers called
    // below then do nothing.
    EXPECT_EQ(tab->selGoodsType, -1);
    EXPECT_EQ(tab->selGoodsId, -1);
    EXPECT_EQ(tab->getNode("qhNode")->getChildrenCount(), 0u);
    EXPECT_EQ(member(*tab, "txtQh"), "");
    // The boxes go back to the labels they carry before a first selection, so nothing of the
    // weapon's step is left in them.
    EXPECT_EQ(textsIn(tab->getNode("clNode")), std::vector<std::string>{w.text("qh_cl_name")});
    EXPECT_EQ(textsIn(tab->getNode("txtBhf")), std::vector<std::string>{w.text("qh_bhf_name")});
    for (const char* field : {"txtClNum", "txtCl", "txtRate", "txtMoney", "txtCgl"}) EXPECT_EQ(member(*tab, field), "") << field;
    EXPECT_EQ(tab->getNode("rateProgress")->getChildrenCount(), 0u);
    EXPECT_EQ(tab->getNode("sxtsNum1Node")->getChildrenCount(), 0u);
    // The toast count is kept because the three taps must be silent as well as without effect;
    // looking at the last toast could not show that.
    const size_t toasts = w.kit.toasts().size();
    tab->onBtnQh();
    tab->onBtnBhf();
    tab->onCL();
    EXPECT_EQ(w.sent(281), 0);
    EXPECT_FALSE(tab->bhfState);
    EXPECT_TRUE(w.found.empty());
    EXPECT_EQ(w.kit.toasts().size(), toasts);
}

TEST(QiangHuaTab, TheScaledNeedIsShownAndChecked) {
    // Factor 1.5 with base 3 and 1000: 5 and 1500.
    RoleFacts facts = wearing({Piece{3}, Piece{}, Piece{}, Piece{}, Piece{}, Piece{}, Piece{}, Piece{}});
    facts.bag = {{6001, 5}};
    facts.money = 1499;
    ForgeWorld w(facts);
    // Edits a copy of the step table and installs it before the piece is selected. Row 3 is the
    // step taken from +3, and its baohu of 0 means that the step takes no charm.
    Value table(shareMap().getQiangHua());
    table.mutableJson()[3] = json(R"({"prop": 6001, "count": 3, "money": 1000, "baohu": 0, "lucky": 4, "sucRate": 800})").json();
    shareMap().setTable("qianghua.data", table);
    Ref<QiangHuaLayer> tab = selected(w, kWeapon);
    ASSERT_TRUE(tab);
    // The need is rounded up: 3 × 1.5 = 4.5 becomes 5, while 1000 × 1.5 is exactly 1500.
    EXPECT_EQ(member(*tab, "txtClNum"), "5/5");
    EXPECT_EQ(member(*tab, "txtMoney"), "1500");
    EXPECT_FALSE(tab->texiaoBtn->isVisible());

    // 1499 copper: the copper dialog, before quest 1013 its OK only says so.
    tab->onBtnQh();
    EXPECT_EQ(w.sent(281), 0);
    Ref<StockDialog> dialog = w.kit.topDialog();
    ASSERT_TRUE(std::dynamic_pointer_cast<Dialog2>(dialog));
    EXPECT_EQ(dialog->getText(), w.text("dialog_money"));
    // The quest is changed while the dialog is already open, so the answer depends on the quest at
    // the moment OK is pressed.
    facts.task = 1012;
    w.changeTo(facts);
    w.kit.answerDialog(true);
    EXPECT_EQ(w.kit.lastToast(), "此功能暂未开放");
    // Before quest 1013 the OK must leave the forge standing; the next test has the opposite
    // outcome from 1013 on.
    EXPECT_TRUE(getQhWindow());

    // 1500 copper and 4 of 5 pieces: the material toast.
    facts.money = 1500;
    facts.bag = {{6001, 4}};
    w.changeTo(facts);
    tab->onBtnQh();
    EXPECT_EQ(w.kit.lastToast(), w.text("qh_no_cl"));
    EXPECT_EQ(w.sent(281), 0);

    // 5 and 1500: sent (the step takes no charm).
    facts.bag = {{6001, 5}};
    w.changeTo(facts);
    // Calls the confirmed path directly, which sends a request by itself. The tap after it passes
    // the checks without a question and sends another, hence 2.
    tab->onBhfSure();
    tab->onBtnQh();
    EXPECT_EQ(w.sent(281), 2);
    // The request carries the slot number, 1 for the weapon, and not its screen position 8.
    EXPECT_EQ(w.net.lastRequest(281)["equipPos"].asInt(), 1);
    EXPECT_FALSE(w.net.lastRequest(281).has("baohu"));
}

TEST(QiangHuaTab, TheCopperDialogFromQuest1013ClosesTheForgeForTheMoneyBowl) {
    RoleFacts facts;
    facts.money = 10;
    facts.task = 1013;
    ForgeWorld w(facts);
    Ref<QiangHuaLayer> tab = selected(w, kWeapon);
    ASSERT_TRUE(tab);
    tab->onBtnQh();
    ASSERT_TRUE(w.kit.answerDialog(true));
    // The getter and the scene are both checked: the window must be gone from the scene, not
    // merely forgotten by the getter.
    EXPECT_FALSE(getQhWindow());
    EXPECT_FALSE(w.scene()->getChildByTag(QhWindow::kRootWindowTag));
    EXPECT_TRUE(testkit::EngineKit::findFirst<ZhaoCaiJinBaoLayer>(w.scene()));
}

TEST(QiangHuaTab, TheCharmBoxSwitchesOnlyForAStepThatTakesACharm) {
    // Wrist guard +0 (no charm at +0), hat +1 (charm 6101, 4 in the bag).
    ForgeWorld w(wearing({Piece{}, Piece{0}, Piece{1}, Piece{}, Piece{}, Piece{}, Piece{}, Piece{}}));
    Ref<QiangHuaLayer> tab = selected(w, kWrist);
    ASSERT_TRUE(tab);
    tab->onBtnBhf();
    EXPECT_FALSE(tab->bhfState);
    EXPECT_EQ(w.kit.lastToast(), w.text("bhf_no_need"));
    tab->onBtnWp(kHat);
    tab->onBtnBhf();
    EXPECT_TRUE(tab->bhfState);
    EXPECT_TRUE(hasFrame(tab->getNode("txtBhf"), "6101.png"));
    // With the charm on, the box shows held against needed: 4 in the bag, 1 for the step.
    EXPECT_EQ(textsIn(tab->getNode("txtBhf")), std::vector<std::string>{"4/1"});
    tab->onBtnBhf();
    EXPECT_FALSE(tab->bhfState);
    EXPECT_EQ(textsIn(tab->getNode("txtBhf")), (std::vector<std::string>{w.text("qh_bhf_name"), "+"}));
    // Allowed with no charm in the bag; a slot tap switches it off.
    RoleFacts none = wearing({Piece{}, Piece{0}, Piece{1}, Piece{}, Piece{}, Piece{}, Piece{}, Piece{}});
    // Leaves the material in the bag and takes out the charms alone, so the box is tested with
    // nothing to spend.
    none.bag = {{6001, 30}};
    w.changeTo(none);
    tab->onBtnBhf();
    EXPECT_EQ(textsIn(tab->getNode("txtBhf")), std::vector<std::string>{"0/1"});
    tab->onBtnWp(kHat);
    EXPECT_FALSE(tab->bhfState);
    // The name stands without the "+" this time, because the bag no longer holds a charm.
    EXPECT_EQ(textsIn(tab->getNode("txtBhf")), std::vector<std::string>{w.text("qh_bhf_name")});
}

TEST(QiangHuaTab, WhichTriesAreAskedAboutTheCharm) {
    // A question depends on the step taking a charm, on the luck being below its maximum and on
    // what the player holds. With luck 3 of 3 nothing is asked. With no charm and 19 gold nothing
    // is asked either, and the request goes out as the box stands. Holding a charm brings the
    // question even at 0 gold.
    const struct {
        const char* what;
        Piece hat;
        bool charmOn;
        std::vector<std::pair<int, int>> bag;
        int gold;
        const char* question;  // nullptr: sent at once
        bool baohu;
    } cases[] = {
        {"+0 with luck", Piece{0, 2}, false, {{6001, 30}, {6101, 4}}, 500, nullptr, false},
        {"full luck, charm on", Piece{1, 3}, true, {{6001, 30}, {6101, 4}}, 500, nullptr, true},
        {"full luck, charm off", Piece{1, 3}, false, {{6001, 30}, {6101, 4}}, 500, nullptr, false},
        {"no charm, too little gold, charm on", Piece{1}, true, {{6001, 30}}, 19, nullptr, true},
        {"no charm, too little gold, charm off", Piece{1}, false, {{6001, 30}}, 19, nullptr, false},
        {"charm on", Piece{1}, true, {{6001, 30}, {6101, 4}}, 0, "qh_have_bhf", true},
        {"charm off", Piece{1}, false, {{6001, 30}, {6101, 4}}, 0, "qh_no_bhf", false},
    };
    for (const auto& c : cases) {
        RoleFacts facts = wearing({Piece{}, Piece{}, c.hat, Piece{}, Piece{}, Piece{}, Piece{}, Piece{}});
        facts.bag = c.bag;
        facts.gold = c.gold;
        ForgeWorld w(facts);
        Ref<QiangHuaLayer> tab = selected(w, kHat);
        ASSERT_TRUE(tab) << c.what;
        // The charm goes on after the selection, because a tap on a piece switches it off.
        if (c.charmOn) tab->onBtnBhf();
        tab->onBtnQh();
        if (c.question) {
            EXPECT_EQ(w.sent(281), 0) << c.what;
            Ref<Dialog3> dialog = std::dynamic_pointer_cast<Dialog3>(w.kit.topDialog());
            ASSERT_TRUE(dialog) << c.what;
            EXPECT_EQ(dialog->getText(), w.text(c.question)) << c.what;
            // OK goes ahead with the try, so the asked cases end with the same single request as
            // the others.
            ASSERT_TRUE(dialog->pressOk());
        } else {
            EXPECT_FALSE(w.kit.topDialog()) << c.what;
        }
        ASSERT_EQ(w.sent(281), 1) << c.what;
        EXPECT_EQ(w.net.lastRequest(281)["equipPos"].asInt(), 3) << c.what;
        EXPECT_EQ(w.net.lastRequest(281)["baohu"].asInt(0), c.baohu ? 6101 : 0) << c.what;
        // Reading with a default of 0 cannot tell a missing field from a zero, so the presence is
        // checked too: with the charm off the field is left out altogether.
        EXPECT_EQ(w.net.lastRequest(281).has("baohu"), c.baohu) << c.what;
    }
}

TEST(QiangHuaTab, TheToggleQuietsOnlyItsOwnQuestionAndOnlyWithOk) {
    ForgeWorld w(wearing({Piece{}, Piece{}, Piece{1}, Piece{}, Piece{}, Piece{}, Piece{}, Piece{}}));
    Ref<QiangHuaLayer> tab = selected(w, kHat);
    ASSERT_TRUE(tab);
    // Taps the enhance button and hands back the question, or null when the try went out without
    // one. Earlier dialogs must be closed first, since it looks at whatever dialog is on top.
    auto question = [&]() -> Ref<Dialog3> {
        tab->onBtnQh();
        return std::dynamic_pointer_cast<Dialog3>(w.kit.topDialog());
    };
    // Ticked, then cancelled: asked again.
    Ref<Dialog3> dialog = question();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(dialog->pressToggle());
    // A tick is stored when OK is pressed, so cancelling throws it away along with the try.
    ASSERT_TRUE(dialog->pressCancel());
    EXPECT_EQ(w.sent(281), 0);
    dialog = question();
    ASSERT_TRUE(dialog) << "cancel leaves the question active";
    // Ticked twice and OK: still asked; ticked once and OK: no longer.
    ASSERT_TRUE(dialog->pressToggle());
    ASSERT_TRUE(dialog->pressToggle());
    ASSERT_TRUE(dialog->pressOk());
    dialog = question();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(dialog->pressToggle());
    ASSERT_TRUE(dialog->pressOk());
    // The two presses of OK sent one request each; the cancelled try sent nothing.
    EXPECT_EQ(w.sent(281), 2);
    EXPECT_FALSE(question());
    EXPECT_EQ(w.sent(281), 3);
    // The question with the charm on is still asked, and the flags outlive the tab.
    w.tab()->getParent()->removeFromParent();
    tab = selected(w, kHat);
    tab->onBtnBhf();
    dialog = question();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->getText(), w.text("qh_have_bhf"));
    // Cancelling keeps the count at 3, so the fourth request can come only from the quiet try
    // below.
    ASSERT_TRUE(dialog->pressCancel());
    tab->onBtnBhf();
    EXPECT_FALSE(question()) << "the charm-off question stays quiet";
    EXPECT_EQ(w.sent(281), 4);
}

TEST(QiangHuaTab, EachTapThatPassesSendsOneMoreRequestWhileOneWaits) {
    // A wrist guard at +0 takes no charm, so no question stands between the tap and the request.
    ForgeWorld w(wearing({Piece{}, Piece{0}, Piece{}, Piece{}, Piece{}, Piece{}, Piece{}, Piece{}}));
    Ref<QiangHuaLayer> tab = selected(w, kWrist);
    ASSERT_TRUE(tab);
    tab->onBtnQh();
    tab->onBtnQh();
    // No reply has arrived between the taps, so the second request shows that a waiting one does
    // not block the button.
    EXPECT_EQ(w.sent(281), 2);
}

TEST(QiangHuaTab, ASuccessPlaysTheEffectAndRedrawsFromThePlayerData) {
    RoleFacts facts = wearing({Piece{}, Piece{}, Piece{1, 1}, Piece{}, Piece{}, Piece{}, Piece{}, Piece{}});
    ForgeWorld w(facts);
    Ref<QiangHuaLayer> tab = selected(w, kHat);
    ASSERT_TRUE(tab);
    tab->onBtnBhf();
    tab->onBtnQh();
    // The hat's step takes a charm, the box is on and the bag holds some, so the question has to
    // be answered before anything is sent.
    ASSERT_TRUE(w.kit.answerDialog(true));
    ASSERT_EQ(w.sent(281), 1);
    // The peer's order: the change, then the reply.
    facts.worn[2] = Piece{2, 0};
    facts.bag = {{6001, 29}, {6101, 3}};
    facts.money -= 400;
    w.changeTo(facts);
    // The reply carries a result and no level, luck or cost. The redraw takes those from the
    // player data, which must be changed before the reply or the old +1 would be drawn again.
    ASSERT_TRUE(w.net.replyToLast(281, json(R"({"result": 0})")));
    Ref<QhPlusAni> effect = testkit::EngineKit::findFirst<QhPlusAni>(tab);
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->getParent(), tab.get());
    // The effect hangs on the tab itself, so it goes away with the tab when that is replaced.
    EXPECT_EQ(effect->getPosition(), (Point{684, 432}));
    EXPECT_EQ(textsIn(tab->slotHolder(kHat)), std::vector<std::string>{"+2"});
    EXPECT_EQ(textsIn(tab->getNode("qhNode")), std::vector<std::string>{"+2"});
    EXPECT_EQ(member(*tab, "txtClNum"), "29/1");
    EXPECT_EQ(member(*tab, "txtRate"), "0/3");
    // This is the price of the next step, from +2, not the copper the player has left.
    EXPECT_EQ(member(*tab, "txtMoney"), "600");
    EXPECT_FALSE(tab->bhfState) << "the charm goes off after a success";
    EXPECT_FALSE(tab->qhFaild);
}

TEST(QiangHuaTab, ARefusalKeepsTheCharmOnOnceAndTheGoldDialogLeadsToRecharge) {
    RoleFacts facts = wearing({Piece{}, Piece{}, Piece{3, 1}, Piece{}, Piece{}, Piece{}, Piece{}, Piece{}});
    ForgeWorld w(facts);
    Ref<QiangHuaLayer> tab = selected(w, kHat);
    ASSERT_TRUE(tab);
    tab->onBtnBhf();
    // Sets the flag that a ticked OK would store for the charm-on question, so both tries in this
    // test are sent without a dialog.
    shareVekMgr().setFlag("m_qh_haveBhf", true);
    tab->onBtnQh();
    ASSERT_EQ(w.sent(281), 1);
    EXPECT_EQ(w.net.lastRequest(281)["baohu"].asInt(), 6101);
    // A failed try with the charm: level kept, one more luck, one charm fewer.
    facts.worn[2] = Piece{3, 2};
    facts.bag = {{6001, 28}, {6101, 3}};
    w.changeTo(facts);
    ASSERT_TRUE(w.net.replyToLast(281, ForgeWorld::refusal("强化失败")));
    EXPECT_EQ(w.kit.lastToast(), "强化失败");
    // A success switches the charm off, but a failed try keeps it on, so the player can try again
    // without touching the box.
    EXPECT_TRUE(tab->bhfState);
    EXPECT_EQ(textsIn(tab->getNode("txtBhf")), std::vector<std::string>{"3/1"});
    EXPECT_EQ(member(*tab, "txtRate"), "2/4");
    EXPECT_FALSE(tab->qhFaild) << "cleared by the redraw that kept the charm";
    // A later tap on any piece switches it off.
    tab->onBtnWp(kHat);
    // The failure mark was used up by the redraw after the refusal, so this ordinary tap switches
    // the charm off again.
    EXPECT_FALSE(tab->bhfState);

    // "保护符不足!": the gold dialog; its OK closes the forge and opens recharge through the hub.
    tab->onBtnBhf();
    tab->onBtnQh();
    // This refusal text leads to a dialog, unlike the plain failure above, which is shown as a
    // toast. The charm stays on in both cases.
    ASSERT_TRUE(w.net.replyToLast(281, ForgeWorld::refusal("保护符不足!")));
    EXPECT_TRUE(tab->bhfState);
    Ref<Dialog2> dialog = std::dynamic_pointer_cast<Dialog2>(w.kit.topDialog());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->getText(), w.text("dialog_gold"));
    const size_t toasts = w.kit.toasts().size();
    ASSERT_TRUE(dialog->pressOk());
    EXPECT_FALSE(getQhWindow());
    // Which way the recharge road ends depends on the build's switch: with it on no toast may
    // appear, with it off exactly one does.
    EXPECT_EQ(w.kit.toasts().size(), toasts + (Recharge_Switch ? 0 : 1));
}

TEST(QiangHuaTab, ARefusalWithTheCharmOffKeepsTheMarkUntilAFillFindsTheCharmOn) {
    RoleFacts facts = wearing({Piece{}, Piece{}, Piece{3}, Piece{6}, Piece{}, Piece{}, Piece{}, Piece{}});
    ForgeWorld w(facts);
    Ref<QiangHuaLayer> tab = selected(w, kHat);
    ASSERT_TRUE(tab);
    // Quiets the charm-off question, which has a flag of its own, so the tap below sends at once.
    shareVekMgr().setFlag("m_qh_noBhf", true);
    tab->onBtnQh();
    ASSERT_TRUE(w.net.replyToLast(281, ForgeWorld::refusal("强化失败")));
    // The redraw after the refusal found the charm off and had nothing to keep, so the mark stays
    // set for a later selection.
    EXPECT_TRUE(tab->qhFaild);
    EXPECT_FALSE(tab->bhfState);
    // The charm on, then another piece (clothes +6, whose step takes the charm): kept on.
    tab->onBtnBhf();
    // Position 7 is the clothes. A tap normally switches the charm off, but the waiting mark keeps
    // it on this once and is cleared by doing so.
    tab->onBtnWp(7);
    EXPECT_TRUE(tab->bhfState);
    EXPECT_FALSE(tab->qhFaild);
}

TEST(QiangHuaTab, ARepliesForAReplacedTabOrAClosedWindowDoNothing) {
    for (const bool closeWindow : {false, true}) {
        ForgeWorld w;
        // The tier tab needs a maker, otherwise onJinJie would have nothing to put in place of the
        // enhancement tab.
        setTierTabMaker([] { return std::static_pointer_cast<Node>(makeScreen<CCBIUIBase>()); });
        // The reference keeps the tab object alive after it leaves the window, so its fields can
        // still be read once the late replies arrive.
        Ref<QiangHuaLayer> tab = selected(w, kWrist);
        ASSERT_TRUE(tab);
        tab->onBtnQh();
        ASSERT_EQ(w.sent(281), 1);
        if (closeWindow) {
            getQhWindow()->onExit();
        } else {
            getQhWindow()->onJinJie();
        }
        const size_t toasts = w.kit.toasts().size();
        // Both kinds of reply are delivered to the same request: a refusal would set the mark and
        // show a toast, a success would add the effect.
        ASSERT_TRUE(w.net.replyToLast(281, ForgeWorld::refusal("强化失败")));
        ASSERT_TRUE(w.net.replyToLast(281, json(R"({"result": 0})")));
        EXPECT_EQ(w.kit.toasts().size(), toasts) << closeWindow;
        EXPECT_FALSE(tab->qhFaild) << closeWindow;
        EXPECT_FALSE(testkit::EngineKit::findFirst<QhPlusAni>(tab)) << closeWindow;
        setTierTabMaker(nullptr);
    }
}

TEST(QiangHuaTab, TheMaterialBoxOpensWhereToObtainAndSaysSoWhileThatIsNotThere) {
    ForgeWorld w;
    Ref<QiangHuaLayer> tab = selected(w, kWrist);
    ASSERT_TRUE(tab);
    tab->onCL();
    ASSERT_EQ(w.found.size(), 1u);
    // The opener gets the tab as the parent node, then the window's tag 300, the material id 6001
    // and 30, the number held in the default bag.
    EXPECT_EQ(w.found[0].as<Node>(1).get(), tab.get());
    EXPECT_EQ(w.found[0].integer(2), 300);
    EXPECT_EQ(w.found[0].integer(3), 6001);
    EXPECT_EQ(w.found[0].integer(4), 30);
    EXPECT_FALSE(w.found[0].boolean(5, true));
    // Registering null takes the recording opener away, and the box must then answer with a toast
    // instead of doing nothing.
    registerOpener("FindLayer", nullptr);
    tab->onCL();
    EXPECT_EQ(w.kit.lastToast(), "此功能暂未开放");
    // The shipped dialog stands in the tab, for the forge's root window.
    registerPackageOpeners();
    tab->onCL();
    Ref<FindLayer> find = testkit::EngineKit::findFirst<FindLayer>(tab);
    ASSERT_TRUE(find);
    EXPECT_EQ(find->getParent(), tab.get());
    // The dialog hangs in the tab but keeps the tag of the forge window, which is the one it has
    // to close when it leads elsewhere.
    EXPECT_EQ(find->_sceneTag, 300);
}

TEST(QiangHuaTab, TheSetPopUpsShowTheirRowGreenOnlyWhenAllEightReachIt) {
    // Seven pieces at +10 and the ring at +9: all eight count for +5, seven for +10 and none for
    // +15.
    RoleFacts facts = wearing({Piece{10}, Piece{10}, Piece{10}, Piece{10}, Piece{10}, Piece{10}, Piece{10}, Piece{9}});
    ForgeWorld w(facts);
    w.open();
    Ref<QiangHuaLayer> tab = w.tab();
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->plus5Count, 8);
    EXPECT_EQ(tab->plus10Count, 7);
    EXPECT_EQ(tab->plus15Count, 0);
    // The frame ending in _1 is the lit picture. It needs all eight pieces, so +5 is lit and +10,
    // with seven, is not.
    EXPECT_TRUE(tab->getNodeAs<Sprite>("plus5Sprite")->isFrameDisplayed("btn_jc1_1.png"));
    EXPECT_FALSE(tab->getNodeAs<Sprite>("plus10Sprite")->isFrameDisplayed("btn_jc2_1.png"));

    const struct {
        void (QiangHuaLayer::*open)(const Args&);
        // In the order they are read below: the set's level, the count of pieces that reach it,
        // then its five bonus values.
        std::vector<std::string> texts;
        Color3B colour;
    } cases[] = {
        {&QiangHuaLayer::onBtnPlus10, {"+10", "( 7 / 8 )", "+800", "+80", "+80", "+50", "+50"}, Color3B{187, 187, 187}},
        {&QiangHuaLayer::onBtnPlus5, {"+5", "( 8 / 8 )", "+300", "+30", "+30", "+20", "+20"}, Color3B{156, 255, 0}},
        {&QiangHuaLayer::onBtnPlus15, {"+15", "( 0 / 8 )", "+1500", "+150", "+150", "+100", "+100"}, Color3B{187, 187, 187}},
    };
    for (const auto& c : cases) {
        ((*tab).*c.open)(Args());
        Ref<PlusLayer> popup = testkit::EngineKit::findFirst<PlusLayer>(tab);
        ASSERT_TRUE(popup);
        // The level and the count sit in nodes of their own as first children; the loop then adds
        // the values from valueNode1 to valueNode5.
        std::vector<std::string> texts = {labelText(popup->getNode("plusNode")->getChildren()[0]),
                                          labelText(popup->getNode("plusSuc")->getChildren()[0])};
        for (int i = 1; i <= 5; ++i) {
            Ref<Label> value = std::dynamic_pointer_cast<Label>(popup->getNode("valueNode" + std::to_string(i))->getChildren()[0]);
            texts.push_back(value->getString());
            // The colour follows the count: 8 of 8 gives green, while 7 of 8 is as grey as 0 of 8.
            EXPECT_EQ(value->getColor(), c.colour) << c.texts[0];
        }
        EXPECT_EQ(texts, c.texts);
        const Ref<Node> paper = popup->getNode("winPaper");
        const Rect allow = popup->getAllowRect();
        // The allowed area is laid out from the paper: it starts 224 to the left of the paper's
        // position and is 70% of its height.
        EXPECT_DOUBLE_EQ(allow.origin.x, paper->getPosition().x - 224);
        EXPECT_DOUBLE_EQ(allow.size.height, paper->getContentSize().height * 0.7);
        // The search above takes the first pop-up it finds, so this one has to go before the next
        // case opens its own.
        popup->removeFromParent();
    }
    // Once all eight reach +10 the picture lights and stays lit.
    facts.worn[7] = Piece{10};
    w.changeTo(facts);
    // The counts are taken again from the worn pieces by this call; the tab was opened when the
    // ring was still at +9.
    tab->updatePlus();
    EXPECT_TRUE(tab->getNodeAs<Sprite>("plus10Sprite")->isFrameDisplayed("btn_jc2_1.png"));
    facts.worn[7] = Piece{9};
    w.changeTo(facts);
    tab->updatePlus();
    EXPECT_TRUE(tab->getNodeAs<Sprite>("plus10Sprite")->isFrameDisplayed("btn_jc2_1.png"));
}

TEST(QiangHuaTab, TheHelpDialogGivesTheSevenRulesFromTheTop) {
    ForgeWorld w;
    w.open();
    Ref<QiangHuaLayer> tab = w.tab();
    ASSERT_TRUE(tab);
    tab->onHelp();
    Ref<QianghuaHelp> help = testkit::EngineKit::findFirst<QianghuaHelp>(tab);
    ASSERT_TRUE(help);
    const std::vector<std::string> lines = testkit::EngineKit::texts(help->getTxtLayer());
    // The heading and the seven rules make eight lines.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "装备强化说明：");
    // With the heading at index 0, rule 6 is at index 6. Searching backwards from position 0 can
    // match nowhere but at the start, so this is a prefix check.
    EXPECT_EQ(lines[6].rfind("6、", 0), 0u);
    EXPECT_DOUBLE_EQ(help->getTxtLayer()->getContentSize().height, 350);
    const Size view = help->getTxtLayer()->getViewSize();
    // The offset is measured from the bottom, so the text starts at its top when the offset is the
    // view height less the content height: a view 200 high would need -150.
    EXPECT_DOUBLE_EQ(help->getTxtLayer()->getContentOffset().y, view.height - 350);
}

}  // namespace
}  // namespace vek
