// The working copy's sheets: taken from the image of the lab's data and put
// back into it, with the check that they are sheets the editor could make.
#include "main/browser_sheets.h"

#include "data/data_image.h"
#include "datatool/exchange/sheet_fields.h"

#include <algorithm>

namespace {

// Up to the fit work arrays, the image holds the sheets and nothing else.
constexpr std::size_t sheetsSize = fitXOffset;

}  // namespace

SheetBytes sheetBytes(const Lab& lab) {
    const std::optional<DataImage> image = packDataImage(lab.data, lab.results);
    if (!image) return {};
    return SheetBytes(image->bytes.begin(), image->bytes.begin() + sheetsSize);
}

RestoreOutcome restoreSheets(Lab& lab, std::span<const std::uint8_t> sheets) {
    if (sheets.size() != sheetsSize ||
        connectionLengthFault(sheets, noLoadConnectionOffset, shortCircuitConnectionOffset)) {
        return RestoreOutcome::Unreadable;
    }
    // The menu is the one screen that shows the pointer, and the one that
    // neither shows the sheets nor works on them.
    if (!lab.io.pointerShown()) return RestoreOutcome::NotNow;
    std::optional<DataImage> image = packDataImage(lab.data, lab.results);
    if (!image) return RestoreOutcome::Unreadable;
    std::copy(sheets.begin(), sheets.end(), image->bytes.begin());
    unpackDataImage(*image, lab.data, lab.results);
    return RestoreOutcome::Restored;
}

std::optional<std::string> connectionLengthFault(std::span<const std::uint8_t> bytes, std::size_t noLoadText,
                                                 std::size_t shortCircuitText) {
    const struct {
        std::size_t at;
        const char* sheet;
    } texts[] = {{noLoadText, "della prova a vuoto"}, {shortCircuitText, "della prova di cortocircuito"}};
    for (const auto& text : texts) {
        if (text.at >= bytes.size() || bytes[text.at] <= editableConnectionLength) continue;
        return "il collegamento " + std::string(text.sheet) + " ha " + std::to_string(bytes[text.at]) +
               " caratteri, al massimo " + std::to_string(editableConnectionLength);
    }
    return std::nullopt;
}
