/*
 * Turns angles read each update into rates held between samples, from whole-degree changes over
 * the ticks passed, and smooths one rate per update.
 */
#include "velmora/rate_sampling.h"

#include "host/gauge.h"

namespace {

// The single-precision 0.01 widened to a double, as the filter was tuned.
constexpr double smoothing_factor = 0.009999999776482582;
static_assert(smoothing_factor == static_cast<double>(0.01f));

}  // namespace

bool take_sample(rate_sampler& sampler, int32_t tick, double angle_reading, int32_t rate_factor) {
    const double angle = keep_number(sampler.last_angle_reading, angle_reading);
    // The tick counter may wrap: the difference wraps with it.
    const int32_t ticks = static_cast<int32_t>(static_cast<uint32_t>(tick) - static_cast<uint32_t>(sampler.last_tick));
    if (ticks < sample_period_ticks) return false;

    const int32_t whole_degrees = truncate_to_int32(angle);
    int64_t change = int64_t{whole_degrees} - sampler.previous_angle;
    // Wrapping keeps a crossing of ±180 short: 170 to -170 gives -340, then 20, which times 18
    // over 9 ticks is 40 degrees per second.
    if (change < -180)
        change += 360;
    else if (change > 180)
        change -= 360;

    sampler.previous_angle = whole_degrees;
    sampler.last_tick = tick;
    sampler.held_rate = saturate_to_int32(change * rate_factor / ticks);
    return true;
}

double smooth(rate_smoothing& state, double rate) {
    // The sum settles at 100 times a steady rate, where smoothed equals it.
    state.sum = (state.sum + rate) - state.smoothed;
    state.smoothed = state.sum * smoothing_factor;
    return state.smoothed;
}
