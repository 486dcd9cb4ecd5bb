#pragma once
// Constants of the fight scene: states, timings, node tags and fight kinds. The commands it
// sends are those of core/Pack.h.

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
inline constexpr int ft_record_move = 0;
inline constexpr int ft_record_stop = 1;
inline constexpr int ft_record_roles = 2;
inline constexpr int ft_record_leave = 3;
inline constexpr int ft_record_finish = 5;
inline constexpr int ft_record_setup = 10;
inline constexpr int ft_record_state = 11;
inline constexpr int ft_record_buff = 12;
inline constexpr int ft_record_begin = 13;
inline constexpr int ft_record_special = 22;

// The fight result kind of the scripted first fight.
inline constexpr int ft_ftype_first_fight = 99;

}  // namespace vek
