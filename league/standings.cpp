/*
 * Ranks a division by percentage, then measures each place against the leader found.
 */
#include "league/standings.h"

float winning_percentage(const record& r) {
    // Also catches 0-0, whose division would give a NaN that no comparison could pick.
    if (r.wins == 0) return 0.0F;
    if (r.losses == 0) return 1.0F;
    return static_cast<float>(r.wins) / static_cast<float>(r.wins + r.losses);
}

standings order_division(const record* records, int count) {
    standings s{};
    if (count > division_size_max) count = division_size_max;
    s.count = count;
    bool placed[division_size_max] = {};
    for (int place = 0; place < count; ++place) {
        // Below any percentage, so winless teams are still chosen.
        float best = -1.0F;
        int chosen = 0;
        for (int i = 0; i < count; ++i) {
            if (placed[i]) continue;
            const float pct = winning_percentage(records[i]);
            if (pct > best) {
                best = pct;
                chosen = i;
            }
        }
        placed[chosen] = true;
        s.order[place] = chosen;
        s.percentage[place] = best;
    }
    if (count <= 0) return s;
    const record& leader = records[s.order[0]];
    for (int place = 0; place < count; ++place) {
        const record& r = records[s.order[place]];
        // 90-60 against 85-66 gives 5 + 6 = 11, or 5.5 games. It can be negative, since the leader
        // is chosen by percentage.
        s.behind[place] = (leader.wins - r.wins) + (r.losses - leader.losses);
    }
    return s;
}
