// The tier-advance tab in the shipped client: the slot marks, the panel of a chosen piece, the
// checks before a request in their order, the reply and its 2.7 s lock, the pop-ups the areas
// open, the set badges and the help dialog. The advance tables are the test's own.

#include <gtest/gtest.h>

#include <algorithm>

#include "chong/ZhaoCaiJinBaoLayer.h"
#include "core/host/DataMap.h"
#include "forge/ForgeWorld.h"
#include "forge/JinJieLayer.h"
#include "forge/JinjieHelp.h"
#include "forge/PlusLayer.h"
#include "host/engine/Sprite.h"
#include "host/ui/Dialog2.h"
#include "package/EquipDetailLayer.h"

namespace vek {
namespace {

using forgetest::ForgeWorld;
using forgetest::labelText;
using forgetest::Piece;
using forgetest::RoleFacts;
using forgetest::textsIn;
using testkit::json;

// Screen positions: weapon 8 (3101, tier 3, factor 1.5), hat 1 (3301, tier 2), wrist guard 4
// (3201, tier 9), trousers 3 (3501, tier 1), ring 6 (3801, tier 0, no next tier).
constexpr int kWeapon = 8;
// A screen position is not the equipment slot: the hat is position 1 but slot 3, the weapon
// position 8 but slot 1. The tab's methods take positions, while selGoodsType and the request
// carry slots.
constexpr int kHat = 1;
constexpr int kWrist = 4;
constexpr int kTrousers = 3;
constexpr int kRing = 6;
// In the test's tables this is the common material of each tier listed and also the weapon's
// special one, which creates the case of one goods paying for both.
constexpr int kOneGoods = 6900;
// Listed for the hat alone, so the hat is the case with two different materials.
constexpr int kHatSpecial = 6913;

// The weapon to tier 4 takes one goods twice: bases 1 and 1 at 1.5 (2 and 2, 3 together) and
// 150 copper, level 30. The hat to tier 3: 3 of 6913 and 5 of 6900, 1000 copper, level 25.
// The trousers (tier 1) have a level but no next-tier rows.
void useAdvanceTables() {
    // The tables differ in their keys. The level table goes by the present tier, so the weapon at
    // tier 3 needs level 30 and the hat at tier 2 needs 25. The cost tables go by the tier to be
    // reached.
    DataMap& data = shareMap();
    data.setTable("jinjieLev.data", json(R"({"1": 20, "2": 25, "3": 30})"));
    // Keyed by slot first and then by target tier: slot 1 to tier 4, slot 3 to tier 3. A slot or
    // tier not listed here has no special cost.
    data.setTable("jinjieSpecial.data", json(R"({"1": {"special": {"4": {"prop": 6900, "count": 1}}},
                                                  "3": {"special": {"3": {"prop": 6913, "count": 3}}}})"));
    // Keyed by target tier alone, so pieces of different slots share a row when they advance to
    // the same tier.
    data.setTable("jinjieCommon.data", json(R"({"4": {"prop": 6900, "count": 1, "money": 100},
                                                 "3": {"prop": 6900, "count": 5, "money": 1000}})"));
}

RoleFacts role(std::vector<std::pair<int, int>> bag, int money = 100000, int level = 30) {
    RoleFacts facts;
    // The index is the slot less one: weapon +12, hat +1, trousers +3, ring +1. A default Piece
    // still wears the shipped piece of its slot at +0; only goods -1 leaves the slot without a
    // record.
    facts.worn = {Piece{12}, Piece{}, Piece{1}, Piece{}, Piece{3}, Piece{}, Piece{}, Piece{1}};
    facts.bag = std::move(bag);
    facts.money = money;
    facts.level = level;
    return facts;
}

// Searches the holder's sprites by frame instead of looking at a fixed child, so the marks can be
// checked without knowing their place or order.
bool hasFrame(const Ref<Node>& holder, const std::string& frame) {
    for (const Ref<Sprite>& sprite : testkit::EngineKit::findAll<Sprite>(holder)) {
        if (sprite->isFrameDisplayed(frame)) return true;
    }
    return false;
}

bool shown(LayoutScreen& screen, const std::string& name) { return screen.getNode(name)->isVisible(); }

// The standing window switched to its tier tab.
Ref<JinJieLayer> tierTab() {
    Ref<QhWindow> window = getQhWindow();
    if (!window) return nullptr;
    // Each call replaces the tab by a new one, so a tab fetched earlier is stale afterwards and
    // the choice made on it is gone.
    window->onJinJie();
    return std::dynamic_pointer_cast<JinJieLayer>(window->getChildByTag(QhWindow::kAdvanceTabTag));
}

// The advance tab of a window opened from the hub, over the test's tables.
Ref<JinJieLayer> openTab(ForgeWorld& w) {
    // Set once the world stands, because its constructor loads the shipped client, and before the
    // window opens, so that the slot marks drawn first already follow these tables.
    useAdvanceTables();
    return w.open() ? tierTab() : nullptr;
}

// Takes a screen position. A null result means that the tab did not open, so callers assert it
// before use.
Ref<JinJieLayer> chosen(ForgeWorld& w, int position) {
    Ref<JinJieLayer> tab = openTab(w);
    if (tab) tab->onBtnWp(position);
    return tab;
}

TEST(JinJieTab, TheTierButtonBuildsAFreshTabTagged200WithTheFigureAndTheName) {
    ForgeWorld w(role({}));
    Ref<JinJieLayer> first = openTab(w);
    ASSERT_TRUE(first);
    // The number is written out so that a change of the constant itself shows up here.
    EXPECT_EQ(first->getTag(), 200);
    EXPECT_FALSE(first->isAction);
    EXPECT_EQ(first->selGoodsType, 0);
    EXPECT_EQ(labelText(first->getNode("nameLabel")), "hero");
    ASSERT_TRUE(first->player);
    EXPECT_EQ(first->player->look().weapon, 3101);
    EXPECT_TRUE(hasFrame(first->slotHolder(kWeapon), "3101.png"));
    EXPECT_TRUE(shown(*first, "txtJinjieBefore"));
    EXPECT_TRUE(shown(*first, "txtJinjieAfter"));
    getQhWindow()->onJinJie();
    Ref<Node> second = getQhWindow()->getChildByTag(QhWindow::kAdvanceTabTag);
    // The old tab lives on only through this test's reference; losing its parent shows that it was
    // replaced and not covered.
    EXPECT_NE(second, first);
    EXPECT_FALSE(first->getParent());
    // Hint 2 opens the window on it.
    getQhWindow()->onExit();
    // The last argument is the hint. It takes effect because the role stands at quest 1040, for
    // which hint 2 means the advance tab.
    ASSERT_TRUE(openScreenWith("QhWindow", Args::of(11, 300, 2)));
    EXPECT_TRUE(std::dynamic_pointer_cast<JinJieLayer>(getQhWindow()->getChildByTag(QhWindow::kAdvanceTabTag)));
}

TEST(JinJieTab, OneGoodsForBothMaterialsTakesTheCombinedNeed) {
    // Each material alone needs 1 * 1.5 = 1.5, taken as 2, but together they need 2 * 1.5 = 3, not
    // 4. Holding 2 therefore covers either need by itself and still cannot pay for both, while 3
    // can.
    const struct {
        int held;
        bool badge;
        bool sent;
    } cases[] = {{2, false, false}, {3, true, true}};
    for (const auto& c : cases) {
        ForgeWorld w(role({{kOneGoods, c.held}}));
        Ref<JinJieLayer> tab = chosen(w, kWeapon);
        ASSERT_TRUE(tab);
        EXPECT_EQ(hasFrame(tab->slotHolder(kWeapon), "sign_ksj1.png"), c.badge) << c.held;
        // With one goods for both materials the slot carries the badge, never the dot that marks a
        // piece with two different materials.
        EXPECT_FALSE(hasFrame(tab->slotHolder(kWeapon), "pic_dot.png")) << c.held;
        // The panel shows the single needs, so both areas read "/ 2" even though the check wants
        // 3.
        const std::string count = std::to_string(c.held) + " / 2";
        EXPECT_EQ(textsIn(tab->getNode("clSpecialNode")), std::vector<std::string>{count});
        EXPECT_EQ(textsIn(tab->getNode("clCommonNode")), std::vector<std::string>{count});
        EXPECT_EQ(labelText(tab->getNode("txtMoney")), "150");
        ASSERT_TRUE(tab->texiaoBtn);
        EXPECT_TRUE(tab->texiaoBtn->isVisible()) << "each single need is covered";
        EXPECT_DOUBLE_EQ(tab->texiaoBtn->getScale(), 1.2);
        tab->onBtnJinjie();
        EXPECT_EQ(w.sent(282), c.sent ? 1 : 0) << c.held;
        if (c.sent) {
            // The request names slot 1, not the weapon's screen position 8.
            EXPECT_EQ(w.net.lastRequest(282)["equipPos"].asInt(), 1);
        } else {
            EXPECT_EQ(w.kit.lastToast(), w.text("jinjie_no_cl"));
        }
    }
}

TEST(JinJieTab, AChosenPieceShowsItsNextTierBothMaterialsAndTheCopper) {
    // Exactly what the hat needs in goods, copper and level, so the test also shows that meeting
    // each limit is enough.
    ForgeWorld w(role({{kHatSpecial, 3}, {kOneGoods, 5}}, 1000, 25));
    Ref<JinJieLayer> tab = chosen(w, kHat);
    ASSERT_TRUE(tab);
    // The hat's slot, although it was chosen by screen position 1.
    EXPECT_EQ(tab->selGoodsType, 3);
    EXPECT_EQ(tab->selGoodsId, 3301);
    EXPECT_TRUE(hasFrame(tab->slotHolder(kHat), "pic_dot.png"));
    EXPECT_FALSE(shown(*tab, "txtJinjieBefore"));
    EXPECT_FALSE(shown(*tab, "txtJinjieAfter"));
    EXPECT_TRUE(hasFrame(tab->getNode("picBeforeNode"), "3301.png"));
    EXPECT_EQ(textsIn(tab->getNode("txtBeforeNode")), std::vector<std::string>{"布帽"});
    EXPECT_EQ(textsIn(tab->getNode("txtAfterNode")), std::vector<std::string>{"上品布帽"});
    EXPECT_TRUE(hasFrame(tab->getNode("clSpecialNode"), "6913.png"));
    EXPECT_EQ(textsIn(tab->getNode("clSpecialNode")), std::vector<std::string>{"3 / 3"});
    EXPECT_EQ(textsIn(tab->getNode("txtSpecialNode")), std::vector<std::string>{"帽子精华"});
    EXPECT_EQ(textsIn(tab->getNode("clCommonNode")), std::vector<std::string>{"5 / 5"});
    EXPECT_EQ(textsIn(tab->getNode("txtCommonNode")), std::vector<std::string>{"进阶石"});
    EXPECT_EQ(labelText(tab->getNode("txtMoney")), "1000");
    EXPECT_EQ(tab->_specialID, kHatSpecial);
    EXPECT_EQ(tab->_commonID, kOneGoods);
    EXPECT_TRUE(tab->texiaoBtn->isVisible());
    // The chosen slot's button is disabled and comes back when another piece is chosen, so one
    // button at a time is off.
    EXPECT_FALSE(tab->slotButton(kHat)->isEnabled());
    // The 5 of goods 6900 cover the weapon's 2 and 2 and also the 3 together, and 1000 copper
    // covers 150. That leaves the level as the only thing missing.
    tab->onBtnWp(kWeapon);
    EXPECT_TRUE(tab->slotButton(kHat)->isEnabled());
    EXPECT_FALSE(tab->slotButton(kWeapon)->isEnabled());
    // The weapon's single needs are held but its level (30) is not: the glow, no badge.
    EXPECT_TRUE(tab->texiaoBtn->isVisible());
    EXPECT_FALSE(hasFrame(tab->slotHolder(kWeapon), "sign_ksj1.png"));
}

// What a tap on the advance button leads to: a toast, the copper dialog or the request.
struct Outcome {
    std::string toast;
    bool dialog = false;
    bool sent = false;
};

// Taps the button once and gathers what came of it. The request count covers the whole world, so
// the result is only meaningful for the first tap in a world.
Outcome advance(ForgeWorld& w, JinJieLayer& tab) {
    const size_t toasts = w.kit.toasts().size();
    tab.onBtnJinjie();
    Outcome out;
    // The last toast may be an older one; it is read only if this tap added to the list.
    if (w.kit.toasts().size() > toasts) out.toast = w.kit.lastToast();
    out.dialog = std::dynamic_pointer_cast<Dialog2>(w.kit.topDialog()) != nullptr;
    out.sent = w.sent(282) > 0;
    return out;
}

TEST(JinJieTab, TheChecksComeInTheirOrderEachWithItsMessage) {
    const std::string level = "人物等级达到 25级 才可进阶";
    // A failed check hides those after it: top tier, then level, then copper, then materials. The
    // slot mark and the glow look at different things. The mark needs the level and the materials
    // and the badge appears even at 149 of 150 copper; the glow needs copper and the single
    // material needs but ignores the level.
    const struct {
        const char* what;
        RoleFacts facts;
        int position;
        const char* hint;  // frame on the slot, or ""
        bool glow;
        // Either the finished text or a string table key beginning with "jinjie_".
        std::string toast;
        bool dialog;
        bool sent;
    } cases[] = {
        {"everything held", role({{kHatSpecial, 3}, {kOneGoods, 5}}, 1000, 25), kHat, "pic_dot.png", true, "", false, true},
        {"level short with everything else", role({{kHatSpecial, 3}, {kOneGoods, 5}}, 1000, 24), kHat, "", true, level, false,
         false},
        {"level and copper short: the level alone", role({{kHatSpecial, 3}, {kOneGoods, 5}}, 999, 24), kHat, "", false, level,
         false, false},
        {"copper and materials short: the dialog alone", role({{kOneGoods, 4}}, 999, 25), kHat, "", false, "", true, false},
        {"common short", role({{kHatSpecial, 3}, {kOneGoods, 4}}, 1000, 25), kHat, "", false, "jinjie_no_cl", false, false},
        {"special short", role({{kHatSpecial, 2}, {kOneGoods, 5}}, 1000, 25), kHat, "", false, "jinjie_no_cl", false, false},
        {"one goods held, copper short: the badge and the dialog", role({{kOneGoods, 3}}, 149), kWeapon, "sign_ksj1.png", false,
         "", true, false},
        {"tier 9", role({{kOneGoods, 99}}), kWrist, "", false, "jinjie_top_level", false, false},
        {"no next tier below 9", role({{kOneGoods, 99}}), kRing, "", false, "jinjie_top_level", false, false},
        {"no cost rows for the tier", role({{kOneGoods, 99}}), kTrousers, "", false, "jinjie_no_cl", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world per row keeps the requests, toasts and dialogs of one row out of the next.
        ForgeWorld w(c.facts);
        Ref<JinJieLayer> tab = chosen(w, c.position);
        ASSERT_TRUE(tab);
        for (const char* frame : {"pic_dot.png", "sign_ksj1.png"}) {
            // Both frames are compared in each row, so a wrong mark fails as well as a missing
            // one; an empty hint expects neither.
            EXPECT_EQ(hasFrame(tab->slotHolder(c.position), frame), std::string(c.hint) == frame) << frame;
        }
        EXPECT_EQ(tab->texiaoBtn->isVisible(), c.glow);
        const Outcome out = advance(w, *tab);
        // Keys can be resolved only here, since the string table is loaded with the world and not
        // yet there when the rows are built.
        const std::string toast = c.toast.rfind("jinjie_", 0) == 0 ? w.text(c.toast) : c.toast;
        EXPECT_EQ(out.toast, toast);
        EXPECT_EQ(out.dialog, c.dialog);
        EXPECT_EQ(out.sent, c.sent);
    }
}

TEST(JinJieTab, ATopPieceShowsThePlaceholderAndIgnoresTheNextTierArea) {
    // The hat is chosen first on purpose: it fills the next-tier and material areas, so the test
    // can tell whether choosing the wrist guard empties them again.
    ForgeWorld w(role({{kHatSpecial, 3}, {kOneGoods, 5}}, 1000, 25));
    Ref<JinJieLayer> tab = chosen(w, kHat);
    ASSERT_TRUE(tab);
    tab->onBtnWp(kWrist);
    EXPECT_EQ(tab->selGoodsType, 2);
    EXPECT_TRUE(shown(*tab, "txtJinjieAfter"));
    EXPECT_FALSE(shown(*tab, "txtJinjieBefore"));
    EXPECT_EQ(textsIn(tab->getNode("txtBeforeNode")), std::vector<std::string>{"护腕"});
    for (const char* area : {"picAfterNode", "txtAfterNode", "clSpecialNode", "txtSpecialNode", "clCommonNode", "txtCommonNode"}) {
        EXPECT_EQ(tab->getNode(area)->getChildrenCount(), 0u) << area;
    }
    EXPECT_EQ(labelText(tab->getNode("txtMoney")), "");
    EXPECT_FALSE(tab->texiaoBtn->isVisible());
    // Without a next tier there is nothing to preview, so this tap must open no pop-up, while the
    // worn piece can still be looked at.
    tab->onAfter();
    EXPECT_FALSE(testkit::EngineKit::findFirst<EquipDetailLayer>(tab));
    tab->onBefore();
    auto detail = testkit::EngineKit::findFirst<EquipDetailLayer>(tab);
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->equipId, 3201);
    EXPECT_EQ(detail->equipT, 2);
    // The material areas still open the materials shown last (the hat's).
    tab->onSpecial();
    ASSERT_EQ(w.found.size(), 1u);
    EXPECT_EQ(w.found[0].integer(3), kHatSpecial);
}

TEST(JinJieTab, AnEmptySlotClearsThePanelAndLeavesTheButtonsIdle) {
    RoleFacts facts = role({{kOneGoods, 3}});
    facts.worn[3] = Piece{0, 0, -1};  // no clothes: screen position 7
    ForgeWorld w(facts);
    Ref<JinJieLayer> tab = openTab(w);
    ASSERT_TRUE(tab);
    // The material ids are set when a cost is first shown, so before that a tap on the area does
    // nothing.
    tab->onSpecial();
    EXPECT_TRUE(w.found.empty()) << "no material shown yet";
    // Choosing the weapon first gives the panel something to clear and leaves goods 6900
    // remembered for the tap on the common area below.
    tab->onBtnWp(kWeapon);
    tab->onBtnWp(7);
    EXPECT_EQ(tab->selGoodsType, 0);
    EXPECT_TRUE(shown(*tab, "txtJinjieBefore"));
    EXPECT_TRUE(shown(*tab, "txtJinjieAfter"));
    for (const char* area : {"picBeforeNode", "txtBeforeNode", "picAfterNode", "clSpecialNode", "clCommonNode"}) {
        EXPECT_EQ(tab->getNode(area)->getChildrenCount(), 0u) << area;
    }
    EXPECT_EQ(tab->slotHolder(7)->getChildrenCount(), 0u);
    // Counted beforehand to show that the three taps stay silent and do not merely send nothing.
    const size_t toasts = w.kit.toasts().size();
    tab->onBtnJinjie();
    tab->onBefore();
    tab->onAfter();
    EXPECT_EQ(w.sent(282), 0);
    EXPECT_EQ(w.kit.toasts().size(), toasts);
    EXPECT_FALSE(testkit::EngineKit::findFirst<EquipDetailLayer>(tab));
    // Clearing the panel does not clear the remembered material, so the area still opens the
    // dialog for the weapon's goods.
    tab->onCommon();
    ASSERT_EQ(w.found.size(), 1u);
    EXPECT_EQ(w.found[0].as<JinJieLayer>(1), tab);
    EXPECT_EQ(w.found[0].integer(2), 300);
    EXPECT_EQ(w.found[0].integer(3), kOneGoods);
    EXPECT_EQ(w.found[0].integer(4), 3);
    // Tells a false that was passed from an argument left out.
    EXPECT_TRUE(w.found[0].has(5));
    EXPECT_FALSE(w.found[0].boolean(5, true));
}

TEST(JinJieTab, TheAreasOpenTheWornPiecePopUpThePreviewAtTheWornLevel) {
    ForgeWorld w(role({}));
    Ref<JinJieLayer> tab = chosen(w, kWeapon);
    ASSERT_TRUE(tab);
    // Attack 60 at +12: tier 3 adds 360, tier 4 adds 480.
    const struct {
        void (JinJieLayer::*tap)(const Args&);
        int goods;
        // The piece's own value and its bonus in one number: 60 + 360 = 420 now and 60 + 480 = 540
        // after the advance. The preview of 3102 would show less if it did not take over the +12.
        std::string value;
    } cases[] = {{&JinJieLayer::onBefore, 3101, "+420"}, {&JinJieLayer::onAfter, 3102, "+540"}};
    for (const auto& c : cases) {
        (tab.get()->*c.tap)(Args());
        auto detail = testkit::EngineKit::findFirst<EquipDetailLayer>(tab);
        ASSERT_TRUE(detail) << c.goods;
        EXPECT_EQ(detail->getParent(), tab.get());
        EXPECT_EQ(detail->equipId, c.goods);
        EXPECT_EQ(detail->equipT, 1);
        const std::vector<std::string> texts = testkit::EngineKit::texts(detail);
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.value), texts.end()) << c.goods;
        // Taken away so that the search in the next round finds the new pop-up and not this one.
        detail->removeFromParent();
    }
}

