#pragma once
// The gift-code dialog of the events hub: the player types a code and the dialog redeems it at
// the game-tools web server with a GET signed with the web ticket. Neither the address nor the
// ticket reaches the log. A press while a redemption runs does nothing; a reply that arrives
// after the dialog closed shows its toast and changes nothing else.

#include "core/base/CCBIDialogBase.h"
#include "core/host/InputLabel.h"

namespace vek {

class KaiFuNumberInfo : public CCBIDialogBase {
public:
    static constexpr const char* kFrameLayout = "celebrate/c_kaifu.ccbi";
    static constexpr const char* kEntryLayout = "celebrate/c_kfhd-xuliehao.ccbi";
    static constexpr const char* kTitle = "序列号送不停";
    static constexpr const char* kTime = "开服至礼包卡号领取完为止";
    static constexpr const char* kText = "新手礼包，伴你的游戏之旅";

    static Ref<KaiFuNumberInfo> create();
    const char* kind() const override { return "KaiFuNumberInfo"; }

    void init();
    void onSure(const Args& args = {});
    // The reply: (request tag, success flag, response text, status, error text).
    void sendBack(const Args& args);
    void onExit(const Args& args = {});

    bool isSending() const { return sending_; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    Ref<Node> title;
    Ref<Node> time;
    Ref<Node> content;
    Ref<InputLabel> playerName;
    bool sending_ = false;
};

}  // namespace vek
