// Identical sets meet in one hash bucket; near copies meet in the bucket of
// a block they share. The blocks interleave the points (point k in block
// k mod 3, the short-circuit points after the no-load ones), so each block
// holds readings of both tests: two honest students who set the same
// excitation currents still differ in every block through their readings.
#include "model/measurement_copies.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace {

// Two changed values can touch at most two blocks, so with three blocks at least one stays equal
// and brings a near copy together. The count must stay above the number of differences allowed.
constexpr int blockCount = mostNearCopyDifferences + 1;
constexpr int noLoadValuesPerPoint = 4;
constexpr int shortCircuitValuesPerPoint = 2;
constexpr int noLoadValues = noLoadValuesPerPoint * NoLoadSheet::points;

// The point a measurement belongs to, numbered over both tables.
int unitOf(int index) {
    // With 14 no-load points the first 56 indices give units 0 to 13 and the rest 14 to 18: index
    // 58 gives 14 + 2 / 2 = 15. All values of a point share a unit, and so a block.
    return index < noLoadValues ? index / noLoadValuesPerPoint
                                : NoLoadSheet::points + (index - noLoadValues) / shortCircuitValuesPerPoint;
}

std::uint64_t mixed(std::uint64_t hash, double value) {
    // 0 and -0 are the same measurement.
    std::uint64_t bits = 0;
    if (value != 0) std::memcpy(&bits, &value, sizeof bits);
    // The running hash enters every step, so the result depends on the order of the values as well
    // as on the values themselves.
    hash ^= bits + 0x9E3779B97F4A7C15ULL + (hash << 6) + (hash >> 2);
    hash ^= hash >> 31;
    hash *= 0xBF58476D1CE4E5B9ULL;
    return hash ^ (hash >> 29);
}

using Hashes = MeasurementKeys;

Hashes hashesOf(const Measurements& m) {
    Hashes h;
    for (std::size_t b = 0; b < blockCount; ++b) h.block[b] = b + 1;
    for (int i = 0; i < measurementCount; ++i) {
        const double value = m[static_cast<std::size_t>(i)];
        h.whole = mixed(h.whole, value);
        // Units 0, 1, 2, 3 go to blocks 0, 1, 2, 0, so neighbouring points never share a block.
        // Keys can only be compared when they were built with this same assignment.
        auto& block = h.block[static_cast<std::size_t>(unitOf(i) % blockCount)];
        block = mixed(block, value);
    }
    return h;
}

// A pair that shares an earlier block was compared there.
bool shareBlockBefore(const Hashes& a, const Hashes& b, std::size_t block) {
    // Looks only at blocks before the current one, so a pair is taken up at the first block it
    // shares. Sets that differ in two values of point 1 share blocks 1 and 2: they are compared at
    // block 1 and skipped at block 2.
    for (std::size_t earlier = 0; earlier < block; ++earlier) {
        if (a.block[earlier] == b.block[earlier]) return true;
    }
    return false;
}

bool noMeasurements(const Measurements& m) {
    return std::all_of(m.begin(), m.end(), [](double v) { return v == 0; });
}

// The differences of two sets, counted up to one beyond the most a near
// copy may have.
NearCopy compared(const Measurements& a, const Measurements& b, std::size_t first, std::size_t second) {
    NearCopy pair{first, second, 0, {}};
    for (int i = 0; i < measurementCount; ++i) {
        if (a[static_cast<std::size_t>(i)] == b[static_cast<std::size_t>(i)]) continue;
        // A third difference only raises the count to 3, which marks the pair as too different;
        // its index is not stored, because `differing` has room for two.
        if (pair.differences == mostNearCopyDifferences) {
            ++pair.differences;
            break;
        }
        pair.differing[static_cast<std::size_t>(pair.differences++)] = i;
    }
    return pair;
}

}  // namespace

std::optional<MeasurementKeys> measurementKeys(const Measurements& m) {
    if (noMeasurements(m)) return std::nullopt;
    return hashesOf(m);
}

std::vector<std::size_t> copyCandidates(std::span<const std::optional<MeasurementKeys>> keys) {
    std::vector<bool> candidate(keys.size(), false);
    const auto markShared = [&](auto keyOf) {
        std::unordered_map<std::uint64_t, std::size_t> first;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (!keys[i]) continue;
            // The map keeps the first set seen with a key, and each later one marks itself and
            // that first. If sets 2, 5 and 9 share a key, 5 marks 2 and 5, then 9 marks 2 and 9.
            const auto [at, added] = first.try_emplace(keyOf(*keys[i]), i);
            if (!added) candidate[i] = candidate[at->second] = true;
        }
    };
    // Identical sets share every block.
    for (std::size_t b = 0; b < blockCount; ++b) markShared([b](const MeasurementKeys& k) { return k.block[b]; });
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Candidates rest on hashes alone, so a set may be listed that has no copy; only comparing
        // the values settles it.
        if (candidate[i]) indices.push_back(i);
    }
    return indices;
}

