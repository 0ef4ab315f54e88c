/*
 * Hands the reset on to the testkit's own one for gamesheet.
 */
#include "fuzz/almanac/site_fuzz_globals.h"
#include "tools/testkit/gamesheet_globals.h"

void almanac_site_fuzz::reset_gamesheet() { gamesheet_test::reset_globals(); }
