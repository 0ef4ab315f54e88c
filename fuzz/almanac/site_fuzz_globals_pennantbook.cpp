/*
 * Passes the pennantbook reset through to the testkit function behind it.
 */
#include "fuzz/almanac/site_fuzz_globals.h"
#include "tools/testkit/pennantbook_globals.h"

void almanac_site_fuzz::reset_pennantbook() { pennantbook_test::reset_globals(); }
