// A student's lab report ("relazione"): the class report page of one
// machine, the sheets the program holds now, as the file a save would write
// them to, so that it is what the report of that file shows.
#pragma once

#include "datatool/evaluation/report_sources.h"
#include "screen/lab.h"

#include <ctime>
#include <string>
#include <string_view>

// The row's name: the data file last loaded or saved in the session, or,
// before there is one, this.
inline constexpr std::string_view unfiledSheetsName = "schede della sessione";
std::string labReportRowName(std::string_view lastDataFile);

// The page of the one file in `sheets`, generated at the local time
// `generated`; the diagrams answer their questions as the session last did.
std::string labReportPage(const ReportSources& sheets, const SessionAnswers& answers, const std::tm& generated);

// The page of the sheets and answers of the lab; `lastDataFile` empty before
// one was loaded or saved.
std::string labReportPage(const Lab& lab, std::string_view lastDataFile, const std::tm& generated);
