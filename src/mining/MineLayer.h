#pragma once
// The daily mining board: 5 x 5 covered cells with three stone blocks. The player enters at
// cell 1 and moves one neighbouring cell per step; a cell entered for the first time is dug
// and holds the next entry of the server's dig list. Ten steps make a run; runs are bought
// with gold, and one command mines a whole run. The server decides the gains: the screen
// reports only how many cells were dug (414 after every move, 410 at the end of a run and on
// leaving).
//
// Input is blocked by a modal layer on the running scene at z-order 128 while a board is
// awaited (413), during each dig and while the end-of-run 410 is awaited. Every close of the
// screen takes that layer off the scene.

#include <array>
#include <string>

#include "core/base/CCBIDialogBase.h"
#include "host/engine/Label.h"
#include "host/engine/Sprite.h"
#include "mining/MineInfo.h"
#include "mining/MineNode.h"

namespace vek {

class MineLayer : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "mining/b_mining.ccbi";
    static constexpr int SYNC_CMD = 410;
    static constexpr int BUY_CMD = 411;
    static constexpr int INFO_CMD = 412;
    static constexpr int MINE_CMD = 413;
    static constexpr int STEP_CMD = 414;
    static constexpr int ONEKEY_CMD = 415;
    static constexpr double kFlySeconds = 0.5;
    static constexpr double kGlideSeconds = 0.3;
    static constexpr int kArrowZ = 25;
    static constexpr const char* kArrowName = "mine_arrow";
    static constexpr int kTopZ = 80;
    static constexpr int kDigZ = 81;
    static constexpr int kPanelZ = 100;
    static constexpr int kBlockZ = 128;
    static constexpr const char* kNoGold = "元宝不足！";

    enum Direction { Left = 0, Right = 1, Up = 2, Down = 3 };

    static Ref<MineLayer> create();
    const char* kind() const override { return "MineLayer"; }

    void initLayer();

    // Layout callbacks; a cell button's tag is its cell number.
    void onClicked(const Args& args);
    void onGet(const Args& args = {});
    void onAddEnergy(const Args& args = {});
    void onUpdate(const Args& args = {});
    using CCBIDialogBase::onExit;
    void onExit(const Args& args);
    void forceExit();
    void restart();
    void updateView();
    void updateArrow();
    void initMapView();
    void stopTouch();
    void startTouch();
    void onClickedNode(MineNode& node);

    MineMapInfo& info() { return info_; }
    const Value& digList() const { return map_; }
    const Ref<VekDialogLayer>& touchLayer() const { return touchLayer_; }
    bool isTouchBlocked() const;
    const Ref<Sprite>& arrow(Direction d) const { return arrows_[static_cast<size_t>(d)]; }
    const Ref<Label>& bubbleLabel() const { return bubbleLabel_; }
    Ref<MineNode> nodeAt(int pos) const;
    // Where the view of a cell stands on the screen (its "bg" node).
    Point cellPosition(int pos) const;

    // Layer clean-up: the blocking layer leaves the scene with the screen.
    void cleanup() override;

protected:
    void bindings(LayoutBindings& b) override;

private:
    void placeBlocks();
    void markStart(bool glide);
    void sendMine();
    void sendInfo();
    void sendBuy();
    void sendSync(bool withReply);
    void close();
    void flyOre(int pos, int kind);
    void showPriceDialog(int price, const Ref<Node>& inside);

    void onMineBack(const Args& args);
    void onInfoBack(const Args& args);
    void onBuyBack(const Args& args);
    void onSyncBack(const Args& args);
    void onOnekeyBack(const Args& args);
    void onPriceSure(const Args& args);
    void onRestartSure(const Args& args);
    void onLeave(const Args& args);
    void onRechargeSure(const Args& args);
    void onFlown(const Args& args);
    void onForceExit(const Args&) { forceExit(); }

    MineMapInfo info_;
    Value map_ = Value::array();
    Ref<VekDialogLayer> touchLayer_;
    Ref<Sprite> bubble_;
    Ref<Label> bubbleLabel_;
    std::array<Ref<Sprite>, 4> arrows_;
    std::array<Ref<MineNode>, MineMapInfo::TOTAL> nodes_;
    bool closed_ = false;
};

}  // namespace vek
