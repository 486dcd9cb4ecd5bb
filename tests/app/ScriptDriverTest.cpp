// The script driver plays the player's part on the screens of the running scene.

#include "app/ScriptDriver.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/Openers.h"
#include "core/RequestRoad.h"
#include "core/base/CCBIDialogBase.h"
#include "host/engine/EditBox.h"
#include "host/engine/Label.h"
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
    static Ref<FormDialog> create() {
        auto form = makeScreen<FormDialog>();
        form->CCBReaderLoad("app/form.ccbi");
        return form;
    }
    void onSend(const Args&) {
        ++sends;
        m_status->setString("sent " + m_name->getText());
    }
    int sends = 0;

protected:
    void bindings(LayoutBindings& b) override {
        b.member("m_status", m_status);
        b.member("m_name", m_name);
        b.handler("onSend", &FormDialog::onSend);
    }
    Ref<Label> m_status;
    Ref<EditBox> m_name;
};

class ScriptDriverTest : public ::testing::Test {
protected:
    ScriptDriverTest() {
        kit.runtime().get<LayoutCache>().addSearchPath(std::string(VEK_TEST_DATA_DIR) + "/../app/data/layouts");
    }
    // Plays `steps` frame by frame for at most `seconds` of virtual time.
    ScriptDriver::Status play(const std::string& steps, double seconds = 10) {
        std::string error;
        std::optional<Script> script = ScriptDriver::load(json(R"({"name": "t", "steps": )" + steps + "}"), kScripts, error);
        EXPECT_TRUE(script) << error;
        if (!script) return ScriptDriver::Status::Failed;
        driver = std::make_unique<ScriptDriver>(std::move(*script),
                                                ScriptDriver::Variables{{"who", "wanderer"}, {"secret", "pa55word"}},
                                                out);
        for (int frame = 0; frame < seconds * 60 && driver->status() == ScriptDriver::Status::Running; ++frame) {
            kit.step(1.0 / 60);
            driver->update();
        }
        return driver->status();
    }

    testkit::EngineKit kit;
    testkit::NetKit net;
    std::ostringstream out;
    std::unique_ptr<ScriptDriver> driver;
};

TEST_F(ScriptDriverTest, TypesPressesAndWaitsForWhatTheScreensShow) {
    auto below = FormDialog::create();
    auto above = FormDialog::create();
    kit.scene()->addChild(below);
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
    EXPECT_GE(kit.now(), 0.5);
    EXPECT_EQ(driver->stepsDone(), 6u);
    const std::string printed = out.str();
    EXPECT_NE(printed.find("[ 3/6] press onSend  ok: on FormDialog"), std::string::npos) << printed;
    EXPECT_NE(printed.find("${secret}"), std::string::npos);
    EXPECT_EQ(printed.find("pa55word"), std::string::npos);  // a variable shows by its name only
}

TEST_F(ScriptDriverTest, RequestsCallsAndDialogs) {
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
    EXPECT_EQ(driver->stepsDone(), 2u);
    EXPECT_NE(driver->failure().find("not done within 1 s"), std::string::npos);
}

TEST_F(ScriptDriverTest, OnlyRequestsOfTheScriptCountAndTheirResultIsChecked) {
    // The server answers every request with result 2.
    net.connection().setOnSent([this](const std::string& text) {
        net.connection().inject(R"({"id": )" + std::to_string(json(text)["id"].asInt()) + R"(, "result": 2})");
    });
    registerOpener("ask", [](const Args&) { sendMsgFromQulToQul(Value::object().set("cmd", 48)); });
    sendMsgFromQulToQul(Value::object().set("cmd", 48));
    kit.step(1.0 / 60);
    EXPECT_EQ(play(R"([{"expect": "request", "cmd": 48, "timeout": 1}])"), ScriptDriver::Status::Failed);

    EXPECT_EQ(play(R"([{"call": "ask"}, {"expect": "request", "cmd": 48, "answered": true}])"),
              ScriptDriver::Status::Passed) << driver->failure();
    EXPECT_EQ(play(R"([{"call": "ask"}, {"expect": "request", "cmd": 48, "result": 0}])"), ScriptDriver::Status::Failed);
    EXPECT_NE(driver->failure().find("result 2"), std::string::npos) << driver->failure();
}

TEST_F(ScriptDriverTest, StepsThatFindNothingFailInTheirTime) {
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
        EXPECT_EQ(driver->failure().rfind(c.failure, 0), 0u) << driver->failure();
    }
}

TEST(ScriptDriverCheck, MalformedScriptsAreRefusedWithTheirStep) {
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
        {R"({"steps": []})", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ScriptDriver::check(json(c.script)), c.error) << c.script;

    std::string error;
    EXPECT_FALSE(ScriptDriver::readScript("/nonexistent/script.json", error));
    EXPECT_EQ(error, "cannot read the script /nonexistent/script.json");
    EXPECT_TRUE(ScriptDriver::readScript(std::string(VEK_RESOURCE_DIR) + "/scripts/main_road.json", error)) << error;
}

}  // namespace
}  // namespace vek
