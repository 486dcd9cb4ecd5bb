#pragma once
// The result of one fight of a rival-faction challenge run, over the shared result look on its
// own layout and without defeat advice: the run counter (raised by one on every result, shown in
// image digits), the run's contribution, prestige and money so far, the health bar and stars.
// Go on (232) asks for the run's next fight, which the fight scene plays in the same scene; a
// refused go on keeps the dialog and shows the server's text, stop staying available. Stop
// (233) ends the run whatever its reply says: the counter goes to 0 and the city reopens the
// faction window.

#include "fight/FightResultLook.h"
#include "host/engine/LabelAtlas.h"

namespace vek {

class FactionFightResult : public FightResultLook {
public:
    static constexpr const char* kLayout = "fightResult/c_gpvisitresult.ccbi";
    static constexpr const char* kDigits = "common/txt_num8.png";
    static constexpr double kDigitWidth = 47;
    static constexpr double kDigitHeight = 68;
    static constexpr int kCounterTag = 3;

    static Ref<FactionFightResult> create();
    const char* kind() const override { return "FactionFightResult"; }

    void init(ValueRef record);
    void onGo(const Args& args = {});
    void onOver(const Args& args = {});
    void onGoBack(const Args& args);
    void onOverBack(const Args& args);

    const Ref<LabelAtlas>& counter() const { return counter_; }

protected:
    void bindings(LayoutBindings& b) override;
    const char* layoutFile() const override { return kLayout; }
    bool addsDefeatAdvice() const override { return false; }

private:
    Ref<Node> infoTxt;
    Ref<Node> goOnBtn;
    Ref<Node> headSp;
    Ref<Node> gongxian;
    Ref<Node> shengwang;
    Ref<Node> countNd;
    Ref<LabelAtlas> counter_;
};

}  // namespace vek
