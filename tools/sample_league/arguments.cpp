/*
 * Turns the command line of make_sample_league into an options value, or into a message saying why
 * it cannot. parse_arguments walks the arguments once, sending folder names to take_directory and
 * option values to take_value, which checks each one before it stores it. Rules that join several
 * options wait for check_whole after the last argument, because options may come in any order.
 * Each helper returns early with its reason in error, and parsing stops at the first one that
 * fails. On a bad result the options may be partly filled and are not meant for use.
 */
#include "tools/sample_league/arguments.h"

#include <cstdint>
#include <string_view>

#include "tools/sample_league/model.h"

namespace sample_league {

// The extern declaration in the header gives this const pointer external linkage; without that
// include it would be private to this file. The limits and defaults are spelled out as plain text,
// so a change to the constants or to the options' defaults has to be made here too.
const char* const usage_text =
    "Usage: make_sample_league DIR [--seed N] [--games N] [--extra-players N]\n"
    "                              [--nl-teams 12|14]\n"
    "                              [--stage mid-season|season-over|world-series]\n"
    "\n"
    "Writes a complete sample league into DIR/basesave/ (making the folders that are missing):\n"
    "the team files, the box scores of a simulated season, this season's and last season's\n"
    "player statistics, the standings and the postseason files. The same options always write\n"
    "the same bytes. Nothing is written outside DIR.\n"
    "\n"
    "  --seed N           which league and season (0 to 18446744073709551615; default 1)\n"
    "  --games N          regular-season games this season (default: a full season, 162 for every\n"
    "                     team; half of that at mid-season); at most 1000000, and at least 100\n"
    "                     unless --stage is mid-season\n"
    "  --extra-players N  players in each statistics file who are on no roster (default 3;\n"
    "                     at most 60000)\n"
    "  --nl-teams 12|14   the National League's teams (default 14, an expansion season)\n"
    "  --stage S          how far the season has gone (default world-series):\n"
    "                       mid-season    the regular season is under way\n"
    "                       season-over   the regular season is over, a tie-breaking series is\n"
    "                                     under way, one league's playoff is about to begin\n"
    "                       world-series  a tie-breaking series settled, both league playoffs\n"
    "                                     decided, the World Series under way\n"
    "  -h, --help         show this help and exit\n"
    "  -V, --version      show the version and exit\n";

namespace {

// A whole number in decimal digits, no sign, within [0, most].
bool whole_number(std::string_view text, std::uint64_t most, std::uint64_t& value) {
    // Twenty digits is the length of the largest 64-bit value, so longer text is refused even if
    // it is only leading zeros.
    if (text.empty() || text.size() > 20) return false;
    std::uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
        // Tests for overflow before multiplying, so v never wraps. With most 1000000 and the text
        // 1000001, the last step has v = 100000 and digit = 1; (1000000 - 1) / 10 is 99999, so it
        // is refused. The subtraction is unsigned, so most must be at least 9.
        if (v > (most - digit) / 10) return false;
        v = v * 10 + digit;
    }
    // Written only on success; a refused text leaves the caller's value as it was.
    value = v;
    return true;
}

// Takes the value of option `name` into `o`; false with the reason in `error` when it is not one
// the option takes.
bool take_value(std::string_view name, std::string_view value, options& o, bool& games_given, std::string& error) {
    std::uint64_t n = 0;
    if (name == "--seed") {
        if (!whole_number(value, UINT64_MAX, n)) {
            error = "--seed takes a whole number from 0 to 18446744073709551615, not '" + std::string(value) + "'";
            return false;
        }
        o.seed = n;
    } else if (name == "--games") {
        // The limit is checked against most_games but written out by hand in the message, so the
        // two must be changed together.
        if (!whole_number(value, static_cast<std::uint64_t>(most_games), n)) {
            error = "--games takes a whole number from 0 to 1000000, not '" + std::string(value) + "'";
            return false;
        }
        o.games = static_cast<long>(n);
        // Remembers that the count came from the user, since check_whole must not judge a default
        // by the same rule.
        games_given = true;
    } else if (name == "--extra-players") {
        if (!whole_number(value, static_cast<std::uint64_t>(most_extra_players()), n)) {
            error = "--extra-players takes a whole number from 0 to " + std::to_string(most_extra_players()) + ", not '" +
                    std::string(value) + "'";
            return false;
        }
        o.extra_players = static_cast<int>(n);
    } else if (name == "--nl-teams") {
        if (value != "12" && value != "14") {
            error = "--nl-teams takes 12 or 14, not '" + std::string(value) + "'";
            return false;
        }
        // Only the two accepted spellings get this far, so anything but 12 is 14.
        o.nl_teams = value == "12" ? 12 : 14;
    } else {
        // Reached for --stage alone, because parse_arguments turns away unknown names first. An
        // option added there needs its own branch above this one, or its value would be read as a
        // stage.
        if (value == "mid-season") o.at = stage::mid_season;
        else if (value == "season-over") o.at = stage::season_over;
        else if (value == "world-series") o.at = stage::world_series;
        else {
            error = "--stage takes mid-season, season-over or world-series, not '" + std::string(value) + "'";
            return false;
        }
    }
    return true;
}

// The folder argument; false with the reason when it cannot be the folder.
bool take_directory(std::string_view arg, options& o, bool& have_directory, std::string& error) {
    if (arg.empty()) {
        error = "the folder name is empty";
        return false;
    }
    // A second folder is an error rather than a replacement, even when it repeats the first.
    if (have_directory) {
        error = "more than one folder given: '" + std::string(arg) + "'";
        return false;
    }
    o.directory = std::string(arg);
    have_directory = true;
    return true;
}

// What the whole command line says, once every argument is taken.
parse_result check_whole(const options& o, bool have_directory, bool games_given, std::string& error) {
    if (!have_directory) {
        error = "no folder given: name the folder that is to get basesave/ in it";
        return parse_result::bad;
    }
    // Looks at the stage as finally set, so "--games 50 --stage mid-season" passes in either
    // order, while 50 games with a postseason stage is refused.
    if (games_given && o.at != stage::mid_season && o.games < fewest_games_for_postseason) {
        error = "--games " + std::to_string(o.games) + " is too few for a season with a postseason: give at least " +
                std::to_string(fewest_games_for_postseason) + ", or --stage mid-season";
        return parse_result::bad;
    }
    return parse_result::run;
}

}  // namespace

