/*
 * Fills an enemy card from a ready-made entry: init() keeps a copy, loads the layout and then
 * writes head, level, name and arts into the nodes bound by it.
 */
#include "fuben/FubenEnemyInfoLayer.h"

namespace vek {

Ref<FubenEnemyInfoLayer> FubenEnemyInfoLayer::create() { return makeScreen<FubenEnemyInfoLayer>(); }

void FubenEnemyInfoLayer::bindings(LayoutBindings& b) {
    CCBIContentDialogBase::bindings(b);
    b.member("headPic", headPic);
    b.member("level", level);
    b.member("name", name);
}

void FubenEnemyInfoLayer::init(const fuben::EnemyEntry& enemy) {
    enemy_ = enemy;
    CCBReaderLoad(kLayout);
    // The rectangle is the area in which touches do not close the card, so it has to follow the
    // layout if that is resized.
    setAllowSize(kContent.origin.x, kContent.origin.y, kContent.size.width, kContent.size.height);
    if (headPic) headPic->setDisplayFrame("head" + std::to_string(enemy.head) + ".png");
    if (level) level->setString("Lv." + std::to_string(enemy.level));
    if (name) name->setString(enemy.name);
    for (int place = 1; place <= fuben::kCardArts; ++place) {
        const std::string n = std::to_string(place);
        Ref<Node> bg = getNode("kongfuBg" + n);
        Ref<Label> artName = getNodeAs<Label>("kongfuName" + n);
        if (bg) bg->setVisible(false);
        if (artName) artName->setVisible(false);
        // Both nodes of a place are hidden before this test, so places past the end of the list
        // stay blank. With two arts, places 1 and 2 are shown again and the rest remain hidden.
        if (static_cast<size_t>(place) > enemy.arts.size()) continue;
        const fuben::EnemyArt& art = enemy.arts[static_cast<size_t>(place - 1)];
        if (bg) {
            Ref<Sprite> icon = Sprite::createWithSpriteFrameName("ico_" + std::to_string(art.id) + ".png");
            const Size size = bg->getContentSize();
            icon->setPosition({size.width / 2, size.height / 2});
            bg->addChild(icon);
            bg->setVisible(true);
        }
        if (artName) {
            artName->setString(art.name);
            artName->setVisible(true);
        }
    }
}

}  // namespace vek
