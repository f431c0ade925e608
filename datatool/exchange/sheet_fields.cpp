// Labels of the nameplate rows for tables and spreadsheets, and the names
// by which a spreadsheet may call a field or a column.
#include "datatool/exchange/sheet_fields.h"

#include "data/nameplate_labels.h"

#include <algorithm>

std::string_view plainNameplateLabel(int row) {
    std::string_view label = nameplateLabels[static_cast<std::size_t>(row - 1)];
    label.remove_suffix(1);  // the "="
    return label.substr(0, label.find_last_not_of(' ') + 1);
}

std::string comparableName(std::string_view name) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!name.empty() && blank(name.back())) name.remove_suffix(1);
    if (name.ends_with('=')) name.remove_suffix(1);
    std::string out;
    bool pendingBlank = false;
    for (const char c : name) {
        if (blank(c)) {
            pendingBlank = !out.empty();
            continue;
        }
        if (pendingBlank) out += ' ';
        pendingBlank = false;
        out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

const NameplateField* findNameplateField(std::span<const NameplateField> fields, std::string_view name) {
    const std::string wanted = comparableName(name);
    const auto found = std::find_if(fields.begin(), fields.end(), [&](const NameplateField& f) {
        return comparableName(f.name) == wanted || comparableName(plainNameplateLabel(f.row)) == wanted;
    });
    return found == fields.end() ? nullptr : &*found;
}

bool headsColumn(std::span<const std::string_view> names, std::span<const std::string_view> headings, std::size_t index,
                 std::string_view text) {
    const std::string wanted = comparableName(text);
    return comparableName(names[index]) == wanted || comparableName(headings[index]) == wanted;
}
