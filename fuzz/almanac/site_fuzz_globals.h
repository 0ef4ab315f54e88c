// The three viewers' globals put back to zero before each input of the website fuzz target, as a
// real run starts. Each viewer's headers share names with the others', so each reset lives in a
// file of its own (site_fuzz_globals_*.cpp).
#pragma once

namespace almanac_site_fuzz {
void reset_gamesheet();
void reset_rostercard();
void reset_pennantbook();  // and the league's team files
}  // namespace almanac_site_fuzz
