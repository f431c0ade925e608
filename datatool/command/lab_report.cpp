// The lab report goes through the class report, a class of one file.
#include "datatool/command/lab_report.h"

#include "data/data_file.h"
#include "datatool/command/class_report.h"

#include <optional>

std::string labReportRowName(std::string_view lastDataFile) {
    return std::string(lastDataFile.empty() ? unfiledSheetsName : lastDataFile);
}

std::string labReportPage(const ReportSources& sheets, const SessionAnswers& answers, const std::tm& generated) {
    ClassReportForms forms(sheets.names, false, true);
    writeClassReport(sheets, forms, [] {}, answers);
    return forms.html.page(generated);
}

std::string labReportPage(const Lab& lab, std::string_view lastDataFile, const std::tm& generated) {
    // Every value the sheets hold has its 6-byte form; were one without it,
    // the row would say that the file is incomplete.
    const std::optional<DataImage> image = packDataImage(lab.data, lab.results);
    std::vector<std::uint8_t> bytes = image ? dataFileBytes(*image) : std::vector<std::uint8_t>{};
    return labReportPage(filesInMemory({labReportRowName(lastDataFile)}, {std::move(bytes)}), lab.answers, generated);
}
