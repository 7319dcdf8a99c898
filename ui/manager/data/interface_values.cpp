/*
 * Registers the named values of the interface in the data store: numbers with a maximum and a
 * start value, timers, texts, colours, two chat buffers and lists with their shape. Compact tables
 * of key patterns are expanded into one key for each index, and each key is then handed to the
 * store's matching add call. The writers that fill the store spell the same keys and count on the
 * same index ranges and list sizes, so a change here has to be made there as well.
 */
#include "ui/manager/data/interface_values.h"

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>

#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/widgets/lists/list_table.h"
#include "ui/manager/calls/unplaced_values.h"
#include "ui/manager/data/slot_list.h"

namespace {

// Keys with "%d" (or "%u") stand for every index of [first, last].
struct KeyRange {
    const char* key;
    int first = 0;
    // The defaults form an empty range, which ForEachKey takes as the sign of a plain key without
    // an index.
    int last = -1;
};

std::string Format(const char* pcKey, int iIndex)
{
    // A key longer than 63 characters would be cut, and the keys of one range could then become
    // equal because the index is lost.
    char acKey[64];
    std::snprintf(acKey, sizeof(acKey), pcKey, iIndex);
    return acKey;
}

template <class Add>
void ForEachKey(std::initializer_list<KeyRange> kKeys, Add&& kAdd)
{
    // The two cases exclude each other: a plain key is added once as it stands, and the loop runs
    // only for a real range. Both ends are included, so "chat_tab%d" with 0 and 4 gives the five
    // keys chat_tab0 to chat_tab4.
    for (const KeyRange& kRange : kKeys) {
        if (kRange.last < kRange.first)
            kAdd(std::string(kRange.key));
        for (int i = kRange.first; i <= kRange.last; ++i)
            kAdd(Format(kRange.key, i));
    }
}

// The maximum comes before the start value. The two are easily swapped, as both are plain floats.
void Numbers(InterfaceDataStore& kStore, float fMaximum, float fValue, std::initializer_list<KeyRange> kKeys)
{
    ForEachKey(kKeys, [&](const std::string& kKey) { kStore.AddNumber(kKey, fMaximum, fValue); });
}

void RegisterNumbers(InterfaceDataStore& kStore)
{
    Numbers(kStore, 1.0f, 0.5f, {{"new_quest_exp_coarse"}, {"new_quest_exp_fine"}});
    // The start of -1 keeps an unset reward apart from the value 0.
    Numbers(kStore, 1048576.0f, -1.0f, {{"new_quest_reward%u", 0, 7}, {"new_quest_opt_reward%u", 0, 7}});
    Numbers(kStore, 16.0f, 0.0f, {{"new_quest_opt_reward_state%u", 0, 7}});
    Numbers(kStore, 3600.0f, 0.0f, {{"mino_relic_time"}});
    Numbers(kStore, 1.0f, 0.0f, {{"mino_relic_time_percent"}, {"combat_mode"}});
    // The ranges of the pet switches, 0 to 2 and 0 to 3, match the three combat and four movement
    // switches that WritePetWindow sets.
    Numbers(kStore, 100.0f, 0.0f,
            {{"group_power%d", 0, 7}, {"group_status%d", 0, 7}, {"group_health%d", 0, 7},
             {"group_endurance%d", 0, 7}, {"mini_info_title_color"}, {"concentration"}, {"summary_player_hits"},
             {"summary_player_end"}, {"summary_player_power"}, {"summary_exp_fine"}, {"summary_champ_exp_fine"},
             {"summary_champ_level"}, {"summary_target_hits"}, {"realm_rank"}, {"realm_level"},
             {"realm_skillpoints"}, {"realm_exp_fine"}, {"realm_exp_coarse"}, {"mini_pet_life"},
             {"mini_pet_combat%d", 0, 2}, {"mini_pet_movement%d", 0, 3}, {"master_exp"}, {"master_rp"},
             {"master_rank"}});
    Numbers(kStore, 50.0f, 0.0f, {{"group_level%d", 0, 7}, {"stats_level"}, {"lfg_min_level"}});
    // Starts at its maximum, while the lowest level above starts at 0, so the level range is at
    // its widest until it is changed.
    Numbers(kStore, 50.0f, 50.0f, {{"lfg_max_level"}});
    // A KeyRange has room for one index only, so these keys with two are formatted by hand. The
    // loops add 8 x 30 = 240 numbers, from group_0icon0 to group_7icon29.
    for (int iGroup = 0; iGroup < 8; ++iGroup)
        for (int iIcon = 0; iIcon < 30; ++iIcon) {
            char acKey[40];
            std::snprintf(acKey, sizeof(acKey), "group_%dicon%d", iGroup, iIcon);
            kStore.AddNumber(acKey, 100000.0f, -1.0f);
        }
    Numbers(kStore, 100000.0f, -1.0f,
            {{"group_zone%d", 0, 7}, {"group_xpos%d", 0, 7}, {"group_ypos%d", 0, 7}, {"group_zpos%d", 0, 7}});
    // WriteKeepUpgrade stores its levels raised by 1, so the maximum of 10 stands for a level of 9
    // counted from 0.
    Numbers(kStore, 10.0f, 0.0f,
            {{"group_number"}, {"summary_exp_coarse"}, {"summary_champ_exp_coarse"}, {"keep_upgrade_level"},
             {"keep_upgrade_target"}});
    Numbers(kStore, 5.0f, 0.0f, {{"group_mode"}, {"merchant_max_pages"}});
    Numbers(kStore, 100000.0f, 0.0f,
            {{"mini_info_icon"}, {"stats_weapon_damage"}, {"stats_weapon_skill"}, {"guild_member_count"},
             {"guild_house_lot"}, {"alliance_member_count"}, {"friends_member_count"}, {"lfguild_member_count"}});
    Numbers(kStore, 360.0f, 0.0f, {{"compass_heading"}});
    Numbers(kStore, 1000.0f, 0.0f,
            {{"summary_exp_total"}, {"max_encumberance"}, {"cur_encumberance"}, {"value_chooser_event_panel"},
             {"guild_level"}, {"quiver_inv_count%d", 0, 3}, {"quiver_slot_count%d", 0, 3}});
    Numbers(kStore, 10000.0f, 0.0f,
            {{"summary_champ_exp_total"}, {"guild_members_current_page"}, {"guild_members_total_pages"},
             {"alliance_members_current_page"}, {"alliance_members_total_pages"}, {"friends_members_current_page"},
             {"friends_members_total_pages"}, {"lfguild_members_current_page"}, {"lfguild_members_total_pages"}});
    Numbers(kStore, 100000000.0f, 0.0f, {{"stats_realm_points"}});
    Numbers(kStore, 1000000.0f, 0.0f,
            {{"stats_hitpoints"}, {"stats_armor_factor"}, {"stats_strength"}, {"stats_constitution"},
             {"stats_dexterity"}, {"stats_quickness"}, {"stats_empathy"}, {"stats_piety"}, {"stats_charisma"},
             {"house_lot"}});
    Numbers(kStore, 10000000.0f, 0.0f, {{"stats_intelligence"}, {"bounty_points"}});
    // These start at their maximum, so they read as full and not as empty before the first write.
    Numbers(kStore, 100.0f, 100.0f,
            {{"siege_hits"}, {"value_chooser_max_qty"}, {"window_alpha"}, {"font_alpha"}, {"old_window_alpha"},
             {"old_font_alpha"}, {"keep_status_hits"}});
    // The start of -1 is neither 0 nor 1, so it differs from both a standing and a moving engine.
    Numbers(kStore, 1.0f, -1.0f, {{"siege_moving"}});
    Numbers(kStore, 3.0f, 0.0f, {{"performance_meter"}, {"lag_meter"}, {"framerate_meter"}});
    // The number -1 is also what the concentration list takes for a missing icon, so the pet's
    // effects start out without one.
    Numbers(kStore, 9999.0f, -1.0f, {{"mini_pet_effect%d", 0, 5}});
    Numbers(kStore, 255.0f, 0.0f, {{"value_chooser_qty"}});
    Numbers(kStore, 1000000000.0f, 0.0f,
            {{"guild_bounty_points"}, {"guild_realm_points"}, {"guild_merit_points"}, {"alliance_realm_points"}});
    Numbers(kStore, 1000000.0f, -1.0f, {{"quiver_icon%d", 0, 3}});
    // Timers are added by name alone, with no maximum or start value.
    for (const char* pcTimer : {"timer_time", "siege_timer", "siege_helper_timer"})
        kStore.AddTimer(pcTimer);
}

void RegisterTexts(InterfaceDataStore& kStore)
{
    // Not every range starts at 0: the saddlebag slots run from 1 to 4. The key realm_rank is
    // added here as a text and in RegisterNumbers as a number, so renaming it takes a change in
    // both places.
    ForEachKey(
        {{"timer_text"}, {"interact_text"}, {"interact_title"}, {"info_text"}, {"info_title"}, {"new_quest_text"},
         {"new_quest_title"}, {"new_quest_platinum"}, {"new_quest_gold"}, {"new_quest_silver"},
         {"new_quest_copper"}, {"new_quest_reward_desc%u", 0, 7}, {"new_quest_opt_reward_desc%u", 0, 7},
         {"new_quest_opt_reward_count"}, {"mini_friends_text"}, {"group_name%d", 0, 7}, {"group_class%d", 0, 7},
         {"mini_craft_title"}, {"mini_info_string%d", 0, 7}, {"chat_tab%d", 0, 4}, {"chat_entry"},
         {"chat_config_title"}, {"chat_config_channel%d", 0, 15}, {"chat_config_current_output"},
         {"chat_config_output_label"}, {"train_skill_points"}, {"train_realm_skill_points"}, {"merchant_title"},
         {"merchant_page_display"}, {"merchant_mithril"}, {"merchant_platinum"}, {"merchant_gold"},
         {"merchant_silver"}, {"merchant_copper"}, {"merchant_quantity"}, {"summary_title"}, {"summary_target"},
         {"summary_hit_label"}, {"stats_name"}, {"stats_race"}, {"stats_base_class"}, {"stats_profession"},
         {"stats_title"}, {"stats_thrust"}, {"stats_crush"}, {"stats_slash"}, {"stats_heat"}, {"stats_cold"},
         {"stats_matter"}, {"stats_energy"}, {"stats_spirit"}, {"stats_body"}, {"craft_title"}, {"guild_name"},
         {"guild_rank"}, {"realm_title"}, {"realm_rank"}, {"siege_title"}, {"siege_timer_label"},
         {"mini_pet_title"}, {"help_text"}, {"vault_page"}, {"value_item_title"}, {"stats_spec_points"},
         {"game_time"}, {"titles_stats"}, {"news_rvr_global_text"}, {"news_rvr_local_text"}, {"news_pve_text"},
         {"guild_money"}, {"guild_dues"}, {"guild_banner_status"}, {"guild_motd"}, {"alliance_name"},
         {"alliance_leader"}, {"alliance_motd"}, {"mount_name"}, {"mount_saddlebag_slot_%d", 1, 4},
         {"mount_encumbrance"}, {"master_list"}, {"master_title"}, {"master_window_title"},
         {"quiver_name%d", 0, 3}, {"quiver_count_string%d", 0, 3}, {"lfg_title"}, {"keep_upgrade_title"},
         {"hookpoint_store_title"}, {"keep_status_title"}, {"keep_status_type"}, {"keep_status_level"},
         {"keep_status_target"}, {"keep_status_claimed"}, {"realmwar_info_hib%d", 0, 6},
         {"realmwar_info_mid%d", 0, 6}, {"realmwar_info_alb%d", 0, 6}, {"realmwar_claimed_hib%d", 0, 6},
         {"realmwar_claimed_mid%d", 0, 6}, {"realmwar_claimed_alb%d", 0, 6}, {"realm_df_text"},
         {"realm_keep_text"}, {"realm_power_text"}, {"realm_strength_text"}, {"map_title"}, {"map_zone"},
         {"map_info"}, {"time_of_day"}},
        [&](const std::string& kKey) { kStore.AddText(kKey); });
}

void RegisterColours(InterfaceDataStore& kStore)
{
    // The bonus colours start at 8 because their index is a number of keeps, as WriteRealmSummary
    // writes them. The relic colours need the three entries 0 to 2 that it sets for each kind of
    // relic.
    ForEachKey({{"group_color%d", 0, 7}, {"chat%d_color", 0, 63}, {"system%d_color", 0, 63},
                {"summary_target_color"}, {"stats_strength_color"}, {"stats_constitution_color"},
                {"stats_dexterity_color"}, {"stats_quickness_color"}, {"stats_empathy_color"},
                {"stats_piety_color"}, {"stats_intelligence_color"}, {"stats_charisma_color"},
                {"stats_thrust_color"}, {"stats_crush_color"}, {"stats_slash_color"}, {"stats_heat_color"},
                {"stats_cold_color"}, {"stats_matter_color"}, {"stats_energy_color"}, {"stats_spirit_color"},
                {"stats_body_color"}, {"realm_color"}, {"realm_df_color"}, {"realm_bonus_color%d", 8, 21},
                {"realm_power_color%d", 0, 2}, {"realm_strength_color%d", 0, 2}},
               [&](const std::string& kKey) { kStore.AddColor(kKey); });
}

// Only Slots leads to a class of its own below. Sortable and Table both become a ListTable, so
// between those two it is the columns, rows and widths that make the difference.
enum class Model { Sortable, Slots, Table };

// The member lists' name column: wide enough for a name (a width of one
// pixel would hide every name).
constexpr int kMemberNameWidth = 100;

struct ListShape {
    KeyRange key;
    Model model;
    // Reaches only the ListTable; a slot list is built from its rows and headers alone.
    int columns;
    int rows;
    bool headers;
    // An initializer_list does not own its numbers, so a shape must not be kept after the table it
    // stands in is gone. It may name fewer widths than there are columns.
    std::initializer_list<int> widths;
};

// The table model has the shape of the tables that fill it: a name and a
// value column for the trainers, one text column for the other tables.
constexpr int kTableColumns = 2;
// Every list of the Table model gets this same size of 2 columns and 200 rows.
constexpr int kTableRows = 200;

void RegisterLists(InterfaceDataStore& kStore)
{
    // Sizes here have to fit the writers. The guild and alliance lists have 10 rows because
    // WriteMemberRow folds row numbers into 0 to 9, and the four member lists have 7, 6, 4 and 4
    // columns to match their cells and headers. The concentration list's 32 rows leave room for
    // its 20 records. Widths are given from column 0 on, so the concentration list sets only its
    // first column, to 16.
    const ListShape akShapes[] = {
        {{"new_quest_journal_entries"}, Model::Sortable, 2, 256, false, {}},
        {{"mini_info_use_list"}, Model::Sortable, 3, 100, false, {17, 100, 40}},
        {{"conc_list"}, Model::Slots, 2, 32, false, {16}},
        {{"train_skills"}, Model::Table, kTableColumns, kTableRows, false, {180, 100}},
        {{"train_realm"}, Model::Table, kTableColumns, kTableRows, false, {180, 100}},
        {{"merchant_page%d", 0, 4}, Model::Slots, 2, 30, false, {16}},
        {{"stats_additional_info"}, Model::Table, kTableColumns, kTableRows, false, {155}},
        {{"siege_ammo"}, Model::Slots, 2, 40, false, {16}},
        {{"stats_spells"}, Model::Sortable, 3, 250, false, {16, 150, 24}},
        {{"vault_items"}, Model::Slots, 2, 100, false, {16}},
        {{"vault_page%d", 0, 9}, Model::Slots, 2, 20, false, {16}},
        {{"stats_specs"}, Model::Sortable, 3, 100, false, {17, 90, 40}},
        {{"stats_abil"}, Model::Sortable, 3, 100, false, {17, 160}},
        {{"stats_trades"}, Model::Sortable, 3, 100, false, {17, 100, 40}},
        {{"stats_combat"}, Model::Sortable, 3, 250, false, {16, 150, 24}},
        {{"group_results"}, Model::Sortable, 8, 50, false, {75, 35, 20, 100, 65, 50, 100, 0}},
        {{"titles_available_titles"}, Model::Sortable, 1, 100, false, {200}},
        {{"guild_members"}, Model::Sortable, 7, 10, true, {kMemberNameWidth, 20, 30, 20, 20, 100, 195}},
        {{"alliance_members"}, Model::Sortable, 6, 10, true, {kMemberNameWidth, 20, 30, 20, 100, 195}},
        {{"friends_members"}, Model::Sortable, 4, 20, true, {kMemberNameWidth, 20, 30, 330}},
        {{"lfguild_members"}, Model::Sortable, 4, 100, true, {kMemberNameWidth, 20, 30, 330}},
        {{"hookpoint_store_list"}, Model::Slots, 2, 50, false, {16}},
        {{"hookpoint_store_ref"}, Model::Slots, 2, 50, false, {16}},
        {{"key_config"}, Model::Table, kTableColumns, kTableRows, false, {150}},
    };
    // Each shape is passed on as a range of its own, so a pattern such as "vault_page%d" with 0 to
    // 9 gives ten separate lists of the same shape.
    for (const ListShape& kShape : akShapes)
        ForEachKey({kShape.key}, [&](const std::string& kKey) {
            // A new model is made for each key, since the store takes it over and a unique_ptr
            // cannot be shared between keys.
            std::unique_ptr<ListModel> spModel;
            if (kShape.model == Model::Slots)
                spModel = std::make_unique<DataStoreSlotList>(kShape.rows, kShape.headers);
            else
                spModel = std::make_unique<ListTable>(kShape.columns, kShape.rows, kShape.headers);
            // The move leaves spModel empty, so the widths must be set through the pointer that
            // AddList returns.
            ListModel* pkModel = kStore.AddList(kKey, std::move(spModel));
            int iColumn = 0;
            // Columns beyond the last given width are not touched and keep what the model gave
            // them.
            for (int iWidth : kShape.widths)
                pkModel->SetColumnWidth(iColumn++, iWidth);
        });
}

}  // namespace

void RegisterInterfaceValues(InterfaceDataStore& kStore)
{
    // This has to run before the list writers are used: they look up their list by key and write
    // nothing when it is not registered.
    RegisterNumbers(kStore);
    RegisterTexts(kStore);
    RegisterColours(kStore);
    kStore.AddChatBuffer("chat");
    kStore.AddChatBuffer("system");
    // The shapes carry column widths and header flags but no texts. Header texts of the member
    // lists come later from WriteMemberHeaders, which needs these lists to be there.
    RegisterLists(kStore);
    RegisterUnplacedValues(kStore);
}
