/*
 * Describes each save-file record as a table of named fields, and decodes values out of raw record
 * bytes by following those descriptions. A caller takes a field_table, walks its fields or picks
 * one with field_named, then hands the record's first byte and the field to integer_of, real_of or
 * bytes_of. All three find the value through bytes_of; integer_of then chooses the decoding by the
 * field's kind. Offsets come from offsetof, but kinds, many widths and the split of arrays into
 * single entries are written by hand, so a change to a layout must be carried over here.
 * Everything is constant data, so calls may come in any order.
 */
#include "savefile/fields.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "savefile/layouts.h"

namespace savefile {
namespace {

// Where the qualities part of a record begins.
constexpr std::size_t pitcher_quals_at = offsetof(pitcher_file_record, quals);
// This is 164: the 124 bytes of bstat plus the 40 of unloaded_124. Taking it from the whole-record
// type and not from sizeof(bstat) is what brings those 40 bytes in. The pitcher's has no such gap
// and is simply 44.
constexpr std::size_t batter_quals_at = offsetof(batter_file_record, quals);

// The id arrays keep slot 0 as element 0, so that the element number equals the slot number:
// batter slot 3 is element 3, at 46 + 3 * 2 = 52. The unread stretches are one wide element each,
// not many of one byte. Together the entries cover 46 + 30 + 20 + 22 + 30 = 148 bytes with no gap.
constexpr field team_list[] = {
    {"name", field_kind::text, offsetof(teamstruct, name), team_name_size, 1, "the team's name, up to its first NUL"},
    {"batter_ids", field_kind::i16, offsetof(teamstruct, batter_ids), 2, roster_batter_slots + 1, "the batters' player ids by roster slot; slot 0 holds no player"},
    {"unread_76", field_kind::bytes, offsetof(teamstruct, unread_76), 20, 1, "not read"},
    {"pitcher_ids", field_kind::i16, offsetof(teamstruct, pitcher_ids), 2, roster_pitcher_slots + 1, "the pitchers' player ids by roster slot; slot 0 holds no player"},
    {"unread_118", field_kind::bytes, offsetof(teamstruct, unread_118), 30, 1, "not read"},
};

// Pairs are flattened with the side as the element, 0 away and 1 home. Innings is a
// two-dimensional array laid out flat, so inning n of a side is element 2 * n + side: inning 3 of
// the home team is element 7, at 2004 + 7 = 2011. The batting and pitching entries are whole
// blocks of 560 and 420 bytes; their bytes_of result is the base to use with batting_block_fields
// or pitching_block_fields.
constexpr field box_list[] = {
    {"pitcher_count", field_kind::u8, offsetof(box_score, pitcher_count), 1, 2, "pitchers listed, away and home"},
    {"batter_count", field_kind::u8, offsetof(box_score, batter_count), 1, 2, "batters listed, away and home"},
    {"team_name", field_kind::text, offsetof(box_score, team_name), box_team_name_width, 2, "the team names, away and home"},
    {"batting", field_kind::bytes, offsetof(box_score, batting), sizeof(batting_lines), 2, "the batting lines, away and home"},
    {"pitching", field_kind::bytes, offsetof(box_score, pitching), sizeof(pitching_lines), 2, "the pitching lines, away and home"},
    {"innings", field_kind::u8, offsetof(box_score, innings), 1, 2 * inning_slots, "runs in each inning, away then home; the pair of inning 0 is not used"},
    {"runs", field_kind::u8, offsetof(box_score, runs), 1, 2, "total runs, away and home"},
    {"hits", field_kind::u8, offsetof(box_score, hits), 1, 2, "total hits, away and home"},
    {"errors", field_kind::u8, offsetof(box_score, errors), 1, 2, "total errors, away and home"},
};

constexpr field batting_list[] = {
    {"name", field_kind::text, offsetof(batting_lines, name), box_player_name_width, box_batter_lines, "the batter's name"},
    {"unread", field_kind::u8, offsetof(batting_lines, unread), 1, box_batter_lines, "carried, never shown"},
    {"ab", field_kind::u8, offsetof(batting_lines, ab), 1, box_batter_lines, "at bats"},
    {"r", field_kind::u8, offsetof(batting_lines, r), 1, box_batter_lines, "runs"},
    {"h", field_kind::u8, offsetof(batting_lines, h), 1, box_batter_lines, "hits"},
    {"rbi", field_kind::u8, offsetof(batting_lines, rbi), 1, box_batter_lines, "runs batted in"},
    {"doubles", field_kind::u8, offsetof(batting_lines, doubles), 1, box_batter_lines, "doubles"},
    {"triples", field_kind::u8, offsetof(batting_lines, triples), 1, box_batter_lines, "triples"},
    {"hr", field_kind::u8, offsetof(batting_lines, hr), 1, box_batter_lines, "home runs"},
    {"sb", field_kind::u8, offsetof(batting_lines, sb), 1, box_batter_lines, "stolen bases"},
    {"e", field_kind::u8, offsetof(batting_lines, e), 1, box_batter_lines, "errors"},
};

constexpr field pitching_list[] = {
    {"name", field_kind::text, offsetof(pitching_lines, name), box_player_name_width, box_pitcher_lines, "the pitcher's name"},
    {"win", field_kind::u8, offsetof(pitching_lines, win), 1, box_pitcher_lines, "nonzero: the winning pitcher"},
    {"loss", field_kind::u8, offsetof(pitching_lines, loss), 1, box_pitcher_lines, "nonzero: the losing pitcher"},
    {"save", field_kind::u8, offsetof(pitching_lines, save), 1, box_pitcher_lines, "nonzero: credited with the save"},
    {"ip", field_kind::f32, offsetof(pitching_lines, ip), 4, box_pitcher_lines, "innings pitched: whole innings plus thirds"},
    {"h", field_kind::u8, offsetof(pitching_lines, h), 1, box_pitcher_lines, "hits allowed"},
    {"r", field_kind::u8, offsetof(pitching_lines, r), 1, box_pitcher_lines, "runs allowed"},
    {"er", field_kind::u8, offsetof(pitching_lines, er), 1, box_pitcher_lines, "earned runs"},
    {"bb", field_kind::u8, offsetof(pitching_lines, bb), 1, box_pitcher_lines, "walks"},
    {"so", field_kind::u8, offsetof(pitching_lines, so), 1, box_pitcher_lines, "strikeouts"},
};

// The stats part opens the record, so offsets within pstat are already offsets in the record and
// nothing is added to them. The reals ratio and era stand at 2 and 6, which are not multiples of
// four, so they can't be read through a plain float pointer.
constexpr field pitcher_stats_list[] = {
    {"player_id", field_kind::i16, offsetof(pstat, player_id), 2, 1, "the id the stats part carries"},
    {"ratio", field_kind::f32, offsetof(pstat, ratio), 4, 1, "the pitcher's ratio"},
    {"era", field_kind::f32, offsetof(pstat, era), 4, 1, "earned run average as stored"},
    {"wins", field_kind::i16, offsetof(pstat, wins), 2, 1, "wins"},
    {"losses", field_kind::i16, offsetof(pstat, losses), 2, 1, "losses"},
    {"games", field_kind::i16, offsetof(pstat, games), 2, 1, "games"},
    {"starts", field_kind::i16, offsetof(pstat, starts), 2, 1, "starts"},
    {"complete_games", field_kind::i16, offsetof(pstat, complete_games), 2, 1, "complete games"},
    {"shutouts", field_kind::i16, offsetof(pstat, shutouts), 2, 1, "shutouts"},
    {"saves", field_kind::i16, offsetof(pstat, saves), 2, 1, "saves"},
    {"innings", field_kind::f32, offsetof(pstat, innings), 4, 1, "innings pitched, an out counting a third"},
    {"hits", field_kind::i16, offsetof(pstat, hits), 2, 1, "hits"},
    {"runs", field_kind::i16, offsetof(pstat, runs), 2, 1, "runs"},
    {"earned_runs", field_kind::i16, offsetof(pstat, earned_runs), 2, 1, "earned runs"},
    {"home_runs", field_kind::i16, offsetof(pstat, home_runs), 2, 1, "home runs"},
    {"hit_batsmen", field_kind::i16, offsetof(pstat, hit_batsmen), 2, 1, "hit batsmen"},
    {"walks", field_kind::i16, offsetof(pstat, walks), 2, 1, "walks"},
    {"strikeouts", field_kind::i16, offsetof(pstat, strikeouts), 2, 1, "strikeouts"},
    {"wild_pitches", field_kind::i16, offsetof(pstat, wild_pitches), 2, 1, "wild pitches"},
};

// Each offset is moved up by pitcher_quals_at, so these fields take the start of the whole
// 160-byte record as their base, not the start of its pqual. For example, fastball is at 94 in
// pqual and at 44 + 94 = 138 in the record. The numbers in the unshown names are these record
// offsets; the four-element array unshown_148 is therefore listed as 148, 150, 152 and 154.
constexpr field pitcher_quals_list[] = {
    {"player_id", field_kind::i16, pitcher_quals_at + offsetof(pqual, player_id), 2, 1, "the id the qualities part carries"},
    {"name", field_kind::text, pitcher_quals_at + offsetof(pqual, player_name), player_name_size, 1, "the player's name"},
    {"unshown_126", field_kind::u16, pitcher_quals_at + offsetof(pqual, unshown_126), 2, 1, "not shown by the viewer"},
    {"unshown_128", field_kind::u16, pitcher_quals_at + offsetof(pqual, unshown_128), 2, 1, "not shown by the viewer"},
    {"unshown_130", field_kind::i32, pitcher_quals_at + offsetof(pqual, unshown_130), 4, 1, "not shown by the viewer (32-bit)"},
    {"unshown_134", field_kind::u16, pitcher_quals_at + offsetof(pqual, unshown_134), 2, 1, "not shown by the viewer"},
    {"unshown_136", field_kind::u16, pitcher_quals_at + offsetof(pqual, unshown_136), 2, 1, "not shown by the viewer"},
    {"fastball", field_kind::i16, pitcher_quals_at + offsetof(pqual, fastball), 2, 1, "nonzero: a good pitch"},
    {"curveball", field_kind::i16, pitcher_quals_at + offsetof(pqual, curveball), 2, 1, "nonzero: a good pitch"},
    {"slider", field_kind::i16, pitcher_quals_at + offsetof(pqual, slider), 2, 1, "nonzero: a good pitch"},
    {"trick", field_kind::i16, pitcher_quals_at + offsetof(pqual, trick), 2, 1, "nonzero: a good pitch"},
    {"changeup", field_kind::i16, pitcher_quals_at + offsetof(pqual, changeup), 2, 1, "nonzero: a good pitch"},
    {"unshown_148", field_kind::u16, pitcher_quals_at + offsetof(pqual, unshown_148) + 0, 2, 1, "not shown by the viewer"},
    {"unshown_150", field_kind::u16, pitcher_quals_at + offsetof(pqual, unshown_148) + 2, 2, 1, "not shown by the viewer"},
    {"unshown_152", field_kind::u16, pitcher_quals_at + offsetof(pqual, unshown_148) + 4, 2, 1, "not shown by the viewer"},
    {"unshown_154", field_kind::u16, pitcher_quals_at + offsetof(pqual, unshown_148) + 6, 2, 1, "not shown by the viewer"},
    {"unshown_156", field_kind::f32, pitcher_quals_at + offsetof(pqual, unshown_156), 4, 1, "not shown by the viewer (a real)"},
};

// The arrays by position number are split into single fields, each with its byte step written out:
// 2 per entry for games and errors, 4 for the reals. Position 6 gives games_ss at 12 + 12 = 24,
// errors_ss at 64 + 12 = 76 and position_real_6 at 84 + 24 = 108. Games run to position 10, errors
// and reals only to 9. The last entry is taken from batter_file_record because its 40 bytes lie
// after bstat, and without it the table would stop at 124.
constexpr field batter_stats_list[] = {
    {"player_id", field_kind::i16, offsetof(bstat, player_id), 2, 1, "the id the stats part carries"},
    {"average", field_kind::f32, offsetof(bstat, average), 4, 1, "batting average as stored, a fraction"},
    {"slugging", field_kind::f32, offsetof(bstat, slugging), 4, 1, "slugging average as stored, a fraction"},
    {"games", field_kind::i16, offsetof(bstat, games), 2, 1, "games played"},
    {"games_0", field_kind::i16, offsetof(bstat, games_at) + 0, 2, 1, "games at position number 0"},
    {"games_1", field_kind::i16, offsetof(bstat, games_at) + 2, 2, 1, "games at position number 1"},
    {"games_c", field_kind::i16, offsetof(bstat, games_at) + 4, 2, 1, "games at position number 2"},
    {"games_1b", field_kind::i16, offsetof(bstat, games_at) + 6, 2, 1, "games at position number 3"},
    {"games_2b", field_kind::i16, offsetof(bstat, games_at) + 8, 2, 1, "games at position number 4"},
    {"games_3b", field_kind::i16, offsetof(bstat, games_at) + 10, 2, 1, "games at position number 5"},
    {"games_ss", field_kind::i16, offsetof(bstat, games_at) + 12, 2, 1, "games at position number 6"},
    {"games_lf", field_kind::i16, offsetof(bstat, games_at) + 14, 2, 1, "games at position number 7"},
    {"games_cf", field_kind::i16, offsetof(bstat, games_at) + 16, 2, 1, "games at position number 8"},
    {"games_rf", field_kind::i16, offsetof(bstat, games_at) + 18, 2, 1, "games at position number 9"},
    {"games_dh", field_kind::i16, offsetof(bstat, games_at) + 20, 2, 1, "games at position number 10"},
    {"at_bats", field_kind::i16, offsetof(bstat, at_bats), 2, 1, "at bats"},
    {"runs", field_kind::i16, offsetof(bstat, runs), 2, 1, "runs"},
    {"hits", field_kind::i16, offsetof(bstat, hits), 2, 1, "hits"},
    {"doubles", field_kind::i16, offsetof(bstat, doubles), 2, 1, "doubles"},
    {"triples", field_kind::i16, offsetof(bstat, triples), 2, 1, "triples"},
    {"home_runs", field_kind::i16, offsetof(bstat, home_runs), 2, 1, "home runs"},
    {"rbi", field_kind::i16, offsetof(bstat, rbi), 2, 1, "rbi"},
    {"sacrifice_hits", field_kind::i16, offsetof(bstat, sacrifice_hits), 2, 1, "sacrifice hits"},
    {"sacrifice_flies", field_kind::i16, offsetof(bstat, sacrifice_flies), 2, 1, "sacrifice flies"},
    {"hit_by_pitch", field_kind::i16, offsetof(bstat, hit_by_pitch), 2, 1, "hit by pitch"},
    {"walks", field_kind::i16, offsetof(bstat, walks), 2, 1, "walks"},
    {"strikeouts", field_kind::i16, offsetof(bstat, strikeouts), 2, 1, "strikeouts"},
    {"stolen_bases", field_kind::i16, offsetof(bstat, stolen_bases), 2, 1, "stolen bases"},
    {"caught_stealing", field_kind::i16, offsetof(bstat, caught_stealing), 2, 1, "caught stealing"},
    {"unshown_62", field_kind::u16, offsetof(bstat, unshown_62), 2, 1, "not shown by the viewer"},
    {"errors_0", field_kind::i16, offsetof(bstat, errors_at) + 0, 2, 1, "errors at position number 0"},
    {"errors_1", field_kind::i16, offsetof(bstat, errors_at) + 2, 2, 1, "errors at position number 1"},
    {"errors_c", field_kind::i16, offsetof(bstat, errors_at) + 4, 2, 1, "errors at position number 2"},
    {"errors_1b", field_kind::i16, offsetof(bstat, errors_at) + 6, 2, 1, "errors at position number 3"},
    {"errors_2b", field_kind::i16, offsetof(bstat, errors_at) + 8, 2, 1, "errors at position number 4"},
    {"errors_3b", field_kind::i16, offsetof(bstat, errors_at) + 10, 2, 1, "errors at position number 5"},
    {"errors_ss", field_kind::i16, offsetof(bstat, errors_at) + 12, 2, 1, "errors at position number 6"},
    {"errors_lf", field_kind::i16, offsetof(bstat, errors_at) + 14, 2, 1, "errors at position number 7"},
    {"errors_cf", field_kind::i16, offsetof(bstat, errors_at) + 16, 2, 1, "errors at position number 8"},
    {"errors_rf", field_kind::i16, offsetof(bstat, errors_at) + 18, 2, 1, "errors at position number 9"},
    {"position_real_0", field_kind::f32, offsetof(bstat, position_reals) + 0, 4, 1, "the real of position number 0, not shown"},
    {"position_real_1", field_kind::f32, offsetof(bstat, position_reals) + 4, 4, 1, "the real of position number 1, not shown"},
    {"position_real_2", field_kind::f32, offsetof(bstat, position_reals) + 8, 4, 1, "the real of position number 2, not shown"},
    {"position_real_3", field_kind::f32, offsetof(bstat, position_reals) + 12, 4, 1, "the real of position number 3, not shown"},
    {"position_real_4", field_kind::f32, offsetof(bstat, position_reals) + 16, 4, 1, "the real of position number 4, not shown"},
    {"position_real_5", field_kind::f32, offsetof(bstat, position_reals) + 20, 4, 1, "the real of position number 5, not shown"},
    {"position_real_6", field_kind::f32, offsetof(bstat, position_reals) + 24, 4, 1, "the real of position number 6, not shown"},
    {"position_real_7", field_kind::f32, offsetof(bstat, position_reals) + 28, 4, 1, "the real of position number 7, not shown"},
    {"position_real_8", field_kind::f32, offsetof(bstat, position_reals) + 32, 4, 1, "the real of position number 8, not shown"},
    {"position_real_9", field_kind::f32, offsetof(bstat, position_reals) + 36, 4, 1, "the real of position number 9, not shown"},
    {"unloaded_124", field_kind::bytes, offsetof(batter_file_record, unloaded_124), 40, 1, "40 bytes never loaded by the viewer"},
};

// As with the pitchers, offsets count from the start of the whole record, here with 164 added. The
// grades start with the pitcher at index 0, one lower than the position numbers used by games_at
// and errors_at: short is entry 5 here, at 278 + 10 = 288, but entry 6 there. Code that matches
// grades to games has to allow for that shift.
constexpr field batter_quals_list[] = {
    {"player_id", field_kind::i16, batter_quals_at + offsetof(bqual, player_id), 2, 1, "the id the qualities part carries"},
    {"name", field_kind::text, batter_quals_at + offsetof(bqual, player_name), player_name_size, 1, "the player's name"},
    {"unshown_246", field_kind::u16, batter_quals_at + offsetof(bqual, unshown_246), 2, 1, "not shown by the viewer"},
    {"unshown_248", field_kind::i32, batter_quals_at + offsetof(bqual, unshown_248), 4, 1, "not shown by the viewer (32-bit)"},
    {"unshown_252", field_kind::u16, batter_quals_at + offsetof(bqual, unshown_252), 2, 1, "not shown by the viewer"},
    {"unshown_254", field_kind::u16, batter_quals_at + offsetof(bqual, unshown_254) + 0, 2, 1, "not shown by the viewer"},
    {"unshown_256", field_kind::u16, batter_quals_at + offsetof(bqual, unshown_254) + 2, 2, 1, "not shown by the viewer"},
    {"unshown_258", field_kind::u16, batter_quals_at + offsetof(bqual, unshown_254) + 4, 2, 1, "not shown by the viewer"},
    {"unshown_260", field_kind::u16, batter_quals_at + offsetof(bqual, unshown_254) + 6, 2, 1, "not shown by the viewer"},
    {"unshown_262", field_kind::u16, batter_quals_at + offsetof(bqual, unshown_254) + 8, 2, 1, "not shown by the viewer"},
    {"unshown_264", field_kind::u16, batter_quals_at + offsetof(bqual, unshown_254) + 10, 2, 1, "not shown by the viewer"},
    {"unshown_266", field_kind::u16, batter_quals_at + offsetof(bqual, unshown_254) + 12, 2, 1, "not shown by the viewer"},
    {"unshown_268", field_kind::u16, batter_quals_at + offsetof(bqual, unshown_254) + 14, 2, 1, "not shown by the viewer"},
    {"unshown_270", field_kind::u16, batter_quals_at + offsetof(bqual, unshown_254) + 16, 2, 1, "not shown by the viewer"},
    {"unshown_272", field_kind::u16, batter_quals_at + offsetof(bqual, unshown_254) + 18, 2, 1, "not shown by the viewer"},
    {"unshown_274", field_kind::u16, batter_quals_at + offsetof(bqual, unshown_254) + 20, 2, 1, "not shown by the viewer"},
    {"unshown_276", field_kind::u16, batter_quals_at + offsetof(bqual, unshown_254) + 22, 2, 1, "not shown by the viewer"},
    {"grade_pitcher", field_kind::i16, batter_quals_at + offsetof(bqual, fielding_grade) + 0, 2, 1, "fielding grade: 1 good, 2 or more very good, else neither"},
    {"grade_catcher", field_kind::i16, batter_quals_at + offsetof(bqual, fielding_grade) + 2, 2, 1, "fielding grade: 1 good, 2 or more very good, else neither"},
    {"grade_first", field_kind::i16, batter_quals_at + offsetof(bqual, fielding_grade) + 4, 2, 1, "fielding grade: 1 good, 2 or more very good, else neither"},
    {"grade_second", field_kind::i16, batter_quals_at + offsetof(bqual, fielding_grade) + 6, 2, 1, "fielding grade: 1 good, 2 or more very good, else neither"},
    {"grade_third", field_kind::i16, batter_quals_at + offsetof(bqual, fielding_grade) + 8, 2, 1, "fielding grade: 1 good, 2 or more very good, else neither"},
    {"grade_short", field_kind::i16, batter_quals_at + offsetof(bqual, fielding_grade) + 10, 2, 1, "fielding grade: 1 good, 2 or more very good, else neither"},
    {"grade_left", field_kind::i16, batter_quals_at + offsetof(bqual, fielding_grade) + 12, 2, 1, "fielding grade: 1 good, 2 or more very good, else neither"},
    {"grade_center", field_kind::i16, batter_quals_at + offsetof(bqual, fielding_grade) + 14, 2, 1, "fielding grade: 1 good, 2 or more very good, else neither"},
    {"grade_right", field_kind::i16, batter_quals_at + offsetof(bqual, fielding_grade) + 16, 2, 1, "fielding grade: 1 good, 2 or more very good, else neither"},
    {"unshown_296", field_kind::f32, batter_quals_at + offsetof(bqual, unshown_296) + 0, 4, 1, "not shown by the viewer (a real)"},
    {"unshown_300", field_kind::f32, batter_quals_at + offsetof(bqual, unshown_296) + 4, 4, 1, "not shown by the viewer (a real)"},
    {"unshown_304", field_kind::f32, batter_quals_at + offsetof(bqual, unshown_296) + 8, 4, 1, "not shown by the viewer (a real)"},
    {"unshown_308", field_kind::f32, batter_quals_at + offsetof(bqual, unshown_296) + 12, 4, 1, "not shown by the viewer (a real)"},
    {"unshown_312", field_kind::f32, batter_quals_at + offsetof(bqual, unshown_296) + 16, 4, 1, "not shown by the viewer (a real)"},
    {"unshown_316", field_kind::f32, batter_quals_at + offsetof(bqual, unshown_296) + 20, 4, 1, "not shown by the viewer (a real)"},
};

// Three single bytes, so each number runs from 0 to 255. The bytes 05 5A 48 in hex read as team 5
// with 90 wins and 72 losses.
constexpr field record_list[] = {
    {"team", field_kind::u8, offsetof(record, team), 1, 1, "the team's index in its league"},
    {"wins", field_kind::u8, offsetof(record, wins), 1, 1, "games won"},
    {"losses", field_kind::u8, offsetof(record, losses), 1, 1, "games lost"},
};

// The table lists all seven places of tied_teams whatever num_tied holds, so a reader who wants
// only the valid ones must stop at num_tied: with 2, elements 0 and 1 count. The division_teams
// elements are blocks of 3 bytes to be read through division_team_fields; the eliminated flag of
// position 4 is at 36 + 4 * 3 + 2 = 50.
constexpr field special_list[] = {
    {"unread_0", field_kind::bytes, offsetof(special_series, unread_0), 25, 1, "not read"},
    {"tie_breaking", field_kind::u8, offsetof(special_series, tie_breaking), 1, 1, "nonzero: tie-breaking games are (or were) needed"},
    {"num_tied", field_kind::u8, offsetof(special_series, num_tied), 1, 1, "how many of tied_teams are valid"},
    {"unread_27", field_kind::bytes, offsetof(special_series, unread_27), 2, 1, "not read"},
    {"tied_teams", field_kind::u8, offsetof(special_series, tied_teams), 1, tied_teams_max, "league indices of the tied teams"},
    {"division_teams", field_kind::bytes, offsetof(special_series, division_teams), sizeof(division_team), division_size_max, "one entry per division position"},
};

// Offsets count from the start of one 3-byte entry, not from the special_series around it. The
// base is the address bytes_of gives for the wanted element of division_teams.
constexpr field division_team_list[] = {
    {"unread_0", field_kind::bytes, offsetof(division_team, unread_0), 2, 1, "not read"},
    {"eliminated", field_kind::u8, offsetof(division_team, eliminated), 1, 1, "nonzero: out of the race for the division title"},
};

// The unread stretches are listed on both sides of the one flag so that the table covers all 45
// bytes: 21 + 1 + 23.
constexpr field playoff_list[] = {
    {"unread_0", field_kind::bytes, offsetof(playoff, unread_0), 21, 1, "not read"},
    {"season_over", field_kind::u8, offsetof(playoff, season_over), 1, 1, "nonzero: the regular season is finished"},
    {"unread_22", field_kind::bytes, offsetof(playoff, unread_22), 23, 1, "not read"},
};

// Built like the playoff table but with its flag at 23 and not 21, in a record of 54 bytes, so the
// two can't stand in for each other.
constexpr field world_series_list[] = {
    {"unread_0", field_kind::bytes, offsetof(world_series, unread_0), 23, 1, "not read"},
    {"playoffs_over", field_kind::u8, offsetof(world_series, playoffs_over), 1, 1, "nonzero: both league playoff series are complete"},
    {"unread_24", field_kind::bytes, offsetof(world_series, unread_24), 30, 1, "not read"},
};

// The team index means nothing without the league byte beside it, since index 3 names a different
// team in each league. The last byte is listed as u8 because it is a single byte, so integer_of
// returns its value, where a bytes field would give 0.
constexpr field ws_record_list[] = {
    {"team", field_kind::u8, offsetof(ws_record, team), 1, 1, "the team's index in its league"},
    {"league", field_kind::u8, offsetof(ws_record, league), 1, 1, "0 the AL, anything else the NL"},
    {"wins", field_kind::u8, offsetof(ws_record, wins), 1, 1, "World Series games won"},
    {"unread_3", field_kind::u8, offsetof(ws_record, unread_3), 1, 1, "not read"},
};

}  // namespace

// The extern declarations in the header give these constants external linkage; a const at
// namespace scope would otherwise be private to its source file. Each span only points at its
// array above, which lives as long as the program. The initializers are constant expressions, so
// the tables are ready before any code runs at startup.
const field_table team_fields = {"team", 0, sizeof(teamstruct), team_list};
const field_table box_score_fields = {"box_score", 0, sizeof(box_score), box_list};
// Start is 0 because the offsets here are relative to one side's block. The base must be the
// address of that block, such as bytes_of for element 1 of batting for the home team, not the
// start of the box score.
const field_table batting_block_fields = {"batting_block", 0, sizeof(batting_lines), batting_list};
const field_table pitching_block_fields = {"pitching_block", 0, sizeof(pitching_lines), pitching_list};
const field_table pitcher_stats_fields = {"pitcher_stats", 0, sizeof(pstat), pitcher_stats_list};
// Start tells which bytes of the record the table covers, 44 up to 160. The field offsets already
// include it, so it must not be added again when a value is read.
const field_table pitcher_quals_fields = {"pitcher_quals", pitcher_quals_at, sizeof(pqual), pitcher_quals_list};
// The size is where the qualities begin, 164, and not sizeof(bstat), which is 124. The difference
// is the 40 unloaded bytes that the field list ends with; this way the stats and qualities tables
// meet without a gap.
const field_table batter_stats_fields = {"batter_stats", 0, offsetof(batter_file_record, quals), batter_stats_list};
// Covers 164 + 156 = 320 bytes, up to the end of the record, so the two batter tables together
// account for all of it.
const field_table batter_quals_fields = {"batter_quals", batter_quals_at, sizeof(bqual), batter_quals_list};
const field_table record_fields = {"record", 0, sizeof(record), record_list};
const field_table special_series_fields = {"special_series", 0, sizeof(special_series), special_list};
const field_table division_team_fields = {"division_team", 0, sizeof(division_team), division_team_list};
const field_table playoff_fields = {"playoff", 0, sizeof(playoff), playoff_list};
const field_table world_series_fields = {"world_series", 0, sizeof(world_series), world_series_list};
const field_table ws_record_fields = {"ws_record", 0, sizeof(ws_record), ws_record_list};

namespace {

// A new table must be added here by hand, or whoever goes through all_field_tables will not see
// it. Pointers are kept, so an entry found here is the same object as the named constant. The
// order is that of the header.
constexpr const field_table* tables[] = {
    &team_fields,           &box_score_fields,      &batting_block_fields, &pitching_block_fields,
    &pitcher_stats_fields,  &pitcher_quals_fields,  &batter_stats_fields,  &batter_quals_fields,
    &record_fields,         &special_series_fields, &division_team_fields, &playoff_fields,
    &world_series_fields,   &ws_record_fields,
};

// Copies the bytes into a proper T in place of casting the pointer. The packed records put numbers
// at odd addresses, where reading through a cast pointer is undefined and can trap on some hosts.
// T has to be trivially copyable and as wide as the stored value; sizeof v, not the field's width,
// sets how many bytes are read.
template <typename T>
T value_at(const unsigned char* p) {
    T v{};
    // No byte swapping is needed, since layouts.h refuses to compile on a host that is not
    // little-endian. The bytes 2C 01 become 300 as an int16_t.
    std::memcpy(&v, p, sizeof v);
    return v;
}

}  // namespace

// The span is a view of the static array, so it can be kept for as long as the program runs and
// nothing has to be freed.
std::span<const field_table* const> all_field_tables() { return tables; }

// The reference points into the static field arrays and stays valid for the whole run, so a caller
// can look a field up once and reuse it for many records. The table matters as much as the name:
// player_id is in both the stats and the qualities tables at different offsets, and unread_0 is in
// several.
const field& field_named(const field_table& table, const char* name) {
    // A linear search with an exact, case-sensitive comparison. If a name stood twice in one
    // table, the later entry could never be reached from here.
    for (const field& f : table.fields)
        if (std::strcmp(f.name, name) == 0) return f;
    // Both names are printed before the abort, because the same field name may be right for one
    // table and absent from another.
    std::fprintf(stderr, "field table %s has no field %s\n", table.name, name);
    // The function returns a reference and so has no empty result to give back; ending here keeps
    // a misspelt name from being read as some other field.
    std::abort();
}

// The one place where an address is worked out, with elements lying width bytes apart. The base is
// the first byte of whatever the field's offset counts from: the whole record for the statistics
// tables, or the block for block tables. Neither the element nor the length of the record is
// checked here. Nothing is copied, so the result is good only while the caller's buffer is.
const unsigned char* bytes_of(const unsigned char* base, const field& f, std::size_t element) {
    return base + f.offset + element * f.width;
}

// Widens each integer kind to 64 bits, which holds every value of all four without loss. The kind
// decides both how many bytes are read and whether the top bit is a sign.
std::int64_t integer_of(const unsigned char* base, const field& f, std::size_t element) {
    const unsigned char* p = bytes_of(base, f, element);
    switch (f.kind) {
    // The byte is unsigned, so FF in hex gives 255 and never a negative number.
    case field_kind::u8: return *p;
    // Reading as signed before widening keeps the sign: the bytes FF FF give -1 here, but 65535
    // under u16.
    case field_kind::i16: return value_at<std::int16_t>(p);
    case field_kind::u16: return value_at<std::uint16_t>(p);
    case field_kind::i32: return value_at<std::int32_t>(p);
    // The kinds that are not integers are named one by one, with no default, so that a compiler
    // that checks switches over enums can point out a newly added kind that has no case.
    case field_kind::f32:
    case field_kind::text:
    case field_kind::bytes: break;
    }
    // Reached for f32, text and bytes fields. The 0 can't be told apart from a stored zero, so a
    // caller walking a whole table must look at the kind first and send those fields to real_of or
    // bytes_of.
    return 0;
}

// The field's kind is not consulted: four bytes are taken from the element's address as they
// stand, so the caller must have checked for f32. The stored value is returned without rounding,
// and innings keep their thirds as a fraction: 6.3333 is six innings and one out, not 6.1.
float real_of(const unsigned char* base, const field& f, std::size_t element) {
    return value_at<float>(bytes_of(base, f, element));
}

}  // namespace savefile
