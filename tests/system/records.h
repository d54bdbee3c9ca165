// Every record a module's Linkage reaches, walked by raw offsets as the host
// reads them: the byte ranges the module fills, the ranges the host may write
// after load, and a snapshot to compare against later.
#pragma once

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/gauge_test.h"

namespace gauge_test {

using byte_range = std::pair<size_t, size_t>;  // [first, end)

struct record_span {
    std::string what;
    const unsigned char* at;
    size_t size;
    std::vector<byte_range> module_fields;  // every other byte is zero as the module stores it
    std::vector<byte_range> host_writes;    // may change after load
};

namespace records_detail {

inline std::vector<byte_range> element_header_fields() {
    return {{0x00, 0x10}, {0x20, 0x28}, {0x30, 0x44}};  // 0x10 and 0x28 are the host's
}

// A MODULE_VAR at `base`: the module sets its token; the host writes the value.
inline void add_variable(record_span& span, size_t base) {
    span.module_fields.push_back({base, base + 0x04});
    span.module_fields.push_back({base + 0x10, base + 0x18});
    span.host_writes.push_back({base + 0x10, base + 0x18});
}

inline size_t pointer_list_size(const unsigned char* list) {
    size_t count = 0;
    while (pointer_at(list, count * 8)) ++count;
    return (count + 1) * 8;
}

inline void add_element(std::vector<record_span>& spans, const unsigned char* e, const std::string& where) {
    record_span span{where, e, 0x94, element_header_fields(), {}};
    switch (u32_at(e, 0)) {
    case 2:
        span.size = 0x1A4;
        for (const size_t base : {0x4C, 0x6C, 0x8C}) add_variable(span, base);
        span.module_fields.insert(span.module_fields.end(),
                                  {{0xF4, 0xFC}, {0x10C, 0x118}, {0x150, 0x180}, {0x194, 0x19C}});
        span.host_writes.push_back({0xE4, 0xEC});    // the text buffer pointer
        span.host_writes.push_back({0x10C, 0x110});  // the text colour, which callbacks write
        break;
    case 4:
        span.size = 0xB0;
        add_variable(span, 0x4C);
        span.module_fields.insert(span.module_fields.end(), {{0x74, 0x78}, {0x88, 0x8C}, {0xA4, 0xAC}});
        break;
    case 5:
        span.size = 0x168;
        add_variable(span, 0x4C);
        add_variable(span, 0x8C);
        span.module_fields.insert(span.module_fields.end(), {{0xBC, 0xC4}, {0x144, 0x154}});
        break;
    default:
        break;
    }
    spans.push_back(span);
    if (const unsigned char* failures = pointer_at(e, 0x38)) {
        size_t pairs = 0;
        while ((u32_at(failures, pairs * 8) || u32_at(failures, pairs * 8 + 4)) && pairs < 16) ++pairs;
        spans.push_back({where + " failure record", failures, (pairs + 1) * 8, {{0, pairs * 8}}, {}});
    }
    if (const unsigned char* children = pointer_at(e, 0x30)) {
        const size_t size = pointer_list_size(children);
        spans.push_back({where + " next-element array", children, size, {{0, size}}, {}});
        for (size_t i = 0; pointer_at(children, i * 8) && spans.size() < 4096; ++i)
            add_element(spans, pointer_at(children, i * 8), where + "." + std::to_string(i));
    }
}

}  // namespace records_detail

// Linkage, each gauge header with its name, root variable, element tree and
// mouse table.
inline std::vector<record_span> module_records(const unsigned char* linkage) {
    using namespace records_detail;
    std::vector<record_span> spans;
    const size_t linkage_size = 0x20 + pointer_list_size(linkage + 0x20);
    spans.push_back({"Linkage", linkage, linkage_size, {{0, linkage_size}}, {}});
    for (size_t g = 0; const unsigned char* header = pointer_at(linkage, 0x20 + g * 8); ++g) {
        const auto* name = reinterpret_cast<const char*>(pointer_at(header, 0x04));
        const std::string gauge = name ? name : "gauge " + std::to_string(g);
        spans.push_back({gauge + " header", header, 0x160, {{0x00, 0x4C}, {0x54, 0x5C}, {0x84, 0x94}}, {}});
        if (name) {
            const size_t size = std::strlen(name) + 1;
            spans.push_back({gauge + " name", pointer_at(header, 0x04), size, {{0, size}}, {}});
        }
        if (const unsigned char* root_variable = pointer_at(header, 0x0C)) {
            spans.push_back({gauge + " root variable", root_variable, 8, {{0, 8}}, {}});
            if (const unsigned char* root = pointer_at(root_variable, 0)) {
                add_element(spans, root, gauge + " element 0");
            }
        }
        if (const unsigned char* table = pointer_at(header, 0x84)) {
            size_t count = 0;
            while (u32_at(table, count * 0x34) != 0 && count < 64) ++count;
            const size_t size = (count + 1) * 0x34;
            spans.push_back({gauge + " mouse table", table, size, {}, {}});
            for (size_t i = 0; i <= count; ++i) spans.back().module_fields.push_back({i * 0x34, i * 0x34 + 0x2C});
        }
    }
    return spans;
}

inline std::vector<std::vector<unsigned char>> snapshot(const std::vector<record_span>& spans) {
    std::vector<std::vector<unsigned char>> bytes;
    for (const record_span& span : spans) bytes.emplace_back(span.at, span.at + span.size);
    return bytes;
}

inline bool in_ranges(const std::vector<byte_range>& ranges, size_t offset) {
    for (const auto& [first, end] : ranges)
        if (offset >= first && offset < end) return true;
    return false;
}

// Offsets of a span whose bytes changed since `before`, outside what the host writes.
inline std::vector<size_t> changed_bytes(const record_span& span, const std::vector<unsigned char>& before) {
    std::vector<size_t> changed;
    for (size_t i = 0; i < span.size; ++i)
        if (span.at[i] != before[i] && !in_ranges(span.host_writes, i)) changed.push_back(i);
    return changed;
}

// Offsets of a span that no table lists (or that are the host's) and are not zero.
inline std::vector<size_t> stray_bytes(const record_span& span) {
    std::vector<size_t> stray;
    for (size_t i = 0; i < span.size; ++i)
        if (span.at[i] != 0 && !in_ranges(span.module_fields, i)) stray.push_back(i);
    return stray;
}

}  // namespace gauge_test
