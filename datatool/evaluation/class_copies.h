// The report's one check across the class: which files share their
// measurements. Every file is read once before the rows are evaluated, so
// that each row can name its copies, the earlier files' as well as the
// later ones'; only the files that have copies are remembered.
#pragma once

#include "datatool/evaluation/report_row.h"

#include <cstddef>
#include <span>
#include <string>
#include <unordered_map>

class ClassCopies {
public:
    // Each file read as the report reads it; one that cannot be read, or
    // has no measurements, takes no part.
    explicit ClassCopies(std::span<const std::string> files);

    // The copies of file `index` (in the order given), with their warnings,
    // into its row; nothing when the row no longer holds the measurements
    // the class was searched with (the file changed meanwhile).
    void attachTo(ReportRow& row, std::size_t index) const;

private:
    struct Copies {
        Measurements measurements;
        CopyReport report;
    };
    std::unordered_map<std::size_t, Copies> copies_;
};

// At most this many files are named as copies of one file, identical or near
// ones each; the rest are counted.
inline constexpr std::size_t mostNamedCopies = 4;
