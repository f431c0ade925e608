// The measurements of the class are held only while the copies are
// searched; afterwards each file with copies keeps its own, to check that
// the row it is attached to was evaluated from the same measurements.
#include "datatool/evaluation/class_copies.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

struct Member {
    std::size_t file;  // index among the files given
    std::size_t set;   // index among the sets searched
};

std::vector<MeasurementPlace> placesOf(const NearCopy& pair) {
    std::vector<MeasurementPlace> places;
    for (int i = 0; i < pair.differences; ++i) places.push_back(measurementPlace(pair.differing[static_cast<std::size_t>(i)]));
    return places;
}

// Names the first of `others` (skipping `self`) while fewer than the most
// of their kind are named, and counts the rest.
void mention(CopyReport& report, std::size_t& more, std::size_t self, const std::vector<Member>& others,
             std::span<const std::string> files, int differences, const std::vector<MeasurementPlace>& places) {
    auto named = static_cast<std::size_t>(std::count_if(report.mentions.begin(), report.mentions.end(), [&](const CopyMention& m) {
        return (m.differences == 0) == (differences == 0);
    }));
    for (const Member& o : others) {
        if (o.file == self) continue;
        if (named == mostNamedCopies) {
            ++more;
            continue;
        }
        report.mentions.push_back({files[o.file], differences, places});
        ++named;
    }
}

}  // namespace

ClassCopies::ClassCopies(std::span<const std::string> files) {
    std::vector<Measurements> sets;
    std::vector<std::size_t> fileOf;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const auto read = readMachineFile(files[i]);
        if (const auto* data = std::get_if<MachineData>(&read)) {
            sets.push_back(measurementsOf(*data));
            fileOf.push_back(i);
        }
    }
    const CopyFindings found = findCopies(sets);

    // The members of every group with copies, and of every group a near
    // copy names, by the group's first set.
    std::map<std::size_t, std::vector<Member>> groups;
    for (std::size_t s = 0; s < sets.size(); ++s) {
        if (found.groupOf[s] != noGroup) groups[found.groupOf[s]].push_back({fileOf[s], s});
    }
    const auto entryOf = [&](const Member& m) -> Copies& {
        auto [at, added] = copies_.try_emplace(m.file);
        if (added) at->second.measurements = sets[m.set];
        return at->second;
    };
    for (const auto& [first, members] : groups) {
        if (members.size() < 2) continue;
        for (const Member& m : members) {
            CopyReport& report = entryOf(m).report;
            mention(report, report.moreIdentical, m.file, members, files, 0, {});
        }
    }
    for (const NearCopy& pair : found.nearCopies) {
        const std::vector<MeasurementPlace> places = placesOf(pair);
        for (const auto& [one, other] : {std::pair{pair.first, pair.second}, std::pair{pair.second, pair.first}}) {
            for (const Member& m : groups[one]) {
                CopyReport& report = entryOf(m).report;
                mention(report, report.moreNear, m.file, groups[other], files, pair.differences, places);
            }
        }
    }
}

void ClassCopies::attachTo(ReportRow& row, std::size_t index) const {
    const auto found = copies_.find(index);
    if (found == copies_.end() || row.fault || measurementsOf(row.data) != found->second.measurements) return;
    row.copies = found->second.report;
    for (const CopyMention& m : row.copies.mentions) addWarning(row.report, m.differences == 0 ? Warning::Copy : Warning::NearCopy);
}
