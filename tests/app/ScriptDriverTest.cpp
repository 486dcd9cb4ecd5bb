// The script driver plays the player's part on the screens of the running scene.

#include "app/ScriptDriver.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/Openers.h"
#include "core/RequestRoad.h"
#include "core/base/CCBIDialogBase.h"
#include "core/base/CCBIUIBase.h"
#include "core/host/InputLabel.h"
#include "host/engine/EditBox.h"
#include "host/engine/Label.h"
#include "host/engine/Menu.h"
#include "host/engine/MenuItemLabel.h"
#include "host/engine/TouchDispatcher.h"
#include "host/layout/LayoutCache.h"
#include "host/ui/Dialog1.h"
#include "host/ui/Toast1.h"
#include "testkit/EngineKit.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

using testkit::json;

// Scripts for the includes.
const std::string kScripts = std::string(VEK_TEST_DATA_DIR) + "/../app/data/scripts";

// A screen with a status label, a name field and a send button.
class FormDialog : public CCBIDialogBase {
public:
    // The layout is loaded right after the screen is made, and onSend uses both members without a
    // null test, so the layout must hold a node for each of the two names.
    static Ref<FormDialog> create() {
        auto form = makeScreen<FormDialog>();
        form->CCBReaderLoad("app/form.ccbi");
        return form;
    }
    // The count shows which of several forms got the press, and the label carries the field's text
    // back to the screen: with "wanderer" typed, a later step can wait for the text "sent
    // wanderer".
    void onSend(const Args&) {
        ++sends;
        m_status->setString("sent " + m_name->getText());
    }
    int sends = 0;

protected:
    // These strings are also the names the scripts use, as in "type": "m_name" and "press":
    // "onSend", so a rename has to be made here, in the layout and in the scripts together.
    void bindings(LayoutBindings& b) override {
        b.member("m_status", m_status);
        b.member("m_name", m_name);
        b.handler("onSend", &FormDialog::onSend);
    }
    Ref<Label> m_status;
    Ref<EditBox> m_name;
};

// A list made in code, as table rows are: no layout callback reaches its rows. Rows "甲",
// "乙", "丙" (tags 11..13, named first..third); before them, first in the tree, a hidden row
// that shares the second row's tag and text.
class ListDialog : public CCBIDialogBase {
public:
    // The menu is put at the origin so that a row's position is also its place on the screen; the
    // tap at (100, 300) and the printed point of the third row rely on it.
    static Ref<ListDialog> create() {
        auto list = makeScreen<ListDialog>();
        auto menu = Menu::create();
        menu->setPosition(0, 0);
        list->addChild(menu);
        // The hidden row stands at (400, 100), away from the others, so a touch wrongly aimed at
        // it could not land on the second row and pass unnoticed.
        list->addRow(*menu, "hidden", "乙", 12, {400, 100})->setVisible(false);
        list->addRow(*menu, "first", "甲", 11, {100, 100});
        list->addRow(*menu, "second", "乙", 12, {100, 200});
        list->addRow(*menu, "third", "丙", 13, {100, 300});
        return list;
    }
    // Names of the activated rows in the order of the taps. A row tapped twice would appear twice,
    // so comparing with a one-element vector also proves that there was a single activation.
    std::vector<std::string> tapped;

private:
    // The callback keeps its own copy of the name but a bare pointer to the list, so a row must
    // not be activated once its list is gone. The row is returned so that the caller can still
    // change it, as is done to hide the first one.
    Ref<MenuItemLabel> addRow(Menu& menu, const std::string& name, const std::string& text, int tag, Point at) {
        auto row = MenuItemLabel::create(Label::create(text, "", 20),
                                         Callback([this, name](const Args&) { tapped.push_back(name); }));
        row->setName(name);
        row->setTag(tag);
        row->setPosition(at);
        menu.addChild(row);
        return row;
    }
};