TEST(JinJieTab, ASuccessLocksTheTabFor27SecondsThenShowsTheAdvancedPiece) {
    RoleFacts facts = role({{kOneGoods, 3}});
    ForgeWorld w(facts);
    Ref<JinJieLayer> tab = chosen(w, kWeapon);
    ASSERT_TRUE(tab);
    tab->onBtnJinjie();
    ASSERT_EQ(w.sent(282), 1);
    // The peer's order: the change, then the reply. The weapon is 3102 now, tier 4.
    facts.worn[0] = Piece{12, 0, 3102};
    facts.bag = {};
    // The weapon's cost, 100 * 1.5.
    facts.money -= 150;
    w.changeTo(facts);
    ASSERT_TRUE(w.net.replyToLast(282, json(R"({"result": 0})")));
    // The reply only starts the effect and the lock. The redraw waits for the end of the effect,
    // although the role's data has already changed.
    EXPECT_TRUE(tab->isAction);
    Ref<Node> effect = tab->getChildByTag(JinJieLayer::kEffectTag);
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->getChildrenCount(), 2u);

    // Every control of the tab ignores taps meanwhile.
    w.kit.stepFor(2.6);
    tab->onBtnWp(kHat);
    tab->onBtnJinjie();
    tab->onBefore();
    tab->onAfter();
    tab->onSpecial();
    tab->onCommon();
    tab->onBtnPlus5();
    tab->onHelp();
    EXPECT_EQ(tab->selGoodsType, 1);
    EXPECT_EQ(w.sent(282), 1);
    EXPECT_TRUE(w.found.empty());
    EXPECT_FALSE(testkit::EngineKit::findFirst<EquipDetailLayer>(tab));
    EXPECT_FALSE(testkit::EngineKit::findFirst<PlusLayer>(tab));
    EXPECT_FALSE(testkit::EngineKit::findFirst<JinjieHelp>(tab));
    // The data already says 3102 here; the old name proves that the panel was not redrawn early.
    EXPECT_EQ(textsIn(tab->getNode("txtBeforeNode")), std::vector<std::string>{"青钢剑"}) << "no refresh yet";

    // Brings the time to 2.8 s, past the end of the lock.
    w.kit.stepFor(0.2);
    EXPECT_FALSE(tab->isAction);
    EXPECT_FALSE(tab->getChildByTag(JinJieLayer::kEffectTag));
    EXPECT_EQ(tab->selGoodsId, 3102);
    EXPECT_EQ(textsIn(tab->getNode("txtBeforeNode")), std::vector<std::string>{"精良青钢剑"});
    EXPECT_EQ(textsIn(tab->getNode("txtAfterNode")), std::vector<std::string>{"珍品青钢剑"});
    // Goods 3102 is drawn with the picture of 3101, so the slot's frame stays the same and only
    // the names tell the tiers apart.
    EXPECT_TRUE(hasFrame(tab->slotHolder(kWeapon), "3101.png"));
    // The refresh keeps the piece chosen, so its button stays disabled.
    EXPECT_FALSE(tab->slotButton(kWeapon)->isEnabled());
    // Tier 4 to 5 has no rows in the test's tables: nothing to pay is shown.
    EXPECT_EQ(tab->getNode("clSpecialNode")->getChildrenCount(), 0u);
    tab->onBtnWp(kHat);
    EXPECT_EQ(tab->selGoodsType, 3) << "taps count again";
}

