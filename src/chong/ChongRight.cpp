/*
 * Fills one privileges page on demand: loads the layout of its level, then writes that level's
 * starting gold, which is skipped for levels outside 0 to 15.
 */
#include "chong/ChongRight.h"

#include "chong/ChongCell.h"

namespace vek {

Ref<ChongRight> ChongRight::create() { return makeScreen<ChongRight>(); }

std::string ChongRight::layoutOf(int level) { return "shop/c_vip_rights" + std::to_string(level) + ".ccbi"; }

void ChongRight::init(int level, const chong::VipBands& bands) {
    level_ = level;
    CCBReaderLoad(layoutOf(level));
    if (level >= 0 && level <= chong::kTopVip) {
        setChongText(getNode("baoNum"), std::to_string(bands[static_cast<size_t>(level)].gold));
    }
}

}  // namespace vek
