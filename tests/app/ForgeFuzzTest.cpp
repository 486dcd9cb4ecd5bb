// Bounded random input for the forge: the enhancement tab's controls and dialogs pressed in any
// order while its 281s wait, and the tier-advance tab's while its 282s wait, fed random
// replies, random worn pieces, bags and purses, and random rows of the enhancement, advance,
// cost-factor and effect tables. Seeds are fixed, so a failing
// case replays; the sanitizers watch every case.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/FuzzInput.h"
#include "core/host/DataMap.h"
#include "forge/ForgeWorld.h"
#include "forge/JinJieLayer.h"
#include "forge/PlusLayer.h"
#include "forge/QhWindow.h"
#include "forge/QiangHuaLayer.h"
#include "host/ui/StockDialog.h"

namespace vek {
namespace {

using forgetest::ForgeWorld;
using fuzz::FuzzInput;

// Number of seeds per test; the tier test runs twice as many. Each seed picks one action, but the
// window, dialogs, role, tables and waiting requests carry over from seed to seed. A failure at
// seed 900 therefore depends on the 899 before it, and the loop has to be replayed from 1.
constexpr uint64_t kCases = 3000;

// Yields from .. from + below - 1 in 85% of draws and arbitrary JSON otherwise. With below 14 and
// from -1 the small values are -1 to 12, so one negative step is mixed in with the usual ones.
Value smallOrAny(FuzzInput& in, int below, int from = 0) { return in.chance(85) ? Value(from + in.below(below)) : in.json(0); }

// The shipped piece of a slot (31n1 for slot n), or with `tiers` one of its next tiers.
Value randomEquip(FuzzInput& in, bool tiers = false) {
    Value equip = Value::object();
    for (int slot = 0; slot <= 9; ++slot) {
        if (in.chance(15)) continue;
        Value piece = Value::object();
        // The clamp gives slots 0 and 9 the goods of slots 1 and 8: slot 4 gives 3401, slot 0
        // gives 3101 and slot 9 gives 3801. With tiers, half of the pieces move up by 0 to 8.
        // Without tiers the && stops before in.chance, so no random draw is used up.
        const int goods = 3001 + 100 * std::clamp(slot, 1, 8) + (tiers && in.chance(50) ? in.below(9) : 0);
        piece.set("i", in.chance(85) ? Value(goods) : in.json(0));
        piece.set("q", smallOrAny(in, 20, -2));
        piece.set("l", smallOrAny(in, 14, -1));
        piece.set("y", in.below(3));
        equip.set(std::to_string(slot), in.chance(95) ? piece : in.json(1));
    }
    return equip;
}

Value randomBag(FuzzInput& in) {
    // The draw in.below(9) below must match the number of goods listed here. Goods are drawn with
    // replacement, so one bag can hold the same goods in several entries, and counts run from -2
    // to 9 when they are small numbers.
    static const int known[] = {6001, 6002, 6101, 5001, 99999, 6900, 6911, 6915, 6913};
    Value bag = Value::array();
    for (int i = in.below(8); i > 0; --i) {
        Value entry = Value::object();
        entry.set("i", in.chance(90) ? Value(known[in.below(9)]) : in.json(0));
        entry.set("c", smallOrAny(in, 12, -2));
        bag.append(in.chance(95) ? entry : in.json(1));
    }
    return bag;
}

// An enhancement table of mostly the right shape: short, with odd rows and members.
Value randomSteps(FuzzInput& in) {
    if (in.chance(5)) return in.json(1);
    Value table = Value::array();
    // The counter only sets the length and is not written into the row; a step is known by its
    // position in the array. Four tables in five have 15 rows and the others 0 to 19, so a lookup
    // by level can run past the end.
    for (int level = in.chance(80) ? 15 : in.below(20); level > 0; --level) {
        if (in.chance(8)) {
            table.append(in.json(1));
            continue;
        }
        Value row = Value::object();
        // All six values are drawn before the loop below drops some of them. A braced list is
        // evaluated left to right, so a seed always gives the same row, and leaving out a member
        // does not shift the draws of the others.
        const std::pair<const char*, Value> members[] = {
            {"prop", in.chance(80) ? Value(in.chance(50) ? 6001 : 6002) : in.json(0)},
            {"count", smallOrAny(in, 6, -1)},
            {"money", smallOrAny(in, 4000, -10)},
            {"baohu", in.chance(60) ? Value(6101) : (in.chance(50) ? Value(0) : in.json(0))},
            {"lucky", smallOrAny(in, 10, -1)},
            {"sucRate", smallOrAny(in, 1200, -50)}};
        for (const auto& [key, value] : members) {
            if (in.chance(92)) row.set(key, value);
        }
        table.append(row);
    }
    return table;
}

// One of the three advance tables, of mostly the right shape.
Value randomAdvanceTable(FuzzInput& in, int which) {
    // The argument selects the shape and matches the index in the tier test's table list: 0 is a
    // plain number for each key, 1 is costs by tier under "special", and 2 is one cost with money
    // for each key.
    if (in.chance(5)) return in.json(1);
    Value table = Value::object();
    const auto cost = [&](bool money) {
        Value row = Value::object();
        // The goods are 6900 or 6911 to 6918, the same nine that the tier test puts in its full
        // bag. Small counts stop at 6, so a well-formed row can be paid for from that bag.
        if (in.chance(92)) row.set("prop", in.chance(80) ? Value(in.chance(50) ? 6900 : 6911 + in.below(8)) : in.json(0));
        if (in.chance(92)) row.set("count", smallOrAny(in, 8, -1));
        if (money && in.chance(92)) row.set("money", smallOrAny(in, 5000, -10));
        return in.chance(95) ? row : in.json(1);
    };
    for (int key = 0; key <= 10; ++key) {
        if (!in.chance(80)) continue;
        if (which == 0) {
            table.set(std::to_string(key), smallOrAny(in, 60));
        } else if (which == 1) {
            Value special = Value::object();
            for (int tier = 1; tier <= 10; ++tier) {
                if (in.chance(80)) special.set(std::to_string(tier), cost(false));
            }
            table.set(std::to_string(key), in.chance(95) ? Value::object().set("special", special) : in.json(1));
        } else {
            table.set(std::to_string(key), cost(true));
        }
    }
    return table;
}

Value randomFactors(FuzzInput& in) {
    if (in.chance(5)) return in.json(1);
    Value factors = Value::object();
    for (int type = 0; type <= 9; ++type) {
        // A factor is a tenth step from 0.0 to 3.9, so a cost can be scaled down to nothing as
        // well as up. One type in five has no entry at all.
        if (in.chance(80)) factors.set(std::to_string(type), in.chance(85) ? Value(in.below(40) / 10.0) : in.json(0));
    }
    return factors;
}

Value randomReply(FuzzInput& in) {
    Value reply = in.chance(85) ? Value::object() : in.json(2);
    // A reply that is not an object goes out as it is, since members can only be set on an object.
    // Arbitrary JSON that happens to be an object still gets a result below.
    if (!reply.isObject()) return reply;
    // Half of the results are 0 outright, 35% are 0 to 2 and 15% are arbitrary. Success thus stays
    // the most common answer, which keeps the role and the tab moving through their states.
    reply.set("result", in.chance(50) ? Value(0) : (in.chance(70) ? Value(in.below(3)) : in.json(0)));
    if (in.chance(60)) {
        const char* texts[] = {"保护符不足!", "强化失败", "铜钱不足", "强化材料不足", "进阶材料不足", "人物等级不足"};
        reply.set("desp", in.chance(70) ? Value(UTF8ToGB2312(texts[in.below(6)])) : in.json(0));
    }
    return reply;
}

TEST(Fuzz, TheForgeTakesAnyReplyTableAndPieceWhileItsEnhancementsWait) {
    ForgeWorld w;
    // Taken before the loop replaces qianghua.data, so that the closing check can put the shipped
    // steps back.
    Value steps(shareMap().getQiangHua());
    Ref<QhWindow> window = w.open();
    ASSERT_TRUE(window);
    fuzz::WaitingRequests waiting;
    for (uint64_t seed = 1; seed <= kCases; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FuzzInput in(seed);
        // Looked up again for each seed, because an earlier case may have closed or replaced the
        // window. It can be null, hence the test in front of each use.
        Ref<QiangHuaLayer> tab = w.tab();
        const size_t sentBefore = w.net.requestCount();
        // The draw is 0 to 13 and only 11 has no label, so the default branch is one case in 14.
        // The enhance button has three labels to keep requests flowing.
        switch (in.below(14)) {
            case 0:
            case 1: if (tab) tab->onBtnWp(in.below(10)); break;
            case 2: if (tab) tab->onBtnBhf(); break;
            case 3:
            case 12:
            case 13: if (tab) tab->onBtnQh(); break;
            case 4:
                if (Ref<StockDialog> dialog = w.kit.topDialog()) fuzz::pressAnyButton(in, *dialog);
                break;
            case 5:
            case 6:
                waiting.answerOne(in, w.net, randomReply(in));
                break;
            // Each part is drawn on its own, so one change can carry any mix of equipment, bag and
            // purse, or nothing. It can arrive while a request is waiting or a dialog is open.
            case 7: {
                Value members = Value::object();
                if (in.chance(60)) members.set("equip", in.chance(90) ? randomEquip(in) : in.json(1));
                if (in.chance(60)) members.set("bag", in.chance(90) ? randomBag(in) : in.json(1));
                if (in.chance(40)) {
                    Value base = Value::object().set("money", in.chance(70) ? Value(100000) : smallOrAny(in, 5000));
                    base.set("gold", smallOrAny(in, 40)).set("task", smallOrAny(in, 30, 1005));
                    members.set("gBase", base);
                }
                w.change(members);
                break;
            }
            case 8:
                // Nothing in this loop restores a table, so a replaced one stays in force for
                // later seeds until another draw replaces it.
                switch (in.below(3)) {
                    case 0: shareMap().setTable("qianghua.data", randomSteps(in)); break;
                    case 1: shareMap().setTable("xiaofei.data", randomFactors(in)); break;
                    default: shareMap().setTable("xiaoguo.data", randomFactors(in)); break;
                }
                break;
            case 9:
                if (tab) {
                    switch (in.below(5)) {
                        case 0: tab->onBtnPlus5(); break;
                        case 1: tab->onBtnPlus10(); break;
                        case 2: tab->onBtnPlus15(); break;
                        case 3: tab->onHelp(); break;
                        default: tab->onCL(); break;
                    }
                }
                break;
            case 10: w.kit.step(in.chance(30) ? 0.3 : 1.0 / 60); break;
            default:
                // Reopens now and then, and whenever no window is left, as otherwise the tab
                // actions would do nothing from then on. The old window goes either by its exit
                // button or by direct removal after a switch to the other tab, so both ways of
                // teardown are met with requests still waiting.
                if (in.chance(20) || !getQhWindow()) {
                    if (Ref<QhWindow> open = getQhWindow()) {
                        if (in.chance(50)) {
                            open->onExit();
                        } else {
                            open->onJinJie();
                            open->removeFromParent();
                        }
                    }
                    // The top dialog is read again after each press, so one that opens in answer
                    // to a cancel is dismissed too.
                    for (Ref<StockDialog> dialog = w.kit.topDialog(); dialog; dialog = w.kit.topDialog()) dialog->pressCancel();
                    window = w.open();
                    ASSERT_TRUE(window);
                }
                break;
        }
        waiting.track(w.net, QiangHuaLayer::QIANGHUA_CMD, sentBefore);
        // A fatal assertion inside a called helper returns only from that helper. Without this
        // check the loop would go on with a broken state and bury the first failure.
        if (::testing::Test::HasFatalFailure()) return;
    }
    // Guards against an empty pass: if the tab stopped sending, each case would succeed without a
    // reply ever being tried.
    EXPECT_GT(waiting.answered(), 80) << "the tab sent too few requests to be tried";

    // The tab still works on the shipped table: a piece at +0 is enhanced for its step.
    shareMap().setTable("qianghua.data", steps);
    shareMap().setTable("xiaofei.data", testkit::json(R"({"2": 1.0})"));
    for (Ref<StockDialog> dialog = w.kit.topDialog(); dialog; dialog = w.kit.topDialog()) dialog->pressCancel();
    // The role is reset before the old window is closed and a new one opened, so the check starts
    // from known facts and a fresh tab. Slot 4 holds a piece of type 2, the one type given a
    // factor above.
    w.changeTo(forgetest::RoleFacts());
    if (Ref<QhWindow> open = getQhWindow()) open->onExit();
    ASSERT_TRUE(w.open());
    Ref<QiangHuaLayer> tab = w.tab();
    ASSERT_TRUE(tab);
    tab->onBtnWp(4);
    EXPECT_EQ(tab->selGoodsType, 2);
    // Earlier seeds have sent this command many times, so the check compares with the count just
    // before the press.
    const int before = w.sent(QiangHuaLayer::QIANGHUA_CMD);
    tab->onBtnQh();
    EXPECT_EQ(w.sent(QiangHuaLayer::QIANGHUA_CMD), before + 1);
}

TEST(Fuzz, TheTierTabTakesAnyReplyTableAndPieceWhileItsAdvancesWait) {
    static const char* const tables[] = {"jinjieLev.data", "jinjieSpecial.data", "jinjieCommon.data"};
    forgetest::RoleFacts start;
    start.level = 99;
    start.bag = {{6900, 999}, {6911, 999}, {6913, 999}, {6915, 999}, {6917, 999}};
    ForgeWorld w(start);
    // Same order as the table names, so that one index restores each table, both in the loop and
    // before the closing check.
    const Value shipped[] = {Value(shareMap().getDataFormFile(tables[0])), Value(shareMap().getDataFormFile(tables[1])),
                             Value(shareMap().getDataFormFile(tables[2]))};
    const Value factors(shareMap().getXiaofei());
    // Gives null when no window is open and also when the window shows no advance tab, so callers
    // need a single test for both.
    const auto tierTab = [] {
        Ref<QhWindow> window = getQhWindow();
        return window ? std::dynamic_pointer_cast<JinJieLayer>(window->getChildByTag(QhWindow::kAdvanceTabTag)) : nullptr;
    };
    Value plenty = Value::array();
    for (const int goods : {6900, 6911, 6912, 6913, 6914, 6915, 6916, 6917, 6918}) plenty.append(Value::object().set("i", goods).set("c", 999));
    ASSERT_TRUE(w.open());
    getQhWindow()->onJinJie();
    fuzz::WaitingRequests waiting;
    // Most taps stop at a check, so this tab gets twice the cases.
    for (uint64_t seed = 1; seed <= 2 * kCases; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FuzzInput in(seed);
        Ref<JinJieLayer> tab = tierTab();
        const size_t sentBefore = w.net.requestCount();
        switch (in.below(14)) {
            case 0:
            case 1: if (tab) tab->onBtnWp(in.below(10)); break;
            case 2:
            case 3:
            case 12:
                if (tab) {
                    // Half of the presses first choose a real slot, 1 to 8. The other half press
                    // with whatever selection earlier seeds left, which may be none.
                    if (in.chance(50)) tab->onBtnWp(1 + in.below(8));
                    tab->onBtnJinjie();
                }
                break;
            case 4:
                if (Ref<StockDialog> dialog = w.kit.topDialog()) fuzz::pressAnyButton(in, *dialog);
                break;
            case 5:
            case 6: waiting.answerOne(in, w.net, randomReply(in)); break;
            case 7: {
                Value members = Value::object();
                if (in.chance(60)) members.set("equip", in.chance(90) ? randomEquip(in, true) : in.json(1));
                // Often enough of every material, so that many taps pass the checks and send.
                if (in.chance(60)) members.set("bag", in.chance(60) ? plenty : (in.chance(90) ? randomBag(in) : in.json(1)));
                if (in.chance(40)) members.set("gBase", Value::object().set("money", in.chance(70) ? Value(100000) : smallOrAny(in, 5000)));
                if (in.chance(30)) members.set("gRole", Value::object().set("lev", in.chance(50) ? Value(99) : smallOrAny(in, 60)));
                w.change(members);
                break;
            }
            case 8:
                // Out of 100 draws about 40 restore all four tables, 45 replace one advance table
                // and 15 replace the cost factors.
                if (in.chance(40)) {
                    // Back to the shipped tables now and then, so that requests still go out.
                    for (size_t i = 0; i < 3; ++i) shareMap().setTable(tables[i], shipped[i]);
                    shareMap().setTable("xiaofei.data", factors);
                } else if (in.chance(75)) {
                    const int which = in.below(3);
                    shareMap().setTable(tables[which], randomAdvanceTable(in, which));
                } else {
                    shareMap().setTable("xiaofei.data", randomFactors(in));
                }
                break;
            case 9:
                if (tab) {
                    // The draw is 0 to 8, so 7 and 8 both fall to the default and the common
                    // advance is chosen twice as often as the other buttons.
                    switch (in.below(9)) {
                        case 0: tab->onBtnPlus5(); break;
                        case 1: tab->onBtnPlus10(); break;
                        case 2: tab->onBtnPlus15(); break;
                        case 3: tab->onHelp(); break;
                        case 4: tab->onBefore(); break;
                        case 5: tab->onAfter(); break;
                        case 6: tab->onSpecial(); break;
                        default: tab->onCommon(); break;
                    }
                }
                break;
            case 10:
            // Steps are mostly a full second, so three of them outlast the lock; single frames
            // would leave the tab locked for most of the run.
            case 13: w.kit.step(in.chance(70) ? 1.0 : 1.0 / 60); break;  // a success locks the tab for 2.7 s
            default:
                // The tab is also null when the window is open on its other tab, so this branch
                // brings the run back to the advance tab in that case too.
                if (in.chance(20) || !tab) {
                    if (Ref<QhWindow> open = getQhWindow()) {
                        if (in.chance(50)) {
                            open->onExit();
                        } else {
                            open->onQiangHua();
                            open->removeFromParent();
                        }
                    }
                    for (Ref<StockDialog> dialog = w.kit.topDialog(); dialog; dialog = w.kit.topDialog()) dialog->pressCancel();
                    ASSERT_TRUE(w.open());
                    getQhWindow()->onJinJie();
                }
                break;
        }
        waiting.track(w.net, JinJieLayer::JINJIE_CMD, sentBefore);
        if (::testing::Test::HasFatalFailure()) return;
    }
    EXPECT_GT(waiting.answered(), 60) << "the tab sent too few requests to be tried";

    // The tab still works on the shipped tables: the trousers advance for one goods twice over.
    for (size_t i = 0; i < 3; ++i) shareMap().setTable(tables[i], shipped[i]);
    shareMap().setTable("xiaofei.data", testkit::json(R"({"5": 1.0})"));
    for (Ref<StockDialog> dialog = w.kit.topDialog(); dialog; dialog = w.kit.topDialog()) dialog->pressCancel();
    forgetest::RoleFacts facts;
    facts.bag = {{6900, 6}};
    w.changeTo(facts);
    w.change(Value::object().set("gRole", Value::object().set("lev", 30)));
    if (Ref<QhWindow> open = getQhWindow()) open->onExit();
    ASSERT_TRUE(w.open());
    getQhWindow()->onJinJie();
    Ref<JinJieLayer> tab = tierTab();
    ASSERT_TRUE(tab);
    // Slot 3 holds a piece of type 5, the only type in the factor table set above, so its cost is
    // taken at a factor of 1.0. The bag holds six of goods 6900, and the single press must send
    // exactly one request.
    tab->onBtnWp(3);
    EXPECT_EQ(tab->selGoodsType, 5);
    const int before = w.sent(JinJieLayer::JINJIE_CMD);
    tab->onBtnJinjie();
    EXPECT_EQ(w.sent(JinJieLayer::JINJIE_CMD), before + 1);
}

}  // namespace
}  // namespace vek
