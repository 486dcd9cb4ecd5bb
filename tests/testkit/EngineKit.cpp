/*
 * Lets a test drive the engine by hand: time moves only when a step is asked for, and touches,
 * tree searches and layout callbacks act at once on the running scene. Everything goes through the
 * one Runtime the kit holds, either its own or one passed in, from which the director, touch
 * dispatcher, pop-up log and text log are fetched on each call. Searches share one depth-first
 * walk, and helpers that need a control or dialog record a test failure when there is none.
 */
#include "testkit/EngineKit.h"

#include <gtest/gtest.h>

#include "host/base/Log.h"
#include "host/engine/Controls.h"
#include "host/engine/Label.h"
#include "host/engine/LabelAtlas.h"
#include "host/engine/TouchDispatcher.h"
#include "host/layout/LayoutCache.h"
#include "host/ui/BaseScene.h"
#include "host/ui/PopupLog.h"

namespace vek::testkit {

// owned_ is declared before runtime_ and so is initialised first; swapping the two members would
// read owned_ before it holds the runtime.
EngineKit::EngineKit() : owned_(std::make_unique<Runtime>()), runtime_(owned_.get()) { setUp(); }

// owned_ stays empty here, so the caller's runtime is not destroyed with the kit.
EngineKit::EngineKit(Runtime& runtime) : runtime_(&runtime) { setUp(); }

// Skipped when another runtime, or none, is current. A runtime the kit owns is destroyed after
// this body, so the nodes let go while it still exists.
EngineKit::~EngineKit() {
    // Clean-up without exit events (the test's locals may be gone already): actions, timers
    // and callbacks that hold nodes let go, so nothing leaks through a cycle.
    if (Runtime::currentOrNull() == runtime_) {
        if (const Ref<Scene> running = director().getRunningScene()) running->cleanup();
    }
}

// A scene that is already running is kept, so a runtime passed in with its own scene doesn't lose
// it.
void EngineKit::setUp() {
    runtime_->get<LayoutCache>().addSearchPath(std::string(VEK_TEST_DATA_DIR) + "/layouts");
    if (!director().getRunningScene()) director().runWithScene(BaseScene::create());
}

Director& EngineKit::director() { return runtime_->get<Director>(); }
Ref<Scene> EngineKit::scene() { return director().getRunningScene(); }

void EngineKit::step(double seconds) { director().step(seconds); }

void EngineKit::stepFrames(int frames, double dt) {
    for (int i = 0; i < frames; ++i) director().step(dt);
}

// A dt that is zero, negative or NaN falls back to 1/60, since the loop would otherwise never end.
// With 1.0 s and a dt of 0.4 the steps are 0.4, 0.4 and 0.2. The 1e-9 margin keeps a rounding
// remainder from causing one more tiny step, and zero or negative seconds make no step.
void EngineKit::stepFor(double seconds, double dt) {
    if (!(dt > 0)) dt = 1.0 / 60;
    double left = seconds;
    while (left > 1e-9) {
        const double d = left < dt ? left : dt;
        director().step(d);
        left -= d;
    }
}

double EngineKit::now() { return director().now(); }

void EngineKit::touch(double x, double y) { runtime_->get<TouchDispatcher>().tap({x, y}); }
void EngineKit::touchBegan(double x, double y, int id) { runtime_->get<TouchDispatcher>().began({x, y}, id); }
void EngineKit::touchMoved(double x, double y, int id) { runtime_->get<TouchDispatcher>().moved({x, y}, id); }
void EngineKit::touchEnded(double x, double y, int id) { runtime_->get<TouchDispatcher>().ended({x, y}, id); }
void EngineKit::touchCancelled(double x, double y, int id) { runtime_->get<TouchDispatcher>().cancelled({x, y}, id); }

// Only the point reaches the dispatcher, not the node, so the node must already stand at its final
// place.
void EngineKit::tapNode(const Node& node) {
    const Rect r = node.worldBoundingBox();
    touch(r.midX(), r.midY());
}

void EngineKit::collect(const Ref<Node>& root, const std::function<void(const Ref<Node>&)>& visit) {
    if (!root) return;
    visit(root);
    for (const Ref<Node>& child : root->getChildren()) collect(child, visit);
}

// The walk doesn't stop at a match; the check on found keeps later nodes with the same tag from
// replacing the first.
Ref<Node> EngineKit::findByTag(const Ref<Node>& root, int tag) {
    Ref<Node> found;
    collect(root, [&](const Ref<Node>& n) {
        if (!found && n->getTag() == tag) found = n;
    });
    return found;
}

Ref<Node> EngineKit::findByName(const Ref<Node>& root, const std::string& name) {
    Ref<Node> found;
    collect(root, [&](const Ref<Node>& n) {
        if (!found && n->getName() == name) found = n;
    });
    return found;
}

std::vector<std::string> EngineKit::texts(const Ref<Node>& root) {
    std::vector<std::string> out;
    collect(root, [&](const Ref<Node>& n) {
        if (auto* label = dynamic_cast<Label*>(n.get())) out.push_back(label->getString());
        if (auto* atlas = dynamic_cast<LabelAtlas*>(n.get())) out.push_back(atlas->getString());
    });
    return out;
}

// Goes from the callback name straight to the control, with no touch point involved. ADD_FAILURE
// doesn't end the test, so a caller that relies on the press should check the result. A false from
// activateControl is passed on without a recorded failure.
bool EngineKit::press(LayoutScreen& screen, const std::string& callbackName) {
    const std::vector<Ref<Node>> controls = screen.connectedControls(callbackName);
    if (controls.empty()) {
        ADD_FAILURE() << "no control of the screen is connected to the layout callback \"" << callbackName << "\"";
        return false;
    }
    return activateControl(*controls.front());
}

bool EngineKit::isConnected(LayoutScreen& screen, const std::string& callbackName) {
    return !screen.connectedControls(callbackName).empty();
}

const std::vector<std::string>& EngineKit::toasts() { return runtime_->get<PopupLog>().toasts(); }

std::string EngineKit::lastToast() {
    const auto& all = toasts();
    return all.empty() ? std::string() : all.back();
}

std::vector<Ref<StockDialog>> EngineKit::openDialogs() { return runtime_->get<PopupLog>().openDialogs(); }

Ref<StockDialog> EngineKit::topDialog() { return runtime_->get<PopupLog>().topDialog(); }

// The result is that of the button press; false with a recorded failure means there was no dialog
// to answer.
bool EngineKit::answerDialog(bool ok) {
    const Ref<StockDialog> dialog = topDialog();
    if (!dialog) {
        ADD_FAILURE() << "no stock dialog is open";
        return false;
    }
    return ok ? dialog->pressOk() : dialog->pressCancel();
}

std::vector<std::string> EngineKit::logLines() {
    std::vector<std::string> out;
    for (const LogLine& line : runtime_->get<Log>().lines()) out.push_back(line.text);
    return out;
}

bool EngineKit::logContains(const std::string& needle) { return runtime_->get<Log>().contains(needle); }

}  // namespace vek::testkit
