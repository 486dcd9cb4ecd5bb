#pragma once
// Command numbers and chat channels shared by every subsystem. Commands that only one screen
// sends are constants of that screen's class.

namespace vek {

// Every request carries "cid" = comm_command beside its "cmd" and "id".
inline constexpr int comm_command = 2005;

inline constexpr int commmand_wuxueLvUp = 250;
inline constexpr int commmand_wuxueStarUp = 253;
inline constexpr int commmand_wuxueKJUp = 254;
inline constexpr int commmand_wuxueKJBuy = 255;
inline constexpr int commmand_freeCanwuTime = 302;
inline constexpr int commmand_moneyCanwu1 = 303;
inline constexpr int commmand_moneyCanwu10 = 304;
inline constexpr int commmand_goldCanwu1 = 305;
inline constexpr int commmand_goldCanwu10 = 306;
inline constexpr int command_enterFuben = 381;
inline constexpr int command_attackFubenNpc = 382;
inline constexpr int command_FubenSD = 383;
inline constexpr int command_mailList = 47;
inline constexpr int command_mailInfo = 48;
inline constexpr int command_mailGift = 49;
inline constexpr int command_mailDelete = 61;
inline constexpr int command_chat = 80;
inline constexpr int command_groupContribute = 15;
inline constexpr int command_faction_event = 215;
inline constexpr int command_bai_shanmen_list = 230;
inline constexpr int command_bai_shanmen_attack = 232;
inline constexpr int command_bai_shanmen_end = 233;
inline constexpr int command_set_guideId = 488;
inline constexpr int command_kaifu_list = 100;
inline constexpr int command_kaifu_Gift = 101;
inline constexpr int command_kaifu_Activity = 102;
inline constexpr int command_wudou_weekTop = 505;
inline constexpr int command_wudou_dayTop = 506;
inline constexpr int command_fight_zhaoshi_confirm = 57;

// The other commands the fight hook knows. The simulation uses these same constants.
inline constexpr int command_qieCuo = 320;
inline constexpr int command_fight_loaded = 55;
inline constexpr int command_fight_drug = 51;
inline constexpr int command_fight_zhaoshi = 52;
inline constexpr int command_fight_escape = 50;
inline constexpr int command_fight_finish = 56;
// The end message of a simulated fight (carries the command-56 summary and its digest).
inline constexpr int command_fight_end = 99;

// Chat channels ("t" of a chat message).
inline constexpr int chat_area = 0;
inline constexpr int chat_world = 1;
inline constexpr int chat_private = 2;
inline constexpr int chat_group = 4;
inline constexpr int chat_system = 8;
inline constexpr int chat_pop = 16;

}  // namespace vek
