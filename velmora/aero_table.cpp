// Aero tables and the lift formula.
#include "aero_table.h"

#include <cstddef>
#include <cstring>

namespace {

// Byte offsets of the record layout; the int64_t base makes products such as point_size * count
// 64-bit, so they cannot overflow for any int32 count.
enum : int64_t {
    record_header_size = 8,  // id and length
    count_size = 4,
    points_offset = 12,
    point_size = 16,
};

#pragma pack(push, 4)
// Under pack(4) the doubles sit on 4-byte boundaries, which puts points at 12 rather than 16; the
// static asserts below hold the struct to that layout.
struct aero_point {
    double x;
    double y;
};

struct density_table_record {
    int32_t id;
    int32_t length;
    int32_t count;
    aero_point points[14];
};
#pragma pack(pop)

static_assert(offsetof(density_table_record, points) == points_offset);
// The length 228 is the 4-byte count plus fourteen 16-byte points, so the whole record is 236
// bytes.
static_assert(sizeof(density_table_record) == record_header_size + 228);

// Altitude (ft) to air density (slug/ft^3).
constexpr density_table_record density_table = {
    0, 228, 14,
    {
        {0, 0.002378},
        {5000, 0.002049},
        {10000, 0.001756},
        {15000, 0.001496},
        {20000, 0.001267},
        {25000, 0.001065},
        {30000, 0.000889},
        {35000, 0.000736},
        {40000, 0.000582},
        {45000, 0.000459},
        {50000, 0.000361},
        {55000, 0.00026},
        {60000, 0.00019},
        {200000, 0},
    },
};

// memcpy reads from any offset; x values at 12 + 16k are not 8-byte aligned.
int32_t s32_at(const unsigned char* bytes, int64_t offset) {
    int32_t value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
}

double f64_at(const unsigned char* bytes, int64_t offset) {
    double value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
}

// Point k has x at 12 + 16k and y 8 bytes later; k = 2 gives 44 and 52.
double point_x(const unsigned char* table, int32_t k) {
    return f64_at(table, points_offset + point_size * k);
}

double point_y(const unsigned char* table, int32_t k) {
    return f64_at(table, points_offset + point_size * k + 8);
}

}  // namespace

// Walks records laid end to end, each an 8-byte id and length header followed by length bytes, and
// returns the first with a matching id; a truncated header ends the walk, and an impossible length
// yields nullptr.
const unsigned char* find_aero_record(const unsigned char* data, int32_t size, int32_t id) {
    int64_t offset = 0;
    while (offset + record_header_size <= size) {
        const int32_t length = s32_at(data, offset + 4);
        // From -8 down the next record would not lie past this one's start.
        if (length <= -record_header_size || offset + record_header_size + length > size) return nullptr;
        if (s32_at(data, offset) == id) return data + offset;
        offset += record_header_size + length;
    }
    return nullptr;
}

const unsigned char* find_aero_table(const unsigned char* data, int32_t size, int32_t id) {
    const unsigned char* record = find_aero_record(data, size, id);
    if (!record) return nullptr;
    const int32_t length = s32_at(record, 4);
    if (length < count_size) return nullptr;
    const int32_t count = s32_at(record, 8);
    // E.g. the density record has length 228 and count 14, and 4 + 16 * 14 = 228 fits exactly.
    if (count < 1 || count_size + point_size * count > length) return nullptr;
    return record;
}

// Takes x values as ascending: picks the first segment whose right end lies past x, or the last
// one when none does. E.g. 7500 ft between (5000, 0.002049) and (10000, 0.001756) gives 0.002049 -
// 0.000293 * 0.5 = 0.0019025.
double interpolate_aero_table(double x, const unsigned char* table) {
    const int32_t count = s32_at(table, 8);
    if (count < 1) return 0.0;
    if (count == 1) return point_y(table, 0);
    int32_t i = count - 1;
    for (int32_t k = 0; k < count - 1; ++k) {
        if (point_x(table, k) > x) {
            i = k;
            break;
        }
    }
    // Below the first breakpoint: the line through the first two points.
    if (i == 0) i = 1;
    const double x0 = point_x(table, i - 1);
    const double x1 = point_x(table, i);
    const double y0 = point_y(table, i - 1);
    // Equal breakpoints would divide by zero, so the left point's y is used instead.
    if (x1 == x0) return y0;
    return ((point_y(table, i) - y0) * (x - x0)) / (x1 - x0) + y0;
}

double air_density_at(double altitude_feet) {
    return interpolate_aero_table(altitude_feet, reinterpret_cast<const unsigned char*>(&density_table));
}

double lift_speed_mph(double true_airspeed, int32_t knots_mode) {
    // Mode 1 converts knots to mph at 1.150779 mph per knot; any other value passes through.
    return knots_mode == 1 ? true_airspeed * 1.150779 : true_airspeed;
}

double lift_force(double speed_mph, double altitude_feet, double alpha, const unsigned char* lift_table,
                  double wing_area) {
    const double v = speed_mph * 1.4666666666666666;  // feet per second
    const double cl = interpolate_aero_table(alpha, lift_table);
    const double rho = air_density_at(altitude_feet);
    // Lift = CL * 0.5 * rho * v^2 * S, with alpha as the x of the lift table.
    return cl * (rho * 0.5) * v * v * wing_area;
}
