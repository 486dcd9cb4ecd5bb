#pragma once
// The faction window's home tab: the own page (FactionInfo) and the list page (FactionOther),
// both made at init and shown one at a time in a two-page switcher (page 0 own, page 1 list).
// Its two flags and their moves are homeStep's (FactionRules).

#include <optional>
#include <utility>

#include "core/base/CCBIUIBase.h"
#include "faction/FactionRules.h"

namespace vek {

class FactionMainLayer;
class FactionInfo;
class FactionOther;

class FactionFirstPaperLayer : public CCBIUIBase {
public:
    static constexpr const char* kLayout = "faction/c_gp_first_layer.ccbi";

    static Ref<FactionFirstPaperLayer> create();
    const char* kind() const override { return "FactionFirstPaperLayer"; }

    // shell: the window (held weakly); hint: the shell's hint callback.
    void init(const Ref<FactionMainLayer>& shell, Callback hint);
    // The own faction's level and members from the last record with a group; none before.
    std::pair<std::optional<int>, std::optional<int>> getFactionLevAndNum() const;
    // tag 0: the list's back button; 2: a faction was just founded.
    void chooseInfo(int tag);
    // tag 0: the own page's list button; 1: dismissed or left; 2: the list button after founding.
    void chooseOther(int tag);

    bool isHaveFaction() const { return flags_.haveFaction; }
    bool isNewCreate() const { return flags_.newCreate; }
    void setHaveFaction(bool have) { flags_.haveFaction = have; }
    HomePage shownPage() const { return shown_; }
    Ref<FactionInfo> infoPage() const { return info_; }
    Ref<FactionOther> otherPage() const { return other_; }
    Ref<FactionMainLayer> shell() const { return shell_.lock(); }

private:
    void apply(const HomeStep& step);
    void showPage(HomePage page);

    WeakRef<FactionMainLayer> shell_;
    HomeFlags flags_;
    HomePage shown_ = HomePage::Own;
    Ref<FactionInfo> info_;
    Ref<FactionOther> other_;
    Ref<Node> switcher_;
    std::array<Ref<Node>, 2> pages_;
};

}  // namespace vek
