// The no-load test screen: the sheet editor, then the test of the sheet and
// the result box with the EMF at rated excitation.
#include "sheets/no_load_test.h"

#include "data/format_real.h"
#include "sheets/sheet_editor.h"

namespace {

// In the free space right of the nameplate values.
constexpr PixelRect resultBox{380, 50, 465, 150};
constexpr int labelX = 382;
constexpr int valueX = 381;
constexpr int currentLabelY = 55;
constexpr int currentValueY = 70;
constexpr int emfLabelY = 100;
constexpr int emfValueY = 115;

}  // namespace

TestScreenResult noLoadScreenResult(const NoLoadTestOutcome& test, const NoLoadSheet& sheet) {
    TestScreenResult result{testWarnings(test.failedChecks, test.evaluation), resultBox, {}};
    if (!result.warnings.empty()) return result;
    result.lines = {
        {labelX, currentLabelY, yellow, "per Iec="},
        {valueX, currentValueY, yellow, formatReal(sheet.nameplate(ratedExcitationCurrent)) + "[A]"},
        {labelX, emfLabelY, yellow, "si ha EoY="},
        {valueX, emfValueY, yellow, formatReal(test.results.emfAtRatedExcitation) + "[V]"},
    };
    return result;
}

void runNoLoadTest(Lab& lab) {
    editSheet(lab, SheetKind::NoLoad);
    const NoLoadTestOutcome test = checkAndEvaluateNoLoad(lab.data, lab.results);
    lab.results = test.results;
    showTestScreenResult(lab.io, noLoadScreenResult(test, lab.data.noLoad));
}
