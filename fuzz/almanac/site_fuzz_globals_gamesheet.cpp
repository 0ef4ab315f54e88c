/*
 * Resets gamesheet's globals through the viewer's own reset function, reset_gamesheet_globals.
 */
#include "fuzz/almanac/site_fuzz_globals.h"
#include "gamesheet/browser.h"

void almanac_site_fuzz::reset_gamesheet() { reset_gamesheet_globals(); }
