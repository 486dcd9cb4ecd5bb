/*
 * Builds the fight-result dialog from a small summary of the record and takes it down again.
 * showLook stores the summary, loads the layout and fills in the role's head and level, then
 * splits on the outcome: a win gets the health bar, a loss may get the defeat advice, and stars
 * are lit for both. The bar and star helpers read the stored summary, so it has to be set before
 * they run.
 */
#include "fight/FightResultLook.h"

#include <algorithm>
#include <cmath>

#include "core/host/CityScene.h"
#include "core/host/MusicFactory.h"
#include "core/host/VekMgr.h"
#include "fight/FightDefeatBtn.h"
#include "host/engine/Actions.h"
#include "host/layout/AnimationManager.h"

namespace vek {

FightResultSummary fightResultSummaryOf(int fType, ValueRef fields) {
    FightResultSummary summary;
    summary.fType = fType;
    summary.health = fields["health"].asInt(0);
    summary.maxHealth = fields["maxHealth"].asInt(0);
    summary.star = fields["star"].asInt(0);
    summary.win = fields["win"].asInt(0);
    return summary;
}

double healthBarPercent(int health, int maxHealth) {
    // Rules out a division by zero; a negative maximum also gives an empty bar.
    if (maxHealth <= 0) return 0.0;
    const double percent = 100.0 * static_cast<double>(health) / static_cast<double>(maxHealth);
    // 30 of 120 gives 25, while 150 of 100 would give 150 and is held at 100.
    return std::clamp(percent, 0.0, 100.0);
}

// The inner max keeps the upper bound from falling below 0, which std::clamp does not allow. A
// star value of 5 with 3 sprites lights 3.
int litStarCount(int star, int sprites) { return std::clamp(star, 0, std::max(0, sprites)); }

void FightResultLook::bindings(LayoutBindings& b) {
    CCBIDialogWithAni::bindings(b);
    b.member("headBg", headBg);
    b.member("headPic", headPic);
    b.member("level", level);
    b.member("exp", exp);
    b.member("expPic", expPic);
    b.member("money", money);
    b.member("moneyPic", moneyPic);
    b.member("hpPic", hpPic);
    b.member("hpTxt", hpTxt);
    b.handler("onSure", &FightResultLook::onSure);
}

void FightResultLook::showLook(const FightResultSummary& summary) {
    resultList = summary;
    // Loading comes before everything below, because the bound members and the star nodes come
    // from the layout.
    CCBReaderLoad(layoutFile());
    const ValueRef role = shareVekMgr().getPlayerData().gRole;
    if (exp) exp->setString("+0");
    if (money) money->setString("+0");
    if (level) level->setString("LV." + std::to_string(role["lev"].asInt(0)));
    if (headPic) headPic->setDisplayFrame("head" + std::to_string(role["head"].asInt(0)) + ".png");

    if (summary.won()) showHealthBar();
    lightStars();

    const Ref<AnimationManager> timelines = getAnimationMgr();
    if (summary.won()) {
        if (timelines) timelines->runAnimations("win");
        MusicFactory::getInstance().playEffect_Win(1);
        return;
    }
    if (timelines) timelines->runAnimations("lose");
    MusicFactory::getInstance().playEffect_Fail(1);
    // Returning here also skips the hiding below, so a dialog without the advice keeps its
    // portrait, level and health nodes on a loss.
    if (!addsDefeatAdvice()) return;
    Ref<FightDefeatBtn> advice = FightDefeatBtn::create();
    advice->init();
    advice->setCloseFunc(register_(this, &FightResultLook::close));
    advice->setPosition({480, 380});
    addChild(advice);
    setDefeateLayerVisible();
}

void FightResultLook::showHealthBar() {
    if (!hpPic) return;
    const Size holder = hpPic->getContentSize();
    const Point centre{holder.width / 2, holder.height / 2};

    Ref<ProgressTimer> bar = ProgressTimer::create(Sprite::createWithSpriteFrameName(kBarFrame));
    bar->setType(ProgressType::Bar);
    // With the midpoint at the left edge and change along x alone, the bar grows from left to
    // right.
    bar->setMidpoint({0, 0.5});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(0);
    bar->setPosition(centre);
    hpPic->addChild(bar, 0, kBarTag);

    const std::string text = std::to_string(resultList.health) + "/" + std::to_string(resultList.maxHealth);
    Ref<Label> label = Label::create(text, kLabelFont, kBarFontSize);
    label->setPosition(centre);
    // The text goes in at z-order 1, above the bar at 0, so the filling bar does not cover it.
    hpPic->addChild(label, 1, kBarTextTag);

    bar->runAction(ProgressTo::create(kBarSeconds, healthBarPercent(resultList.health, resultList.maxHealth)));
}

int FightResultLook::starSpriteCount() const {
    // Counting stops at the first missing name: with star1, star2 and star4 in a layout the result
    // is 2.
    int count = 0;
    while (getNode("star" + std::to_string(count + 1))) ++count;
    return count;
}

void FightResultLook::lightStars() {
    const int lit = litStarCount(resultList.star, starSpriteCount());
    for (int i = 1; i <= lit; ++i) {
        if (Ref<Sprite> star = getNodeAs<Sprite>("star" + std::to_string(i))) star->setDisplayFrame(kLitStarFrame);
    }
}

void FightResultLook::setDefeateLayerVisible() {
    for (const Ref<Node>& node : std::initializer_list<Ref<Node>>{headBg, exp, moneyPic, money, level, headPic, hpTxt,
                                                                  hpPic, expPic}) {
        if (node) node->setVisible(false);
    }
}

void FightResultLook::onSure(const Args&) {
    // Keeps the dialog alive through the scene call and the removal, either of which may drop
    // other references to it.
    const Ref<Node> keep = std::static_pointer_cast<Node>(shared_from_this());
    CityScene::returnSceneWihtType(resultList.fType);
    removeFromParentAndCleanup(true);
}

void FightResultLook::close(const Args&) {
    const Ref<Node> keep = std::static_pointer_cast<Node>(shared_from_this());
    removeFromParentAndCleanup(true);
}

}  // namespace vek
