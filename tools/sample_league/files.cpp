/*
 * Converts a simulated league, its season results and its standings into the save-file layouts and
 * puts the files in a folder. Each file is built under a temporary name by open_output and
 * write_bytes, and commit_output renames it into place, so a reader never finds a half-written
 * file under the final name. Small files go through write_whole in one piece, while the player
 * files are streamed record by record. Figures too large for their fields are cut to the field's
 * maximum and flagged in notes, which is not an error; failures to write return false with a
 * message. box_score_bytes only builds a record and leaves the writing to its caller.
 */
#include "tools/sample_league/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "savefile/catalogue.h"
#include "tools/sample_league/random.h"
#include "tools/save_writer/box_score_file.h"
#include "tools/save_writer/player_files.h"
#include "tools/save_writer/records_files.h"
#include "tools/save_writer/team_file.h"

namespace sample_league {


// ---- Output files -------------------------------------------------------------------------------

namespace {

// The temporary file sits in the same folder as the final one, so the rename stays within one
// directory. A file x is built as .x.partial.
std::string temporary_name(const std::string& name) { return "." + name + ".partial"; }

// Reads errno, so it has to run before any clean-up call that could change it, such as close or
// unlink.
std::string describe(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

}  // namespace

// After a true return the caller owns an open stream and must finish with commit_output or
// abandon_output. The old contents of out are overwritten without being closed, so it must not
// hold an open stream on entry.
bool open_output(const std::string& folder, const std::string& name, output_file& out, std::string& error) {
    out = output_file{};
    out.folder = folder;
    out.name = name;
    const std::string path = folder + "/" + temporary_name(name);
    // O_NOFOLLOW: a link planted under the temporary name is not followed out of the folder.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    // A partial file left by an interrupted run does not end up here, since O_TRUNC empties and
    // reuses it; a link under that name does, because open refuses it.
    if (fd < 0) {
        error = describe("cannot write", path);
        return false;
    }
    // From here the stream owns the descriptor, and fclose closes both. Only when fdopen fails
    // does the descriptor have to be closed by hand.
    out.f = ::fdopen(fd, "wb");
    if (out.f == nullptr) {
        error = describe("cannot write", path);
        ::close(fd);
        ::unlink(path.c_str());
        return false;
    }
    return true;
}

// Failure is remembered in out.failed instead of being returned, so callers can write many records
// without a check and learn the outcome from commit_output. Once a write has failed, later ones
// are skipped.
void write_bytes(output_file& out, const std::vector<std::uint8_t>& bytes) {
    if (out.f == nullptr || out.failed || bytes.empty()) return;
    if (std::fwrite(bytes.data(), 1, bytes.size(), out.f) != bytes.size()) out.failed = true;
}

// Finishes the file whatever happens: the stream is closed, and the temporary file is either
// renamed or removed. A file already present under the final name stays untouched until the rename
// succeeds.
bool commit_output(output_file& out, std::string& error) {
    const std::string from = out.folder + "/" + temporary_name(out.name);
    const std::string to = out.folder + "/" + out.name;
    if (out.f == nullptr) {
        error = "cannot write " + to;
        return false;
    }
    // Buffered data may reach the disk only now, so a full disk can first show up in the flush or
    // the close. The two results are kept apart so that the stream is closed even when the flush
    // fails.
    const bool flushed = std::fflush(out.f) == 0;
    const bool closed = std::fclose(out.f) == 0;
    // The pointer is invalid after fclose even if that reported an error. Clearing it makes a
    // later write do nothing and a second commit fail.
    out.f = nullptr;
    if (out.failed || !flushed || !closed) {
        error = describe("cannot write", from);
        ::unlink(from.c_str());
        return false;
    }
    // rename replaces a link of that name itself, never what it points to.
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        error = describe("cannot rename into place", to);
        ::unlink(from.c_str());
        return false;
    }
    return true;
}

// The result of fclose does not matter here, because the file is deleted next.
void abandon_output(output_file& out) {
    if (out.f != nullptr) std::fclose(out.f);
    out.f = nullptr;
    ::unlink((out.folder + "/" + temporary_name(out.name)).c_str());
}

namespace {

bool write_whole(const std::string& folder, const std::string& name, const save_writer::byte_image& image,
                 std::string& error) {
    output_file out;
    if (!open_output(folder, name, out, error)) return false;
    // A failed write is not tested here, since commit_output reports it and removes the partial
    // file.
    write_bytes(out, image.bytes());
    return commit_output(out, error);
}

// ---- Narrowing to the files' field widths -------------------------------------------------------

std::uint8_t byte_of(long v, bool& clipped) {
    // A count of 300 becomes 255 and sets the flag, where a plain cast would give 44. Negative
    // values become 0 without setting it. The flag is only ever set, never cleared, so one flag
    // can cover many calls.
    if (v > 255) {
        clipped = true;
        return 255;
    }
    return static_cast<std::uint8_t>(v < 0 ? 0 : v);
}

std::int16_t count_of(long v, bool& clipped) {
    // The same rule for signed 16-bit fields: 40000 is stored as 32767 and flagged, where a plain
    // cast would come out negative.
    if (v > 32767) {
        clipped = true;
        return 32767;
    }
    return static_cast<std::int16_t>(v < 0 ? 0 : v);
}

// Innings are stored as a real number of thirds, not in the printed style: 20 outs give 6.6667,
// not 6.2.
float innings_of(long outs) { return static_cast<float>(static_cast<double>(outs) / 3.0); }

// Per nine innings; a pitcher who allowed runs without getting anybody out gets the usual
// highest figure rather than an infinite one.
float per_nine(long count, long outs) {
    if (outs <= 0) return count > 0 ? 99.99F : 0.0F;
    // Nine innings are 27 outs, so 4 earned runs in 20 outs give 4 * 27 / 20 = 5.4.
    return static_cast<float>(static_cast<double>(count) * 27.0 / static_cast<double>(outs));
}

float fraction(long part, long whole) {
    // A player without at-bats gets 0 instead of a division by zero; 50 of 200 gives 0.25.
    return whole <= 0 ? 0.0F : static_cast<float>(static_cast<double>(part) / static_cast<double>(whole));
}

// Rounds to the nearest hundredth, so 0.237 is stored as 24. The clamp comes before the cast to
// keep the value from wrapping, and unlike the count helpers it leaves no flag.
std::uint16_t hundredths(double v) { return static_cast<std::uint16_t>(std::clamp(std::lround(v * 100.0), 0L, 65535L)); }

}  // namespace

// ---- Box scores ---------------------------------------------------------------------------------

std::vector<std::uint8_t> box_score_bytes(const game_box& box, notes& n) {
    save_writer::box_score g;
    // One flag serves the whole record, so notes tell that some figure was cut but not which one.
    bool& clip = n.box_clipped;
    for (std::size_t side = 0; side < 2; ++side) {
        const team_box& t = box.side[side];
        g.pitcher_count[side] = byte_of(t.pitchers, clip);
        g.batter_count[side] = byte_of(t.batters, clip);
        g.team_name[side] = t.club->name;
        save_writer::batting_lines& b = g.batting[side];
        // Rows past t.batters keep the defaults of the record. The loop has no bounds check of its
        // own, so the count must fit the line arrays on both sides.
        for (int i = 0; i < t.batters; ++i) {
            const batting_line& l = t.batting[static_cast<std::size_t>(i)];
            const std::size_t k = static_cast<std::size_t>(i);
            // Lines are in box-score order while names are in roster order, and slot joins them: a
            // third line with slot 11 takes the name of roster batter 11.
            b.name[k] = t.club->batters[static_cast<std::size_t>(l.slot)].name;
            b.unread[k] = byte_of(l.position, clip);  // the position he played, which no page shows
            b.ab[k] = byte_of(l.ab, clip);
            b.r[k] = byte_of(l.r, clip);
            b.h[k] = byte_of(l.h, clip);
            b.rbi[k] = byte_of(l.rbi, clip);
            b.doubles[k] = byte_of(l.doubles, clip);
            b.triples[k] = byte_of(l.triples, clip);
            b.hr[k] = byte_of(l.hr, clip);
            b.sb[k] = byte_of(l.sb, clip);
            b.e[k] = byte_of(l.e, clip);
        }
        save_writer::pitching_lines& p = g.pitching[side];
        for (int j = 0; j < t.pitchers; ++j) {
            const pitching_line& l = t.pitching[static_cast<std::size_t>(j)];
            const std::size_t k = static_cast<std::size_t>(j);
            p.name[k] = t.club->pitchers[static_cast<std::size_t>(l.slot)].name;
            p.win[k] = l.win ? 1 : 0;
            p.loss[k] = l.loss ? 1 : 0;
            p.save[k] = l.save ? 1 : 0;
            p.ip[k] = innings_of(l.outs);
            p.h[k] = byte_of(l.h, clip);
            p.r[k] = byte_of(l.r, clip);
            p.er[k] = byte_of(l.er, clip);
            p.bb[k] = byte_of(l.bb, clip);
            p.so[k] = byte_of(l.so, clip);
        }
        // Innings are numbered from 1 in both tables, so a nine-inning game fills rows 1 to 9 and
        // row 0 keeps its default. innings_played must stay below the number of rows.
        for (int inning = 1; inning <= box.innings_played; ++inning)
            g.innings[static_cast<std::size_t>(inning)][side] = byte_of(box.innings[static_cast<std::size_t>(inning)][side], clip);
        // The totals are copied from the game rather than added up here, so they agree with the
        // lines only if the simulation kept them in step.
        g.runs[side] = byte_of(t.runs, clip);
        g.hits[side] = byte_of(t.hits, clip);
        g.errors[side] = byte_of(t.errors, clip);
    }
    return save_writer::box_score_record(g).bytes();
}

// ---- Team files ---------------------------------------------------------------------------------

bool write_team_files(const std::string& folder, const world& w, std::string& error) {
    // The league number doubles as the index into w.teams, which is why al and nl have to be
    // consecutive.
    for (int league = al; league <= nl; ++league) {
        std::vector<save_writer::team> teams;
        for (const team& t : w.teams[league]) {
            save_writer::team out;
            out.name = t.name;
            // Ids are stored in roster slot order. The player files put the same ids in their
            // records, and this is what links a roster place to its statistics.
            for (int k = 0; k < batters_per_team; ++k) out.batter_ids[static_cast<std::size_t>(k)] = t.batters[static_cast<std::size_t>(k)].id;
            for (int k = 0; k < pitchers_per_team; ++k) out.pitcher_ids[static_cast<std::size_t>(k)] = t.pitchers[static_cast<std::size_t>(k)].id;
            teams.push_back(out);
        }
        // The count is passed separately from the records, so it has to be taken after the last
        // team was added.
        const unsigned count = static_cast<unsigned>(teams.size());
        if (!write_whole(folder, savefile::entry(league == al ? savefile::file_id::al_teams : savefile::file_id::nl_teams).name, save_writer::team_file(teams, count), error))
            return false;
    }
    return true;
}

// ---- Player statistics files --------------------------------------------------------------------

namespace {

// Part of the key of the random stream that orders the records; another value would give the same
// seed a different order.
constexpr std::uint64_t purpose_file_order = 50;

save_writer::batter_record batter_record_of(const batter& b, const batter_totals* s, bool& clip) {
    save_writer::batter_record r = save_writer::make_batter(b.id, b.name);
    // Null stands for a player without totals, as the extra players are. His figures stay as
    // make_batter left them, while the ratings further down are filled in for everybody.
    if (s != nullptr) {
        // Hits already count every hit once, so only the extra bases are added. Ten hits with 2
        // doubles, 1 triple and 1 home run make 10 + 2 + 2 + 3 = 17.
        const long total_bases = s->hits + s->doubles + 2 * s->triples + 3 * s->home_runs;
        // Worked out from the full totals, so the averages stay right even when a count below is
        // cut to fit its field.
        r.average = fraction(s->hits, s->at_bats);
        r.slugging = fraction(total_bases, s->at_bats);
        r.games = count_of(s->games, clip);
        for (std::size_t p = 0; p < r.games_at.size(); ++p) r.games_at[p] = count_of(s->games_at[p], clip);
        r.at_bats = count_of(s->at_bats, clip);
        r.runs = count_of(s->runs, clip);
        r.hits = count_of(s->hits, clip);
        r.doubles = count_of(s->doubles, clip);
        r.triples = count_of(s->triples, clip);
        r.home_runs = count_of(s->home_runs, clip);
        r.rbi = count_of(s->rbi, clip);
        r.sacrifice_hits = count_of(s->sacrifice_hits, clip);
        r.sacrifice_flies = count_of(s->sacrifice_flies, clip);
        r.hit_by_pitch = count_of(s->hit_by_pitch, clip);
        r.walks = count_of(s->walks, clip);
        r.strikeouts = count_of(s->strikeouts, clip);
        r.stolen_bases = count_of(s->stolen_bases, clip);
        r.caught_stealing = count_of(s->caught_stealing, clip);
        for (std::size_t p = 0; p < r.errors_at.size(); ++p) r.errors_at[p] = count_of(s->errors_at[p], clip);
    }
    // What the simulation keeps beside the figures, though no page shows it: a fielding rating
    // for each position he can play, his hands and age, and his chances at the plate.
    for (int p = catcher; p <= right_field; ++p)
        if (b.fielding_grade[static_cast<std::size_t>(p - 1)] > 0 || b.position == p)
            r.position_reals[static_cast<std::size_t>(p)] = static_cast<float>(1.0 - 0.02 * b.error_factor);
    r.unshown_246 = static_cast<std::uint16_t>(b.bats);
    r.unshown_252 = static_cast<std::uint16_t>(b.age);
    r.unshown_254[0] = hundredths(b.speed);
    r.unshown_254[1] = static_cast<std::uint16_t>(b.throws);
    r.unshown_254[2] = static_cast<std::uint16_t>(b.position);
    // This array starts at 0, with position p at p - 1, whereas position_reals above is indexed by
    // p itself.
    for (std::size_t i = 0; i < r.fielding_grade.size(); ++i) r.fielding_grade[i] = static_cast<std::int16_t>(b.fielding_grade[i]);
    // The order of this list decides which stored element each chance lands in, so it is part of
    // the file's layout.
    const double chances[6] = {b.strikeout, b.walk, b.single, b.double_hit, b.triple, b.home_run};
    for (std::size_t i = 0; i < 6; ++i) r.unshown_296[i] = static_cast<float>(chances[i]);
    return r;
}

save_writer::pitcher_record pitcher_record_of(const pitcher& p, int slot, const pitcher_totals* s, bool& clip) {
    save_writer::pitcher_record r = save_writer::make_pitcher(p.id, p.name);
    if (s != nullptr) {
        // Hits and walks per nine innings, not per inning: 30 hits and 10 walks in 90 outs give 40
        // * 27 / 90 = 12.
        r.ratio = per_nine(s->hits + s->walks, s->outs);
        r.era = per_nine(s->earned_runs, s->outs);
        r.wins = count_of(s->wins, clip);
        r.losses = count_of(s->losses, clip);
        r.games = count_of(s->games, clip);
        r.starts = count_of(s->starts, clip);
        r.complete_games = count_of(s->complete_games, clip);
        r.shutouts = count_of(s->shutouts, clip);
        r.saves = count_of(s->saves, clip);
        r.innings = innings_of(s->outs);
        r.hits = count_of(s->hits, clip);
        r.runs = count_of(s->runs, clip);
        r.earned_runs = count_of(s->earned_runs, clip);
        r.home_runs = count_of(s->home_runs, clip);
        r.hit_batsmen = count_of(s->hit_batsmen, clip);
        r.walks = count_of(s->walks, clip);
        r.strikeouts = count_of(s->strikeouts, clip);
        r.wild_pitches = count_of(s->wild_pitches, clip);
    }
    r.unshown_126 = static_cast<std::uint16_t>(p.throws);
    r.unshown_128 = static_cast<std::uint16_t>(p.age);
    r.unshown_134 = static_cast<std::uint16_t>(p.stamina);
    // The slot is used for this code alone: 1 for a starter, 3 for the closer and 2 for the rest.
    // The starter test comes first and would win if the ranges ever overlapped.
    r.unshown_136 = static_cast<std::uint16_t>(slot < starting_pitchers ? 1 : (slot == closer_slot ? 3 : 2));
    r.fastball = p.fastball;
    r.curveball = p.curveball;
    r.slider = p.slider;
    r.trick = p.trick;
    r.changeup = p.changeup;
    // Pitchers' chances are stored as whole hundredths, while the batters' are stored as floats.
    r.unshown_148 = {hundredths(p.strikeout), hundredths(p.walk), hundredths(p.hit), hundredths(p.home_run)};
    r.unshown_156 = static_cast<float>(p.wild_pitch);
    return r;
}

// The records of a file come in no particular order: the rostered players and the others mixed.
std::vector<int> file_order(const world& w, int count, std::uint64_t which) {
    // Builds the numbers 0 to count - 1 and shuffles them. The stream depends only on the seed,
    // the purpose and which, so repeating a run gives the same order.
    std::vector<int> order(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) order[static_cast<std::size_t>(i)] = i;
    random_stream r = make_stream(w.setup.seed, purpose_file_order, which);
    shuffle(r, order.data(), static_cast<std::uint32_t>(order.size()));
    return order;
}

bool write_batters(const std::string& folder, const world& w, int league, save_writer::season s, const season_result& res,
                   int extra, notes& n, std::string& error) {
    const save_writer::league l = league == al ? save_writer::league::al : save_writer::league::nl;
    output_file out;
    if (!open_output(folder, save_writer::batter_file_name(s, l), out, error)) return false;
    // The header is all zero bytes, and its length depends on the season, so it has to match the
    // header size a reader is told to skip.
    write_bytes(out, std::vector<std::uint8_t>(save_writer::batter_header_size(s), 0));
    const int rostered = static_cast<int>(w.teams[league].size()) * batters_per_team;
    // Numbers below rostered are roster players and the rest are extras. The last argument gives
    // each file its own shuffle: within a league, batters use offsets 0 and 1 by season, and
    // pitchers use 2 and 3.
    for (int i : file_order(w, rostered + extra, static_cast<std::uint64_t>(league * 4 + (s == save_writer::season::this_season ? 0 : 1)))) {
        save_writer::batter_record r;
        if (i < rostered) {
            // Team and slot are packed into one number. With 14 batters a team, 31 is slot 3 of
            // team 2.
            const std::size_t t = static_cast<std::size_t>(i / batters_per_team);
            const std::size_t k = static_cast<std::size_t>(i % batters_per_team);
            // The totals are indexed by league, team and slot just as the world is, so both must
            // list teams and players in the same order.
            r = batter_record_of(w.teams[league][t].batters[k], &res.totals[static_cast<std::size_t>(league)][t].batters[k], n.stats_clipped);
        } else {
            // Extra players are produced on demand from their number, counted from 0 after the
            // rostered ones. The season is not part of the call, so both seasons' files ask for
            // the same people.
            r = batter_record_of(extra_batter(w, league, i - rostered), nullptr, n.stats_clipped);
        }
        write_bytes(out, save_writer::batter_image(r).bytes());
    }
    return commit_output(out, error);
}

bool write_pitchers(const std::string& folder, const world& w, int league, save_writer::season s, const season_result& res,
                    int extra, notes& n, std::string& error) {
    const save_writer::league l = league == al ? save_writer::league::al : save_writer::league::nl;
    output_file out;
    if (!open_output(folder, save_writer::pitcher_file_name(s, l), out, error)) return false;
    write_bytes(out, std::vector<std::uint8_t>(save_writer::pitcher_header_size(s), 0));
    const int rostered = static_cast<int>(w.teams[league].size()) * pitchers_per_team;
    // Adding 2 keeps the pitchers' shuffle apart from the one write_batters uses for the same
    // league and season.
    for (int i : file_order(w, rostered + extra, static_cast<std::uint64_t>(league * 4 + 2 + (s == save_writer::season::this_season ? 0 : 1)))) {
        save_writer::pitcher_record r;
        if (i < rostered) {
            const std::size_t t = static_cast<std::size_t>(i / pitchers_per_team);
            const std::size_t k = static_cast<std::size_t>(i % pitchers_per_team);
            r = pitcher_record_of(w.teams[league][t].pitchers[k], static_cast<int>(k),
                                  &res.totals[static_cast<std::size_t>(league)][t].pitchers[k], n.stats_clipped);
        } else {
            // An extra pitcher has no roster place; the 5 passed as his slot only decides the role
            // code in pitcher_record_of.
            r = pitcher_record_of(extra_pitcher(w, league, i - rostered), 5, nullptr, n.stats_clipped);
        }
        write_bytes(out, save_writer::pitcher_image(r).bytes());
    }
    return commit_output(out, error);
}

}  // namespace

bool write_player_files(const std::string& folder, const world& w, const season_result& this_season,
                        const season_result& last_season, int extra, notes& n, std::string& error) {
    // Stops at the first file that fails. Files committed before it stay in place, so a false
    // return can leave a mix of new and old files in the folder.
    for (int league = al; league <= nl; ++league) {
        if (!write_pitchers(folder, w, league, save_writer::season::this_season, this_season, extra, n, error)) return false;
        if (!write_pitchers(folder, w, league, save_writer::season::last_season, last_season, extra, n, error)) return false;
        if (!write_batters(folder, w, league, save_writer::season::this_season, this_season, extra, n, error)) return false;
        if (!write_batters(folder, w, league, save_writer::season::last_season, last_season, extra, n, error)) return false;
    }
    return true;
}

// ---- Records and postseason files ---------------------------------------------------------------

namespace {

save_writer::division_records division_file(const world& w, const season_result& res, int league, int division, notes& n) {
    save_writer::division_records d;
    const int size = w.division_size(league);
    // Teams are numbered through the whole league, one division after the other: with seven to a
    // division, division 0 is teams 0 to 6 and division 1 is 7 to 13. The stored team number is
    // this league-wide one.
    for (int t = division * size; t < division * size + size; ++t) {
        const won_lost& r = res.standings[static_cast<std::size_t>(league)][static_cast<std::size_t>(t)];
        d.records.push_back(save_writer::won_lost{static_cast<std::uint8_t>(t), byte_of(r.wins, n.wins_clipped),
                                               byte_of(r.losses, n.wins_clipped)});
    }
    return d;
}

save_writer::special_series special_file(const world& w, const season_result& res, int league, int division) {
    save_writer::special_series s;
    const division_outcome& d = res.leagues[static_cast<std::size_t>(league)].division[static_cast<std::size_t>(division)];
    s.tie_breaking = d.tie_breaking ? 1 : 0;
    // Limits the list to what the file has room for, and num_tied records the limited number, so a
    // reader never counts past the stored entries.
    const std::size_t tied = std::min<std::size_t>(d.tied.size(), s.tied_teams.size());
    s.num_tied = static_cast<std::uint8_t>(tied);
    for (std::size_t i = 0; i < tied; ++i) s.tied_teams[i] = static_cast<std::uint8_t>(d.tied[i]);
    // Elimination is indexed by place within the division, from 0, not by league-wide number. In a
    // smaller division the entries left over keep their defaults.
    const int size = w.division_size(league);
    for (int i = 0; i < size; ++i)
        s.division_teams[static_cast<std::size_t>(i)].eliminated = d.eliminated[static_cast<std::size_t>(i)] ? 1 : 0;
    return s;
}

save_writer::playoff_records playoff_records_file(const season_result& res, int league) {
    save_writer::playoff_records p;
    const league_outcome& l = res.leagues[static_cast<std::size_t>(league)];
    // Until the league's regular season is over there are no playoff teams to name, so the default
    // records are returned.
    if (!l.season_over) return p;
    for (std::size_t i = 0; i < 2; ++i) {
        p.records[i].team = static_cast<std::uint8_t>(l.playoff_team[i]);
        p.records[i].wins = static_cast<std::uint8_t>(l.playoff_wins[i]);
        // One team's wins are the other's losses: wins of 3 and 1 are stored as 3-1 and 1-3.
        p.records[i].losses = static_cast<std::uint8_t>(l.playoff_wins[1 - i]);
    }
    return p;
}

}  // namespace

bool write_records_files(const std::string& folder, const world& w, const season_result& res, notes& n,
                         std::string& error) {
    save_writer::records_set s;
    // Division 0 is stored as east and 1 as west, here and in the special files below; swapping
    // them would put the lower team numbers under the wrong heading.
    s.al_east = division_file(w, res, al, 0, n);
    s.al_west = division_file(w, res, al, 1, n);
    s.nl_east = division_file(w, res, nl, 0, n);
    s.nl_west = division_file(w, res, nl, 1, n);
    s.al_east_special = special_file(w, res, al, 0);
    s.al_west_special = special_file(w, res, al, 1);
    s.nl_east_special = special_file(w, res, nl, 0);
    s.nl_west_special = special_file(w, res, nl, 1);
    s.al_playoffs.season_over = res.leagues[al].season_over ? 1 : 0;
    s.nl_playoffs.season_over = res.leagues[nl].season_over ? 1 : 0;
    s.al_playoff_records = playoff_records_file(res, al);
    s.nl_playoff_records = playoff_records_file(res, nl);
    const world_series_outcome& ws = res.world_series;
    s.world_series_struct.playoffs_over = ws.playoffs_over ? 1 : 0;
    // Before the playoffs are over the two team entries keep their defaults, and the flag set
    // above tells a reader so.
    if (ws.playoffs_over) {
        for (std::size_t i = 0; i < 2; ++i) {
            s.world_series_records.teams[i].team = static_cast<std::uint8_t>(ws.team[i]);
            s.world_series_records.teams[i].league = static_cast<std::uint8_t>(ws.league[i]);
            s.world_series_records.teams[i].wins = static_cast<std::uint8_t>(ws.wins[i]);
            s.world_series_records.teams[i].unread_3 = static_cast<std::uint8_t>(ws.wins[1 - i]);  // its losses
        }
    }
    // Each file is replaced on its own, so a failure part way leaves the earlier ones already
    // updated and the later ones as they were.
    for (const save_writer::named_file& f : save_writer::records_files(s))
        if (!write_whole(folder, f.name, f.image, error)) return false;
    return true;
}

}  // namespace sample_league
