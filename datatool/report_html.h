// The class report as one self-contained Italian page: a summary of every
// file with its warnings highlighted, then a printed page per file with its
// sheets, results, warnings and the five diagrams as embedded PNG pictures.
#pragma once

#include "datatool/report_row.h"

#include <functional>
#include <span>
#include <string>

// `fileDone` is called after each file's part of the page.
std::string reportHtml(std::span<const ReportRow> rows, const std::function<void()>& fileDone = [] {});

// A single file's part of the page, for the benchmark and the tests.
std::string fileSectionHtml(const ReportRow& row, int index);
