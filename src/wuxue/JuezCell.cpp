/*
 * Draws one ultimate with its component arts and reacts to taps on them. init copies the entry and
 * fills each slot from it; a tap goes through onSlot, which opens the detail window for a learned
 * art and otherwise tries to learn it. The book is held weakly and locked again at each use, since
 * it may close while a request is out. After a successful study the book rebuilds the page, so
 * this row does not redraw itself.
 */
#include "wuxue/JuezCell.h"

#include "core/ArtRecord.h"
#include "core/Openers.h"
#include "core/host/CCScrollMenuEx.h"
#include "core/host/DataMap.h"
#include "core/host/VekMgr.h"
#include "host/engine/Sprite.h"
#include "wuxue/KongfuCell.h"
#include "wuxue/KongfuUnstudyCell.h"
#include "wuxue/WuxueLayer.h"

namespace vek {

std::string releaseConditionText(const std::vector<std::string>& parts, const std::string& ultimate) {
    std::string names;
    for (size_t i = 0; i < parts.size(); ++i) {
        // The last name is joined with "和" and the earlier ones with "、"; a single name gets no
        // joiner.
        if (i > 0) names += i + 1 == parts.size() ? "和" : "、";
        names += parts[i];
    }
    return "释放条件：\n战斗中同时释放" + names + "时可自动合成" + ultimate + "。";
}

Ref<JuezCell> JuezCell::create() { return makeScreen<JuezCell>(); }

void JuezCell::bindings(LayoutBindings& b) {
    for (int k = 0; k < kSlots; ++k) {
        const std::string n = std::to_string(k + 1);
        b.member("icon" + n, icon[k]);
        b.member("labDesp" + n, labDesp[k]);
        b.member("lbChong" + n, lbChong[k]);
        b.member("labNeed" + n, labNeed[k]);
    }
    b.member("addIcon", addIcon);
    b.member("bgA4", bgA4);
    b.member("bgB4", bgB4);
    b.handler("onSkill_1", &JuezCell::onSkill_1);
    b.handler("onSkill_2", &JuezCell::onSkill_2);
    b.handler("onSkill_3", &JuezCell::onSkill_3);
    b.handler("onSkill_4", &JuezCell::onSkill_4);
}

void JuezCell::init(const Ref<WuxueLayer>& book, const UltimateEntry& entry) {
    // Both fields are set before the slots are drawn, because showSlot and the later taps read
    // entry_ and not the argument.
    book_ = book;
    entry_ = entry;
    CCBReaderLoad(kLayout);
    // The slots take taps only inside the book's list area, like the rows around them.
    const std::vector<Ref<Node>> slot = connectedControls("onSkill_1");
    // The touch area belongs to the menu that holds the control, so it is reached through the
    // first slot's parent.
    if (auto* menu = slot.empty() ? nullptr : dynamic_cast<CCScrollMenuEx*>(slot.front()->getParent())) {
        if (book) menu->setTouchRect(book->listArea());
    }
    // An ultimate with only two components fills three slots, so the widgets of the fourth are
    // hidden.
    if (entry_.slots.size() < kSlots) {
        for (const Ref<Node>& node : {icon[3], Ref<Node>(lbChong[3]), Ref<Node>(labDesp[3]), Ref<Node>(labNeed[3]), bgA4,
                                      bgB4, addIcon}) {
            if (node) node->setVisible(false);
        }
    }
    for (int slot = 1; slot <= kSlots; ++slot) showSlot(slot);
    nCurSel = -1;
}

void JuezCell::showSlot(int slot) {
    const size_t index = static_cast<size_t>(slot - 1);
    // A slot beyond the entry is left as the layout loaded it.
    if (index >= entry_.slots.size()) return;
    const UltimateSlot& s = entry_.slots[index];
    const ValueRef record = shareMap().getOutFromId(s.id());
    Ref<Node> holder = icon[index];
    if (holder) {
        Ref<Sprite> sprite = Sprite::createWithSpriteFrameName(s.learned ? learnedArtFrame(s.id()) : unlearnedArtFrame(s.id()));
        const Size size = holder->getContentSize();
        sprite->setPosition(size.width / 2, size.height / 2);
        // The old sprite goes first, so that kIconTag names a single child when slotIcon looks it
        // up.
        holder->removeChildByTag(kIconTag);
        holder->addChild(sprite, 0, kIconTag);
        // The glow is a child of the sprite, not of the holder, so it disappears with the sprite;
        // slotGlows looks for it there.
        if (!s.learned && s.missing.learnable()) addIconGlow(sprite, kGlowTag);
    }
    if (labDesp[index]) labDesp[index]->setString(record["_kfName"].asString());
    if (s.learned) {
        // The rise is added to the current position, so showing the same learned slot twice would
        // lift its name by 18 instead of 9. init calls this once per slot.
        if (labDesp[index]) labDesp[index]->setPositionY(labDesp[index]->getPositionY() + kLearnedNameRise);
        if (lbChong[index]) lbChong[index]->setString(std::to_string(s.art._bigLev));
        if (labNeed[index]) labNeed[index]->setVisible(false);
    } else {
        if (lbChong[index]) lbChong[index]->setVisible(false);
        if (labNeed[index]) {
            // Holding 3 fragments of 10 shows "（3/10）".
            labNeed[index]->setString("（" + std::to_string(s.missing.held) + "/" + std::to_string(s.missing.needed) + "）");
        }
    }
}

Ref<Node> JuezCell::slotIcon(int slot) const {
    if (slot < 1 || slot > kSlots || !icon[slot - 1]) return nullptr;
    return icon[slot - 1]->getChildByTag(kIconTag);
}

bool JuezCell::slotGlows(int slot) const {
    Ref<Node> sprite = slotIcon(slot);
    return sprite && sprite->getChildByTag(kGlowTag);
}

std::string JuezCell::conditionText() const {
    if (entry_.slots.empty()) return "";
    std::vector<std::string> parts;
    // Slot 0 is the ultimate itself, so the components start at 1.
    for (size_t i = 1; i < entry_.slots.size(); ++i) {
        parts.push_back(shareMap().getOutFromId(entry_.slots[i].id())["_kfName"].asString());
    }
    return releaseConditionText(parts, shareMap().getOutFromId(entry_.slots[0].id())["_kfName"].asString());
}

void JuezCell::onSkill_1(const Args&) { onSlot(1); }
void JuezCell::onSkill_2(const Args&) { onSlot(2); }
void JuezCell::onSkill_3(const Args&) { onSlot(3); }
void JuezCell::onSkill_4(const Args&) { onSlot(4); }

void JuezCell::onSlot(int slot) {
    nCurSel = slot - 1;
    const size_t index = static_cast<size_t>(nCurSel);
    // The layout has four handlers whatever the entry holds, so a tap on an absent slot ends here.
    if (index >= entry_.slots.size()) return;
    if (entry_.slots[index].learned) {
        openDetail(index);
    } else {
        learn(index);
    }
}

void JuezCell::openDetail(size_t index) {
    Ref<WuxueLayer> book = book_.lock();
    if (!book) return;
    const SkillBase& art = entry_.slots[index].art;
    const bool ultimate = index == 0;
    // A component is passed with its row from the book's learned list. The ultimate gets no row
    // and is passed its release condition instead.
    Ref<KongfuCell> row = ultimate ? nullptr : book->learnedRow(art._id);
    const bool opened = openScreen("WuxueInfo", book, row, art._id, art._bigLev, art._lev, art._grade, ultimate,
                                   art.toJson(), ultimate ? conditionText() : std::string());
    // The book is told only when the window really opened.
    if (opened) book->onStartWuxueInfo();
}

void JuezCell::learn(size_t index) {
    Ref<WuxueLayer> book = book_.lock();
    if (!book) return;
    const int artId = entry_.slots[index].id();
    const ValueRef record = shareMap().getOutFromId(artId);
    const PlayerData& player = shareVekMgr().getPlayerData();
    const int goods = record["propId"].asInt();
    const int manual = record["book"].asInt();
    // An id of 0 or below names no goods, so the bag is not asked and the count is 0.
    const int held = goods > 0 ? player.getGoodsNumFromBag(goods) : 0;
    const int manuals = manual > 0 ? player.getGoodsNumFromBag(manual) : 0;
    // Either route is enough: 3 fragments of 10 with one manual still sends the request, while the
    // same 3 with no manual opens the drop window.
    if (held < record["studyNum"].asInt() && manuals == 0) {
        openScreen("FindLayer", book, WuxueLayer::kRootWindowTag, goods, held, false);
        return;
    }
    requestStudy(artId, register_(this, &JuezCell::studyCallback));
}

void JuezCell::studyCallback(const Args& args) {
    Ref<WuxueLayer> book = book_.lock();
    if (!book || !book->isRunning() || !isRunning()) return;  // the book or this row has gone
    const ValueRef reply = args.value(2);
    // A reply without a result reads as -1 and is handled as a refusal.
    if (reply["result"].asInt(-1) != 0) {
        showArtRefusal(reply);
        return;
    }
    // The book takes in the reply before the page is rebuilt, and no member of this row is used
    // afterwards.
    book->onSuccessStudy(reply);
    book->updateJueLayer(3);  // replaces the page that holds this row
}

void JuezCell::updateInfo(int artId, int tier, int level) {
    for (size_t i = 0; i < entry_.slots.size(); ++i) {
        UltimateSlot& s = entry_.slots[i];
        if (s.id() != artId) continue;
        if (s.learned) {
            // The row's own copy is updated with the label, because openDetail passes tier and
            // level from that copy.
            s.art._bigLev = tier;
            s.art._lev = level;
        }
        // The entry is not limited to four slots here, but the label array is, hence the bound.
        if (i < kSlots && lbChong[i]) lbChong[i]->setString(std::to_string(tier));
        return;
    }
}

}  // namespace vek
