#include "app/ScriptDriver.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/SceneSummary.h"
#include "core/Openers.h"
#include "core/RequestRoad.h"
#include "core/base/LayoutScreen.h"
#include "core/host/GameSession.h"
#include "host/base/Runtime.h"
#include "host/engine/Controls.h"
#include "host/engine/Director.h"
#include "host/engine/EditBox.h"
#include "host/engine/Label.h"
#include "host/engine/LabelAtlas.h"
#include "host/engine/Scene.h"
#include "host/ui/PopupLog.h"
#include "host/ui/StockDialog.h"

namespace vek {

namespace {

constexpr size_t kMaxSteps = 1000;

double now() { return rt().get<Director>().now(); }

// Every node of the running scene in drawing order, the scene first.
std::vector<Ref<Node>> runningNodes() {
    std::vector<Ref<Node>> out;
    const Ref<Scene> scene = rt().get<Director>().getRunningScene();
    if (!scene) return out;
    std::function<void(const Ref<Node>&)> visit = [&](const Ref<Node>& node) {
        out.push_back(node);
        for (const Ref<Node>& child : node->getChildren()) visit(child);
    };
    visit(scene);
    return out;
}

// Screens of the running scene, topmost first, optionally of one class only.
std::vector<std::pair<Ref<Node>, LayoutScreen*>> screens(const std::string& onlyClass) {
    std::vector<std::pair<Ref<Node>, LayoutScreen*>> out;
    const std::vector<Ref<Node>> nodes = runningNodes();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        auto* screen = dynamic_cast<LayoutScreen*>(it->get());
        if (!screen || !(*it)->isRunning()) continue;
        if (!onlyClass.empty() && nodeClassName(**it) != onlyClass) continue;
        out.emplace_back(*it, screen);
    }
    return out;
}

bool isKnownStep(ValueRef step) {
    for (const char* key : {"press", "type", "wait", "expect", "call", "dialog"}) {
        if (step.has(key)) return true;
    }
    return false;
}

Args argsOf(ValueRef list) {
    Args args;
    for (size_t i = 0; i < list.size(); ++i) {
        const ValueRef item = list[i];
        if (item.isBool()) {
            args.push(item.asBool());
        } else if (item.isInt()) {
            args.push(item.asInt64());
        } else if (item.isNumber()) {
            args.push(item.asDouble());
        } else if (item.isString()) {
            args.push(item.asString());
        } else {
            args.push(item);
        }
    }
    return args;
}

}  // namespace

std::optional<Value> ScriptDriver::readScript(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the script " + path;
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    Value script;
    if (!Value::parse(text.str(), script)) {
        error = "the script " + path + " is not JSON";
        return std::nullopt;
    }
    error = check(script);
    if (!error.empty()) return std::nullopt;
    return script;
}

std::string ScriptDriver::check(ValueRef script) {
    if (!script.isObject() || !script["steps"].isArray()) return "a script is an object with an array \"steps\"";
    const ValueRef steps = script["steps"];
    if (steps.size() > kMaxSteps) return "a script has at most " + std::to_string(kMaxSteps) + " steps";
    for (size_t i = 0; i < steps.size(); ++i) {
        const ValueRef step = steps[i];
        const std::string where = "step " + std::to_string(i + 1) + ": ";
        if (!step.isObject() || !isKnownStep(step)) return where + "not a step";
        if (step.has("press") && !step["press"].isString()) return where + "\"press\" names a callback";
        if (step.has("type") && (!step["type"].isString() || !step["text"].isString())) {
            return where + "\"type\" names a field and gives a \"text\"";
        }
        if (step.has("wait") && (!step["wait"].isNumber() || step["wait"].asDouble() < 0)) {
            return where + "\"wait\" gives seconds";
        }
        if (step.has("expect")) {
            const std::string kind = step["expect"].asString();
            if (kind == "screen" && !step["screen"].isString()) return where + "an expected screen names its class";
            if (kind == "request" && !step["cmd"].isInt()) return where + "an expected request gives its \"cmd\"";
            if (kind == "text" && !step["text"].isString()) return where + "an expected text gives \"text\"";
            if (kind != "screen" && kind != "request" && kind != "text") return where + "unknown expectation";
        }
        if (step.has("call") && !step["call"].isString()) return where + "\"call\" names an entry point";
        if (step.has("dialog") && step["dialog"].asString() != "ok" && step["dialog"].asString() != "cancel") {
            return where + "\"dialog\" is \"ok\" or \"cancel\"";
        }
        if (step.has("timeout") && (!step["timeout"].isNumber() || step["timeout"].asDouble() <= 0)) {
            return where + "\"timeout\" gives seconds";
        }
    }
    return "";
}