TEST(JinJieTab, TheRefreshShowsTheNextCostOfTheAdvancedPiece) {
    RoleFacts facts = role({{kHatSpecial, 3}, {kOneGoods, 5}}, 1000, 25);
    ForgeWorld w(facts);
    Ref<JinJieLayer> tab = chosen(w, kHat);
    ASSERT_TRUE(tab);
    tab->onBtnJinjie();
    ASSERT_EQ(w.sent(282), 1);
    // 3302 (tier 3) to tier 4: the shipped rows are replaced by the test's; give it one.
    Value special(shareMap().getDataFormFile("jinjieSpecial.data"));
    // Adds target tier 4 under slot 3 and keeps the row for tier 3 next to it. Without it the
    // refreshed panel would have no special cost to show.
    special.update("3", [](Value& slot) { slot.update("special", [](Value& s) { s.set("4", json(R"({"prop": 6913, "count": 7})")); }); });
    shareMap().setTable("jinjieSpecial.data", special);
    Value common(shareMap().getDataFormFile("jinjieCommon.data"));
    common.set("4", json(R"({"prop": 6900, "count": 1, "money": 100})"));
    shareMap().setTable("jinjieCommon.data", common);
    // Index 2 is slot 3, the hat, now one tier up at the same +1.
    facts.worn[2] = Piece{1, 0, 3302};
    facts.bag = {};
    facts.money = 0;
    w.changeTo(facts);
    ASSERT_TRUE(w.net.replyToLast(282, json(R"({"result": 0})")));
    // Past the 2.7 s lock, so the refresh has run.
    w.kit.stepFor(2.8);
    EXPECT_EQ(textsIn(tab->getNode("txtBeforeNode")), std::vector<std::string>{"上品布帽"});
    // The amounts come from the new tier's rows and the emptied bag: 0 of 7 and 0 of 1. Any 3 or 5
    // here would be left over from the former tier.
    EXPECT_EQ(textsIn(tab->getNode("clSpecialNode")), std::vector<std::string>{"0 / 7"});
    EXPECT_EQ(textsIn(tab->getNode("clCommonNode")), std::vector<std::string>{"0 / 1"});
    EXPECT_EQ(labelText(tab->getNode("txtMoney")), "100");
    EXPECT_FALSE(hasFrame(tab->slotHolder(kHat), "pic_dot.png"));
    EXPECT_FALSE(tab->texiaoBtn->isVisible());
}

