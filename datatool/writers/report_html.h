// The class report as one self-contained Italian page, built a file at a
// time: a summary of every file with its warnings highlighted, then a
// printed page per file with its sheets, results, warnings and the diagrams
// as embedded PNG pictures.
#pragma once

#include "datatool/evaluation/report_row.h"
#include "datatool/writers/row_texts.h"

#include <cstddef>
#include <ctime>
#include <string>

class ReportHtmlWriter {
public:
    // The row's line of the summary and its section, with the pictures the
    // row holds.
    void add(const ReportRow& row);
    // The summary line and section of the row added `index`-th (from 0),
    // written again.
    void replace(std::size_t index, const ReportRow& row);

    // The whole page, saying it was generated at the local time `generated`.
    std::string page(const std::tm& generated) const;

private:
    RowTexts summaryRows_;
    RowTexts sections_;
};

// A single file's section of the page, numbered `index` from 1.
std::string fileSectionHtml(const ReportRow& row, int index);
