#pragma once
// The rows of the where-to-obtain lists: FirstCell (the dialog's first row: the shop or the
// comprehension draws), FirstCellFB (the panel's first row: the comprehension draws) and
// FubenCell (one dungeon stage, in both lists).

#include <string>

#include "core/base/CCBICellBase.h"
#include "core/host/StrokeLabel.h"
#include "host/engine/Label.h"
#include "host/engine/Sprite.h"
#include "package/FindRules.h"

namespace vek {

class FirstCell : public CCBICellBase {
public:
    static constexpr const char* kLayout = "wuxue/c_wuxue_find_single2.ccbi";
    static constexpr const char* kShopFrame = "btn_main14.png";
    static constexpr const char* kCanWuFrame = "btn_main18.png";
    static constexpr double kPicShift = -10;

    static Ref<FirstCell> create();
    const char* kind() const override { return "FirstCell"; }

    void init();
    // The shop (either tab) or the comprehension draws; nothing for no source.
    void setInfo(findrules::FirstRow row);

protected:
    void bindings(LayoutBindings& b) override;

private:
    Ref<Sprite> pic;
    Ref<StrokeLabel> name;
    Ref<Label> desp;
};

class FirstCellFB : public FirstCell {
public:
    static Ref<FirstCellFB> create();
    const char* kind() const override { return "FirstCellFB"; }

    // The comprehension draws.
    void setInfo();
};

class FubenCell : public CCBICellBase {
public:
    static constexpr const char* kLayout = "wuxue/c_wuxue_find_single1.ccbi";

    static Ref<FubenCell> create();
    const char* kind() const override { return "FubenCell"; }

    // Loads the layout, then the lock mark, the boss head and the elite labels of stage `fid`.
    void init(int fid, int strong);
    void setSwitch();
    void setIcon();
    void setJY();
    void setName(const std::string& upper, const std::string& lower);

    int stage() const { return fid_; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    bool reached() const;

    int fid_ = 0;
    int strong_ = 0;
    Ref<Node> switch_;
    Ref<Sprite> fbIcon;
    Ref<Label> fubenUp;
    Ref<Label> fubenBellow;
    Ref<Node> jyNd;
    Ref<Label> numNd;
};

// The stage's reached test on the player data of this moment.
bool findStageReached(int fid);

}  // namespace vek