TEST(JinJieTab, ARefusalShowsTheServersTextAndRedrawsAtOnce) {
    RoleFacts facts = role({{kOneGoods, 3}});
    ForgeWorld w(facts);
    Ref<JinJieLayer> tab = chosen(w, kWeapon);
    ASSERT_TRUE(tab);
    tab->onBtnJinjie();
    // The bag shrinks before the refusal arrives, so the redraw can be told from a panel that was
    // left alone.
    facts.bag = {{kOneGoods, 1}};
    w.changeTo(facts);
    ASSERT_TRUE(w.net.replyToLast(282, ForgeWorld::refusal("进阶材料不足")));
    // The reply carries its text in GB2312; the toast has to show it converted back.
    EXPECT_EQ(w.kit.lastToast(), "进阶材料不足");
    EXPECT_FALSE(tab->isAction);
    EXPECT_FALSE(tab->getChildByTag(JinJieLayer::kEffectTag));
    // No time is stepped in between: a refusal plays no effect, so there is nothing to wait for.
    EXPECT_EQ(textsIn(tab->getNode("clSpecialNode")), std::vector<std::string>{"1 / 2"});
    EXPECT_FALSE(hasFrame(tab->slotHolder(kWeapon), "sign_ksj1.png"));
}

TEST(JinJieTab, LeavingTheTabDropsTheEffectAndAReplyForAGoneTabDoesNothing) {
    // Once by switching to the other tab and once by closing the whole window, since both remove
    // the tab while a request is under way.
    for (const bool closeWindow : {false, true}) {
        SCOPED_TRACE(closeWindow);
        // No role change is sent in this test, so the 6 stay in the bag and both requests pass the
        // check for 3.
        ForgeWorld w(role({{kOneGoods, 6}}));
        Ref<JinJieLayer> tab = chosen(w, kWeapon);
        ASSERT_TRUE(tab);
        tab->onBtnJinjie();
        ASSERT_TRUE(w.net.replyToLast(282, json(R"({"result": 0})")));
        ASSERT_TRUE(tab->isAction);
        // The window's own buttons stay live while the tab is locked.
        getQhWindow()->onQiangHua();
        EXPECT_FALSE(tab->getParent());
        EXPECT_TRUE(getQhWindow()->getChildByTag(QhWindow::kEnhanceTabTag));
        // Longer than the 2.7 s the effect would have taken.
        w.kit.stepFor(3);
        EXPECT_TRUE(tab->isAction) << "the refresh of a dropped effect never runs";

        // A second request, answered after its tab went.
        Ref<JinJieLayer> again = tierTab();
        // The window is still open, so only the tab is built anew; it starts unlocked whatever the
        // dropped one says.
        ASSERT_TRUE(again);
        again->onBtnWp(kWeapon);
        again->onBtnJinjie();
        ASSERT_EQ(w.sent(282), 2);
        if (closeWindow) {
            getQhWindow()->onExit();
        } else {
            getQhWindow()->onQiangHua();
        }
        const size_t toasts = w.kit.toasts().size();
        // Both kinds of answer are tried on the same request: the refusal must bring no toast, and
        // the success no lock and no effect.
        ASSERT_TRUE(w.net.replyToLast(282, ForgeWorld::refusal("进阶失败")));
        ASSERT_TRUE(w.net.replyToLast(282, json(R"({"result": 0})")));
        EXPECT_EQ(w.kit.toasts().size(), toasts);
        EXPECT_FALSE(again->isAction);
        EXPECT_FALSE(again->getChildByTag(JinJieLayer::kEffectTag));
    }
}

