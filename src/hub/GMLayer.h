#pragma once
// The feedback form: a category and a text sent to the management web service with a digest
// ticket. The form stays until a reply comes; a press while a request runs does nothing.

#include <string>

#include "core/base/CCBIDialogBase.h"
#include "host/engine/EditBox.h"

namespace vek {

class GMLayer : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "system/c_gm.ccbi";

    static Ref<GMLayer> create();
    const char* kind() const override { return "GMLayer"; }
    void init();

    void onBug(const Args& args = {});
    void onComplain(const Args& args = {});
    void onAdvise(const Args& args = {});
    void onSure(const Args& args = {});
    using CCBIDialogBase::onExit;
    // The close control.
    void onExit(const Args& args);

    const std::string& getTitle() const { return title; }
    bool isSending() const { return sending_; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    void choose(const Ref<Node>& pressed, const char* category);
    void onReply(bool success, const std::string& text);

    Ref<EditBox> inputTxt;
    Ref<Node> btnBug;
    Ref<Node> btnComplain;
    Ref<Node> btnAdvise;
    std::string title = "bug";
    bool sending_ = false;
    int requestId_ = 0;
};

}  // namespace vek
