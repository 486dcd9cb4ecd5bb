/*
 * Holds the recharge catalogue: VIP bands read from a local file, and the card, packages, reward
 * tiers and quotas from a server reply. init stores the callback, loads the bands and sends the
 * request, so the bands can be read before the reply while the rest is still empty. The callback
 * runs after a successful reply has been stored in full, which is when readers should build from
 * it.
 */
#include "chong/ChongData.h"

#include <algorithm>

#include "core/host/DataMap.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "host/ui/Toast1.h"

namespace vek {

Ref<ChongData> ChongData::create() { return std::make_shared<ChongData>(); }

void ChongData::init(Callback callback) {
    callback_ = std::move(callback);
    initVipDes();
    requestData();
}

void ChongData::initVipDes() { bands_ = chong::readVipBands(shareMap().getDataFormFile("vip.data")); }

void ChongData::requestData() {
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", CATALOGUE_CMD);
    shareVekMgr().sendMsgFromQul(request, register_(this, &ChongData::requestCallback));
}

void ChongData::requestCallback(const Args& args) { readReply(args.value(2)); }

void ChongData::readReply(ValueRef reply) {
    // A result that is missing, not a number or not 0 shows the server's text and stops here:
    // earlier data stays and the callback is not run.
    if (!reply["result"].isNumber() || reply["result"].asInt(-1) != 0) {
        Toast1::createFromCCBI()->addWithStringAndFade(UtilTools::GB2312ToUTF8(reply["desp"].asString()));
        return;
    }
    const ValueRef active = reply["active"];
    const ValueRef yue = active["yue"];
    yue_ = chong::MonthCardOffer{yue[0].asDouble(0), yue[1].asInt64(0), yue[2].asInt64(0)};

    // Each list is emptied before filling, so a repeated request replaces the catalogue instead of
    // doubling it.
    pu_.clear();
    const ValueRef pu = active["pu"];
    // The loop is bounded by kMaxEntries whatever the reply's length, and a value that is not an
    // array adds nothing.
    for (size_t i = 0; i < std::min(pu.size(), kMaxEntries) && pu.isArray(); ++i) {
        const ValueRef p = pu[i];
        pu_.push_back(chong::PackageOffer{p[0].asDouble(0), p[1].asInt64(0), p[2].asInt64(0), p[3].asInt64(0),
                                          p[4].asInt(0)});
    }
    shou_.clear();
    const ValueRef shou = active["shou"];
    for (size_t t = 0; t < std::min(shou.size(), kMaxEntries) && shou.isArray(); ++t) {
        std::vector<Goods> tier;
        const ValueRef goods = shou[t];
        for (size_t i = 0; i < std::min(goods.size(), kMaxEntries) && goods.isArray(); ++i) {
            tier.push_back(Goods{goods[i]["i"].asInt(0), goods[i]["c"].asInt(0)});
        }
        // An empty tier is stored as well, so that later tiers keep their numbers.
        shou_.push_back(std::move(tier));
    }
    quota_.clear();
    const ValueRef quota = reply["quotaCharge"];
    for (size_t i = 0; i < std::min(quota.size(), kMaxEntries) && quota.isArray(); ++i) quota_.push_back(quota[i].asInt64(0));

    callback_();
}

std::optional<chong::PackageOffer> ChongData::getPuByIndex(int i) const {
    // Packages count from 1: with three of them, 3 reads pu_[2], while 0 and 4 give none.
    if (i < 1 || i > getPuSize()) return std::nullopt;
    return pu_[static_cast<size_t>(i - 1)];
}

int ChongData::getShouSize(int tier) const {
    if (tier < 1 || tier > static_cast<int>(shou_.size())) return 0;
    return static_cast<int>(shou_[static_cast<size_t>(tier - 1)].size());
}

std::optional<ChongData::Goods> ChongData::getShouByIndex(int tier, int i) const {
    // A bad tier has size 0, so every i is refused here before the tier is used as an index below.
    if (i < 1 || i > getShouSize(tier)) return std::nullopt;
    return shou_[static_cast<size_t>(tier - 1)][static_cast<size_t>(i - 1)];
}

bool ChongData::isHaveShou(long long gold) const { return std::find(quota_.begin(), quota_.end(), gold) != quota_.end(); }

chong::VipBand ChongData::getDescInfoByIndex(int level) const {
    // Levels count from 0, unlike packages and tiers; one outside the range gives a default band.
    if (level < 0 || level > chong::kTopVip) return {};
    return bands_[static_cast<size_t>(level)];
}

}  // namespace vek
