#pragma once
// Shared constants: attribute indices, item types, channel ids and switches.

namespace vek {

// Attribute indices: positions in a goods record's "attr" list and in a buff's "_count" list.
inline constexpr int role_WaiGong = 0;   // outer attack
inline constexpr int role_NeiGong = 1;   // inner attack
inline constexpr int role_WaiFang = 2;   // outer defence
inline constexpr int role_NeiFang = 3;   // inner defence
inline constexpr int role_Xue = 4;       // health
inline constexpr int role_Bao = 5;       // critical
inline constexpr int role_Shan = 6;      // dodge
inline constexpr int role_Zhong = 7;     // accuracy
inline constexpr int role_Ge = 8;        // parry
inline constexpr int role_Shou = 9;      // critical resistance
inline constexpr int role_Po = 10;       // guard break
inline constexpr int role_Speed = 11;    // speed
inline constexpr int role_NeiSpeed = 12; // inner-force recovery
inline constexpr int role_Nei = 13;      // inner force

// Item types. The eight worn slots are numbered as the item types of their pieces.
inline constexpr int s_type_wuQi = 1;       // weapon
inline constexpr int s_type_huWan = 2;      // wrist guard
inline constexpr int s_type_maoZi = 3;      // hat
inline constexpr int s_type_yiFu = 4;       // clothes
inline constexpr int s_type_kuZi = 5;       // trousers
inline constexpr int s_type_xieZi = 6;      // shoes
inline constexpr int s_type_xiangLian = 7;  // necklace
inline constexpr int s_type_jieZhi = 8;     // ring
inline constexpr int s_type_food = 11;
inline constexpr int s_type_drug = 12;
inline constexpr int s_type_esoterica = 13;  // martial-art manual
inline constexpr int s_type_mate = 14;       // material
// Weapon classes.
inline constexpr int s_type_sword = 20;
inline constexpr int s_type_broadsword = 21;

// Distribution channels (getQuDaoType of VekMgr).
inline constexpr int QD_WIN = 0;
inline constexpr int QD_ADRD_SELF = 1;
inline constexpr int QD_ADRD_SDK = 2;
inline constexpr int QD_IOS_SELF = 101;
inline constexpr int QD_IOS_SDK = 102;
inline constexpr int VEK_QUDAO = 0;

// Recharge screens are open; when false the hub and the recharge window only show a toast.
inline constexpr bool Recharge_Switch = true;

// No time for a queued fighter action.
inline constexpr int invalidVEKint = 999999;

}  // namespace vek
