#pragma once
// The bag-and-character window (root-window tag 400): the role figure dressed in its worn
// pieces, eight slot buttons numbered by screen position, and two tabs, the bag and the
// character sheet. Each tab is made on its first show and kept, hidden off screen, until the
// window closes. A slot button opens the worn-piece pop-up of its piece.
//
// Openers it calls: "MainUILayer.showAllBtn" and "MainUILayer.updateRenwu" when it closes.

#include "core/base/CCBIDialogBase.h"
#include "core/host/VEKSceneRole.h"
#include "host/engine/Label.h"
#include "host/engine/MenuItem.h"

namespace vek {

class AttributeLayer;
class PackageLayer;

class PackageAttribute : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "person/c_person_window.ccbi";
    static constexpr int kRootWindowTag = 400;
    static constexpr int kPopupZOrder = 20;
    static constexpr Point kOffScreen{0, -1280};

    static Ref<PackageAttribute> create();
    const char* kind() const override { return "PackageAttribute"; }

    // --- Opening
    void init();
    void updatePlayer();
    void updateEquip();

    // --- Tabs
    void onPackage(const Args& args = {});
    void onPerson(const Args& args = {});
    bool isBagShown() const { return bagShown_; }

    // --- Slot buttons, by screen position 1 to 8
    void onBtn(int position);
    void onBtn1(const Args& = {}) { onBtn(1); }
    void onBtn2(const Args& = {}) { onBtn(2); }
    void onBtn3(const Args& = {}) { onBtn(3); }
    void onBtn4(const Args& = {}) { onBtn(4); }
    void onBtn5(const Args& = {}) { onBtn(5); }
    void onBtn6(const Args& = {}) { onBtn(6); }
    void onBtn7(const Args& = {}) { onBtn(7); }
    void onBtn8(const Args& = {}) { onBtn(8); }
    void equipBtnDisable();
    // Enables the slot buttons, but the one whose pop-up is open.
    void equipBtnAble();
    // The pop-up of _touchEqu closed.
    void qulCallback(const Args& args = {});

    void onExit(const Args& args = {});

    Ref<PackageLayer> packageLayer;
    Ref<AttributeLayer> attributeLayer;
    Ref<VEKSceneRole> player;
    int _touchEqu = -1;

    Ref<MenuItem> slotButton(int position) const;

protected:
    void bindings(LayoutBindings& b) override;

private:
    Ref<MenuItem> btnPackage;
    Ref<MenuItem> btnPerson;
    Ref<Label> nameLabel;
    Ref<Node> manNode;
    bool bagShown_ = false;
};

// The role's name as the windows show it: the short name (no server suffix) in UTF-8.
std::string shownRoleName();

}  // namespace vek