Measurements measurementsOf(const MachineData& data) {
    Measurements m{};
    std::size_t i = 0;
    // The order in which values are stored here fixes the index of each measurement. unitOf and
    // measurementPlace decode the same layout, so all three must change together.
    for (int k = 1; k <= NoLoadSheet::points; ++k) {
        for (const NoLoadSheet::Column column : {NoLoadSheet::ascendingIec, NoLoadSheet::ascendingEoy,
                                                 NoLoadSheet::descendingIec, NoLoadSheet::descendingEoy}) {
            m[i++] = data.noLoad.point(k, column);
        }
    }
    for (int k = 1; k <= ShortCircuitSheet::points; ++k) {
        m[i++] = data.shortCircuit.point(k, ShortCircuitSheet::iec);
        m[i++] = data.shortCircuit.point(k, ShortCircuitSheet::icc);
    }
    return m;
}

MeasurementPlace measurementPlace(int index) {
    if (index < noLoadValues) {
        // Index 6 leaves 2 within its point: the descending branch of point 6 / 4 + 1 = 2, and,
        // being even, its excitation current.
        const int within = index % noLoadValuesPerPoint;
        return {within < 2 ? MeasurementPlace::Table::Ascending : MeasurementPlace::Table::Descending,
                index / noLoadValuesPerPoint + 1, within % 2 == 0};
    }
    const int rest = index - noLoadValues;
    return {MeasurementPlace::Table::ShortCircuit, rest / shortCircuitValuesPerPoint + 1,
            rest % shortCircuitValuesPerPoint == 0};
}

CopyFindings findCopies(std::span<const Measurements> sets) {
    CopyFindings found;
    found.groupOf.assign(sets.size(), noGroup);
    std::vector<std::size_t> firsts;  // the first set of each group
    std::vector<Hashes> firstHashes;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> byWhole;  // to positions in firsts
    for (std::size_t i = 0; i < sets.size(); ++i) {
        if (noMeasurements(sets[i])) continue;
        const Hashes h = hashesOf(sets[i]);
        std::vector<std::size_t>& bucket = byWhole[h.whole];
        // Different sets can have the same hash, so equal values decide, not the bucket.
        const auto same =
            std::find_if(bucket.begin(), bucket.end(), [&](std::size_t g) { return sets[firsts[g]] == sets[i]; });
        if (same != bucket.end()) {
            // The bucket holds positions in `firsts`, which must be translated back to an index
            // into `sets`.
            found.groupOf[i] = firsts[*same];
            continue;
        }
        // Must come before the push to `firsts`, while its size is still the position the new
        // group is about to take. `firstHashes` grows in step, so one position serves both.
        bucket.push_back(firsts.size());
        firsts.push_back(i);
        firstHashes.push_back(h);
        found.groupOf[i] = i;
    }

    for (std::size_t b = 0; b < blockCount; ++b) {
        std::unordered_map<std::uint64_t, std::vector<std::size_t>> byBlock;
        // Only the first set of each group enters, so identical sets do not repeat the same near
        // copy.
        for (std::size_t g = 0; g < firsts.size(); ++g) byBlock[firstHashes[g].block[b]].push_back(g);
        for (const auto& [key, groups] : byBlock) {
            for (std::size_t x = 0; x < groups.size(); ++x) {
                for (std::size_t y = x + 1; y < groups.size(); ++y) {
                    const Hashes& hx = firstHashes[groups[x]];
                    const Hashes& hy = firstHashes[groups[y]];
                    if (shareBlockBefore(hx, hy, b)) continue;
                    const std::size_t first = std::min(firsts[groups[x]], firsts[groups[y]]);
                    const std::size_t second = std::max(firsts[groups[x]], firsts[groups[y]]);
                    const NearCopy pair = compared(sets[first], sets[second], first, second);
                    // Sharing a block does not limit the differences in the other two, so pairs
                    // with more than two are dropped here.
                    if (pair.differences >= 1 && pair.differences <= mostNearCopyDifferences) {
                        found.nearCopies.push_back(pair);
                    }
                }
            }
        }
    }
    // The hash map yields its buckets in no fixed order; sorting by both indices makes the result
    // the same on every run.
    std::sort(found.nearCopies.begin(), found.nearCopies.end(), [](const NearCopy& a, const NearCopy& b) {
        return a.first != b.first ? a.first < b.first : a.second < b.second;
    });
    return found;
}
