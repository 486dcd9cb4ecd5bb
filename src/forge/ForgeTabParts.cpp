/*
 * Draws the parts the forge tabs share from the player data and the goods records. Nothing is kept
 * here between calls: the caller holds the figure, the badge sprites and the counts.
 * lightSetBadges returns the counts, and a caller passes one of them on to openSetPopup later.
 */
#include "forge/ForgeTabParts.h"

#include <array>
#include <string>

#include "core/VekDefine.h"
#include "core/host/DataMap.h"
#include "core/host/VekMgr.h"
#include "forge/PlusLayer.h"
#include "host/engine/Label.h"
#include "package/GoodsIcon.h"

namespace vek {

namespace {

constexpr const char* kPlusFrames[] = {"btn_jc1_1.png", "btn_jc2_1.png", "btn_jc3_1.png"};
constexpr int kPopupZOrder = 20;
constexpr double kTitleGap = 15;
constexpr double kRuleGap = 5;
constexpr double kIndent = 20;

// An empty slot gives 0, since the figure takes plain ids rather than optionals.
int wornGoods(int slot) {
    const std::optional<PropBase> worn = shareVekMgr().getPlayerData().getPropBase(slot);
    return worn ? worn->i : 0;
}

}  // namespace

std::optional<PropBase> wornPieceAt(int slot) {
    const std::optional<PropBase> worn = shareVekMgr().getPlayerData().getPropBase(slot);
    if (!worn || worn->i <= 0) return std::nullopt;
    return worn;
}

Ref<Sprite> forgePieceIcon(int goodsId) {
    Ref<Sprite> icon =
        Sprite::createWithSpriteFrameName(std::to_string(shareMap().getPropFromId(goodsId)["iconId"].asInt(0)) + ".png");
    icon->setScale(kForgeIconScale);
    return icon;
}

void dressFigure(Ref<VEKSceneRole>& figure, const Ref<Node>& holder) {
    const PlayerData& player = shareVekMgr().getPlayerData();
    const std::optional<PropBase> clothes = player.getPropBase(s_type_yiFu);
    const int colour = clothes ? clothes->y : 0;
    if (figure) {
        figure->updateUI(wornGoods(s_type_yiFu), wornGoods(s_type_maoZi), wornGoods(s_type_wuQi), colour);
        return;
    }
    const ValueRef role = player.gRole;
    // Filling the caller's reference here sends later calls down the updateUI branch, so the
    // figure is created and added to the holder just once.
    figure = VEKSceneRole::create(role["head"].asInt(0), "", "", 0, 1, role["bone"].asInt(0), wornGoods(s_type_yiFu),
                                  wornGoods(s_type_maoZi), wornGoods(s_type_wuQi), colour);
    if (holder) holder->addChild(figure);
}

SetCounts lightSetBadges(const Ref<Sprite>& plus5, const Ref<Sprite>& plus10, const Ref<Sprite>& plus15) {
    std::array<std::optional<int>, 8> levels{};
    for (int slot = s_type_wuQi; slot <= s_type_jieZhi; ++slot) {
        if (const std::optional<PropBase> worn = shareVekMgr().getPlayerData().getPropBase(slot)) {
            // Slots count from 1 and the array from 0, so slot 8 fills levels[7]; an empty slot
            // stays nullopt.
            levels[static_cast<size_t>(slot - 1)] = worn->q;
        }
    }
    const SetCounts counts = setCounts(levels);
    const Ref<Sprite> pictures[] = {plus5, plus10, plus15};
    const int reached[] = {counts.plus5, counts.plus10, counts.plus15};
    for (size_t i = 0; i < 3; ++i) {
        // With eight pieces at +5 but seven at +10, only the first badge changes its frame.
        if (reached[i] == 8 && pictures[i]) pictures[i]->setDisplayFrame(kPlusFrames[i]);
    }
    return counts;
}

void openSetPopup(Node& parent, int level, int count) {
    Ref<PlusLayer> popup = PlusLayer::create();
    popup->initLayer(level, count);
    parent.addChild(popup, kPopupZOrder);
}

void addHelpLines(ScrollView& area, const char* title, std::span<const char* const> rules, HelpLook look, double top) {
    const double width = area.getViewSize().width;
    double y = top;
    auto line = [&](const char* text, double size, double indent) {
        // Height 0 lets the label grow as it wraps; the indent comes off the width so that the
        // right edge stays inside the area.
        Ref<Label> label = Label::create(text, kPackageLabelFont, size, Size{width - indent, 0}, TextHAlignment::Left);
        label->setColor(Color3B{0, 0, 0});
        label->setAnchorPoint(Point{0, 1});
        label->setPosition(indent, y);
        area.addChild(label);
        return label->getContentSize().height;
    };
    // y is the top edge of the next line and falls as lines are added: with top 300, a title 24
    // high puts the first rule at 300 - 24 - 15 = 261.
    y -= line(title, look.titleSize, 0) + kTitleGap;
    for (const char* rule : rules) y -= line(rule, look.ruleSize, kIndent) + kRuleGap;
}

}  // namespace vek
