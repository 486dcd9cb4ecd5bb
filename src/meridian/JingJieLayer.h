#pragma once
// The realm tab: nine realms raised with goods (422), each raise succeeding by the table's
// chance; at the levels the table marks a failure lowers the realm unless protection was bought
// for gold. The protection switches live as long as the tab; the no-protection reminder lives
// in a runtime slot that outlasts the tab and a return to login. The numbers come from
// MeridianRules.h.

#include <array>

#include "core/base/CCBIUIBase.h"
#include "host/engine/MenuItem.h"
#include "meridian/MeridianRules.h"

namespace vek {

class CCBINode;

// The reminder before a raise that goes without protection; on when the app starts and off
// for the rest of the run once its toggle was touched.
bool realmReminderOn();
void setRealmReminder(bool on);

class JingJieLayer : public CCBIUIBase {
public:
    static constexpr const char* kLayout = "person/b_jingjie2.ccbi";
    static constexpr int maxLv = kRealmCap;
    static constexpr int LVUP_CMD = 422;
    static constexpr int kRingTag = 1;
    static constexpr int kTickTag = 1;

    static Ref<JingJieLayer> create();
    const char* kind() const override { return "JingJieLayer"; }

    void initLayer();
    void updateJingJie();
    void updateSelected();
    bool canUseProtect() const;

    void onSelect(const Args& args);
    void onProtect(const Args& args = {});
    void onLvUp(const Args& args = {});
    void onAdd(const Args& args = {});
    void onHelp(const Args& args = {});
    void doLvUp(const Args& args = {});
    void onLvupData(const Args& args);
    void changeAlertBaoHu(const Args& args = {});
    // The protection's gold price for the selected realm's next raise.
    int getPrice() const;

    int curPos() const { return curPos_; }
    bool switchOn(int position) const;
    int need() const { return need_; }
    int own() const { return own_; }
    Ref<Node> button(int position) const;
    Ref<Node> ring(int position) const;
    Ref<CCBINode> arrowMarker() const { return arrow_; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    int selectedLevel() const;
    void showEffect(const RealmView& view);

    std::array<Ref<MenuItem>, kPositions> buttons_;
    std::array<Ref<Node>, kPositions> holders_;
    Ref<MenuItem> btnLvUp;
    Ref<MenuItem> btnProtect;
    Ref<Node> effectNd;
    Ref<Node> needNd;
    Ref<Node> ownNd;
    Ref<Node> rateNd;
    Ref<Node> iconNd;
    Ref<CCBINode> arrow_;

    int curPos_ = 0;
    std::array<bool, kPositions> protectMap_{};
    int need_ = 0;
    int own_ = 0;
};

}  // namespace vek
