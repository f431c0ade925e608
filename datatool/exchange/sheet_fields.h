// The names by which the spreadsheet layout of the two test sheets calls
// their nameplate fields and measurement columns: the names of the data
// block, and the sheet rows and columns they stand for.
#pragma once

#include "data/machine_data.h"
#include "data/measurement_headings.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

struct NameplateField {
    std::string_view name;
    int row;  // nameplate row; statorConnectionRow is the text
};

// In the order of the sheet rows; the no-load sheet has the first ten.
inline constexpr std::array<NameplateField, 12> nameplateFields{{
    {"ratedPower", ratedPower},
    {"ratedLineVoltage", ratedLineVoltage},
    {"ratedCurrent", ratedCurrent},
    {"ratedPowerFactor", ratedPowerFactor},
    {"ratedFrequency", ratedFrequency},
    {"ratedSpeed", ratedSpeed},
    {"ratedExcitationCurrent", ratedExcitationCurrent},
    {"ratedExcitationVoltage", ratedExcitationVoltage},
    {"referenceTemperature", referenceTemperature},
    {"statorConnection", statorConnectionRow},
    {"statorPhaseResistance", statorPhaseResistance},
    {"testTemperature", testTemperature},
}};
inline constexpr std::span<const NameplateField> noLoadFields{nameplateFields.data(), statorConnectionRow};
inline constexpr std::span<const NameplateField> shortCircuitFields{nameplateFields};

// Measurement columns 1.. of each table, in sheet order.
inline constexpr std::array<std::string_view, 6> noLoadColumnNames{
    "ascendingIec", "ascendingEoy", "ascendingWeight", "descendingIec", "descendingEoy", "descendingWeight"};
inline constexpr std::array<std::string_view, 3> shortCircuitColumnNames{"iec", "icc", "weight"};

inline constexpr std::string_view noLoadSectionTitle = "[prova a vuoto]";
inline constexpr std::string_view shortCircuitSectionTitle = "[prova di cortocircuito]";

// The editor takes at most this many characters of connection text.
inline constexpr std::size_t editableConnectionLength = 30;

// The sheet label of a nameplate row without its padding and "=", UTF-8:
// "potenza nominale [VA]".
std::string_view plainNameplateLabel(int row);

// A name as the import compares it: blanks at the ends and a final "="
// dropped, inner runs of blanks taken as one, ASCII letters in lower case,
// so that "Potenza nominale [VA]   =" names the same field as the label.
std::string comparableName(std::string_view name);

// The field among `fields` that `name` stands for, by its name in the data
// block or its sheet label; nullptr for none.
const NameplateField* findNameplateField(std::span<const NameplateField> fields, std::string_view name);

// True when `text` heads column `index` (from 0) of a measurement table: its
// name in the data block or its heading on the sheet.
bool headsColumn(std::span<const std::string_view> names, std::span<const std::string_view> headings, std::size_t index,
                 std::string_view text);
