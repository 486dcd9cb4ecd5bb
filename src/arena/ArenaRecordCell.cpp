/*
 * Draws one fight record into a row whose nodes are looked up by name, skipping those the layout
 * lacks. init must load the layout before setData can find them. setData only hides arrows and
 * sets the loss picture, never undoing either, so each record needs a fresh cell.
 */
#include "arena/ArenaRecordCell.h"

#include "core/host/UtilTools.h"
#include "host/base/DeviceClock.h"
#include "host/engine/Label.h"
#include "host/engine/Sprite.h"

namespace vek {

Ref<ArenaRecordCell> ArenaRecordCell::create() { return makeScreen<ArenaRecordCell>(); }

void ArenaRecordCell::bindings(LayoutBindings& b) {
    CCBICellBase::bindings(b);
    b.handler("onInfo", &ArenaRecordCell::onInfo);
}

void ArenaRecordCell::init() { CCBReaderLoad(kLayout); }

std::string ArenaRecordCell::timeToString(double time) {
    return timeAgoText(static_cast<double>(deviceUnixTime()) - time);
}

void ArenaRecordCell::setData(const ArenaRecord& record) {
    const auto text = [this](const char* member, const std::string& value) {
        if (Ref<Label> label = getNodeAs<Label>(member)) label->setString(value);
    };
    if (record.status == 0) {
        if (Ref<Sprite> win = getNodeAs<Sprite>("win")) win->setDisplayFrame(kLossFrame);
    }
    if (Ref<Sprite> head = getNodeAs<Sprite>("head")) head->setDisplayFrame("head" + std::to_string(record.head) + ".png");
    const bool rise = record.change >= 0;
    // A change of 0 counts as a rise: the up arrow stays and the number is 0.
    if (Ref<Node> down = getNode("down"); down && rise) down->setVisible(false);
    if (Ref<Node> up = getNode("up"); up && !rise) up->setVisible(false);
    // The sign is dropped because the arrow carries it, so -3 shows as 3. Negating as long long
    // also covers the lowest int, whose positive does not fit an int.
    text("number", std::to_string(rise ? static_cast<long long>(record.change) : -static_cast<long long>(record.change)));
    text("name", UtilTools::GB2312ToUTF8(record.shortName));
    text("level", "Lv." + std::to_string(record.lev));
    text("time", timeToString(record.time));
}

void ArenaRecordCell::onInfo(const Args&) { info_(); }

}  // namespace vek
