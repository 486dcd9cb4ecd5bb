#pragma once
// Constants of the fight scene: states, timings, node tags and fight kinds. The commands it
// sends are those of core/Pack.h.

#include "core/FightRecord.h"

namespace vek {

// Seconds added to a record's fight time to give its play time on the fight clock.
inline constexpr double ft_delay_time = 0.3;
// Points added, besides half the width of the figures' node, to a fight position.
inline constexpr int MOVE_POS = 120;

// States of the fight layer, in the order a fight passes through them.
inline constexpr int ft_status_wait = 0;
inline constexpr int ft_status_start = 1;
inline constexpr int ft_status_load = 2;
inline constexpr int ft_status_loading = 3;
inline constexpr int ft_status_loaded = 4;
inline constexpr int ft_status_wait_dialog = 5;
inline constexpr int ft_status_ani = 6;
inline constexpr int ft_status_data = 7;
inline constexpr int ft_status_fight = 8;
inline constexpr int ft_status_remove = 9;
inline constexpr int ft_status_end = 10;

// Fight kinds of the set-up record's "fightType".
inline constexpr int kf_fuben = 1;
inline constexpr int kf_arena = 2;
inline constexpr int kf_tongren = 3;
inline constexpr int kf_defend_arena = 4;
inline constexpr int kf_baishanmen = 5;
inline constexpr int kf_qiecuo = 6;

// Node tags.
inline constexpr int ft_tag_skill_node = 1;
inline constexpr int ft_tag_prop_node = 2;
inline constexpr int ft_tag_skill_jifa = 9;
inline constexpr int ft_tag_prop_menu = 103;
inline constexpr int ft_tag_loading_node = 104;
inline constexpr int ft_tag_fight_count_ani = 105;
inline constexpr int ft_tag_fight_end_ui = 106;
inline constexpr int ft_tag_road_front_1 = 109;
inline constexpr int ft_tag_road_back_1 = 113;
inline constexpr int ft_tag_juezhao_effect = 118;
inline constexpr int ft_tag_merge_effect = ft_tag_juezhao_effect + 100;

// Action tags.
inline constexpr int ft_action_pick_timeout = 127;
inline constexpr int ft_action_combo_guide = 99;

// Fight-record kinds (the record's "s"; absent is a move record).
inline constexpr int ft_record_move = s_type_move;
inline constexpr int ft_record_stop = s_type_stop;
inline constexpr int ft_record_roles = s_type_roles;
inline constexpr int ft_record_leave = s_type_leave;
inline constexpr int ft_record_finish = s_type_finish;
inline constexpr int ft_record_setup = s_type_equiped;
inline constexpr int ft_record_state = s_type_role_instant;
inline constexpr int ft_record_buff = s_type_role_buff;
inline constexpr int ft_record_begin = s_type_begin;
inline constexpr int ft_record_special = s_type_jueZhao;

// The fight result kind of the scripted first fight.
inline constexpr int ft_ftype_first_fight = 99;

}  // namespace vek
