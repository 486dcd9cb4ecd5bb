#pragma once
// The pop-up that announces a newly learned art, its name written top to bottom. It adds
// itself to the running scene at z-order 128 and closes on a touch outside its book. Its first
// close during main quest 1009 after a clearing of the client cache starts the guide "70".

#include <string>

#include "core/base/CCBIContentDialogBase.h"
#include "host/engine/Label.h"

namespace vek {

class StudySkill : public CCBIContentDialogBase {
public:
    static constexpr const char* kLayout = "wuxue/c_studyskill.ccbi";
    static constexpr int kZOrder = 128;
    static constexpr double kNameWidth = 16;
    static constexpr int kGuideQuest = 1009;
    static constexpr const char* kGuideSteps = "70";

    static Ref<StudySkill> create();
    const char* kind() const override { return "StudySkill"; }

    void setSkillName(const std::string& name);
    void onClose(const Args& args = {});

protected:
    void bindings(LayoutBindings& b) override;

private:
    Ref<Node> bookNode;
    Ref<Label> wgName;
};

}  // namespace vek
