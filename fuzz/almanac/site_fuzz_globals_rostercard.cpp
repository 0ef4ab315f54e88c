/*
 * Resets rostercard's globals through the viewer's own reset function, reset_rostercard_globals.
 */
#include "fuzz/almanac/site_fuzz_globals.h"
#include "rostercard/players.h"

void almanac_site_fuzz::reset_rostercard() { reset_rostercard_globals(); }
