#pragma once
// The faction window's own page: the own faction's figures and notice, the join-request,
// dismiss, quit and list buttons by the own position. It asks for the faction info record
// (command 8) at init and again when a faction was founded or a join request accepted.
// The notice field sends the whole notice (command 16, without a handler) on each change.

#include <optional>
#include <utility>

#include "core/base/CCBIUIBase.h"
#include "core/host/InputLabel.h"
#include "faction/FactionRules.h"

namespace vek {

class FactionFirstPaperLayer;

class FactionInfo : public CCBIUIBase {
public:
    static constexpr const char* kLayout = "faction/c_gp_info.ccbi";

    static Ref<FactionInfo> create();
    const char* kind() const override { return "FactionInfo"; }

    // home held weakly; hint: called with the hint record (hintValue) when it wants attention.
    void init(const Ref<FactionFirstPaperLayer>& home, Callback hint);
    void getFactionInfo();
    std::pair<std::optional<int>, std::optional<int>> getFactionLevAndNum() const;
    void dismiss();
    void quit();
    void onDismiss(const Args& args = {});
    void onReply(const Args& args = {});
    void onQuit(const Args& args = {});
    void onOther(const Args& args = {});
    // The notice sender: the notice field's change callback.
    void onNoticeChanged(const Args& args = {});

    const std::optional<FactionGroup>& group() const { return group_; }
    const ActivityHint& hint() const { return hint_; }
    Ref<CallBackTextField> noticeField() const { return noticeFd; }
    Ref<FactionFirstPaperLayer> home() const { return home_.lock(); }

protected:
    void bindings(LayoutBindings& b) override;

private:
    void onInfoBack(const Args& args);
    void onDismissBack(const Args& args);
    void onQuitBack(const Args& args);
    void fill(const FactionGroup& group);

    Ref<Node> name, master, num, reputation, level, post, contribute;
    Ref<CallBackTextField> noticeFd;
    Ref<Node> dismissBtn, replyBtn, quitBtn, otherBtn;

    WeakRef<FactionFirstPaperLayer> home_;
    Callback hintCallback_;
    std::optional<FactionGroup> group_;
    ActivityHint hint_;
};

}  // namespace vek
