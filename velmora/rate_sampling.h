// Rates from angles sampled on the host's tick counter (18 ticks a second),
// and the smoothing of the turn rate.
#pragma once

#include <cstdint>

enum : int32_t {
    sample_period_ticks = 9,
    roll_rate_factor = -18,  // right wing down reads as a negative roll rate
    turn_rate_factor = 18,
};

struct rate_sampler {
    int32_t last_tick;
    int32_t previous_angle;  // whole degrees
    int32_t held_rate;       // degrees per second, shown between samples
    double last_angle_reading;  // the last number the angle variable gave
};

// Takes a sample once `tick` is at least a sample period past the last one:
// the angle change in whole degrees, wrapped once across +-180, times
// `rate_factor`, over the ticks passed.  True when a sample was taken.  An
// angle reading that is not a finite number counts as the last one read.
bool take_sample(rate_sampler& sampler, int32_t tick, double angle_reading, int32_t rate_factor);

struct rate_smoothing {
    double sum;
    double smoothed;
};

// One step of the turn-rate filter; runs once per update.
double smooth(rate_smoothing& state, double rate);
