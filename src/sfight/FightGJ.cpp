#include "sfight/FightGJ.h"

#include "sfight/FightMath.h"

namespace vek::sfight {

void FightGJ::initJueZhao(const ZhaoShi* attack, ValueRef record, FightRandom& mask) {
    gjZhaoShi = attack;
    gjId = record["_gjId"].asInt();
    times = toInt(readNumber(record["_times"]));
    blue = readNumber(record["_blue"]);
    cd = readNumber(record["_cd"]);
    cdFinish = readNumber(record["_cdFinish"]);
    waiGong = readNumber(record["_waiGong"]);
    neiGong = readNumber(record["_neiGong"]);
    xishuX = readNumber(record["_xishuX"], 1.0);
    xishuY = readNumber(record["_xishuY"], 1.0);
    mingZhong = readNumber(record["_mingZhong"]);
    poFang = readNumber(record["_poFang"]);
    baoJi = readNumber(record["_baoJi"]);
    for (size_t i = 0; i < teX.size(); ++i) teX[i] = readNumber(record["_teX"][i]);
    for (size_t i = 0; i < teXR.size(); ++i) teXR[i] = readNumber(record["_teXR"][i]);
    selfBuff.reset();
    kjBuff.reset();
    if (record["_selfBuff"].isObject()) selfBuff.emplace().init(record["_selfBuff"]);
    if (record["_kjBuff"].isObject()) kjBuff.emplace().init(record["_kjBuff"]);
    kjBuffR = readNumber(record["_kjBuffR"]);
    base.clear();
    for (size_t i = 0; i < record["_base"].size(); ++i) base.push_back(record["_base"][i].asInt());
    lev = record["_lev"].asInt();
    bigLev = record["_bigLev"].asInt();
    pinJi = record["_pinJi"].asInt();
    pos = record["_pos"].asInt();
    usedTimes.setInt(0, mask);
}

void FightGJ::insPuTong(FightRandom& mask) {
    *this = FightGJ();
    xishuX = 1.0;
    xishuY = 1.0;
    usedTimes.setInt(0, mask);
}

void FightGJ::setPuTongZhaoShi(const ZhaoShi* data) {
    gjZhaoShi = data;
    gjId = data ? data->id : 0;
    blue = 0.0;
}

}  // namespace vek::sfight
