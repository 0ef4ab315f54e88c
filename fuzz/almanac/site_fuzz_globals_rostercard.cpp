/*
 * Calls the testkit's rostercard reset, apart from the other viewers' headers.
 */
#include "fuzz/almanac/site_fuzz_globals.h"
#include "tools/testkit/rostercard_globals.h"

void almanac_site_fuzz::reset_rostercard() { rostercard_test::reset_globals(); }
