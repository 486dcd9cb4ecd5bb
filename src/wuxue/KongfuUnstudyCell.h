#pragma once
// An unlearned row of the martial-arts book's arts page: the greyed icon, the name and the
// fragments held over those needed; a learnable art glows.

#include "core/base/CCBICellBase.h"
#include "host/engine/Label.h"
#include "host/engine/Sprite.h"
#include "wuxue/WuxueLists.h"

namespace vek {

class KongfuUnstudyCell : public CCBICellBase {
public:
    static constexpr const char* kLayout = "wuxue/c_kongfu_unstudy.ccbi";
    static constexpr const char* kGlowLayout = "uiani/ani_main_icon.ccbi";
    static constexpr int kGlowTag = 300;  // the glow, a child of iconSp

    static Ref<KongfuUnstudyCell> create();
    const char* kind() const override { return "KongfuUnstudyCell"; }

    void init(const UnlearnedEntry& entry);
    const UnlearnedEntry& entry() const { return entry_; }
    bool glows() const;

protected:
    void bindings(LayoutBindings& b) override;

private:
    Ref<Sprite> iconSp;
    Ref<Label> nameLb;
    Ref<Label> countLb;
    UnlearnedEntry entry_;
};

// Places the glow effect over an icon (centred), once.
void addIconGlow(const Ref<Node>& icon, int tag);

}  // namespace vek
