// Reading and evaluating one file of the report.
#include "datatool/evaluation/report_row.h"

#include "datatool/evaluation/diagram_pictures.h"

ReportRow reportFile(const std::string& file, DiagramPictures pictures) {
    ReportRow row{file, std::nullopt, {}, {}, {}, {}, {}};
    auto read = readMachineFile(file);
    if (const auto* fault = std::get_if<MachineFileFault>(&read)) {
        row.fault = *fault;
        return row;
    }
    row.data = std::get<MachineData>(read);
    row.report = reportMachine(row.data);
    if (pictures == DiagramPictures::Drawn) {
        row.pictures = drawDiagrams(row.data, row.report.results);
        row.plots = testPlots(row.data, row.report);
    }
    return row;
}

std::string warningCodes(const ReportRow& row) {
    if (row.fault) return std::string(machineFileFaultCode(*row.fault));
    std::string codes;
    for (const Warning w : row.report.warnings) {
        if (!codes.empty()) codes += '+';
        codes += warningCode(w);
    }
    return codes;
}

std::array<std::optional<double>, figureCount> figuresOf(const MachineReport& r) {
    return {r.emf,   r.steadyCurrent,     r.resistance,       r.reactance,       r.impedanceModulus,
            r.angle, r.shortCircuitRatio, r.reactancePerUnit, r.impedancePerUnit};
}

std::array<std::optional<double>, standardFigureCount> standardFiguresOf(const MachineReport& r) {
    return {r.readingsShortCircuitRatio, r.unsaturatedReactance, r.unsaturatedReactancePerUnit};
}
