#pragma once
// The quest tracker on the hub: the current main quest's title with its state, a tap that
// hands the trace to the host's quest tracer, the button that opens the quest window and the
// fold toggle. Every hub brings its own tracker (the opener "TaskLayer"); getTaskUI() gives
// the tracker of the hub that stands.
//
// The tracker takes no touch itself (it has no content rectangle): only its title item and
// the layout's buttons do, so the hub's buttons around it stay reachable.

#include <optional>
#include <utility>

#include "core/base/CCBIContentDialogBase.h"
#include "host/engine/Label.h"

namespace vek {

class TaskLayer : public CCBIContentDialogBase {
public:
    static constexpr const char* kLayout = "mainscene/c_mainlayer_quest2.ccbi";
    static constexpr const char* kTitleLayout = "mainscene/c_mainlayer_quest_single.ccbi";
    static constexpr const char* kGlowLayout = "task/c_Task_effect.ccbi";
    static constexpr const char* kPointerLayout = "guide/c_fuben_effect.ccbi";
    static constexpr int kTitleTag = 2;
    static constexpr int kEffectZOrder = 100;
    static constexpr Point kGlowAt{34.5, -14};
    static constexpr Point kPointerAt{170, 25};
    static constexpr Point kTitleAt{190, 25};
    static constexpr Point kStandAt{690, 400};
    static constexpr Point kFoldedAt{910, 245};
    static constexpr Point kUnfoldedAt{690, 245};
    static constexpr double kSlideSeconds = 0.08;
    static constexpr double kGuardSeconds = 1.2;
    static constexpr int kWindowZOrder = 11;
    // Action tags: the slide of the fold toggle, and the guard's reset (which the toggle keeps).
    static constexpr int kSlideTag = 501;
    static constexpr int kGuardTag = 502;

    static Ref<TaskLayer> create();
    const char* kind() const override { return "TaskLayer"; }

    void init();
    void updateData();
    // The tap on the title.
    void onGo(const Args& args = {});
    void changeOldTag();
    // Layout callbacks: the quest window; the fold toggle.
    void onTask(const Args& args = {});
    void onOpen(const Args& args = {});
    void guideBegin(const Args& args = {});
    void guideEnd(const Args& args = {});

    int curTaskId = 0;
    int curTaskState = 0;
    // The pair recorded by the tap guard.
    std::optional<std::pair<int, int>> oldTask;
    bool isOpened = true;
    Ref<Node> finger;
    Ref<Node> glow;
    Ref<Label> title;
    Ref<Node> titleItem;

protected:
    void bindings(LayoutBindings& b) override;

private:
    void readTask();
    void drawTitle();
};

// The tracker of the standing hub; when that hub has none, a new one (init, added to the hub).
// The hub is built first when none stands. Null only when no hub can stand (no running scene).
Ref<TaskLayer> getTaskUI();

// What the tracker's passed tap and the quest window's find button do for the current quest:
// the level toast, or a trace handed to the host's TaskTrace; nothing without a quest record.
void routeCurrentTask();

}  // namespace vek
