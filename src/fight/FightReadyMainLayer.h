#pragma once
// The contest's preparation window: the contest scheme (7) and the medicine belt, saved with one
// command 260. It starts no fight: contest fights begin from the contest screen's matchmaking.
// Its confirm closes the window once the save is accepted; a refused save shows the server's
// text and leaves the window and both tabs as they are. A confirm with nothing to save closes
// it at once. Opened by the contest screen as its own child.

#include "fight/FightPrepWindow.h"

namespace vek {

class FightReadyMainLayer : public FightPrepWindow {
public:
    static constexpr const char* kTitle = "武功调整";
    static constexpr int kScheme = 7;

    static Ref<FightReadyMainLayer> create();
    const char* kind() const override { return "FightReadyMainLayer"; }

    void init();
    // The confirm of both tabs.
    void onSure(const Args& args = {});
    void onExit(const Args& args) override;
    // The reply to 260.
    void listenNewScheme(const Args& args);

protected:
    Ref<Node> makeSkillTab() override;
    Callback fightFunction() override;
    bool confirmsInsteadOfFight() const override { return true; }
};

}  // namespace vek
