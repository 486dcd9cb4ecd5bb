/*
 * Builds the one ordered table that ties an area's name to the check of its data and to the
 * registration of its commands. GamePeer walks it to read the data files, fill its command table
 * and merge prepared roles, so the order here is the order of all three.
 */
#include "peers/game/GameArea.h"

namespace vek::gamepeer {

// Each area's handler file (<Area>Area.cpp) defines its check and its registration.
std::string check_login_data(ValueRef data);
void register_login_commands(CommandTable& table);
std::string check_world_data(ValueRef data);
void register_world_commands(CommandTable& table);
std::string check_items_data(ValueRef data);
void register_items_commands(CommandTable& table);
std::string check_martial_data(ValueRef data);
void register_martial_commands(CommandTable& table);
std::string check_competitive_data(ValueRef data);
void register_competitive_commands(CommandTable& table);
std::string check_social_data(ValueRef data);
void register_social_commands(CommandTable& table);
std::string check_commerce_data(ValueRef data);
void register_commerce_commands(CommandTable& table);

const std::vector<Area>& areas() {
    // The name is also the data file's base name, the key of the loaded data and the key of the
    // area's part of a role's state.
    static const std::vector<Area> list = {
        {"login", &check_login_data, &register_login_commands},
        {"world", &check_world_data, &register_world_commands},
        {"items", &check_items_data, &register_items_commands},
        {"martial", &check_martial_data, &register_martial_commands},
        {"competitive", &check_competitive_data, &register_competitive_commands},
        {"social", &check_social_data, &register_social_commands},
        {"commerce", &check_commerce_data, &register_commerce_commands},
    };
    return list;
}

}  // namespace vek::gamepeer
