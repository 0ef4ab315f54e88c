// The command line of a program that, as on the PC, takes no arguments: --help and --version are
// answered on standard output, anything else is a usage error.
#pragma once

namespace pc {

// Returns when there are no arguments. "--help" writes help_text and "--version" writes
// "NAME VERSION", each to standard output, and end the program with status 0; any other argument
// writes a usage line to standard error and ends it with status 2.
void take_command_line(int argc, char** argv, const char* program_name, const char* help_text);

}  // namespace pc