TEST(JinJieTab, TheCopperDialogClosesTheForgeForTheMoneyBowl) {
    // 10 copper against a need of 150, with the level and the 3 goods in order, so copper is the
    // only check that fails.
    ForgeWorld w(role({{kOneGoods, 3}}, 10));
    Ref<JinJieLayer> tab = chosen(w, kWeapon);
    ASSERT_TRUE(tab);
    tab->onBtnJinjie();
    ASSERT_TRUE(std::dynamic_pointer_cast<Dialog2>(w.kit.topDialog()));
    EXPECT_EQ(w.kit.topDialog()->getText(), w.text("dialog_money"));
    ASSERT_TRUE(w.kit.answerDialog(false));
    EXPECT_TRUE(getQhWindow()) << "the cancel does nothing";
    // The cancel left the tab as it was, so the same tap asks again.
    tab->onBtnJinjie();
    ASSERT_TRUE(w.kit.answerDialog(true));
    // Checked through the accessor and through the scene, because the window must be gone from
    // both before the other layer takes its place.
    EXPECT_FALSE(getQhWindow());
    EXPECT_FALSE(w.scene()->getChildByTag(QhWindow::kRootWindowTag));
    EXPECT_TRUE(testkit::EngineKit::findFirst<ZhaoCaiJinBaoLayer>(w.scene()));
}

