/*
 * Loads the card's layout, fills its labels and head sprite from the opponent record, then starts
 * the countdown whether or not a record was there. The layout members must be bound by the load
 * before init touches them, and each one may be null.
 */
#include "wudou/WudouEnemyInfoLayer.h"

#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "wudou/WudouRules.h"

namespace vek {

Ref<WudouEnemyInfoLayer> WudouEnemyInfoLayer::create() { return makeScreen<WudouEnemyInfoLayer>(); }

void WudouEnemyInfoLayer::bindings(LayoutBindings& b) {
    CCBIDialogBase::bindings(b);
    b.member("name", name);
    b.member("job", job);
    b.member("lev", lev);
    b.member("headSp", headSp);
    b.member("numBg", numBg);
}

void WudouEnemyInfoLayer::init() {
    CCBReaderLoad(kLayout);
    const ValueRef record = shareVekMgr().getEnemyInfo();
    if (record.isObject() && record.size() > 0) {
        const ContestEnemy enemy = contestEnemyOf(record);
        if (name) name->setString(UtilTools::GB2312ToUTF8(enemy.player));
        if (headSp) headSp->setDisplayFrame("head" + std::to_string(enemy.head) + ".png");
        // A missing level reads 0 and shows as "lv.0".
        if (lev) lev->setString("lv." + std::to_string(enemy.lev));
        if (const std::optional<std::string> school = schoolText(enemy.zhiye); school && job) job->setString(*school);
    }
    count_ = LeftNum::create(std::to_string(kCountFrom), kDigits, 47, 68, 48);
    // A position counts in the parent's space, so the digits join the parent of numBg and land
    // exactly on it.
    if (numBg) {
        count_->setPosition(numBg->getPosition());
        numBg->getParent()->addChild(count_);
    } else {
        count_->setPosition(480, 200);
        addChild(count_);
    }
    count_->startAutoSubOne(kCountFrom);
}

}  // namespace vek
