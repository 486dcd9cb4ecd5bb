#include "app/ScriptDriver.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/SceneSummary.h"
#include "core/Openers.h"
#include "core/RequestRoad.h"
#include "core/base/LayoutScreen.h"
#include "core/host/GameSession.h"
#include "core/host/InputLabel.h"
#include "host/base/Runtime.h"
#include "host/engine/ControlButton.h"
#include "host/engine/Controls.h"
#include "host/engine/Director.h"
#include "host/engine/EditBox.h"
#include "host/engine/Label.h"
#include "host/engine/LabelAtlas.h"
#include "host/engine/Scene.h"
#include "host/engine/TouchDispatcher.h"
#include "host/ui/PopupLog.h"
#include "host/ui/StockDialog.h"

namespace vek {

namespace {

namespace fs = std::filesystem;

// The touch id of taps and holds, apart from the ids tests and tools use.
constexpr int kScriptTouch = 64;

constexpr const char* kStepKinds[] = {"press", "tap", "hold", "type", "wait", "expect", "call", "dialog", "include"};
constexpr const char* kStepMembers[] = {"screen", "text", "cmd", "answered", "result", "args", "timeout", "when", "seconds"};
constexpr const char* kFinderKinds[] = {"tag", "name", "class", "text", "at"};

double now() { return rt().get<Director>().now(); }

template <size_t N>
bool listed(const char* const (&names)[N], const std::string& name) {
    for (const char* known : names) {
        if (name == known) return true;
    }
    return false;
}

// Every node of the running scene in tree order, the scene first.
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

// True while a running node of that class is on the running scene.
bool stands(const std::string& className) {
    for (const Ref<Node>& node : runningNodes()) {
        if (node->isRunning() && nodeClassName(*node) == className) return true;
    }
    return false;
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

// True when the node and all its ancestors are visible.
bool shownWithAncestors(const Node& node) {
    for (const Node* at = &node; at; at = at->getParent()) {
        if (!at->isVisible()) return false;
    }
    return true;
}

// The visible, running nodes under `root` (itself included), in tree order.
std::vector<Ref<Node>> shownNodes(const Ref<Node>& root) {
    std::vector<Ref<Node>> out;
    if (!shownWithAncestors(*root)) return out;
    std::function<void(const Ref<Node>&)> visit = [&](const Ref<Node>& node) {
        if (!node->isVisible() || !node->isRunning()) return;
        out.push_back(node);
        for (const Ref<Node>& child : node->getChildren()) visit(child);
    };
    visit(root);
    return out;
}

// The text a node shows, for the finder by text; none for nodes that show none.
std::optional<std::string> shownText(const Node& node) {
    if (const auto* label = dynamic_cast<const Label*>(&node)) return label->getString();
    if (const auto* atlas = dynamic_cast<const LabelAtlas*>(&node)) return atlas->getString();
    if (const auto* button = dynamic_cast<const ControlButton*>(&node)) return button->getTitle();
    if (const auto* input = dynamic_cast<const InputLabel*>(&node)) return input->getShownString();
    return std::nullopt;
}

std::string pointText(Point at) {
    char text[64];
    std::snprintf(text, sizeof text, "(%g, %g)", at.x, at.y);
    return text;
}

std::string secondsText(ValueRef seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", seconds.asDouble());
    return text;
}

std::string checkFinder(ValueRef finder, bool onScreen) {
    if (!finder.isObject()) return "a finder is an object";
    int kinds = 0;
    for (const std::string& key : finder.keys()) {
        if (listed(kFinderKinds, key)) {
            ++kinds;
        } else if (key != "index") {
            return "a finder has no member \"" + key + "\"";
        }
    }
    if (kinds != 1) return "a finder gives one of \"tag\", \"name\", \"class\", \"text\" or \"at\"";
    if (finder.has("tag") && !finder["tag"].isInt()) return "\"tag\" is a whole number";
    for (const char* key : {"name", "class", "text"}) {
        if (finder.has(key) && (!finder[key].isString() || finder[key].asString().empty())) {
            return "\"" + std::string(key) + "\" is a text";
        }
    }
    if (finder.has("index") && (!finder.has("class") || !finder["index"].isInt() || finder["index"].asInt(-1) < 0)) {
        return "\"index\" counts nodes of a \"class\" from 0";
    }
    if (finder.has("at")) {
        const ValueRef at = finder["at"];
        if (!at.isArray() || at.size() != 2 || !at[0].isNumber() || !at[1].isNumber()) return "\"at\" is a point [x, y]";
        if (onScreen) return "a touch at a point names no screen";
    }
    return "";
}

bool readFile(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream content;
    content << in.rdbuf();
    text = content.str();
    return true;
}

fs::path resolved(const fs::path& path) {
    std::error_code failed;
    const fs::path canonical = fs::weakly_canonical(path, failed);
    return failed ? path.lexically_normal() : canonical;
}

// Reads a script's includes in place, depth first, into `out`; `chain` holds the files being
// read, outermost first. `account` gets the script's own account, else its includes' one.
bool expand(ValueRef script, const std::string& label, const fs::path& folder, std::vector<fs::path>& chain,
            std::vector<ScriptStep>& out, std::string& account, std::string& error) {
    if (const std::string problem = ScriptDriver::check(script); !problem.empty()) {
        error = label + ": " + problem;
        return false;
    }
    std::string fromIncludes;
    const ValueRef steps = script["steps"];
    for (size_t i = 0; i < steps.size(); ++i) {
        const ValueRef step = steps[i];
        const size_t header = out.size();
        out.push_back({Value(step), 0});
        if (out.size() > ScriptDriver::kMaxSteps) {
            error = label + ": more than " + std::to_string(ScriptDriver::kMaxSteps) + " steps with the includes";
            return false;
        }
        if (!step.has("include")) continue;
        const std::string where = label + ": step " + std::to_string(i + 1) + ": ";
        const fs::path file = resolved(folder / step["include"].asString());
        if (std::find(chain.begin(), chain.end(), file) != chain.end()) {
            std::string way;
            for (const fs::path& on : chain) way += on.filename().string() + " -> ";
            error = where + "the script includes itself (" + way + file.filename().string() + ")";
            return false;
        }
        if (chain.size() >= ScriptDriver::kMaxIncludeDepth) {
            error = where + "includes nest deeper than " + std::to_string(ScriptDriver::kMaxIncludeDepth);
            return false;
        }
        std::string text;
        if (!readFile(file, text)) {
            error = where + "cannot read the included script " + file.string();
            return false;
        }
        Value included;
        if (!Value::parse(text, included)) {
            error = where + "the included script " + file.string() + " is not JSON";
            return false;
        }
        chain.push_back(file);
        std::string theirs;
        if (!expand(included, file.string(), file.parent_path(), chain, out, theirs, error)) return false;
        chain.pop_back();
        out[header].span = out.size() - header - 1;
        if (theirs.empty()) continue;
        if (!fromIncludes.empty() && fromIncludes != theirs) {
            error = label + ": its includes name two accounts, \"" + fromIncludes + "\" and \"" + theirs + "\"";
            return false;
        }
        fromIncludes = theirs;
    }
    account = script.has("account") ? script["account"].asString() : fromIncludes;
    return true;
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

std::optional<Script> ScriptDriver::readScript(const std::string& path, std::string& error) {
    std::string text;
    if (!readFile(path, text)) {
        error = "cannot read the script " + path;
        return std::nullopt;
    }
    Value script;
    if (!Value::parse(text, script)) {
        error = "the script " + path + " is not JSON";
        return std::nullopt;
    }
    const fs::path file = resolved(path);
    std::vector<fs::path> chain = {file};
    Script out;
    out.name = script["name"].asString("script");
    if (!expand(script, path, file.parent_path(), chain, out.steps, out.account, error)) return std::nullopt;
    return out;
}

std::optional<Script> ScriptDriver::load(ValueRef script, const std::string& folder, std::string& error) {
    std::vector<fs::path> chain;
    Script out;
    out.name = script["name"].asString("script");
    if (!expand(script, "script", fs::path(folder), chain, out.steps, out.account, error)) return std::nullopt;
    return out;
}

std::string ScriptDriver::check(ValueRef script) {
    if (!script.isObject() || !script["steps"].isArray()) return "a script is an object with an array \"steps\"";
    for (const std::string& key : script.keys()) {
        if (key != "name" && key != "account" && key != "steps") return "a script has no member \"" + key + "\"";
    }
    if (script.has("account") && (!script["account"].isString() || script["account"].asString().empty())) {
        return "\"account\" names a platform account";
    }
    const ValueRef steps = script["steps"];
    if (steps.size() > kMaxSteps) return "a script has at most " + std::to_string(kMaxSteps) + " steps";
    for (size_t i = 0; i < steps.size(); ++i) {
        const ValueRef step = steps[i];
        const std::string where = "step " + std::to_string(i + 1) + ": ";
        if (!step.isObject()) return where + "not a step";
        int kinds = 0;
        for (const std::string& key : step.keys()) kinds += listed(kStepKinds, key);
        if (kinds == 0) return where + "not a step";
        if (kinds > 1) return where + "one step to an object";
        for (const std::string& key : step.keys()) {
            if (!listed(kStepKinds, key) && !listed(kStepMembers, key)) return where + "a step has no member \"" + key + "\"";
        }
        if (step.has("press") && !step["press"].isString()) return where + "\"press\" names a callback";
        for (const char* touch : {"tap", "hold"}) {
            if (!step.has(touch)) continue;
            if (const std::string problem = checkFinder(step[touch], step.has("screen")); !problem.empty()) {
                return where + problem;
            }
        }
        if (step.has("hold") && (!step["seconds"].isNumber() || step["seconds"].asDouble() < 0)) {
            return where + "a \"hold\" gives its \"seconds\"";
        }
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
        if (step.has("include") && (!step["include"].isString() || step["include"].asString().empty())) {
            return where + "\"include\" names a script file";
        }
        if (step.has("screen") && !step["screen"].isString()) return where + "\"screen\" names a class";
        if (step.has("when") && (!step["when"].isString() || step["when"].asString().empty())) {
            return where + "\"when\" names a class";
        }
        if (step.has("timeout") && (!step["timeout"].isNumber() || step["timeout"].asDouble() <= 0)) {
            return where + "\"timeout\" gives seconds";
        }
    }
    return "";
}

ScriptDriver::ScriptDriver(Script script, Variables variables, std::ostream& out)
    : name_(std::move(script.name)), steps_(std::move(script.steps)), variables_(std::move(variables)), out_(out) {
    // Only requests numbered from now on count for the script.
    lastRequestId_ = rt().get<RequestRoad>().Net_CommandId();
    if (steps_.empty()) status_ = Status::Passed;
}

ScriptDriver::~ScriptDriver() {
    // A hold cut short lets go of its touch.
    if (held_ && Runtime::currentOrNull()) rt().get<TouchDispatcher>().cancelled(*held_, kScriptTouch);
}

void ScriptDriver::update() {
    while (status_ == Status::Running) {
        const ValueRef step = steps_[next_].step;
        if (stepStart_ < 0) {
            if (step.has("when") && !stands(step["when"].asString())) {
                skipStep("no " + step["when"].asString() + " stands");
                continue;
            }
            stepStart_ = now();
            waiting_.clear();
        }
        std::string note;
        const Outcome outcome = perform(step, note);
        if (outcome == Outcome::Wait) {
            const double timeout = step["timeout"].asDouble(kDefaultTimeout);
            if (held_ || now() - stepStart_ <= timeout) return;
            char limit[48];
            std::snprintf(limit, sizeof limit, "not done within %g s", timeout);
            finishStep(false, waiting_.empty() ? std::string(limit) : limit + (": " + waiting_));
            return;
        }
        finishStep(outcome == Outcome::Done, note);
    }
}

void ScriptDriver::printStep(const char* outcome, const std::string& note) {
    char head[32];
    std::snprintf(head, sizeof head, "[%2zu/%zu] ", next_ + 1, steps_.size());
    char clock[32];
    std::snprintf(clock, sizeof clock, "  (t=%.2f s)", now());
    out_ << head << describe(steps_[next_]) << "  " << outcome;
    if (!note.empty()) out_ << ": " << note;
    out_ << clock << "\n";
    out_.flush();
}

void ScriptDriver::finishStep(bool passed, const std::string& note) {
    printStep(passed ? "ok" : "FAILED", note);
    stepStart_ = -1.0;
    if (!passed) {
        status_ = Status::Failed;
        failure_ = "step " + std::to_string(next_ + 1) + " (" + describe(steps_[next_]) + ")" +
                   (note.empty() ? "" : ": " + note);
        return;
    }
    if (++next_ == steps_.size()) status_ = Status::Passed;
}

void ScriptDriver::skipStep(const std::string& note) {
    printStep("skipped", note);
    next_ += 1 + steps_[next_].span;
    if (next_ >= steps_.size()) status_ = Status::Passed;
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

namespace {

// The finder as the printed step shows it (texts as written).
std::string describeFinder(ValueRef finder) {
    if (finder.has("tag")) return "tag " + finder["tag"].asString();
    if (finder.has("name")) return "name " + finder["name"].asString();
    if (finder.has("class")) return "class " + finder["class"].asString() + " #" + std::to_string(finder["index"].asInt());
    if (finder.has("text")) return "text \"" + finder["text"].asString() + "\"";
    return "at " + pointText({finder["at"][0].asDouble(), finder["at"][1].asDouble()});
}

std::string describeStep(ValueRef step) {
    const auto on = [&] { return step.has("screen") ? " on " + step["screen"].asString() : std::string(); };
    if (step.has("press")) return "press " + step["press"].asString() + on();
    if (step.has("tap")) return "tap " + describeFinder(step["tap"]) + on();
    if (step.has("hold")) return "hold " + describeFinder(step["hold"]) + " for " + secondsText(step["seconds"]) + on();
    // The text as written: a variable shows by its name, so secrets never reach the output.
    if (step.has("type")) return "type \"" + step["text"].asString() + "\" into " + step["type"].asString() + on();
    if (step.has("wait")) return "wait " + secondsText(step["wait"]);
    if (step.has("call")) return "call " + step["call"].asString();
    if (step.has("dialog")) return "answer the dialog with " + step["dialog"].asString();
    if (step.has("include")) return "include " + step["include"].asString();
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

}  // namespace

std::string ScriptDriver::describe(const ScriptStep& step) const {
    std::string text = describeStep(step.step);
    if (step.step.has("when")) text += " when " + step.step["when"].asString();
    return text;
}

ScriptDriver::Outcome ScriptDriver::perform(ValueRef step, std::string& note) {
    if (step.has("press")) return press(step, note);
    if (step.has("tap") || step.has("hold")) return touch(step, note);
    if (step.has("type")) return type(step, note);
    if (step.has("wait")) return now() - stepStart_ >= step["wait"].asDouble() - 1e-9 ? Outcome::Done : Outcome::Wait;
    if (step.has("call")) return call(step);
    if (step.has("dialog")) return dialog(step, note);
    if (step.has("include")) {
        const size_t span = steps_[next_].span;
        note = std::to_string(span) + (span == 1 ? " step" : " steps");
        return Outcome::Done;
    }
    const std::string kind = step["expect"].asString();
    if (kind == "screen") {
        if (stands(step["screen"].asString())) return Outcome::Done;
        waiting_ = "no screen stands";
        if (const auto standing = screens(""); !standing.empty()) {
            waiting_ = "the topmost screen is " + nodeClassName(*standing.front().first);
        }
        return Outcome::Wait;
    }
    if (kind == "request") return expectRequest(step, note);
    return expectText(step);
}

ScriptDriver::Outcome ScriptDriver::press(ValueRef step, std::string& note) {
    const std::string callback = step["press"].asString();
    waiting_ = "nothing connects " + callback;
    for (const auto& [node, screen] : screens(step["screen"].asString())) {
        for (const Ref<Node>& control : screen->connectedControls(callback)) {
            if (!control->isRunning()) continue;
            // Only what a player could tap: shown with all its ancestors, and enabled.
            if (!shownWithAncestors(*control)) {
                waiting_ = callback + " is hidden";
                continue;
            }
            if (!isControlEnabled(*control)) {
                waiting_ = callback + " is disabled";
                continue;
            }
            if (!activateControl(*control)) continue;
            note = "on " + nodeClassName(*node);
            return Outcome::Done;
        }
    }
    return Outcome::Wait;
}

ScriptDriver::Outcome ScriptDriver::touch(ValueRef step, std::string& note) {
    TouchDispatcher& touches = rt().get<TouchDispatcher>();
    if (held_) {
        if (now() < releaseAt_ - 1e-9) return Outcome::Wait;
        touches.ended(*held_, kScriptTouch);
        held_.reset();
        note = heldNote_;
        return Outcome::Done;
    }
    const bool hold = step.has("hold");
    const ValueRef finder = step[hold ? "hold" : "tap"];
    Point at;
    if (finder.has("at")) {
        at = {finder["at"][0].asDouble(), finder["at"][1].asDouble()};
    } else {
        Ref<Node> target;
        std::string screenClass;
        for (const auto& [screenNode, screen] : screens(step["screen"].asString())) {
            std::vector<Ref<Node>> matches;
            for (const Ref<Node>& node : shownNodes(screenNode)) {
                if (finder.has("tag") && node->getTag() == finder["tag"].asInt()) matches.push_back(node);
                if (finder.has("name") && node->getName() == finder["name"].asString()) matches.push_back(node);
                if (finder.has("class") && nodeClassName(*node) == finder["class"].asString()) matches.push_back(node);
                if (finder.has("text") && shownText(*node) == fill(finder["text"].asString())) matches.push_back(node);
            }
            const size_t index = static_cast<size_t>(finder["index"].asInt());
            if (index < matches.size()) {
                target = matches[index];
                screenClass = nodeClassName(*screenNode);
                break;
            }
        }
        if (!target) {
            waiting_ = "no visible node with " + describeFinder(finder);
            return Outcome::Wait;
        }
        const Rect frame = target->worldBoundingBox();
        at = {frame.midX(), frame.midY()};
        note = "on " + screenClass + " ";
    }
    note += "at " + pointText(at);
    touches.began(at, kScriptTouch);
    if (!touches.isDown(kScriptTouch)) {
        note = "nothing took the touch " + note;
        return Outcome::Fail;
    }
    if (!hold) {
        touches.ended(at, kScriptTouch);
        return Outcome::Done;
    }
    held_ = at;
    releaseAt_ = now() + step["seconds"].asDouble();
    heldNote_ = note;
    return Outcome::Wait;
}

ScriptDriver::Outcome ScriptDriver::type(ValueRef step, std::string& note) {
    const std::string field = step["type"].asString();
    waiting_ = "no screen has a field " + field;
    for (const auto& [node, screen] : screens(step["screen"].asString())) {
        const Ref<EditBox> box = std::dynamic_pointer_cast<EditBox>(screen->getNode(field));
        if (!box) continue;
        box->typeText(fill(step["text"].asString()));
        note = "on " + nodeClassName(*node);
        return Outcome::Done;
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
        if (const auto* input = dynamic_cast<const InputLabel*>(node.get()); input && shows(input->getShownString())) {
            return Outcome::Done;
        }
        if (const auto* button = dynamic_cast<const ControlButton*>(node.get()); button && shows(button->getTitle())) {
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
