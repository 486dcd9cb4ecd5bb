#pragma once
// Drives the engine from tests: a fresh runtime with a running scene, the virtual clock,
// touches, tree searches, layout controls and the stock pop-ups.
//
//     EngineKit kit;                                  // fresh Runtime + running scene
//     auto dialog = MyDialog::create();               // makeScreen<MyDialog>() + init()
//     kit.scene()->addChild(dialog);
//     kit.press(*dialog, "onSure");                   // fires the control bound to "onSure"
//     kit.step(1.0);                                  // one director step of 1 s
//     EXPECT_EQ(kit.lastToast(), "...");
//     kit.answerDialog(true);                         // presses OK of the top stock dialog

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/LayoutScreen.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "host/ui/StockDialog.h"

namespace vek::testkit {

class EngineKit {
public:
    // Makes and owns a fresh Runtime.
    EngineKit();
    // Uses a runtime the test already made (which must outlive the kit).
    explicit EngineKit(Runtime& runtime);
    ~EngineKit();
    EngineKit(const EngineKit&) = delete;
    EngineKit& operator=(const EngineKit&) = delete;

    Runtime& runtime() { return *runtime_; }
    Director& director();
    // The running scene (a BaseScene made by the kit unless the test replaced it).
    Ref<Scene> scene();

    // --- Clock
    // One director step of `seconds`.
    void step(double seconds);
    void stepFrames(int frames, double dt = 1.0 / 60);
    // Steps of `dt` until `seconds` have passed (the last one shorter when needed).
    void stepFor(double seconds, double dt = 1.0 / 60);
    double now();

    // --- Touches (world points)
    void touch(double x, double y);  // began + ended
    void touchBegan(double x, double y, int id = 0);
    void touchMoved(double x, double y, int id = 0);
    void touchEnded(double x, double y, int id = 0);
    void touchCancelled(double x, double y, int id = 0);
    // Taps the centre of a node's world frame.
    void tapNode(const Node& node);

    // --- Tree
    // Depth first, the root included; null when none.
    static Ref<Node> findByTag(const Ref<Node>& root, int tag);
    static Ref<Node> findByName(const Ref<Node>& root, const std::string& name);
    template <class T>
    static std::vector<Ref<T>> findAll(const Ref<Node>& root) {
        std::vector<Ref<T>> out;
        collect(root, [&out](const Ref<Node>& node) {
            if (auto typed = std::dynamic_pointer_cast<T>(node)) out.push_back(typed);
        });
        return out;
    }
    template <class T>
    static Ref<T> findFirst(const Ref<Node>& root) {
        auto all = findAll<T>(root);
        return all.empty() ? nullptr : all.front();
    }
    // Texts of every Label and LabelAtlas under root, in depth-first order.
    static std::vector<std::string> texts(const Ref<Node>& root);

    // --- Layout controls
    // Fires the (first) control connected to the layout callback `callbackName` on a screen,
    // as a tap would. Fails the test (and returns false) when none is connected.
    bool press(LayoutScreen& screen, const std::string& callbackName);
    bool isConnected(LayoutScreen& screen, const std::string& callbackName);

    // --- Pop-ups and log
    const std::vector<std::string>& toasts();
    // The newest toast text; empty when none.
    std::string lastToast();
    std::vector<Ref<StockDialog>> openDialogs();
    Ref<StockDialog> topDialog();
    // Presses OK (true) or cancel (false) of the top open dialog; fails the test when none.
    bool answerDialog(bool ok);
    std::vector<std::string> logLines();
    bool logContains(const std::string& needle);

private:
    static void collect(const Ref<Node>& root, const std::function<void(const Ref<Node>&)>& visit);
    void setUp();

    std::unique_ptr<Runtime> owned_;
    Runtime* runtime_;
};

}  // namespace vek::testkit
