#pragma once
// The player card pop-up: portrait, name, faction, level and profession, fourteen attribute
// values as the server sent them, the icons of the worn items on their slot backgrounds and a
// standing figure dressed as the player. A touch outside its content rectangle (computed from
// the background) closes it; it has no close button of its own.

#include <array>

#include "core/base/CCBIContentDialogBase.h"
#include "core/host/VEKSceneRole.h"
#include "host/engine/Label.h"
#include "host/engine/Sprite.h"
#include "letter/PlayerCard.h"

namespace vek {

class PlayerInfoLayer : public CCBIContentDialogBase {
public:
    static constexpr const char* kLayout = "bangpai/c_gp_memberinfo.ccbi";
    static constexpr double kIconScale = 0.8;
    static constexpr double kFigureLift = 60;

    static Ref<PlayerInfoLayer> create();
    const char* kind() const override { return "PlayerInfoLayer"; }

    void init();
    void setPlayerInfo(const PlayerCard& card);

    // What the card drew.
    Ref<VEKSceneRole> figure() const { return figure_; }
    // The icon on slot i (1 to 8); null for an empty slot.
    Ref<Sprite> iconOf(int slot) const;

protected:
    void bindings(LayoutBindings& b) override;

private:
    Ref<Label> nameLabel, playerName, playerFaction, playerLevel, playerJob;
    Ref<Sprite> playerIcon;
    Ref<Label> qxValue, nlValue, wgValue, ngValue, mzValue, bjValue, ctValue, sdValue, hnValue, wfValue, nfValue,
        sbValue, jrValue, gdValue;
    std::array<Ref<Node>, kCardSlots + 1> zb_{};
    Ref<Node> mainBg;
    Ref<Node> stone;
    std::array<Ref<Sprite>, kCardSlots + 1> icons_{};
    Ref<VEKSceneRole> figure_;
};

}  // namespace vek
