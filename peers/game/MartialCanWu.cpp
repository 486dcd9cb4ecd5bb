// Comprehension draws and the weapon-school choice. Data (martial.json "canwu"):
// "free_seconds" (how long after a free gold single the next one is free), "vip_level" (the
// VIP level of the buy draw) and the pools "copper", "gold" and "vip", each a list of
// {"goodsId", "num"} drawn with equal chances by the role's seeded draws. Prices come from
// the client's "canWu.data" ("1" to "5"); copper is "money", gold "gold" and the buy draw's
// price is taken in "yue" points.

#include "peers/game/MartialCanWu.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "host/services/text/TextConversion.h"
#include "peers/common/TimeText.h"

namespace vek::gamepeer {

namespace {

constexpr int kChooseSchool = 24;
constexpr int kVipBuy = 299;
constexpr int kCopperOne = 303;
constexpr int kCopperTen = 304;
constexpr int kGoldOne = 305;
constexpr int kGoldTen = 306;
constexpr int kDefaultFreeSeconds = 86400;
constexpr int kDefaultVipLevel = 10;

long long nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

struct Draw {
    const char* pool;
    const char* priceKey;
    const char* currency;  // the "gBase" member paid with
    const char* shortage;
    int count;
};

Draw drawOf(int cmd) {
    switch (cmd) {
        case kCopperOne: return {"copper", "1", "money", "你的铜钱不足!", 1};
        case kCopperTen: return {"copper", "2", "money", "你的铜钱不足!", 10};
        case kGoldOne: return {"gold", "3", "gold", "你的元宝不足!", 1};
        case kGoldTen: return {"gold", "4", "gold", "你的元宝不足!", 10};
        default: return {"vip", "5", "yue", "你的阅历值不足!", 1};
    }
}

// The gold single is free once the role's free time has passed (or it has none).
bool freeNow(ValueRef base2, long long now) {
    const std::string text = base2["canwuCD2"].asString();
    if (text.empty()) return true;
    const std::optional<long long> at = utcSecondsOf(text);
    return !at || *at < now;
}

Value draw(Call& call, int cmd) {
    const Draw d = drawOf(cmd);
    const ValueRef config = call.data()["canwu"];
    const ValueRef pool = config[d.pool];
    Value base2(call.role->base2);
    if (cmd == kVipBuy && base2["vip"].asInt(0) < config["vip_level"].asInt(kDefaultVipLevel)) {
        return call.refuse("VIP等级不足");
    }
    if (pool.empty()) return call.refuse("暂无可参悟的物品");

    Change change;
    const long long now = nowSeconds();
    const bool free = cmd == kGoldOne && freeNow(base2, now);
    if (free) {
        base2.set("canwuCD2", utcTimeText(now + config["free_seconds"].asInt(kDefaultFreeSeconds)));
    } else {
        const long long price = std::max(0, call.table("canWu.data")[d.priceKey].asInt(0));
        const long long held = call.role->record["gBase"][d.currency].asInt64(0);
        if (held < price) return call.refuse(d.shortage);
        change.base(d.currency, held - price);
    }

    Value bag(call.role->record["bag"]);
    Value goods = Value::array();
    for (int i = 0; i < d.count; ++i) {
        const ValueRef entry = pool[static_cast<size_t>(call.role->draws.below(static_cast<int>(pool.size())))];
        const int id = entry["goodsId"].asInt();
        const int num = std::max(1, entry["num"].asInt(1));
        bag = bagWith(bag, id, num);
        goods.append(Value::object().set("goodsId", id).set("num", num));
    }
    change.set("bag", bag).push("g.base2", base2);
    if (!free) change.notice("g.base");
    call.apply(change);
    return Call::ok().set("canWuGoods", goods);
}

// 24: the school is chosen once; 1 sword, 2 blade.
Value chooseSchool(Call& call) {
    const std::optional<int> school = call.intMember("z");
    if (!school) return call.badRequest();
    if (*school != 1 && *school != 2) return call.refuse("没有这种兵器");
    if (call.role->base2["zhiye"].asInt(0) != 0) return call.refuse("你已经选择过兵器了");
    Value base2(call.role->base2);
    base2.set("zhiye", *school);
    call.apply(Change{}.push("g.base2", base2));
    return Call::ok().set("desp", UTF8ToGB2312(*school == 1 ? "你选择了剑" : "你选择了刀"));
}

std::string checkPool(ValueRef pool, const char* name) {
    if (pool.isNull()) return "";
    if (!pool.isArray()) return std::string("\"canwu.") + name + "\" is not an array";
    for (size_t i = 0; i < pool.size(); ++i) {
        if (!pool[i]["goodsId"].isInt() || pool[i]["goodsId"].asInt() <= 0) {
            return std::string("\"canwu.") + name + "\" entry " + std::to_string(i) + " has no goods id";
        }
    }
    return "";
}

}  // namespace

std::string check_canwu_data(ValueRef martialData) {
    const ValueRef config = martialData["canwu"];
    if (config.isNull()) return "";
    if (!config.isObject()) return "\"canwu\" is not an object";
    for (const char* pool : {"copper", "gold", "vip"}) {
        if (std::string fault = checkPool(config[pool], pool); !fault.empty()) return fault;
    }
    return "";
}

void register_canwu_commands(CommandTable& table) {
    for (const int cmd : {kCopperOne, kCopperTen, kGoldOne, kGoldTen, kVipBuy}) {
        table.add(cmd, [cmd](Call& call) { return draw(call, cmd); });
    }
    table.add(kChooseSchool, chooseSchool);
}

}  // namespace vek::gamepeer
