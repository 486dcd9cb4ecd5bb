#pragma once
// The founding dialog of the faction list: a name and a notice, checked locally in
// checkFounding's order, then command 7. The dialog closes after any reply, and when touched
// outside its content rectangle; a reply after it closed is dropped.

#include "core/base/CCBIContentDialogBase.h"
#include "core/host/InputLabel.h"

namespace vek {

class FactionOther;

class FactionCreate : public CCBIContentDialogBase {
public:
    static constexpr const char* kLayout = "faction/c_gp_create.ccbi";
    static constexpr Rect kContent{{290, 60}, {380, 460}};

    static Ref<FactionCreate> create();
    const char* kind() const override { return "FactionCreate"; }

    void init(const Ref<FactionOther>& list);
    void onCreate(const Args& args = {});
    // The gold prompt's OK: closes the shell and opens the recharge window.
    void onDialog2Sure(const Args& args = {});

    Ref<InputLabel> nameField() const { return nameInput; }
    Ref<InputLabel> noticeField() const { return noticeInput; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    void onCreateBack(const Args& args);
    void showGoldPrompt();

    Ref<InputLabel> nameInput;
    Ref<InputLabel> noticeInput;
    WeakRef<FactionOther> list_;
};

}  // namespace vek