parse_result parse_arguments(int argc, const char* const* argv, options& o, std::string& error) {
    // Starts from the defaults, so nothing from an earlier parse into the same object is carried
    // over.
    o = options{};
    bool have_directory = false;
    bool games_given = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Help and version end the parse at once: arguments after them are not looked at, but a
        // bad one before them has already been reported.
        if (arg == "--help" || arg == "-h") return parse_result::help;
        if (arg == "--version" || arg == "-V") return parse_result::version;
        // An empty argument also takes this path, so that take_directory can refuse it with its
        // own message.
        if (arg.size() < 2 || arg.substr(0, 2) != "--") {
            if (!take_directory(arg, o, have_directory, error)) return parse_result::bad;
            continue;
        }
        if (arg == "--") {
            error = "unknown option '--'";
            return parse_result::bad;
        }
        // --name=value or --name value
        std::string_view name = arg;
        std::string_view value;
        bool has_value = false;
        // Splits at the first equals sign; "--seed=7" gives the name --seed and the value 7.
        const std::size_t eq = arg.find('=');
        if (eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            has_value = true;
        }
        const bool known = name == "--seed" || name == "--games" || name == "--extra-players" ||
                           name == "--nl-teams" || name == "--stage";
        if (!known) {
            error = "unknown option '" + std::string(name) + "'";
            return parse_result::bad;
        }
        // has_value tells "--seed=" from "--seed": the first has an empty value, which take_value
        // refuses, and the second reads the next argument.
        if (!has_value) {
            if (i + 1 >= argc) {
                error = "option " + std::string(name) + " needs a value";
                return parse_result::bad;
            }
            // Takes the next argument whatever it looks like and steps past it, so "--seed
            // --games" fails with --games as a bad seed.
            value = argv[++i];
        }
        if (!take_value(name, value, o, games_given, error)) return parse_result::bad;
    }
    return check_whole(o, have_directory, games_given, error);
}

}  // namespace sample_league
