// Copies across a class: identical and near copies named, what differs
// placed on the sheets, and a large class with planted copies found exactly
// as a comparison of every pair finds them.
#include "model/measurement_copies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// Returns a fresh copy by value, so each test can alter its set without touching another's.
Measurements sampleMeasurements() {
    MachineData data{};
    loadSampleData(data);
    return measurementsOf(data);
}

TEST(MeasurementCopies, IdenticalAndNearCopiesAreNamedAndTheRestIsNot) {
    const Measurements rossi = sampleMeasurements();
    Measurements oneOff = rossi;
    // Four values per no-load point put index 9 = 4 * 2 + 1 at the second value of the third
    // point.
    oneOff[9] += 1;  // point 3, ascending EMF
    Measurements twoOff = oneOff;
    twoOff[measurementCount - 1] = 0;  // point 5 of the short circuit, its current
    Measurements threeOff = twoOff;
    threeOff[0] = 1;
    const Measurements empty{};
    // Each variant adds one change to the one before, so the number of differences between two
    // sets is known by construction: oneOff and threeOff, for instance, differ at 0 and at the
    // last index.
    const std::vector<Measurements> sets{rossi, oneOff, rossi, empty, twoOff, empty, threeOff};
    const CopyFindings found = findCopies(sets);
    // A set's group is the index of the first set equal to it, its own if there is none before it.
    // Sets without measurements get noGroup, so the two empty ones do not count as copies of each
    // other.
    EXPECT_EQ(found.groupOf, (std::vector<std::size_t>{0, 1, 0, noGroup, 4, noGroup, 6}));
    std::vector<std::array<std::size_t, 3>> pairs;
    for (const NearCopy& p : found.nearCopies)
        pairs.push_back({p.first, p.second, static_cast<std::size_t>(p.differences)});
    // rossi and threeOff differ in three values: no near copy.
    EXPECT_EQ(pairs, (std::vector<std::array<std::size_t, 3>>{{0, 1, 1}, {0, 4, 2}, {1, 4, 1}, {1, 6, 2}, {4, 6, 1}}));
    // The differing indices are listed in ascending order. Set 2 appears in no pair because its
    // group is already represented by set 0.
    EXPECT_EQ(found.nearCopies[0].differing[0], 9);
    EXPECT_EQ(found.nearCopies[1].differing[0], 9);
    EXPECT_EQ(found.nearCopies[1].differing[1], measurementCount - 1);
}

TEST(MeasurementCopies, EachValueHasItsPlaceOnTheSheets) {
    using Table = MeasurementPlace::Table;
    const struct {
        int index;
        Table table;
        int point;
        bool excitation;
    } cases[] = {
        {0, Table::Ascending, 1, true},      {1, Table::Ascending, 1, false},    {2, Table::Descending, 1, true},
        {9, Table::Ascending, 3, false},     {55, Table::Descending, 14, false}, {56, Table::ShortCircuit, 1, true},
        {65, Table::ShortCircuit, 5, false},
    };
    // Reading the same value through the sheet's own columns ties measurementPlace to the order in
    // which measurementsOf lays the values out; a change to only one of them fails here.
    MachineData data{};
    loadSampleData(data);
    const Measurements m = measurementsOf(data);
    for (const auto& c : cases) {
        const MeasurementPlace place = measurementPlace(c.index);
        EXPECT_EQ(place.table, c.table) << c.index;
        EXPECT_EQ(place.point, c.point) << c.index;
        EXPECT_EQ(place.excitation, c.excitation) << c.index;
        const double onSheet =
            c.table == Table::ShortCircuit
                ? data.shortCircuit.point(c.point, c.excitation ? ShortCircuitSheet::iec : ShortCircuitSheet::icc)
                : data.noLoad.point(c.point,
                                    c.table == Table::Ascending
                                        ? (c.excitation ? NoLoadSheet::ascendingIec : NoLoadSheet::ascendingEoy)
                                        : (c.excitation ? NoLoadSheet::descendingIec : NoLoadSheet::descendingEoy));
        EXPECT_EQ(m[static_cast<std::size_t>(c.index)], onSheet) << c.index;
    }
}

