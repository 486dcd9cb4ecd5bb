#pragma once
// The gift-code dialog: redeems a typed code at the game-tools web service. A press while a
// request runs does nothing; a reply after the dialog closed touches nothing.

#include <string>

#include "core/base/CCBIDialogBase.h"
#include "core/host/InputLabel.h"

namespace vek {

class CdkeyLayer : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "mainscene/c_cdkey.ccbi";

    static Ref<CdkeyLayer> create();
    const char* kind() const override { return "CdkeyLayer"; }
    void init();

    void onSure(const Args& args = {});
    void onCancel(const Args& args = {});
    // The reply: (request tag, success flag, response text, status, error text).
    void sendBack(const Args& args);

    bool isSending() const { return requestId_ != 0; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    Ref<InputLabel> playerName;
    int requestId_ = 0;
};

}  // namespace vek