TEST(JinJieTab, AllEightAtPlus10OneBelow15LightTwoBadgesAndTheSetPopUpCountsSeven) {
    RoleFacts facts = role({});
    // The ring alone is at +10. It still counts for +5 and +10, which gives 8 and 8, but not for
    // +15, which stays at 7. A badge lights only at 8.
    facts.worn = {Piece{15}, Piece{15}, Piece{15}, Piece{15}, Piece{15}, Piece{15}, Piece{15}, Piece{10}};
    ForgeWorld w(facts);
    Ref<JinJieLayer> tab = openTab(w);
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->plus5Count, 8);
    EXPECT_EQ(tab->plus10Count, 8);
    EXPECT_EQ(tab->plus15Count, 7);
    EXPECT_TRUE(tab->getNodeAs<Sprite>("plus5Sprite")->isFrameDisplayed("btn_jc1_1.png"));
    EXPECT_TRUE(tab->getNodeAs<Sprite>("plus10Sprite")->isFrameDisplayed("btn_jc2_1.png"));
    EXPECT_FALSE(tab->getNodeAs<Sprite>("plus15Sprite")->isFrameDisplayed("btn_jc3_1.png"));
    // The pop-up opens for an unlit badge too and shows how far the set has come.
    tab->onBtnPlus15();
    auto popup = testkit::EngineKit::findFirst<PlusLayer>(tab);
    ASSERT_TRUE(popup);
    const std::vector<std::string> texts = testkit::EngineKit::texts(popup);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "( 7 / 8 )"), texts.end());
}