ScriptDriver::ScriptDriver(Value script, Variables variables, std::ostream& out)
    : name_(script["name"].asString("script")), variables_(std::move(variables)), out_(out) {
    const std::string error = check(script);
    if (!error.empty()) {
        status_ = Status::Failed;
        failure_ = error;
        return;
    }
    for (size_t i = 0; i < script["steps"].size(); ++i) steps_.push_back(Value(script["steps"][i]));
    // Only requests numbered from now on count for the script.
    lastRequestId_ = rt().get<RequestRoad>().Net_CommandId();
    if (steps_.empty()) status_ = Status::Passed;
}

void ScriptDriver::update() {
    while (status_ == Status::Running) {
        const ValueRef step = steps_[next_];
        if (stepStart_ < 0) stepStart_ = now();
        std::string note;
        const Outcome outcome = perform(step, note);
        if (outcome == Outcome::Wait) {
            if (now() - stepStart_ <= step["timeout"].asDouble(kDefaultTimeout)) return;
            char limit[48];
            std::snprintf(limit, sizeof limit, "not done within %g s", step["timeout"].asDouble(kDefaultTimeout));
            finishStep(false, limit);
            return;
        }
        finishStep(outcome == Outcome::Done, note);
    }
}

void ScriptDriver::finishStep(bool passed, const std::string& note) {
    char head[32];
    std::snprintf(head, sizeof head, "[%2zu/%zu] ", next_ + 1, steps_.size());
    char clock[32];
    std::snprintf(clock, sizeof clock, "  (t=%.2f s)", now());
    out_ << head << describe(steps_[next_]) << (passed ? "  ok" : "  FAILED");
    if (!note.empty()) out_ << ": " << note;
    out_ << clock << "\n";
    out_.flush();
    stepStart_ = -1.0;
    if (!passed) {
        status_ = Status::Failed;
        failure_ = "step " + std::to_string(next_ + 1) + " (" + describe(steps_[next_]) + ")" +
                   (note.empty() ? "" : ": " + note);
        return;
    }
    if (++next_ == steps_.size()) status_ = Status::Passed;
}

std::string ScriptDriver::fill(const std::string& text) const {
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find("${", at);
        const size_t close = open == std::string::npos ? std::string::npos : text.find('}', open);
        if (close == std::string::npos) {
            out.append(text, at, std::string::npos);
            break;
        }
        out.append(text, at, open - at);
        const auto found = variables_.find(text.substr(open + 2, close - open - 2));
        if (found != variables_.end()) out += found->second;
        at = close + 1;
    }
    return out;
}

std::string ScriptDriver::describe(ValueRef step) const {
    const auto on = [&] { return step.has("screen") ? " on " + step["screen"].asString() : std::string(); };
    if (step.has("press")) return "press " + step["press"].asString() + on();
    // The text as written: a variable shows by its name, so secrets never reach the output.
    if (step.has("type")) return "type \"" + step["text"].asString() + "\" into " + step["type"].asString() + on();
    if (step.has("wait")) return "wait " + step["wait"].asString() + " s";
    if (step.has("call")) return "call " + step["call"].asString();
    if (step.has("dialog")) return "answer the dialog with " + step["dialog"].asString();
    const std::string kind = step["expect"].asString();
    if (kind == "screen") return "expect screen " + step["screen"].asString();
    if (kind == "text") return "expect text \"" + step["text"].asString() + "\"";
    std::string text = "expect request " + step["cmd"].asString();
    if (step.has("result")) {
        text += " answered with result " + step["result"].asString();
    } else if (step["answered"].asBool()) {
        text += " answered";
    }
    return text;
}

