#pragma once
// The where-to-obtain lists of one goods: an optional first row for a source outside the
// dungeons (the shop's tools or medicine tab, or the comprehension draws) and a row per stage
// that drops the goods, reached stages first. A chosen row closes the window the list was
// opened from and leads the player there. Nothing is sent: FIND_CMD is kept, never used.
//
// FindLayer, the pop-up dialog. Its opener makes it, adds it under a node of its own screen and
// only then calls initLayer(root-window tag, goods, count, false): the tap rectangle is read from
// the dialog's parent. The count and the flag are ignored; the dialog shows the live bag count
// and decides its first row itself. Openers it calls: "MainUILayer.hideAllBtn",
// "MainUILayer.showAllBtn", "MainUILayer.onCanWu" and "ShopWindow" (11, no tag, tab, false,
// goods). A stage row hands the trace to the host (TaskTrace::taskTraceFuben).
//
// FindFubenLayer, the panel the fragment synthesis panel slides out beside itself (added under
// that panel's node at (200, 0) before initLayer): comprehension only, gate 1010, the count as
// "held/needed", the martial-arts window (tag 100) closed on leaving, the hub left as it is
// before a trace and no shift of the tap rectangle.

#include "core/base/CCBIContentDialogBase.h"
#include "core/base/CCBIUIBase.h"
#include "host/engine/Label.h"
#include "package/FindList.h"
#include "package/FindRules.h"

namespace vek {

class FindLayer : public CCBIContentDialogBase, public FindListParts {
public:
    static constexpr const char* kLayout = "person/c_person_find.ccbi";
    static constexpr int SHOP_TOOL = 1;
    static constexpr int SHOP_MEDICINE = 2;
    static constexpr int CANWU = 3;
    static constexpr int shopTag = findrules::kFirstRowTag;
    static constexpr Rect kContentRect{{318, 90}, {330, 460}};
    static constexpr int kShopZOrder = 11;

    static Ref<FindLayer> create();
    const char* kind() const override { return "FindLayer"; }

    void initLayer(int sceneTag, int goodsId, int needNum, bool isHaveShop);
    void updateTop();
    void updateFuben();
    void onTouch(int tag);
    Rect tapRect() const;

    int _sceneTag = 0;
    findrules::FirstRow _type = findrules::FirstRow::None;

protected:
    void bindings(LayoutBindings& b) override { bindParts(b); }

private:
    void onRow(const Args& args);
    void leaveForFirstRow();
};

class FindFubenLayer : public CCBIUIBase, public FindListParts {
public:
    static constexpr const char* kLayout = "wuxue/c_wuxue_find.ccbi";
    static constexpr int kRootTag = 100;

    static Ref<FindFubenLayer> create();
    const char* kind() const override { return "FindFubenLayer"; }

    void initLayer(int goodsId, int needNum, bool isHaveShop);
    void updateTop();
    void updateFuben();
    void onTouch(int tag);
    Rect tapRect() const;

protected:
    void bindings(LayoutBindings& b) override { bindParts(b); }

private:
    void onRow(const Args& args);
};

}  // namespace vek
