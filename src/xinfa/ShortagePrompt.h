#pragma once
// The two prompts that offer the pills restoring a resource the server found short: true qi
// (ZhenqiPrompt, opened by the meridian tab) and martial soul (XinfaPrompt, opened by the
// inner-method screen). Each shows three goods with their names and bag counts, uses them with
// one request (62) and opens the where-to-obtain dialog for any one of them, naming the root
// window of its opener (600 or 700) so that following a source closes that whole window.
//
// Openers it calls: "FindLayer" (parent, root-window tag, goods id, bag count, false).

#include <array>
#include <string>

#include "core/base/CCBIDialogBase.h"

namespace vek {

class ShortagePrompt : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "person/c_jingmai_tips.ccbi";
    static constexpr int USE_CMD = 62;
    static constexpr const char* kNoGoods = "道具不足，可点击物品进入获得途径";
    static constexpr const char* kUsed = "使用成功!";

    // `refresh` (no arguments) runs after a successful use, before the prompt closes.
    void init(Callback refresh = {});
    void updateInfo();

    void onGoods1(const Args& args = {});
    void onGoods2(const Args& args = {});
    void onGoods3(const Args& args = {});
    void onSure(const Args& args = {});
    void onCancel(const Args& args = {});
    void useCallBack(const Args& args);

    const std::array<int, 3>& goodsIds() const { return goods_; }
    int sceneTag() const { return sceneTag_; }
    // "pids" of the use request: the three ids as a JSON array without blanks.
    std::string pidsText() const;

protected:
    ShortagePrompt(std::array<int, 3> goods, std::string tip, int sceneTag);
    void bindings(LayoutBindings& b) override;

private:
    void openFind(int index);

    std::array<int, 3> goods_;
    std::string tipText_;
    int sceneTag_;
    Callback refresh_;
};

class ZhenqiPrompt : public ShortagePrompt {
public:
    static constexpr int goodsId1 = 2114;
    static constexpr int goodsId2 = 2115;
    static constexpr int goodsId3 = 2116;
    ZhenqiPrompt();
    static Ref<ZhenqiPrompt> create();
    const char* kind() const override { return "ZhenqiPrompt"; }
};

class XinfaPrompt : public ShortagePrompt {
public:
    static constexpr int goodsId1 = 2111;
    static constexpr int goodsId2 = 2112;
    static constexpr int goodsId3 = 2113;
    XinfaPrompt();
    static Ref<XinfaPrompt> create();
    const char* kind() const override { return "XinfaPrompt"; }
};

}  // namespace vek
