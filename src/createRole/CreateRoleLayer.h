#pragma once
// Role creation for an account that has no role on the server just entered: body, head and
// hair colour with a figure that shows them, a random or typed name, and the create request.

#include "core/base/CCBIDialogBase.h"
#include "core/host/InputLabel.h"
#include "host/engine/Label.h"

namespace vek {

class CreateRoleLayer : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "loginscene/c_createrole.ccbi";
    static constexpr const char* kIconAnimation = "uiani/ani_main_icon.ccbi";
    static constexpr int CMD_CMD_CreateRoleLayer = 1;
    static constexpr int CMD_RANDNAME = 4;
    static constexpr int kFigureTag = 1;

    static Ref<CreateRoleLayer> create();
    void init();

    int body() const { return m_nBody; }
    int head() const { return m_nHeadId; }
    int colour() const { return m_nColor; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    Ref<InputLabel> nameInput;
    Ref<Node> headNd;
    Ref<Node> rollNd;
    Ref<Label> sexTxt;
    Ref<Label> colorTxt;
    Ref<Label> headTxt;

    void showHead();
    void showFigure();

    void onSexLeft(const Args& args);
    void onSexRight(const Args& args);
    void onHeadLeft(const Args& args);
    void onHeadRight(const Args& args);
    void onColorLeft(const Args& args);
    void onColorRight(const Args& args);
    void onRandName(const Args& args);
    void onRandNameBack(const Args& args);
    void onCreate(const Args& args);
    void onCreateBack(const Args& args);
    void onBack(const Args& args);

    void switchBody();
    void setColour(int colour);

    int m_nBody = 1;
    int m_nHeadId = 1;
    int m_nCloth = 1501;
    int m_nColor = 2;
    bool createPending_ = false;
};

// The host asks for role creation: a new screen on the running scene.
void addQulCreateRole();

}  // namespace vek
