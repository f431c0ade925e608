// The order breaks are found with the comparisons of the order check, so a
// sheet that fails it always has one to show.
#include "model/check_findings.h"

#include "model/sheet_checks.h"

namespace {

enum class Direction { Rising, Falling };

template <typename Sheet>
std::optional<OrderBreak> firstBreak(const Sheet& sheet, typename Sheet::Column column, Direction direction) {
    for (int k = 2; k <= Sheet::points; ++k) {
        const double current = sheet.point(k, column);
        const double previous = sheet.point(k - 1, column);
        const bool follows = direction == Direction::Rising ? current > previous : current < previous;
        if (!follows) return OrderBreak{k, current, previous};
    }
    return std::nullopt;
}

}  // namespace

std::optional<OrderBreak> ascendingOrderBreak(const NoLoadSheet& sheet) {
    return firstBreak(sheet, NoLoadSheet::ascendingIec, Direction::Rising);
}

std::optional<OrderBreak> descendingOrderBreak(const NoLoadSheet& sheet) {
    return firstBreak(sheet, NoLoadSheet::descendingIec, Direction::Falling);
}

std::optional<OrderBreak> shortCircuitOrderBreak(const ShortCircuitSheet& sheet) {
    return firstBreak(sheet, ShortCircuitSheet::iec, Direction::Rising);
}

template <typename Sheet>
CoherenceFigures coherenceFigures(const Sheet& sheet) {
    return {nameplateApparentPower(sheet.nameplate(ratedLineVoltage), sheet.nameplate(ratedCurrent)),
            sheet.nameplate(ratedPower), sheet.nameplate(ratedPowerFactor)};
}

template CoherenceFigures coherenceFigures(const NoLoadSheet&);
template CoherenceFigures coherenceFigures(const ShortCircuitSheet&);