// A panel (it claims no touch itself) with a pad that notes when a touch begins and ends.
class PadPanel : public CCBIUIBase {
public:
    class Pad : public Node {
    public:
        bool takesTouches() const override { return true; }
        // Claiming the touch here is what brings its later end or cancel to the pad; the time is
        // read from the director's clock, the same one the frames advance.
        bool onTouchBegan(const Touch&) override {
            began = rt().get<Director>().now();
            return true;
        }
        void onTouchEnded(const Touch&) override { ended = rt().get<Director>().now(); }
        // A cancel leaves the end time alone, so a test can tell a touch that was let go from one
        // that was broken off.
        void onTouchCancelled(const Touch&) override { cancelled = true; }
        // Minus one means that it has not happened yet; the hold test checks for a value of at
        // least 0 before it trusts the difference of the two times.
        double began = -1;
        double ended = -1;
        bool cancelled = false;
    };
    // The pad is 100 by 100 with its corner at (300, 300), so its centre, where the hold has to
    // touch, is (350, 350).
    static Ref<PadPanel> create() {
        auto panel = makeScreen<PadPanel>();
        panel->pad = std::make_shared<Pad>();
        panel->pad->setName("pad");
        panel->pad->setContentSize({100, 100});
        panel->pad->setPosition(300, 300);
        panel->addChild(panel->pad);
        return panel;
    }
    Ref<Pad> pad;
};

class ScriptDriverTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the runtime is there, and the search path is
    // in place before a test body loads its first layout.
    ScriptDriverTest() {
        kit.runtime().get<LayoutCache>().addSearchPath(std::string(VEK_TEST_DATA_DIR) + "/../app/data/layouts");
    }
    // Plays `steps` frame by frame for at most `seconds` of virtual time.
    ScriptDriver::Status play(const std::string& steps, double seconds = 10) {
        // The steps are wrapped into a script named "t" that gives no account of its own; files it
        // includes are looked up in the test scripts' directory.
        std::string error;
        std::optional<Script> script = ScriptDriver::load(json(R"({"name": "t", "steps": )" + steps + "}"), kScripts, error);
        // An ASSERT cannot be used in a function that returns a value, so a refused script is
        // recorded as a test failure here and the return below ends the play. A test that expects
        // Failed therefore still does not pass on a script that never loaded.
        EXPECT_TRUE(script) << error;
        if (!script) return ScriptDriver::Status::Failed;
        // The driver stays in the fixture after the play, so a test can read its failure and step
        // counts until the next play replaces it.
        driver = std::make_unique<ScriptDriver>(std::move(*script),
                                                ScriptDriver::Variables{{"who", "wanderer"}, {"secret", "pa55word"}},
                                                out);
        // The limit is counted in frames of a sixtieth of a second: 10 seconds give at most 600
        // frames, 2 seconds 120. The engine moves first and the driver looks afterwards, so it
        // sees the screens as that frame left them.
        for (int frame = 0; frame < seconds * 60 && driver->status() == ScriptDriver::Status::Running; ++frame) {
            kit.step(1.0 / 60);
            driver->update();
        }
        // This is still Running when the frames ran out first, which the hold test uses to stop in
        // the middle of a step. A test that waits for a time-out must allow more seconds than the
        // step's own limit.
        return driver->status();
    }

    testkit::EngineKit kit;
    testkit::NetKit net;
    // Not emptied between plays: a second play in the same test adds its lines after those of the
    // first.
    std::ostringstream out;
    // Declared last and so destroyed first, while the engine and the output stream it works with
    // still exist; a driver that ends in mid-hold still has to let go of its touch.
    std::unique_ptr<ScriptDriver> driver;
};

TEST_F(ScriptDriverTest, TypesPressesAndWaitsForWhatTheScreensShow) {
    auto below = FormDialog::create();
    auto above = FormDialog::create();
    kit.scene()->addChild(below);
    // Both forms have the same class, field and callback; the z-order of 5 is what makes this one
    // the topmost.
    kit.scene()->addChild(above, 5);
    const ScriptDriver::Status status = play(R"([
        {"expect": "screen", "screen": "FormDialog"},
        {"type": "m_name", "text": "${who}"},
        {"press": "onSend"},
        {"expect": "text", "text": "sent wanderer"},
        {"wait": 0.5},
        {"type": "m_name", "text": "${secret}"}
    ])");
    EXPECT_EQ(status, ScriptDriver::Status::Passed) << driver->failure();
    EXPECT_EQ(above->sends, 1);  // the topmost screen that has the callback
    EXPECT_EQ(below->sends, 0);
    // The wait is measured on the kit's virtual clock, so half a second costs about 30 frames and
    // no real waiting.
    EXPECT_GE(kit.now(), 0.5);
    EXPECT_EQ(driver->stepsDone(), 6u);
    const std::string printed = out.str();
    EXPECT_NE(printed.find("[ 3/6] press onSend  ok: on FormDialog"), std::string::npos) << printed;
    EXPECT_NE(printed.find("${secret}"), std::string::npos);
    EXPECT_EQ(printed.find("pa55word"), std::string::npos);  // a variable shows by its name only
}

