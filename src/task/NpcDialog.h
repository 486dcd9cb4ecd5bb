#pragma once
// The NPC dialogue (tag 2000 on the running scene): the NPC's greeting (default mode), or the
// lines of the current main quest ending in its accept (356) or hand-in (355) request (quest
// mode). A tap anywhere, or a line's time, takes one step on. A line showing a martial art or
// a goods puts a reveal overlay over the dialogue until the line's time is up.
//
// Taps are ignored while an accept or hand-in waits for its reply, so a request goes out once.
// The line's own step runs at its time whatever its overlay does: the overlay's end only
// removes the overlay.

#include <optional>
#include <string>
#include <vector>

#include "core/base/CCBIContentDialogBase.h"
#include "core/host/StrokeLabel.h"
#include "host/engine/LayerColor.h"
#include "host/engine/Label.h"
#include "host/engine/Sprite.h"
#include "task/TaskRules.h"

namespace vek {

class NpcDialog : public CCBIContentDialogBase {
public:
    static constexpr const char* kLayout = "dialog/c_npcdialog_2.ccbi";
    static constexpr const char* kArtEffect = "wu/c_canwu_single.ccbi";
    static constexpr const char* kHandInEffect = "wu/c_canwu_fx1.ccbi";
    static constexpr const char* kBadgeFrame = "btn_shortcut_4.png";
    static constexpr int GET_CMD = 356;
    static constexpr int COMPLETE_CMD = 355;
    static constexpr int kSchoolQuest = 1008;
    static constexpr int kOverlayAlpha = 155;
    static constexpr Point kLayerAt{0, 160};
    static constexpr Point kEffectAt{480, 320};
    static constexpr Point kBadgeStart{480, 120};
    static constexpr double kArtEffectScale = 1.4;
    static constexpr double kBadgeScale = 0.8;
    static constexpr int kOverlayZOrder = 50;
    // The weapon-school choice stands where the dialogue stood.
    static constexpr int kChoiceZOrder = 11;
    static constexpr int kChoiceTag = 2000;

    static Ref<NpcDialog> create();
    const char* kind() const override { return "NpcDialog"; }

    void init(int npcId, int headId, const std::string& name, const std::string& say);
    void setForDefault(int headId, const std::string& name, const std::string& say);
    void setForTask(int npcId, int headId, const std::string& name, const std::string& say);
    // One step on: at a tap, or when a line's time is up.
    void qulCallback(const Args& args = {});
    // Stops the dialogue's pending step and removes the reveal overlay.
    void removeSkillAndGoods();
    void getTask();
    void getCallBack(const Args& args);
    void completeTask();
    void completeCallBack(const Args& args);

    int _npcId = 0;
    int _head = 0;
    std::string _name;
    std::string _say;
    int _curTaskId = 0;
    std::optional<int> talkTimes;
    std::optional<int> talkCount;
    Ref<LayerColor> colorLayer;
    Ref<Node> fx1;
    Ref<Node> skillBg;

    // A request waits for its reply (taps are ignored meanwhile).
    bool isWaiting() const { return waiting_; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    void playLine(const std::vector<task::TaskLine>& lines, int state);
    void showArt(const task::TaskLine& line);
    void showGoods(const task::TaskLine& line, int state);
    void addDimLayer();
    void removeOverlay();
    void showNpc(const std::string& text);
    void showPlayer(const std::string& text);
    void hidePortraits();
    void close();
    std::string displayedName() const;

    Ref<Sprite> npcIcon;
    Ref<StrokeLabel> npcName;
    Ref<Label> say;
    Ref<Sprite> playerIcon;
    Ref<StrokeLabel> playerName;
    Ref<StrokeLabel> nextLabel;
    bool waiting_ = false;
    bool closed_ = false;
};

}  // namespace vek
