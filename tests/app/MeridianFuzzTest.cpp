// Bounded random input for the meridian window (both tabs), the shortage prompts and the
// inner-method screen: their controls pressed in any order while their requests wait, fed
// random replies to 420, 421, 423, 422, 62 and 309, random "g.base2" pushes and random changes
// of the levels and the bag. Seeds are fixed, so a failing case replays; the sanitizers watch
// every case.

#include <gtest/gtest.h>

#include <map>

#include "app/FuzzInput.h"
#include "meridian/JingJieLayer.h"
#include "meridian/JmLayer.h"
#include "meridian/JmWindow.h"
#include "meridian/MeridianWorld.h"
#include "xinfa/ShortagePrompt.h"
#include "xinfa/XinfaMainLayer.h"

namespace vek {
namespace {

using fuzz::FuzzInput;
using meridiantest::MeridianWorld;
using meridiantest::RoleFacts;

// The cases share one world, so each seed acts on whatever the earlier seeds left behind. To reach
// the state of a late case, run from seed 1 and not that seed alone.
constexpr uint64_t kCases = 1500;

// A level list of mostly the right shape: short, long, out of range or not a list.
Value levelList(FuzzInput& in, int cap) {
    if (in.chance(10)) return in.json(1);
    Value list = Value::array();
    // One list in five takes a random length from 0 to 13, so code that indexes nine entries also
    // meets lists too short for it.
    const int n = in.chance(80) ? 9 : in.below(14);
    // The range passes both ends of what is allowed: with cap 20 a number runs from -3 to 26, with
    // cap 100 from -3 to 106.
    for (int i = 0; i < n; ++i) list.append(in.chance(85) ? Value(in.below(cap + 10) - 3) : in.json(0));
    return list;
}

// Builds a reply that is mostly well formed for its command, with fields left out or of the wrong
// type now and then. It can return a value that is no object, which the caller must check before
// sending.
Value randomReply(FuzzInput& in, int cmd) {
    Value reply = in.chance(85) ? Value::object() : in.json(2);
    if (!reply.isObject()) return reply;
    reply.set("result", in.chance(60) ? Value(0) : in.json(0));
    if (in.chance(40)) {
        const char* texts[] = {"真气不足", "元宝不足", "你的武魂值不足，无法激活！", "修炼点不足"};
        // The literals are UTF-8 in this source, while the reply carries its text in GB2312, hence
        // the conversion.
        reply.set("desp", in.chance(70) ? Value(UtilTools::UTF8ToGB2312(texts[in.below(4)])) : in.json(0));
    }
    switch (cmd) {
        case JmLayer::MAI_PRICE_CMD:
            if (in.chance(80)) reply.set("maiPrice", in.chance(70) ? Value(in.below(100)) : in.json(0));
            break;
        case JingJieLayer::LVUP_CMD:
            if (in.chance(80)) reply.set("success", in.chance(70) ? Value(in.chance(50)) : in.json(0));
            if (in.chance(50)) reply.set("isDown", in.json(0));
            // The trailing space makes this a different key from the one above, so a reply may
            // carry either, both or neither.
            if (in.chance(30)) reply.set("isDown ", in.json(0));
            break;
        case XinfaMainLayer::XINFA_ID:
            // Gives -2 to 11, so the level a reply reports can be negative.
            if (in.chance(80)) reply.set("inLev", in.chance(70) ? Value(in.below(14) - 2) : in.json(0));
            if (in.chance(80)) reply.set("huen", in.chance(70) ? Value(in.below(20000)) : in.json(0));
            break;
        // The other commands get no fields beyond result and desp.
        default: break;
    }
    return reply;
}

// Each key is left out at times, so a push may update only part of the block. Numbers run from -10
// to 11989, and the block itself is sometimes no object at all.
Value randomBase2(FuzzInput& in) {
    Value block = in.chance(85) ? Value::object() : in.json(2);
    if (!block.isObject()) return block;
    for (const char* key : {"qi", "huen", "xiulian"}) {
        if (in.chance(70)) block.set(key, in.chance(80) ? Value(in.below(12000) - 10) : in.json(0));
    }
    if (in.chance(60)) {
        const char* times[] = {"", "2023-11-14 22:14:25", "1970-01-01 00:00:00", "9999-12-31 23:59:59", "soon"};
        block.set("xiulianCD", in.chance(80) ? Value(times[in.below(5)]) : in.json(0));
    }
    return block;
}

// Looks the screen up in the scene as it is now and gives an empty Ref when none stands, so
// callers test the result before use.
template <class T>
Ref<T> standing(MeridianWorld& w) {
    return testkit::EngineKit::findFirst<T>(w.scene());
}

// Each seed makes one action out of nine, then gathers the requests sent since the last look into
// the waiting list, from which later seeds pick what to answer. The checks after the loop make
// sure that every command was really tried and that positions, levels and pages ended within
// bounds.
TEST(MeridianFuzz, TheWindowsAndPromptsTakeAnyReplyPushAndChangeWhileTheirCommandsWait) {
    RoleFacts facts;
    facts.mai = {3, 3, 2, 2, 2, 2, 2, 2, 2};
    facts.jingjie = {4, 1, 0, 0, 0, 0, 0, 0, 19};
    facts.xinfaLev = 2;
    facts.bag = meridiantest::bagOf({{6100, 200}, {2111, 3}, {2114, 3}});
    MeridianWorld w(facts);
    std::vector<std::pair<int, int>> waiting;  // (cmd, id) sent and not answered
    // How many entries of the request log have been looked at; the log is read from here on, so no
    // request is queued twice.
    size_t seen = 0;
    int answered = 0;
    std::map<int, int> answeredByCmd;
    const std::vector<int> commands = {420, 421, 423, 422, 62, 309};
    for (uint64_t seed = 1; seed <= kCases; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FuzzInput in(seed);
        // Both screens are looked up again for each seed, since an earlier action may have closed
        // or opened them.
        Ref<JmWindow> window = openJmWindow();
        Ref<XinfaMainLayer> xinfa = standing<XinfaMainLayer>(w);
        // Two of the nine draws answer a request, about 333 of the 1500 cases, and one in nine
        // moves the clock.
        switch (in.below(9)) {
            case 0:
                if (!window) {
                    w.hub->onJingMai(Args());
                } else if (auto tab = std::dynamic_pointer_cast<JmLayer>(window->tab())) {
                    switch (in.below(6)) {
                        case 0: tab->onLvUp(); break;
                        case 1: tab->onBuy(); break;
                        case 5: tab->buy(); break;
                        case 2: tab->onSelect(Args::of(0, tab->button(in.below(9)))); break;
                        case 3: tab->onAdd(); break;
                        // Only a draw of 4 gets here, as 0 to 3 and 5 have cases of their own.
                        default: window->onJingJie(); break;
                    }
                } else if (auto realms = std::dynamic_pointer_cast<JingJieLayer>(window->tab())) {
                    switch (in.below(5)) {
                        case 0: realms->onLvUp(); break;
                        case 1: realms->onProtect(); break;
                        case 2: realms->onSelect(Args::of(0, realms->button(in.below(9)))); break;
                        case 3: realms->onHelp(); break;
                        default: window->onJingMai(); break;
                    }
                }
                break;
            case 1:
                if (Ref<StockDialog> dialog = w.kit.topDialog()) fuzz::pressAnyButton(in, *dialog);
                break;
            case 2:
            case 3:
                if (!waiting.empty()) {
                    // Any waiting request may be picked, so replies come in a different order from
                    // the requests.
                    const size_t k = static_cast<size_t>(in.below(static_cast<int>(waiting.size())));
                    // The pair is copied, not referenced, because the next line erases its
                    // element.
                    const auto [cmd, id] = waiting[k];
                    waiting.erase(waiting.begin() + static_cast<long>(k));
                    const Value reply = randomReply(in, cmd);
                    // A reply that is no object is not sent. Its request is already off the list,
                    // so it stays unanswered for good.
                    if (reply.isObject()) {
                        w.net.reply(id, reply);
                        ++answered;
                        ++answeredByCmd[cmd];
                    }
                }
                break;
            case 4: w.net.push("g.base2", randomBase2(in)); break;
            case 5: {
                Value change = Value::object();
                Value role = Value::object();
                if (in.chance(60)) role.set("mai", levelList(in, 100));
                if (in.chance(60)) role.set("jingjie", levelList(in, 20));
                if (in.chance(30)) role.set("lev", in.chance(80) ? Value(in.below(120)) : in.json(0));
                // Set even when no field was drawn, so an empty gRole is tried too.
                change.set("gRole", role);
                if (in.chance(30)) change.set("xinfaLev", in.chance(80) ? Value(in.below(14) - 2) : in.json(0));
                if (in.chance(30)) change.set("bag", in.chance(80) ? meridiantest::bagOf({{6100, in.below(40)}, {2114, in.below(3)}}) : in.json(1));
                w.change(change);
                break;
            }
            case 6:
                if (!xinfa) {
                    w.hub->onXinFa(Args());
                } else {
                    switch (in.below(4)) {
                        case 0: xinfa->onEnable(); break;
                        // Stones are asked for by numbers from 1 to 10, not from 0.
                        case 1: xinfa->onStone(Args::of(0, xinfa->stoneItem(1 + in.below(10)))); break;
                        case 2: xinfa->onPage(Args()); break;
                        default: xinfa->reflushWuhunCount(); break;
                    }
                }
                break;
            case 7:
                if (Ref<ShortagePrompt> prompt = standing<ShortagePrompt>(w)) {
                    switch (in.below(4)) {
                        case 0: prompt->onSure(); break;
                        case 1: prompt->onGoods1(); break;
                        case 2: prompt->onCancel(); break;
                        default:
                            // Called only while found holds something; otherwise this draw does
                            // nothing.
                            if (!w.found.empty()) w.follow();
                            break;
                    }
                } else if (in.chance(50)) {
                    // A prompt as the screens open it on a shortage.
                    if (window && window->tab()) {
                        Ref<ZhenqiPrompt> prompt = ZhenqiPrompt::create();
                        prompt->init();
                        window->tab()->addChild(prompt, 10);
                    } else if (xinfa) {
                        Ref<XinfaPrompt> prompt = XinfaPrompt::create();
                        prompt->init(register_(xinfa.get(), &XinfaMainLayer::reflushWuhunCount));
                        xinfa->addChild(prompt, 20);
                    }
                } else if (in.chance(10)) {
                    // With no prompt up, about 0.5 x 0.1 = 5% of these draws close the screens.
                    // Cases 0 and 6 open them again through the hub.
                    if (window) window->onExit();
                    if (xinfa) xinfa->onExit();
                }
                break;
            // Mixes long steps of half a second with single frames at 60 a second, so timed work
            // is met both finished and midway.
            default: w.kit.step(in.chance(30) ? 0.5 : 1.0 / 60); break;
        }
        // A fatal failure inside a helper only leaves that helper, so the loop has to stop itself.
        if (::testing::Test::HasFatalFailure()) return;
        const std::vector<Value> requests = w.net.requests();
        for (; seen < requests.size(); ++seen) {
            const int cmd = requests[seen]["cmd"].asInt();
            // Requests with other commands are passed over and never answered.
            if (std::find(commands.begin(), commands.end(), cmd) != commands.end()) waiting.emplace_back(cmd, requests[seen]["id"].asInt());
        }
    }
    EXPECT_GT(answered, 30) << "the screens sent too few requests to be tried";
    // A command never answered reads as 0 from the map and fails here, so no command's replies can
    // go untried unnoticed.
    for (const int cmd : commands) EXPECT_GT(answeredByCmd[cmd], 0) << cmd;
    w.kit.stepFor(1.0);
    // The last seeds may have left either screen closed; its bounds are then not checked.
    if (Ref<JmWindow> window = openJmWindow()) {
        if (auto tab = std::dynamic_pointer_cast<JmLayer>(window->tab())) {
            EXPECT_GE(tab->curPos(), 0);
            EXPECT_LT(tab->curPos(), 9);
        }
    }
    if (Ref<XinfaMainLayer> xinfa = standing<XinfaMainLayer>(w)) {
        EXPECT_GE(xinfa->level(), 0);
        EXPECT_LE(xinfa->level(), xinfa->stageCount());
        // Pages count from 1, so the page count itself is a valid page.
        EXPECT_GE(xinfa->shownPage(), 1);
        EXPECT_LE(xinfa->shownPage(), xinfa->pageCount());
    }
}

}  // namespace
}  // namespace vek