TEST_F(ScriptDriverTest, RequestsCallsAndDialogs) {
    // The opener sends its request and shows a dialog in one call, so one script step gives the
    // following steps a request, a text and a dialog to find. Arguments count from 1: the script's
    // [3] arrives as integer(1) and becomes page 3.
    registerOpener("sendMail", [](const Args& args) {
        sendMsgFromQulToQul(Value::object().set("cmd", 47).set("page", args.integer(1)));
        Dialog1::createFromCCBI()->addWithString("mail sent");
    });
    kit.step(1.0 / 60);
    const ScriptDriver::Status status = play(R"([
        {"call": "sendMail", "args": [3]},
        {"expect": "request", "cmd": 47},
        {"expect": "text", "text": "mail sent"},
        {"dialog": "ok"}
    ])");
    EXPECT_EQ(status, ScriptDriver::Status::Passed) << driver->failure();
    EXPECT_EQ(net.lastRequest(47)["page"].asInt(), 3);
    EXPECT_TRUE(kit.openDialogs().empty());

    // The same request is not matched twice.
    EXPECT_EQ(play(R"([{"call": "sendMail", "args": [1]}, {"expect": "request", "cmd": 47},
                       {"expect": "request", "cmd": 47, "timeout": 1}])"),
              ScriptDriver::Status::Failed);
    // The call and the first expectation are done; the second expectation finds the one request
    // already used up and runs into its limit of 1 second.
    EXPECT_EQ(driver->stepsDone(), 2u);
    EXPECT_NE(driver->failure().find("not done within 1 s"), std::string::npos);
}

TEST_F(ScriptDriverTest, OnlyRequestsOfTheScriptCountAndTheirResultIsChecked) {
    // The server answers every request with result 2.
    net.connection().setOnSent([this](const std::string& text) {
        net.connection().inject(R"({"id": )" + std::to_string(json(text)["id"].asInt()) + R"(, "result": 2})");
    });
    registerOpener("ask", [](const Args&) { sendMsgFromQulToQul(Value::object().set("cmd", 48)); });
    // Sent before the driver of the next play exists, so the script must not take it for its own,
    // although the command matches.
    sendMsgFromQulToQul(Value::object().set("cmd", 48));
    kit.step(1.0 / 60);
    EXPECT_EQ(play(R"([{"expect": "request", "cmd": 48, "timeout": 1}])"), ScriptDriver::Status::Failed);

    // Asking for an answer accepts whatever result came, here 2, whereas the next script demands
    // the result 0 and must fail with the 2 named in its message.
    EXPECT_EQ(play(R"([{"call": "ask"}, {"expect": "request", "cmd": 48, "answered": true}])"),
              ScriptDriver::Status::Passed) << driver->failure();
    EXPECT_EQ(play(R"([{"call": "ask"}, {"expect": "request", "cmd": 48, "result": 0}])"), ScriptDriver::Status::Failed);
    EXPECT_NE(driver->failure().find("result 2"), std::string::npos) << driver->failure();
}

