#pragma once
// The arena attack editor (scheme 2): opened by the arena screen when the player challenges an
// opponent, with the opponent's full name as the arena list received it. Its action button
// saves the scheme and, once the save is accepted, challenges the opponent (command 479); a
// refused save shows the server's text and challenges no one. The window stays open, and each
// press sends the pair again.

#include <string>

#include "fight/KfSchemeWindow.h"

namespace vek {

class ArenaReadyFightLayer : public KfSchemeWindow {
public:
    static constexpr const char* kLayout = "bronzeMan/c_tongren4.ccbi";
    static constexpr const char* kTitle = "攻击技能调整";
    static constexpr int kScheme = 2;

    static Ref<ArenaReadyFightLayer> create();
    const char* kind() const override { return "ArenaReadyFightLayer"; }

    void init(const std::string& enemyName);
    void onFight(const Args& args) override;
    // The reply to 260.
    void listenNewScheme(const Args& args);
    // The reply to 479.
    void listenFight(const Args& args);

    const std::string& getEnemyName() const { return enemyName; }

private:
    std::string enemyName;
};

}  // namespace vek
