/*
 * Fills a move either from an equipped-move record or as the ordinary attack. Fractional values
 * pass through readNumber, which bounds them before a formula sees them, and the use count starts
 * at 0 under the mask generator. The move data is held by plain pointer, so the tables must
 * outlive it.
 */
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
    // A factor missing from the record counts as 1, while the other numbers fall back to 0.
    xishuX = readNumber(record["_xishuX"], 1.0);
    xishuY = readNumber(record["_xishuY"], 1.0);
    mingZhong = readNumber(record["_mingZhong"]);
    poFang = readNumber(record["_poFang"]);
    baoJi = readNumber(record["_baoJi"]);
    const ValueRef effects = record["_teX"];
    const ValueRef chances = record["_teXR"];
    for (size_t i = 0; i < teX.size(); ++i) teX[i] = readNumber(effects[i]);
    for (size_t i = 0; i < teXR.size(); ++i) teXR[i] = readNumber(chances[i]);
    // Cleared first, so filling the same object again keeps no buff from an earlier record.
    selfBuff.reset();
    kjBuff.reset();
    if (const ValueRef own = record["_selfBuff"]; own.isObject()) selfBuff.emplace().init(own);
    if (const ValueRef hit = record["_kjBuff"]; hit.isObject()) kjBuff.emplace().init(hit);
    kjBuffR = readNumber(record["_kjBuffR"]);
    base.clear();
    const ValueRef parts = record["_base"];
    for (size_t i = 0; i < parts.size(); ++i) base.push_back(parts[i].asInt());
    lev = record["_lev"].asInt();
    bigLev = record["_bigLev"].asInt();
    pinJi = record["_pinJi"].asInt();
    pos = record["_pos"].asInt();
    usedTimes.setInt(0, mask);
}

// Leaves gjZhaoShi null; setPuTongZhaoShi supplies the move data afterwards.
void FightGJ::insPuTong(FightRandom& mask) {
    *this = FightGJ();
    xishuX = 1.0;
    xishuY = 1.0;
    usedTimes.setInt(0, mask);
}

// Zero cost makes isJueZhao() false, which marks the attack as ordinary. Null data gives id 0.
void FightGJ::setPuTongZhaoShi(const ZhaoShi* data) {
    gjZhaoShi = data;
    gjId = data ? data->id : 0;
    blue = 0.0;
}

}  // namespace vek::sfight
