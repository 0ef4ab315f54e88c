/*
 * Builds the player statistics files in memory: a filled header, then one fixed-size record per
 * player in the order given. pitcher_image and batter_image write each member at its literal
 * offset, and the file functions append their results. The file names and header sizes depend on
 * the season, so a caller should use the same season for both.
 */
#include "tools/savefile/player_files.h"

namespace savefile {

// The id is stored in both parts of the record, and both are set here so that they agree.
pitcher_record make_pitcher(std::int16_t id, const std::string& name) {
    pitcher_record p;
    p.id = id;
    p.quals_id = id;
    p.player_name = name;
    return p;
}

batter_record make_batter(std::int16_t id, const std::string& name) {
    batter_record b;
    b.id = id;
    b.quals_id = id;
    b.player_name = name;
    return b;
}

// The fields follow one another without gaps up to byte 160, so changing the width of one means
// moving all those behind it.
byte_image pitcher_image(const pitcher_record& p) {
    byte_image r(pitcher_record_size);
    r.i16(0, p.id);
    r.f32(2, p.ratio);
    r.f32(6, p.era);
    r.i16(10, p.wins);
    r.i16(12, p.losses);
    r.i16(14, p.games);
    r.i16(16, p.starts);
    r.i16(18, p.complete_games);
    r.i16(20, p.shutouts);
    r.i16(22, p.saves);
    r.f32(24, p.innings);
    r.i16(28, p.hits);
    r.i16(30, p.runs);
    r.i16(32, p.earned_runs);
    r.i16(34, p.home_runs);
    r.i16(36, p.hit_batsmen);
    r.i16(38, p.walks);
    r.i16(40, p.strikeouts);
    r.i16(42, p.wild_pitches);

    r.i16(44, p.quals_id);
    r.text(46, player_name_size, p.player_name);
    r.u16(126, p.unshown_126);
    r.u16(128, p.unshown_128);
    r.u32(130, p.unshown_130);
    r.u16(134, p.unshown_134);
    r.u16(136, p.unshown_136);
    r.i16(138, p.fastball);
    r.i16(140, p.curveball);
    r.i16(142, p.slider);
    r.i16(144, p.trick);
    r.i16(146, p.changeup);
    // Four 2-byte values fill 148 to 155, up to the float at 156.
    for (std::size_t i = 0; i < p.unshown_148.size(); ++i) r.u16(148 + 2 * i, p.unshown_148[i]);
    r.f32(156, p.unshown_156);
    return r;
}

byte_image batter_image(const batter_record& b) {
    byte_image r(batter_record_size);
    r.i16(0, b.id);
    r.f32(2, b.average);
    r.f32(6, b.slugging);
    r.i16(10, b.games);
    // Eleven 2-byte counts fill 12 to 33, which is why the at bats start at 34.
    for (std::size_t i = 0; i < b.games_at.size(); ++i) r.i16(12 + 2 * i, b.games_at[i]);
    r.i16(34, b.at_bats);
    r.i16(36, b.runs);
    r.i16(38, b.hits);
    r.i16(40, b.doubles);
    r.i16(42, b.triples);
    r.i16(44, b.home_runs);
    r.i16(46, b.rbi);
    r.i16(48, b.sacrifice_hits);
    r.i16(50, b.sacrifice_flies);
    r.i16(52, b.hit_by_pitch);
    r.i16(54, b.walks);
    r.i16(56, b.strikeouts);
    r.i16(58, b.stolen_bases);
    r.i16(60, b.caught_stealing);
    r.u16(62, b.unshown_62);
    for (std::size_t i = 0; i < b.errors_at.size(); ++i) r.i16(64 + 2 * i, b.errors_at[i]);
    for (std::size_t i = 0; i < b.position_reals.size(); ++i) r.f32(84 + 4 * i, b.position_reals[i]);
    // raw takes a vector, so the array is copied into one. Its 40 bytes run to 163, the end of the
    // stats part.
    r.raw(124, std::vector<std::uint8_t>(b.unloaded_124.begin(), b.unloaded_124.end()));

    r.i16(164, b.quals_id);
    r.text(166, player_name_size, b.player_name);
    r.u16(246, b.unshown_246);
    r.u32(248, b.unshown_248);
    r.u16(252, b.unshown_252);
    for (std::size_t i = 0; i < b.unshown_254.size(); ++i) r.u16(254 + 2 * i, b.unshown_254[i]);
    // Nine 2-byte grades fill 278 to 295, followed by six floats up to the record's end at 320.
    for (std::size_t i = 0; i < b.fielding_grade.size(); ++i) r.i16(278 + 2 * i, b.fielding_grade[i]);
    for (std::size_t i = 0; i < b.unshown_296.size(); ++i) r.f32(296 + 4 * i, b.unshown_296[i]);
    return r;
}

namespace {

// The season gives the dot and first letter of the extension and the league the rest: "pitchers",
// last_season and nl make "pitchers.onl".
std::string file_name(const char* kind, season s, league l) {
    return std::string(kind) + (s == season::this_season ? ".n" : ".o") + (l == league::al ? "al" : "nl");
}

}  // namespace

std::string pitcher_file_name(season s, league l) { return file_name("pitchers", s, l); }
std::string batter_file_name(season s, league l) { return file_name("batters", s, l); }

std::size_t pitcher_header_size(season s) { return s == season::this_season ? 25 : 18; }
std::size_t batter_header_size(season s) { return s == season::this_season ? 24 : 17; }

// Records start right after the header, with no padding: this season the first pitcher is at byte
// 25 and the second at 185. Without records the result is the header alone.
byte_image pitcher_file(season s, const std::vector<pitcher_record>& records, std::uint8_t header_fill) {
    byte_image file(pitcher_header_size(s));
    for (std::size_t i = 0; i < file.size(); ++i) file.u8(i, header_fill);
    for (const pitcher_record& p : records) file.append(pitcher_image(p));
    return file;
}

byte_image batter_file(season s, const std::vector<batter_record>& records, std::uint8_t header_fill) {
    byte_image file(batter_header_size(s));
    // The image starts out zeroed, so this loop matters only for a fill other than 0.
    for (std::size_t i = 0; i < file.size(); ++i) file.u8(i, header_fill);
    for (const batter_record& b : records) file.append(batter_image(b));
    return file;
}

}  // namespace savefile
