// Aero tables and the lift formula.
//
// An aero table is a record of the aircraft's flight-model data file: s32
// id, s32 length (bytes after the 8-byte header), s32 count, then count
// points of two doubles (x, then y), packed without alignment.  The data
// file is a plain sequence of such id-and-length records.
#pragma once

#include <cstdint>

enum aero_record_id : int32_t {
    lift_table_id = 0x404,
    older_lift_table_id = 0x1545,
};

// The first record with `id` reached by walking the records of `data` from
// its start, or NULL.  Only record starts are compared; the next record
// starts 8 + length bytes on, also for a length of -1 to -7.  The walk ends
// without a find at a header that does not fit, a length of -8 or less (no
// step forward) or a length past the end of `data`.
const unsigned char* find_aero_record(const unsigned char* data, int32_t size, int32_t id);

// The same record if its points fit in it (at least one), else NULL.
const unsigned char* find_aero_table(const unsigned char* data, int32_t size, int32_t id);

// The table's y at x, piecewise linear and extrapolated from the two
// nearest points beyond either end; a one-point table gives its y.
double interpolate_aero_table(double x, const unsigned char* table);

// Air density (slug/ft^3) at an altitude in feet, from the built-in table.
double air_density_at(double altitude_feet);

// The stored true airspeed in mph, as the lift takes it: knots times
// 1.150779 when knots mode is 1, otherwise as stored.
double lift_speed_mph(double true_airspeed, int32_t knots_mode);

// Lift (lb) at a true airspeed in mph, an altitude in feet and an angle of
// attack in radians, with the given lift table and wing area (ft^2).
double lift_force(double speed_mph, double altitude_feet, double alpha, const unsigned char* lift_table,
                  double wing_area);