TEST(MeasurementCopies, AClassIsSearchedAsEveryPairWouldBe) {
    // Students who set the same excitation currents and read their own EMFs,
    // with copies, near copies and sets that share whole blocks of values.
    std::mt19937_64 random(7);
    // The exact readings depend on the standard library's distribution, so the expected results
    // are computed from the sets below and not written down as constants.
    std::uniform_real_distribution<double> reading(0, 300);
    const Measurements base = sampleMeasurements();
    std::vector<Measurements> sets;
    for (int i = 0; i < 1500; ++i) {
        Measurements m = base;
        const int kind = static_cast<int>(random() % 10);
        // The first set has nothing to copy; the emptiness check also keeps the modulo below from
        // dividing by zero.
        if (kind < 2 && !sets.empty()) {
            m = sets[random() % sets.size()];
            // The bound is drawn again on every pass. Kind 0 makes 0 to 2 changes and kind 1 makes
            // 1 to 3, so exact copies, near copies and sets just too different all occur. An index
            // drawn twice leaves one difference fewer.
            for (int change = 0; change < kind + static_cast<int>(random() % 3); ++change) {
                m[random() % measurementCount] += 1;
            }
        } else {
            for (std::size_t v = 0; v < m.size(); ++v) {
                // Readings vary and currents stay as set; some sets keep the
                // readings of every third point, a whole block of the search.
                const std::size_t point = v < 56 ? v / 4 : 14 + (v - 56) / 2;
                // Even indices are excitation currents in both ranges, since 56 is even too. Kind
                // 9 also keeps 12 of the 33 readings, which leaves 21 to tell such sets apart.
                const bool kept = v % 2 == 0 || (kind == 9 && point % 3 == 0);
                // Quarters are exact in binary, so comparing readings with == and != involves no
                // rounding.
                if (!kept) m[v] = std::floor(reading(random)) / 4;
            }
        }
        sets.push_back(m);
    }
    const CopyFindings found = findCopies(sets);
    std::vector<std::pair<std::size_t, std::size_t>> near;
    for (const NearCopy& pair : found.nearCopies) near.emplace_back(pair.first, pair.second);

    // The reference answer comes from comparing every pair directly. The first equal set found is
    // itself the first of its group, so later members inherit its index.
    std::vector<std::size_t> groups;
    std::vector<std::pair<std::size_t, std::size_t>> expectedNear;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        std::size_t group = i;
        for (std::size_t j = 0; j < i; ++j) {
            if (sets[j] == sets[i]) {
                group = groups[j];
                break;
            }
        }
        groups.push_back(group);
        EXPECT_EQ(found.groupOf[i], group) << i;
    }
    for (std::size_t i = 0; i < sets.size(); ++i) {
        // Only the first set of each group takes part, otherwise every exact copy would repeat the
        // near pairs of its original.
        if (groups[i] != i) continue;
        for (std::size_t j = i + 1; j < sets.size(); ++j) {
            if (groups[j] != j) continue;
            int differences = 0;
            for (std::size_t v = 0; v < sets[i].size(); ++v) differences += sets[i][v] != sets[j][v];
            if (differences <= 2) expectedNear.emplace_back(i, j);
        }
    }
    // Vector equality checks the order as well: pairs must come sorted by first index, then by
    // second.
    EXPECT_EQ(near, expectedNear);
    // Without enough near pairs the comparison above could pass on almost empty lists.
    EXPECT_GT(expectedNear.size(), 100u);

    // The candidates by their hashes alone hold every set with a copy, and
    // searching them alone finds the same copies.
    std::vector<std::optional<MeasurementKeys>> keys;
    for (const Measurements& m : sets) keys.push_back(measurementKeys(m));
    const std::vector<std::size_t> candidates = copyCandidates(keys);
    std::vector<Measurements> candidateSets;
    // findCopies now numbers the sets by their position in candidateSets, so its results must go
    // back through candidates before they can be compared with indices into sets.
    for (const std::size_t c : candidates) candidateSets.push_back(sets[c]);
    const CopyFindings again = findCopies(candidateSets);
    std::vector<std::pair<std::size_t, std::size_t>> nearAgain;
    for (const NearCopy& pair : again.nearCopies)
        nearAgain.emplace_back(candidates[pair.first], candidates[pair.second]);
    EXPECT_EQ(nearAgain, expectedNear);
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const auto at = std::find(candidates.begin(), candidates.end(), i);
        // A set has an exact copy if it is a later member of a group, or the first of a group that
        // occurs more than once. Sets with near copies only are covered by the pair comparison
        // above.
        const bool hasCopy = groups[i] != i || std::count(groups.begin(), groups.end(), i) > 1;
        if (hasCopy) {
            // This must stop the test on failure, because the next line uses the position of the
            // iterator.
            ASSERT_NE(at, candidates.end()) << i;
            EXPECT_EQ(candidates[again.groupOf[static_cast<std::size_t>(at - candidates.begin())]], groups[i]) << i;
        }
    }
    // Returning every set as a candidate would satisfy all the checks above; this one demands that
    // the hashes rule out more than half of the 1500.
    EXPECT_LT(candidates.size(), sets.size() / 2);
}

}  // namespace
