// A row is let go once its forms are written; the class keeps only the
// hashes of its measurements, and a file with copies is evaluated again.
#include "datatool/command/class_report.h"

#include "datatool/evaluation/class_copies.h"

#include <optional>

// Evaluates a class of files in two passes and hands each row to the writers of the forms asked
// for. The first pass adds rows in input order, so a file's index is also its row number in the
// writers. The second pass uses that index to replace the rows of files ClassCopies reports. The
// flags set here decide whether the CSV and HTML writers are fed and whether diagrams are drawn.
ClassReportForms::ClassReportForms(std::span<const std::string> files, bool withCsv, bool withHtml)
    : text(files), csv(withCsv ? files.size() : 0), csvWanted(withCsv), htmlWanted(withHtml) {}

void writeClassReport(const ReportSources& files, ClassReportForms& forms, const std::function<void()>& fileDone,
                      const SessionAnswers& answers) {
    const DiagramPictures pictures = forms.htmlWanted ? DiagramPictures::Drawn : DiagramPictures::Left;
    const auto write = [&](std::optional<std::size_t> replacing, const ReportRow& row) {
        if (replacing) {
            forms.text.replace(*replacing, row);
            if (forms.csvWanted) forms.csv.replace(*replacing, row);
            if (forms.htmlWanted) forms.html.replace(*replacing, row);
            return;
        }
        forms.text.add(row);
        if (forms.csvWanted) forms.csv.add(row);
        if (forms.htmlWanted) forms.html.add(row);
    };
    ClassCopies copies;
    for (std::size_t file = 0; file < files.names.size(); ++file) {
        const ReportRow row = reportFile(files, file, pictures, &answers);
        copies.add(row);
        write(std::nullopt, row);
        fileDone();
    }
    for (const ClassCopies::FileCopies& found : copies.finish(files)) {
        // If found.file is 2, the third row is the one rewritten. When attachCopies returns false,
        // the row from the first pass stands.
        ReportRow row = reportFile(files, found.file, pictures, &answers);
        if (attachCopies(row, found)) write(found.file, row);
    }
}