ScriptDriver::Outcome ScriptDriver::perform(ValueRef step, std::string& note) {
    if (step.has("press")) return press(step, note);
    if (step.has("type")) return type(step, note);
    if (step.has("wait")) return now() - stepStart_ >= step["wait"].asDouble() - 1e-9 ? Outcome::Done : Outcome::Wait;
    if (step.has("call")) return call(step);
    if (step.has("dialog")) return dialog(step, note);
    const std::string kind = step["expect"].asString();
    if (kind == "screen") return expectScreen(step);
    if (kind == "request") return expectRequest(step, note);
    return expectText(step);
}

ScriptDriver::Outcome ScriptDriver::press(ValueRef step, std::string& note) {
    const std::string callback = step["press"].asString();
    for (const auto& [node, screen] : screens(step["screen"].asString())) {
        for (const Ref<Node>& control : screen->connectedControls(callback)) {
            if (!control->isRunning()) continue;
            if (!activateControl(*control)) continue;
            note = "on " + nodeClassName(*node);
            return Outcome::Done;
        }
    }
    return Outcome::Wait;
}

ScriptDriver::Outcome ScriptDriver::type(ValueRef step, std::string& note) {
    const std::string field = step["type"].asString();
    for (const auto& [node, screen] : screens(step["screen"].asString())) {
        const Ref<EditBox> box = std::dynamic_pointer_cast<EditBox>(screen->getNode(field));
        if (!box) continue;
        box->typeText(fill(step["text"].asString()));
        note = "on " + nodeClassName(*node);
        return Outcome::Done;
    }
    return Outcome::Wait;
}

ScriptDriver::Outcome ScriptDriver::expectScreen(ValueRef step) {
    const std::string wanted = step["screen"].asString();
    for (const Ref<Node>& node : runningNodes()) {
        if (node->isRunning() && nodeClassName(*node) == wanted) return Outcome::Done;
    }
    return Outcome::Wait;
}

ScriptDriver::Outcome ScriptDriver::expectRequest(ValueRef step, std::string& note) {
    const int cmd = step["cmd"].asInt();
    const bool needsAnswer = step["answered"].asBool() || step.has("result");
    for (const GameSession::Exchange& exchange : rt().get<GameSession>().traffic()) {
        if (exchange.cmd != cmd || exchange.id <= lastRequestId_ || !exchange.sent) continue;
        if (needsAnswer && !exchange.answered) return Outcome::Wait;
        note = "id " + std::to_string(exchange.id);
        if (exchange.answered) note += ", result " + std::to_string(exchange.result);
        lastRequestId_ = exchange.id;
        if (step.has("result") && exchange.result != step["result"].asInt()) return Outcome::Fail;
        return Outcome::Done;
    }
    return Outcome::Wait;
}

ScriptDriver::Outcome ScriptDriver::expectText(ValueRef step) {
    const std::string wanted = fill(step["text"].asString());
    const auto shows = [&](const std::string& text) { return text.find(wanted) != std::string::npos; };
    for (const Ref<Node>& node : runningNodes()) {
        if (const auto* label = dynamic_cast<const Label*>(node.get()); label && shows(label->getString())) {
            return Outcome::Done;
        }
        if (const auto* atlas = dynamic_cast<const LabelAtlas*>(node.get()); atlas && shows(atlas->getString())) {
            return Outcome::Done;
        }
    }
    const PopupLog& popups = rt().get<PopupLog>();
    for (const std::string& toast : popups.toasts()) {
        if (shows(toast)) return Outcome::Done;
    }
    for (const Ref<StockDialog>& open : popups.openDialogs()) {
        if (shows(open->getText())) return Outcome::Done;
    }
    return Outcome::Wait;
}

ScriptDriver::Outcome ScriptDriver::call(ValueRef step) {
    return openScreenWith(step["call"].asString(), argsOf(step["args"])) ? Outcome::Done : Outcome::Fail;
}

ScriptDriver::Outcome ScriptDriver::dialog(ValueRef step, std::string& note) {
    const Ref<StockDialog> top = rt().get<PopupLog>().topDialog();
    if (!top) return Outcome::Wait;
    note = "\"" + top->getText() + "\"";
    const bool pressed = step["dialog"].asString() == "ok" ? top->pressOk() : top->pressCancel();
    return pressed ? Outcome::Done : Outcome::Fail;
}

}  // namespace vek