TEST_F(ScriptDriverTest, StepsThatFindNothingFailInTheirTime) {
    // The second member is just the beginning of the expected message: the step's number and its
    // description, without the reason that follows.
    const struct {
        const char* steps;
        const char* failure;
    } cases[] = {
        {R"([{"press": "onNothing", "timeout": 0.5}])", "step 1 (press onNothing)"},
        {R"([{"type": "m_none", "text": "x", "timeout": 0.5}])", "step 1 (type \"x\" into m_none)"},
        {R"([{"expect": "screen", "screen": "FightLayer", "timeout": 0.5}])", "step 1 (expect screen FightLayer)"},
        {R"([{"expect": "text", "text": "never", "timeout": 0.5}])", "step 1 (expect text \"never\")"},
        {R"([{"dialog": "ok", "timeout": 0.5}])", "step 1 (answer the dialog with ok)"},
        {R"([{"call": "noSuchEntryPoint"}])", "step 1 (call noSuchEntryPoint)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(play(c.steps, 2), ScriptDriver::Status::Failed) << c.steps;
        // Searching backwards from position 0 can match nowhere but at the very start, so this is
        // a test for a prefix.
        EXPECT_EQ(driver->failure().rfind(c.failure, 0), 0u) << driver->failure();
    }

    // The failure says what stands instead.
    kit.scene()->addChild(FormDialog::create());
    EXPECT_EQ(play(R"([{"expect": "screen", "screen": "FightLayer", "timeout": 0.5}])", 2), ScriptDriver::Status::Failed);
    EXPECT_EQ(driver->failure(), "step 1 (expect screen FightLayer): not done within 0.5 s: the topmost screen is FormDialog");
    EXPECT_EQ(play(R"([{"type": "m_none", "text": "x", "timeout": 0.5}])", 2), ScriptDriver::Status::Failed);
    EXPECT_EQ(driver->failure(), "step 1 (type \"x\" into m_none): not done within 0.5 s: no screen has a field m_none");
}

TEST_F(ScriptDriverTest, TapsFindANodeOnTheScreenAndTouchItsCentre) {
    auto list = ListDialog::create();
    kit.scene()->addChild(list);
    const struct {
        const char* finder;
        const char* tapped;
    } cases[] = {
        {R"({"tag": 12})", "second"},  // the hidden row shares the tag
        {R"({"name": "third"})", "third"},
        {R"({"class": "MenuItemLabel"})", "first"},
        {R"({"class": "MenuItemLabel", "index": 2})", "third"},  // counted among the visible rows
        {R"({"text": "乙"})", "second"},
        {R"({"at": [100, 300]})", "third"},
    };
    // In the case with index 2 the count starts at 0 and passes over the hidden row: "first" is 0,
    // "second" is 1 and "third" is 2.
    for (const auto& c : cases) {
        // One list serves the whole table, so the taps of the case before must be dropped before
        // this one is judged.
        list->tapped.clear();
        EXPECT_EQ(play(std::string(R"([{"tap": )") + c.finder + "}]"), ScriptDriver::Status::Passed)
            << c.finder << ": " << driver->failure();
        EXPECT_EQ(list->tapped, std::vector<std::string>{c.tapped}) << c.finder;
        EXPECT_FALSE(kit.runtime().get<TouchDispatcher>().isDown(64)) << c.finder;  // the touch ended
    }
    list->tapped.clear();
    EXPECT_EQ(play(R"([{"tap": {"tag": 13}, "screen": "ListDialog"}])"), ScriptDriver::Status::Passed);
    // The list is named twice on the line: first as the screen the step asked for, then as the
    // screen where the node was found, with the point that was touched.
    EXPECT_NE(out.str().find("tap tag 13 on ListDialog  ok: on ListDialog at (100, 300)"), std::string::npos)
        << out.str();
    EXPECT_EQ(list->tapped, std::vector<std::string>{"third"});
}

TEST_F(ScriptDriverTest, ATapThatFindsNothingOrThatNothingTakesFails) {
    auto list = ListDialog::create();
    kit.scene()->addChild(list);
    // The messages are compared whole here. Index 3 is one past the end, since the three visible
    // rows count 0 to 2, and the text "甲" does stand on the list but not on the screen that the
    // step names.
    const struct {
        const char* steps;
        const char* failure;
    } cases[] = {
        {R"([{"tap": {"name": "hidden"}, "timeout": 0.5}])",
         "step 1 (tap name hidden): not done within 0.5 s: no visible node with name hidden"},
        {R"([{"tap": {"tag": 99}, "timeout": 0.5}])", "step 1 (tap tag 99): not done within 0.5 s: no visible node with tag 99"},
        {R"([{"tap": {"class": "MenuItemLabel", "index": 3}, "timeout": 0.5}])",
         "step 1 (tap class MenuItemLabel #3): not done within 0.5 s: no visible node with class MenuItemLabel #3"},
        {R"([{"tap": {"text": "甲"}, "screen": "FormDialog", "timeout": 0.5}])",
         "step 1 (tap text \"甲\" on FormDialog): not done within 0.5 s: no visible node with text \"甲\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(play(c.steps, 2), ScriptDriver::Status::Failed) << c.steps;
        EXPECT_EQ(driver->failure(), c.failure);
    }
    EXPECT_TRUE(list->tapped.empty());

    // With the list gone there is nothing left under the point. The expected message has no time
    // limit in it, because a touch at a fixed point that nothing takes fails without waiting for a
    // node to appear.
    list->removeFromParent();
    EXPECT_EQ(play(R"([{"tap": {"at": [5, 5]}}])"), ScriptDriver::Status::Failed);
    EXPECT_EQ(driver->failure(), "step 1 (tap at (5, 5)): nothing took the touch at (5, 5)");
}

TEST_F(ScriptDriverTest, AHoldKeepsTheTouchDownForItsTimeOnTheVirtualClock) {
    auto panel = PadPanel::create();
    kit.scene()->addChild(panel);
    // The hold's own time is not part of its time-out.
    EXPECT_EQ(play(R"([{"hold": {"name": "pad"}, "seconds": 1.5, "timeout": 0.5}, {"wait": 0}])"),
              ScriptDriver::Status::Passed) << driver->failure();
    // Both times start at -1, so without this check a hold that never began would turn up below as
    // a puzzling difference.
    ASSERT_GE(panel->pad->began, 0);
    // The touch is let go on the first frame at or after 1.5 seconds, so it may last up to one
    // frame of 1/60 second longer; the 1e-9 allows for rounding in the summed frame times.
    EXPECT_GE(panel->pad->ended - panel->pad->began, 1.5 - 1e-9);
    EXPECT_LE(panel->pad->ended - panel->pad->began, 1.5 + 1.0 / 60 + 1e-9);
    EXPECT_FALSE(panel->pad->cancelled);
    EXPECT_NE(out.str().find("[ 1/2] hold name pad for 1.5 s  ok: on PadPanel at (350, 350)"), std::string::npos)
        << out.str();

    // A driver that goes mid-hold lets go of the touch.
    panel->pad->ended = -1;
    // The play stops after 60 frames, far short of the 30 seconds, and leaves the driver alive
    // with the touch still down.
    EXPECT_EQ(play(R"([{"hold": {"name": "pad"}, "seconds": 30}])", 1), ScriptDriver::Status::Running);
    EXPECT_TRUE(kit.runtime().get<TouchDispatcher>().isDown(64));
    // Destroying the driver has to cancel the touch: the pad hears of a cancel and not of an end,
    // and the dispatcher no longer counts the touch as down.
    driver.reset();
    EXPECT_TRUE(panel->pad->cancelled);
    EXPECT_EQ(panel->pad->ended, -1);
    EXPECT_FALSE(kit.runtime().get<TouchDispatcher>().isDown(64));
}

TEST_F(ScriptDriverTest, PressActsOnlyOnAControlShownWithItsAncestorsAndEnabled) {
    auto form = FormDialog::create();
    kit.scene()->addChild(form);
    // The list of controls must not be empty for front(), so the layout has to connect one to
    // onSend. The reference held here keeps the button alive through the table.
    const Ref<Node> send = form->connectedControls("onSend").front();
    // A cast to a reference throws when the control is no menu item, which ends the test here
    // instead of letting the disabled case run on a null pointer.
    auto& item = dynamic_cast<MenuItem&>(*send);
    // Each case spoils the button in one way and gives the reason the driver must report. In the
    // second case the button itself stays visible and just its parent is hidden, yet the reason is
    // the same.
    const struct {
        const char* what;
        std::function<void()> spoil;
        const char* note;
    } cases[] = {
        {"hidden", [&] { send->setVisible(false); }, "onSend is hidden"},
        {"in a hidden menu", [&] { send->getParent()->setVisible(false); }, "onSend is hidden"},
        {"disabled", [&] { item.setEnabled(false); }, "onSend is disabled"},
    };
    for (const auto& c : cases) {
        c.spoil();
        EXPECT_EQ(play(R"([{"press": "onSend", "timeout": 0.5}])", 2), ScriptDriver::Status::Failed) << c.what;
        EXPECT_EQ(driver->failure(), std::string("step 1 (press onSend): not done within 0.5 s: ") + c.note) << c.what;
        EXPECT_EQ(form->sends, 0) << c.what;
        // Undoes the three ways of spoiling whichever was used, so the next case starts from a
        // working button and its reason comes from its own change alone.
        send->setVisible(true);
        send->getParent()->setVisible(true);
        item.setEnabled(true);
    }
    // The same press now goes through, which shows that the failures above came from the button's
    // state and not from the script or the form.
    EXPECT_EQ(play(R"([{"press": "onSend"}])"), ScriptDriver::Status::Passed) << driver->failure();
    EXPECT_EQ(form->sends, 1);
}

TEST_F(ScriptDriverTest, AStepWithWhenRunsOnlyWhileItsScreenStands) {
    auto form = FormDialog::create();
    kit.scene()->addChild(form);
    EXPECT_EQ(play(R"([
        {"press": "onSend", "when": "FormDialog"},
        {"press": "onSend", "when": "FightLayer"},
        {"include": "leaf.json", "when": "FightLayer"},
        {"expect": "text", "text": "sent", "when": "FormDialog"}
    ])"),
              ScriptDriver::Status::Passed) << driver->failure();
    EXPECT_EQ(form->sends, 1);
    // Four steps are written, and the one step inside leaf.json counts as well, which makes five.
    EXPECT_EQ(driver->stepCount(), 5u);
    // Skipped steps count as done, and so does the step within the skipped include; otherwise the
    // count would stop short of the total on a passed script.
    EXPECT_EQ(driver->stepsDone(), 5u);
    EXPECT_LT(kit.now(), 0.2);  // the included wait was skipped with its include
    const std::string printed = out.str();
    EXPECT_NE(printed.find("[ 1/5] press onSend when FormDialog  ok"), std::string::npos) << printed;
    EXPECT_NE(printed.find("[ 2/5] press onSend when FightLayer  skipped: no FightLayer stands"), std::string::npos)
        << printed;
    EXPECT_NE(printed.find("[ 3/5] include leaf.json when FightLayer  skipped"), std::string::npos) << printed;
    // The step inside the skipped include prints no line of its own, yet it keeps its number: the
    // output goes from 3/5 to 5/5.
    EXPECT_EQ(printed.find("wait 0.2"), std::string::npos) << printed;
    EXPECT_NE(printed.find("[ 5/5] expect text \"sent\" when FormDialog  ok"), std::string::npos) << printed;

    // Its screen stands, so a step that finds nothing fails rather than being skipped.
    EXPECT_EQ(play(R"([{"press": "onNothing", "when": "FormDialog", "timeout": 0.5}])", 2),
              ScriptDriver::Status::Failed);
}

TEST_F(ScriptDriverTest, IncludedStepsPlayInPlaceNestedAndNumbered) {
    // An include counts as a step beside the ones it brings: the first wait, the include with its
    // three steps, and the last wait make 1 + 1 + 3 + 1 = 6.
    EXPECT_EQ(play(R"([{"wait": 0.05}, {"include": "inner.json"}, {"wait": 0.05}])"), ScriptDriver::Status::Passed)
        << driver->failure();
    EXPECT_EQ(driver->stepCount(), 6u);
    // The four waits add up: 0.05 + 0.1 + 0.2 + 0.05 = 0.4 seconds; the small allowance is for
    // rounding.
    EXPECT_GE(kit.now(), 0.4 - 1e-9);
    const std::string printed = out.str();
    for (const char* line : {"[ 2/6] include inner.json  ok: 3 steps", "[ 3/6] wait 0.1 s  ok",
                             "[ 4/6] include leaf.json  ok: 1 step", "[ 5/6] wait 0.2 s  ok", "[ 6/6] wait 0.05 s  ok"}) {
        EXPECT_NE(printed.find(line), std::string::npos) << line << "\n" << printed;
    }
}

TEST(ScriptDriverLoad, AScriptTakesItsOwnAccountElseThatOfItsIncludes) {
    // An empty account means that neither the script nor what it includes names one. Two includes
    // that lead to the same account do not clash; two different accounts are refused, as the next
    // test shows.
    const struct {
        const char* script;
        const char* account;
    } cases[] = {
        {R"({"steps": [{"include": "inner.json"}]})", "wanderer"},
        {R"({"steps": [{"include": "leaf.json"}, {"include": "outer.json"}]})", "wanderer"},  // two levels down
        {R"({"account": "newcomer", "steps": [{"include": "inner.json"}]})", "newcomer"},
        {R"({"steps": [{"include": "leaf.json"}]})", ""},
        {R"({"steps": [{"include": "inner.json"}, {"include": "outer.json"}]})", "wanderer"},  // the same twice
    };
    for (const auto& c : cases) {
        std::string error;
        const std::optional<Script> script = ScriptDriver::load(json(c.script), kScripts, error);
        ASSERT_TRUE(script) << c.script << ": " << error;
        EXPECT_EQ(script->account, c.account) << c.script;
    }
    std::string error;
    const std::optional<Script> road = ScriptDriver::readScript(std::string(VEK_RESOURCE_DIR) + "/scripts/login_wanderer.json", error);
    ASSERT_TRUE(road) << error;
    EXPECT_EQ(road->account, "wanderer");
    ASSERT_FALSE(road->steps.empty());
    // The span counts the steps an include brought in, without the include itself. So the 3 is
    // made of the include step at index 0 and the two steps that follow its content.
    EXPECT_EQ(road->steps[0].span, road->steps.size() - 3);  // the login steps, the city, the greeting's close
}

TEST(ScriptDriverLoad, IncludesThatLoopOrCannotBeReadRefuseTheScript) {
    // Both helpers check that the script is refused and hand back the message; this one starts
    // from a file, the other from a text that has no file name of its own.
    const auto read = [](const std::string& file) {
        std::string error;
        EXPECT_FALSE(ScriptDriver::readScript(kScripts + "/" + file, error)) << file;
        return error;
    };
    const auto load = [](const char* text) {
        std::string error;
        EXPECT_FALSE(ScriptDriver::load(json(text), kScripts, error)) << text;
        return error;
    };
    // The errors are strings, not script texts, because the helpers already run while the table is
    // being built; the loop below just compares. The step number in a message is that of the file
    // it names: the loop is reported at step 2 of loop_b.json, where it closes, even when another
    // script led there.
    const struct {
        std::string error;
        std::string expected;
    } cases[] = {
        {read("self.json"), "self.json: step 2: the script includes itself (self.json -> self.json)"},
        {read("loop_a.json"), "loop_b.json: step 2: the script includes itself (loop_a.json -> loop_b.json -> loop_a.json)"},
        {load(R"({"steps": [{"include": "loop_a.json"}]})"),
         "loop_b.json: step 2: the script includes itself (loop_a.json -> loop_b.json -> loop_a.json)"},
        {load(R"({"steps": [{"wait": 1}, {"include": "absent.json"}]})"), "script: step 2: cannot read the included script "},
        {load(R"({"steps": [{"include": "bad_step.json"}]})"), "bad_step.json: step 2: not a step"},
        {load(R"({"steps": [{"include": "inner.json"}, {"include": "newcomer.json"}]})"),
         "script: its includes name two accounts, \"wanderer\" and \"newcomer\""},
    };
    // A search within the message, since the file name can stand behind a directory and the
    // unreadable include is followed by more text.
    for (const auto& c : cases) EXPECT_NE(c.error.find(c.expected), std::string::npos) << c.error;
}

// A chat line whose input shows a hint apart from what is typed.
class ChatLineDialog : public CCBIDialogBase {
public:
    static Ref<ChatLineDialog> create() {
        auto line = makeScreen<ChatLineDialog>();
        line->CCBReaderLoad("app/chatline.ccbi");
        return line;
    }
    Ref<InputLabel> inputStr;

protected:
    void bindings(LayoutBindings& b) override { b.member("inputStr", inputStr); }
};

TEST_F(ScriptDriverTest, AnInputLabelIsTypedIntoAndItsShownTextCounts) {
    auto line = ChatLineDialog::create();
    kit.scene()->addChild(line);
    // Stops the test if the layout did not fill the member, since the next line would use a null
    // pointer.
    ASSERT_TRUE(line->inputStr);
    // The hint goes in as the shown string, apart from the real one. The script looks for it
    // without the closing colon, so a part of the shown text is enough for a match.
    line->inputStr->setShownString("发送消息给hero:");
    EXPECT_EQ(play(R"([{"expect": "text", "text": "发送消息给hero"}, {"type": "inputStr", "text": "hi there"},
                       {"expect": "text", "text": "hi there"}])"),
              ScriptDriver::Status::Passed) << driver->failure();
    // The typed text has to arrive as the real string, not merely replace what is displayed.
    EXPECT_EQ(line->inputStr->getRealString(), "hi there");
    // Typing has replaced the hint on the screen, so the step that found it before now runs into
    // its limit.
    EXPECT_EQ(play(R"([{"expect": "text", "text": "发送消息给hero", "timeout": 0.5}])", 2), ScriptDriver::Status::Failed);
}

