/*
 * Draws one top-list row and reports taps on its info button through a callback. init comes first,
 * because the place number picks the layout in which setData then looks up its nodes.
 */
#include "arena/ArenaTopCell.h"

#include "core/host/UtilTools.h"
#include "host/engine/Label.h"
#include "host/engine/Sprite.h"

namespace vek {

Ref<ArenaTopCell> ArenaTopCell::create() { return makeScreen<ArenaTopCell>(); }

void ArenaTopCell::bindings(LayoutBindings& b) {
    CCBICellBase::bindings(b);
    b.handler("onInfo", &ArenaTopCell::onInfo);
}

void ArenaTopCell::init(int number) {
    number_ = number;
    CCBReaderLoad(layoutFor(number));
    if (Ref<Label> label = getNodeAs<Label>("number")) label->setString(std::to_string(number));
}

void ArenaTopCell::setData(const ArenaPlayer& entry) {
    // Uses the full received name, where the opponent and record cells use the short one.
    if (Ref<Label> name = getNodeAs<Label>("name")) name->setString(UtilTools::GB2312ToUTF8(entry.name));
    if (Ref<Label> level = getNodeAs<Label>("level")) level->setString("Lv." + std::to_string(entry.lev));
    if (entry.head != 0) {
        if (Ref<Sprite> head = getNodeAs<Sprite>("head")) head->setDisplayFrame("head" + std::to_string(entry.head) + ".png");
    }
}

void ArenaTopCell::onInfo(const Args&) { info_(); }

}  // namespace vek
