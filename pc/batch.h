// The batch console: the stand-in PC of a run that prints from the command line (--print) and
// shows nothing. Its video memory is plain memory that nobody looks at, it has no keys, its
// printer stream is standard output and what the programs write to standard output (the
// "Cannot open X for read." messages) goes to standard error, so that standard output holds the
// printout and nothing else. It needs no terminal and never touches one: it works with no
// controlling terminal, with TERM unset and with standard output a pipe or a file. No printer
// file is opened or created.
#pragma once

namespace pc::batch {

// Installs the batch console for the rest of the run, in place of the terminal. Standard input,
// output and error that are closed are opened on /dev/null first, so that a save file opened
// later cannot take one of their numbers.
void start();

// Whether the program has reported the save file of this name as missing, by the
// name its message gives ("al_east.rec"); and how many different files it has reported.
bool missing(const char* file_name);
int missing_files();

// The end of the run: brings the printout out to standard output and returns `status`, or 1 when
// the printout could not be written there (after one line on standard error that says so).
int finish(const char* program_name, int status);

}  // namespace pc::batch
