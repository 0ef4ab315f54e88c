/*
 * Resets pennantbook's globals through the viewer's own reset function, reset_pennantbook_globals.
 */
#include "fuzz/almanac/site_fuzz_globals.h"
#include "pennantbook/pennantbook.h"

void almanac_site_fuzz::reset_pennantbook() { reset_pennantbook_globals(); }
