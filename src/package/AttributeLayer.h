#pragma once
// The character sheet, the attribute tab of the bag-and-character window: portrait, name,
// level, faction, experience, the twelve attribute totals and the inner force with its
// recovery. The totals use the core's attribute arithmetic with the sheet's own meridian
// parts, which it reads when it is made; the sheet is filled once.

#include <array>

#include "core/base/CCBIUIBase.h"
#include "host/engine/Label.h"
#include "host/engine/Sprite.h"

namespace vek {

class AttributeLayer : public CCBIUIBase {
public:
    static constexpr const char* kLayout = "person/c_person_info.ccbi";
    static constexpr const char* kBarFrame = "rate_rw_2.png";
    static constexpr double kBarSeconds = 0.5;
    static constexpr double kExpFontSize = 18;
    static constexpr int kExpTextTag = 1;
    static constexpr int kExpBarTag = 1;

    static Ref<AttributeLayer> create();
    const char* kind() const override { return "AttributeLayer"; }

    void initLayer(const Args& args = {});
    void updateInfo();

    // The attribute operations of the core's arithmetic, over the sheet's meridian parts.
    int getAllAttr(int id);
    double getBaseAttr(int id);
    double getEquip(int id);
    double getEquipAttr(int index);
    double getRefineAdd(int id);
    double getJM(int id) const;
    void setJM();
    int getInternalForce();
    int getInternalBackSpeed();

protected:
    void bindings(LayoutBindings& b) override;

private:
    std::array<double, 13> jmTable{};

    Ref<Sprite> playerIcon;
    Ref<Label> playerName;
    Ref<Label> playerLevel;
    Ref<Label> playerFaction;
    Ref<Node> expNode;
    Ref<Node> rateExp;
};

}  // namespace vek
