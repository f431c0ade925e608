// The report of a class of files into the forms asked for: every file
// evaluated in turn and written by each form's writer, then the copies
// across the class found and the rows that have them written again.
#pragma once

#include "datatool/evaluation/report_sources.h"
#include "datatool/writers/report_csv.h"
#include "datatool/writers/report_html.h"
#include "datatool/writers/report_text.h"
#include "screen/session_answers.h"

#include <ctime>
#include <functional>
#include <span>
#include <string>

struct ClassReportForms {
    ReportTextWriter text;  // always
    ReportCsvWriter csv;
    ReportHtmlWriter html;
    bool csvWanted = false;
    bool htmlWanted = false;  // the rows then get their diagrams and plots

    ClassReportForms(std::span<const std::string> files, bool withCsv, bool withHtml);
};

// `fileDone` after each file's first evaluation; the diagrams answer their
// questions with `answers` where these hold a diagram's, with the rated
// operating point otherwise.
void writeClassReport(
    const ReportSources& files, ClassReportForms& forms, const std::function<void()>& fileDone = [] {},
    const SessionAnswers& answers = {});
