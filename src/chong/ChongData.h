#pragma once
// The recharge catalogue (command 103): the monthly card, the gold packages, the first-recharge
// tiers and the amounts already bought, with the VIP bands of "vip.data". One per window that
// asks for it; rebuilt on every successful reply, never refreshed otherwise.

#include <optional>
#include <vector>

#include "chong/ChongRules.h"
#include "host/base/Callback.h"
#include "host/base/Object.h"

namespace vek {

class ChongData : public Object {
public:
    static constexpr int CATALOGUE_CMD = 103;
    // The most packages, tiers and goods a reply may give; the rest is dropped.
    static constexpr size_t kMaxEntries = 64;

    struct Goods {
        int id = 0;
        int num = 0;
    };

    static Ref<ChongData> create();

    // Reads "vip.data", then asks for the catalogue; `callback` runs once per successful reply.
    void init(Callback callback);
    void initVipDes();
    void requestData();
    void requestCallback(const Args& args);
    // The same for a reply at hand.
    void readReply(ValueRef reply);

    const chong::MonthCardOffer& getYue() const { return yue_; }
    int getPuSize() const { return static_cast<int>(pu_.size()); }
    // Package i from 1; none past the end.
    std::optional<chong::PackageOffer> getPuByIndex(int i) const;
    int getShouSize(int tier) const;
    std::optional<Goods> getShouByIndex(int tier, int i) const;
    bool isHaveShou(long long gold) const;
    chong::VipBand getDescInfoByIndex(int level) const;
    const chong::VipBands& bands() const { return bands_; }

private:
    Callback callback_;
    chong::MonthCardOffer yue_;
    std::vector<chong::PackageOffer> pu_;
    std::vector<std::vector<Goods>> shou_;
    std::vector<long long> quota_;
    chong::VipBands bands_{};
};

}  // namespace vek
