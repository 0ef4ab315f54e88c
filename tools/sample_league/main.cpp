// make_sample_league: writes a complete sample league for the three viewers.
#include <cstdio>
#include <string>

#include "tools/sample_league/arguments.h"
#include "tools/sample_league/generator.h"

// Exit status: 0 for success, help or version, 1 when generating fails, 2 for bad arguments.
int main(int argc, char** argv) {
    sample_league::options o;
    std::string error;
    switch (sample_league::parse_arguments(argc, argv, o, error)) {
        case sample_league::parse_result::help:
            std::fputs(sample_league::usage_text, stdout);
            return 0;
        case sample_league::parse_result::version:
            std::printf("make_sample_league %s\n", VIEWERS_VERSION);
            return 0;
        case sample_league::parse_result::bad:
            std::fprintf(stderr, "make_sample_league: %s\nTry 'make_sample_league --help'.\n", error.c_str());
            return 2;
        case sample_league::parse_result::run:
            break;
    }
    sample_league::summary s;
    if (!sample_league::generate(o, s, error)) {
        std::fprintf(stderr, "make_sample_league: %s\n", error.c_str());
        return 1;
    }
    // Indexed by league, then division, so tie_league 1 with tie_division 0 reads NL East. Both
    // are -1 without a tie, hence the test before the lookup.
    static const char* const division_names[2][2] = {{"AL East", "AL West"}, {"NL East", "NL West"}};
    std::printf("make_sample_league: wrote %s: %ld regular-season games", s.folder.c_str(), s.regular_games);
    if (s.postseason_games > 0) std::printf(" and %ld postseason games", s.postseason_games);
    std::printf(".\n");
    if (s.tie_league >= 0) {
        std::printf("make_sample_league: the %s ended in a tie at the top between", division_names[s.tie_league][s.tie_division]);
        // The separator goes before each name: three teams give "the A, the B and the C", two give
        // "the A and the B".
        for (std::size_t i = 0; i < s.tied_teams.size(); ++i)
            std::printf("%s the %s", i == 0 ? "" : (i + 1 == s.tied_teams.size() ? " and" : ","), s.tied_teams[i].c_str());
        std::printf(".\n");
    }
    // Notes go to stderr, which keeps stdout to the result, and they leave the exit status at 0
    // because the files were written.
    for (const std::string& note : s.notes) std::fprintf(stderr, "make_sample_league: note: %s\n", note.c_str());
    return 0;
}