TEST(ScriptDriverCheck, MalformedScriptsAreRefusedWithTheirStep) {
    // An empty error means that the script is accepted, as in the last two cases; steps are
    // numbered from 1, and a fault of the script as a whole carries no step number.
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {R"([])", "a script is an object with an array \"steps\""},
        {R"({"steps": [{"jump": 1}]})", "step 1: not a step"},
        {R"({"steps": [{"wait": -1}]})", "step 1: \"wait\" gives seconds"},
        {R"({"steps": [{"wait": 1}, {"type": "f"}]})", "step 2: \"type\" names a field and gives a \"text\""},
        {R"({"steps": [{"expect": "request"}]})", "step 1: an expected request gives its \"cmd\""},
        {R"({"steps": [{"expect": "weather"}]})", "step 1: unknown expectation"},
        {R"({"steps": [{"dialog": "maybe"}]})", "step 1: \"dialog\" is \"ok\" or \"cancel\""},
        {R"({"steps": [{"wait": 1, "timeout": 0}]})", "step 1: \"timeout\" gives seconds"},
        {R"({"steps": [{"wait": 1, "timout": 2}]})", "step 1: a step has no member \"timout\""},
        {R"({"steps": [{"wait": 1, "press": "onSend"}]})", "step 1: one step to an object"},
        {R"({"name": "x", "acount": "wanderer", "steps": []})", "a script has no member \"acount\""},
        {R"({"account": 7, "steps": []})", "\"account\" names a platform account"},
        {R"({"steps": [{"include": ""}]})", "step 1: \"include\" names a script file"},
        {R"({"steps": [{"wait": 1, "when": 3}]})", "step 1: \"when\" names a class"},
        {R"({"steps": [{"tap": "onSend"}]})", "step 1: a finder is an object"},
        {R"({"steps": [{"tap": {}}]})", "step 1: a finder gives one of \"tag\", \"name\", \"class\", \"text\" or \"at\""},
        {R"({"steps": [{"tap": {"tag": 1, "name": "a"}}]})",
         "step 1: a finder gives one of \"tag\", \"name\", \"class\", \"text\" or \"at\""},
        {R"({"steps": [{"tap": {"tag": "1"}}]})", "step 1: \"tag\" is a whole number"},
        {R"({"steps": [{"tap": {"name": "a", "index": 1}}]})", "step 1: \"index\" counts nodes of a \"class\" from 0"},
        {R"({"steps": [{"tap": {"class": "A", "index": -1}}]})", "step 1: \"index\" counts nodes of a \"class\" from 0"},
        {R"({"steps": [{"tap": {"at": [1]}}]})", "step 1: \"at\" is a point [x, y]"},
        {R"({"steps": [{"tap": {"at": [1, 2]}, "screen": "FormDialog"}]})", "step 1: a touch at a point names no screen"},
        {R"({"steps": [{"tap": {"tag": 1, "size": 2}}]})", "step 1: a finder has no member \"size\""},
        {R"({"steps": [{"hold": {"tag": 1}}]})", "step 1: a \"hold\" gives its \"seconds\""},
        {R"({"steps": [{"hold": {"tag": 1}, "seconds": 0.5}, {"tap": {"text": "ok"}, "when": "FormDialog"}]})", ""},
        {R"({"steps": []})", ""},
    };
    // The check works on the parsed text alone, without an engine or a screen, so a wrong script
    // is refused before a step of it is played.
    for (const auto& c : cases) EXPECT_EQ(ScriptDriver::check(json(c.script)), c.error) << c.script;

    std::string error;
    EXPECT_FALSE(ScriptDriver::readScript("/nonexistent/script.json", error));
    EXPECT_EQ(error, "cannot read the script /nonexistent/script.json");
    // Reads a script from the program's own resources rather than the test data, so a change in
    // the step format that breaks it shows up here.
    EXPECT_TRUE(ScriptDriver::readScript(std::string(VEK_RESOURCE_DIR) + "/scripts/main_road.json", error)) << error;
}

}  // namespace
}  // namespace vek
