// Labels of the nameplate rows for tables and spreadsheets.
#include "datatool/sheet_fields.h"

#include "sheets/nameplate_labels.h"

std::string_view plainNameplateLabel(int row) {
    std::string_view label = nameplateLabels[static_cast<std::size_t>(row - 1)];
    label.remove_suffix(1);  // the "="
    return label.substr(0, label.find_last_not_of(' ') + 1);
}
