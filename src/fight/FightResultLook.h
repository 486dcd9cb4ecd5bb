#pragma once
// The look every fight-result dialog shares: level and head, "+0" for experience and copper,
// on a win the health bar filling over one second, the stars earned, and the "win" or "lose"
// timeline with its sound; a loss adds the defeat advice and keeps only the stars, the advice
// and OK. OK returns to the city with the fight kind; close (the advice's close) only removes.
//
// A result dialog derives from it: its init reads its own members of the result record into a
// FightResultSummary and calls showLook, then writes what it shows differently (a contest's
// score and money). The layout and whether a loss adds the defeat advice are the derived
// dialog's (layoutFile, addsDefeatAdvice).

#include <string>

#include "core/base/CCBIDialogWithAni.h"
#include "host/engine/Label.h"
#include "host/engine/ProgressTimer.h"
#include "host/engine/Sprite.h"

namespace vek {

// What a result dialog keeps of its record.
struct FightResultSummary {
    int fType = 0;
    int health = 0;
    int maxHealth = 0;
    int star = 0;
    int win = 0;  // 1 won; any other value lost
    bool won() const { return win == 1; }
};
// Reads "health", "maxHealth", "star" and "win" of `fields` (the record, or the player's part
// of it); missing or mistyped members read 0.
FightResultSummary fightResultSummaryOf(int fType, ValueRef fields);

// The bar's target: 100 × health ÷ maxHealth, kept within 0 to 100; 0 for a maximum of 0 or below.
double healthBarPercent(int health, int maxHealth);
// How many of `sprites` star sprites "star" lights.
int litStarCount(int star, int sprites);

class FightResultLook : public CCBIDialogWithAni {
public:
    static constexpr const char* kLayout = "fightResult/c_fightresult.ccbi";
    static constexpr const char* kBarFrame = "ui_rate_hp2.png";
    static constexpr const char* kLitStarFrame = "star2.png";
    static constexpr const char* kLabelFont = "fonts/label.ttf";
    static constexpr double kBarSeconds = 1.0;
    static constexpr double kBarFontSize = 20;
    static constexpr int kBarTag = 1;
    static constexpr int kBarTextTag = 2;

    const char* kind() const override { return "FightResultLook"; }

    // OK: back to the city with the summary's fight kind, then the dialog goes.
    void onSure(const Args& args = {});
    // Removes the dialog; the defeat advice is handed it.
    void close(const Args& args = {});
    // Hides the portrait, level, experience, copper and health nodes.
    void setDefeateLayerVisible();

    const FightResultSummary& getResultList() const { return resultList; }
    // The number of star sprites the layout holds ("star1", "star2", ...).
    int starSpriteCount() const;

protected:
    void bindings(LayoutBindings& b) override;
    // Loads the layout and builds the look for `summary`.
    void showLook(const FightResultSummary& summary);
    virtual const char* layoutFile() const { return kLayout; }
    virtual bool addsDefeatAdvice() const { return true; }

    Ref<Node> headBg;
    Ref<Sprite> headPic;
    Ref<Label> level;
    Ref<Label> exp;
    Ref<Sprite> expPic;
    Ref<Label> money;
    Ref<Sprite> moneyPic;
    Ref<Node> hpPic;
    Ref<Node> hpTxt;
    FightResultSummary resultList;

private:
    void showHealthBar();
    void lightStars();
};

}  // namespace vek
