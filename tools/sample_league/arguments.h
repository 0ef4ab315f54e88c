// The command line of make_sample_league: the output folder, then --seed, --games,
// --extra-players, --nl-teams, --stage (each as "--name VALUE" or "--name=VALUE"), or -h/--help,
// or -V/--version.
#pragma once

#include <string>

#include "tools/sample_league/generator.h"

namespace sample_league {

enum class parse_result { run, help, version, bad };

// Fills o from the arguments; on bad, error says what is wrong.
parse_result parse_arguments(int argc, const char* const* argv, options& o, std::string& error);

extern const char* const usage_text;

}  // namespace sample_league
