// Copies across a class: data sets whose measurements (the excitation
// currents and the readings of both tables; not the nameplates, not the
// weights) are identical, or equal but for one or two values. Found without
// comparing every pair: identical sets by a hash of all their values, near
// copies through three blocks of the values, one of which two sets that
// differ in at most two values must share. The hashes alone tell which sets
// may have copies, so a class can be searched keeping only them and the
// values of those few sets.
#pragma once

#include "data/machine_data.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Four values a no-load point (both branches' current and EMF), two a
// short-circuit point (current and short-circuit current).
inline constexpr int measurementCount = 4 * NoLoadSheet::points + 2 * ShortCircuitSheet::points;
using Measurements = std::array<double, measurementCount>;

Measurements measurementsOf(const MachineData& data);

// Where measurement `index` stands on the sheets.
struct MeasurementPlace {
    enum class Table { Ascending, Descending, ShortCircuit };
    Table table;
    int point;        // 1..14 or 1..5
    bool excitation;  // the excitation current; false: the EMF or the short-circuit current
};
MeasurementPlace measurementPlace(int index);

inline constexpr int mostNearCopyDifferences = 2;

// The hashes of a set: of all its values, and of each block of them.
struct MeasurementKeys {
    std::uint64_t whole = 0;
    std::array<std::uint64_t, mostNearCopyDifferences + 1> block{};
};

// None for a set without measurements (all zero, as the empty template),
// which is compared with none.
std::optional<MeasurementKeys> measurementKeys(const Measurements& m);

// The sets that share a block's hash with another: the only ones that can
// have a copy. Indices into the span, in order.
std::vector<std::size_t> copyCandidates(std::span<const std::optional<MeasurementKeys>> keys);

struct NearCopy {
    std::size_t first = 0, second = 0;                     // the first sets of two groups, first < second
    int differences = 0;                                   // 1 or 2
    std::array<int, mostNearCopyDifferences> differing{};  // the measurements that differ
};

inline constexpr std::size_t noGroup = static_cast<std::size_t>(-1);

struct CopyFindings {
    // For every set, the first set of its group of identical sets (itself
    // when it has no copy); noGroup for a set without measurements (all
    // zero, as the empty template), which is compared with none.
    std::vector<std::size_t> groupOf;
    // Every pair of groups whose measurements differ in one or two values,
    // named by their first sets, in order of the first.
    std::vector<NearCopy> nearCopies;
};

CopyFindings findCopies(std::span<const Measurements> sets);
