// Eight bytes a hash and four hashes a file: a class of ten thousand keeps
// a third of a megabyte for its copies, and reads again only the files
// whose measurements may be copies.
#include "datatool/evaluation/class_copies.h"

#include <algorithm>
#include <map>

namespace {

struct Member {
    std::size_t file;  // index among the files given
    std::size_t set;   // index among the sets compared
};

std::vector<MeasurementPlace> placesOf(const NearCopy& pair) {
    std::vector<MeasurementPlace> places;
    places.reserve(static_cast<std::size_t>(pair.differences));
    for (int i = 0; i < pair.differences; ++i)
        places.push_back(measurementPlace(pair.differing[static_cast<std::size_t>(i)]));
    return places;
}

// Names the first of `others` (skipping `self`) while fewer than the most
// of their kind are named, and counts the rest.
void mention(CopyReport& report, std::size_t& more, std::size_t self, const std::vector<Member>& others,
             std::span<const std::string> files, int differences, const std::vector<MeasurementPlace>& places) {
    auto named = static_cast<std::size_t>(
        std::count_if(report.mentions.begin(), report.mentions.end(),
                      [&](const CopyMention& m) { return (m.differences == 0) == (differences == 0); }));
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

void ClassCopies::add(const ReportRow& row) {
    keys_.push_back(row.fault ? std::nullopt : measurementKeys(measurementsOf(row.data)));
}

std::vector<ClassCopies::FileCopies> ClassCopies::finish(const ReportSources& sources) const {
    const std::span<const std::string> files = sources.names;
    std::vector<Measurements> sets;
    std::vector<std::size_t> fileOf;
    for (const std::size_t file : copyCandidates(keys_)) {
        const auto read = readClassFile(sources, file);
        if (const auto* data = std::get_if<MachineData>(&read)) {
            sets.push_back(measurementsOf(*data));
            fileOf.push_back(file);
        }
    }
    const CopyFindings found = findCopies(sets);

    std::map<std::size_t, std::vector<Member>> groups;  // by the group's first set
    for (std::size_t s = 0; s < sets.size(); ++s) {
        if (found.groupOf[s] != noGroup) groups[found.groupOf[s]].push_back({fileOf[s], s});
    }
    std::map<std::size_t, FileCopies> byFile;
    const auto entryOf = [&](const Member& m) -> CopyReport& {
        auto [at, added] = byFile.try_emplace(m.file, FileCopies{m.file, sets[m.set], {}});
        return at->second.copies;
    };
    for (const auto& [first, members] : groups) {
        if (members.size() < 2) continue;
        for (const Member& m : members) {
            CopyReport& report = entryOf(m);
            mention(report, report.moreIdentical, m.file, members, files, 0, {});
        }
    }
    for (const NearCopy& pair : found.nearCopies) {
        const std::vector<MeasurementPlace> places = placesOf(pair);
        for (const auto& [one, other] : {std::pair{pair.first, pair.second}, std::pair{pair.second, pair.first}}) {
            for (const Member& m : groups[one]) {
                CopyReport& report = entryOf(m);
                mention(report, report.moreNear, m.file, groups[other], files, pair.differences, places);
            }
        }
    }
    std::vector<FileCopies> result;
    result.reserve(byFile.size());
    for (auto& [file, copies] : byFile) result.push_back(std::move(copies));
    return result;
}

bool attachCopies(ReportRow& row, const ClassCopies::FileCopies& found) {
    if (row.fault || measurementsOf(row.data) != found.measurements) return false;
    row.copies = found.copies;
    for (const CopyMention& m : row.copies.mentions) {
        addWarning(row.report, m.differences == 0 ? Warning::Copy : Warning::NearCopy);
    }
    return true;
}
