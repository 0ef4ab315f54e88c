/*
 * Turns plain pitcher and batter values into the bytes of a statistics file. Each record is copied
 * field by field into a zeroed layout object whose bytes become an image, and a file is a
 * header-sized image with the record images appended in the order given. File names and header
 * sizes come from the catalogue. Values are neither range-checked nor sorted, and no state is kept
 * between calls.
 */
#include "tools/save_writer/player_files.h"

namespace save_writer {

pitcher_record make_pitcher(std::int16_t id, const std::string& name) {
    pitcher_record p;
    p.id = id;
    // Both parts of the record carry the id and are written from separate members, so changing one
    // afterwards makes the parts disagree.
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

byte_image pitcher_image(const pitcher_record& p) {
    // Value-initialised, so a layout field not assigned below is written as zero.
    pitcher_file_record r{};
    pstat& s = r.stats;
    s.player_id = p.id;
    s.ratio = p.ratio;
    s.era = p.era;
    s.wins = p.wins;
    s.losses = p.losses;
    s.games = p.games;
    s.starts = p.starts;
    s.complete_games = p.complete_games;
    s.shutouts = p.shutouts;
    s.saves = p.saves;
    s.innings = p.innings;
    s.hits = p.hits;
    s.runs = p.runs;
    s.earned_runs = p.earned_runs;
    s.home_runs = p.home_runs;
    s.hit_batsmen = p.hit_batsmen;
    s.walks = p.walks;
    s.strikeouts = p.strikeouts;
    s.wild_pitches = p.wild_pitches;

    pqual& q = r.quals;
    q.player_id = p.quals_id;
    // A name of 79 characters leaves one NUL at the end of the 80-byte field; one of 80 leaves
    // none.
    put_text(q.player_name, player_name_size, p.player_name);
    q.unshown_126 = p.unshown_126;
    q.unshown_128 = p.unshown_128;
    // The cast keeps the bit pattern: 0xFFFFFFFF becomes -1, stored as four FF bytes.
    q.unshown_130 = static_cast<std::int32_t>(p.unshown_130);
    q.unshown_134 = p.unshown_134;
    q.unshown_136 = p.unshown_136;
    q.fastball = p.fastball;
    q.curveball = p.curveball;
    q.slider = p.slider;
    q.trick = p.trick;
    q.changeup = p.changeup;
    for (std::size_t i = 0; i < p.unshown_148.size(); ++i) q.unshown_148[i] = p.unshown_148[i];
    q.unshown_156 = p.unshown_156;
    return image_of(r);
}

byte_image batter_image(const batter_record& b) {
    batter_file_record r{};
    bstat& s = r.stats;
    s.player_id = b.id;
    s.average = b.average;
    s.slugging = b.slugging;
    s.games = b.games;
    // The bound is the source array's size, 11 here, so the layout's array must hold at least as
    // many elements.
    for (std::size_t i = 0; i < b.games_at.size(); ++i) s.games_at[i] = b.games_at[i];
    s.at_bats = b.at_bats;
    s.runs = b.runs;
    s.hits = b.hits;
    s.doubles = b.doubles;
    s.triples = b.triples;
    s.home_runs = b.home_runs;
    s.rbi = b.rbi;
    s.sacrifice_hits = b.sacrifice_hits;
    s.sacrifice_flies = b.sacrifice_flies;
    s.hit_by_pitch = b.hit_by_pitch;
    s.walks = b.walks;
    s.strikeouts = b.strikeouts;
    s.stolen_bases = b.stolen_bases;
    s.caught_stealing = b.caught_stealing;
    s.unshown_62 = b.unshown_62;
    for (std::size_t i = 0; i < b.errors_at.size(); ++i) s.errors_at[i] = b.errors_at[i];
    for (std::size_t i = 0; i < b.position_reals.size(); ++i) s.position_reals[i] = b.position_reals[i];
    // These 40 bytes belong to the record itself, between its two parts: 124 + 40 = 164, where the
    // qualities part begins.
    for (std::size_t i = 0; i < b.unloaded_124.size(); ++i) r.unloaded_124[i] = b.unloaded_124[i];

    bqual& q = r.quals;
    q.player_id = b.quals_id;
    put_text(q.player_name, player_name_size, b.player_name);
    q.unshown_246 = b.unshown_246;
    q.unshown_248 = static_cast<std::int32_t>(b.unshown_248);
    q.unshown_252 = b.unshown_252;
    for (std::size_t i = 0; i < b.unshown_254.size(); ++i) q.unshown_254[i] = b.unshown_254[i];
    for (std::size_t i = 0; i < b.fielding_grade.size(); ++i) q.fielding_grade[i] = b.fielding_grade[i];
    for (std::size_t i = 0; i < b.unshown_296.size(); ++i) q.unshown_296[i] = b.unshown_296[i];
    return image_of(r);
}

namespace {

const savefile::file_entry& file_of(savefile::family kind, season s, league l) { return savefile::player_file(kind, s, l); }

}  // namespace

std::string pitcher_file_name(season s, league l) { return file_of(savefile::family::pitchers, s, l).name; }
std::string batter_file_name(season s, league l) { return file_of(savefile::family::batters, s, l).name; }

std::size_t pitcher_header_size(season s) {
    // The AL entry answers for both leagues, so a season's two pitcher files must share one header
    // size.
    return static_cast<std::size_t>(file_of(savefile::family::pitchers, s, league::al).header_size);
}
std::size_t batter_header_size(season s) {
    return static_cast<std::size_t>(file_of(savefile::family::batters, s, league::al).header_size);
}

byte_image pitcher_file(season s, const std::vector<pitcher_record>& records, std::uint8_t header_fill) {
    byte_image file(pitcher_header_size(s));
    // Filling has to come before the appends, because file.size() is the header's size only until
    // the first record is added.
    for (std::size_t i = 0; i < file.size(); ++i) file.u8(i, header_fill);
    // Record i starts at the header size + 160 x i: behind a 25-byte header, record 2 is at 345.
    for (const pitcher_record& p : records) file.append(pitcher_image(p));
    return file;
}

byte_image batter_file(season s, const std::vector<batter_record>& records, std::uint8_t header_fill) {
    byte_image file(batter_header_size(s));
    for (std::size_t i = 0; i < file.size(); ++i) file.u8(i, header_fill);
    for (const batter_record& b : records) file.append(batter_image(b));
    return file;
}

}  // namespace save_writer
