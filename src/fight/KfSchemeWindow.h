#pragma once
// A slot editor shown as a window of its own (a modal dialog added to the opening screen with
// no z-order or tag). It loads the trial window frame, then its editor layout over it, and
// edits a copy of the stored scheme of its number; it saves with command 260, "p" an integer.
// Its close button removes it and saves nothing.
//
// Frame members: `titleTxt`, `helpBtn`, `curTxt`, `hpTxt`, `hpBg`; a close button calling
// `onExit`.

#include <string>

#include "fight/KfSlotEditor.h"

namespace vek {

class KfSchemeWindow : public KfSlotEditor<CCBIDialogBase> {
public:
    static constexpr const char* kFrameLayout = "bronzeMan/c_tongren.ccbi";

    using CCBIDialogBase::onExit;
    // Layout callback of the close button.
    void onExit(const Args& args);
    // Layout callback of the action button.
    virtual void onFight(const Args& args) = 0;

protected:
    struct WindowLook {
        std::string layout;
        std::string title;
        int scheme = 0;
        KfOffer offer;
        bool openAtFirstRow = true;
        bool keepsHelp = false;
    };
    void bindings(LayoutBindings& b) override;
    void initWindow(const WindowLook& look);
    // Sends 260 with the edited scheme; `handler` gets the reply.
    void requestNewSkill(Callback handler);
    void close();

    Ref<Label> titleTxt;
    Ref<Node> helpBtn;
    Ref<Node> curTxt;
    Ref<Node> hpTxt;
    Ref<Node> hpBg;
};

// The reply handler of a save whose window is already closed: a refusal shows its "desp".
Callback reportRefusedSave();

}  // namespace vek