TEST(JinJieTab, TheHelpDialogHoldsTheTitleAndFourRulesAtTheirSizesAndSpacings) {
    ForgeWorld w(role({}));
    Ref<JinJieLayer> tab = openTab(w);
    ASSERT_TRUE(tab);
    tab->onHelp();
    auto help = testkit::EngineKit::findFirst<JinjieHelp>(tab);
    ASSERT_TRUE(help);
    const Ref<ScrollView>& area = help->getTxtLayer();
    ASSERT_TRUE(area);
    const std::vector<Ref<Label>> lines = testkit::EngineKit::findAll<Label>(area);
    // The title and the four rules; an ASSERT because the lines are indexed below.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]->getString(), "装备进阶说明：");
    EXPECT_EQ(lines[4]->getString(), "4、装备进阶需要消耗专有和通用两种材料，高级材料可通过低级材料合成获得。");
    const Size view = area->getViewSize();
    // The text fits the view, so the content is not made larger than it.
    EXPECT_EQ(area->getContentSize(), view);
    EXPECT_DOUBLE_EQ(lines[0]->getFontSize(), 20);
    // A line's y is its upper edge, so the title at the view's height touches the top.
    EXPECT_DOUBLE_EQ(lines[0]->getPositionY(), view.height);
    EXPECT_DOUBLE_EQ(lines[0]->getPositionX(), 0);
    // The lower edge of the line before. It is carried through the loop because each line's place
    // depends on the height of the one above.
    double bottom = lines[0]->getPositionY() - lines[0]->getContentSize().height;
    for (size_t i = 1; i < lines.size(); ++i) {
        EXPECT_DOUBLE_EQ(lines[i]->getFontSize(), 17) << i;
        EXPECT_DOUBLE_EQ(lines[i]->getPositionX(), 20) << i;
        // The first rule sits 15 below the title and the others 5 below their predecessor: a title
        // 24 high in a view of 300 would put the first rule at 300 - 24 - 15 = 261.
        EXPECT_DOUBLE_EQ(lines[i]->getPositionY(), bottom - (i == 1 ? 15 : 5)) << i;
        EXPECT_EQ(lines[i]->getColor(), (Color3B{0, 0, 0})) << i;
        bottom = lines[i]->getPositionY() - lines[i]->getContentSize().height;
    }
}

}  // namespace
}  // namespace vek
