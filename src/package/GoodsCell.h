#pragma once
// One cell of the bag grid: the goods picture, its bag count and the selection frame. The
// grid makes every cell empty and loads their layouts one by one (init).

#include "core/base/CCBICellBase.h"
#include "host/engine/Label.h"
#include "host/engine/Sprite.h"

namespace vek {

class GoodsCell : public CCBICellBase {
public:
    static constexpr const char* kLayout = "person/c_person_bag_single.ccbi";
    static constexpr const char* kFrameSelected = "window_wp2.png";
    static constexpr const char* kFrameNormal = "window_wp1.png";

    static Ref<GoodsCell> create();
    const char* kind() const override { return "GoodsCell"; }

    // Loads the layout and shows the goods.
    void init(int goodsId);
    void setGoods(int goodsId);
    void setStatus(bool selected);
    // Rewrites the count with the current bag count.
    void setGoodsNum();

    bool isLoaded() const { return loaded_; }
    int goodsId() const { return goodsId_; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    Ref<Node> goodsNode;
    Ref<Label> goodsNum;
    Ref<Sprite> goodsBg;
    int goodsId_ = 0;
    bool loaded_ = false;
    bool shown_ = false;  // a picture, and with it a count
};

}  // namespace vek
