// The blinking "ATTENZIONE :" warning of a test screen whose sheet cannot be
// evaluated, and the warnings the two screens share.
#pragma once

#include "platform/platform.h"
#include "model/evaluation_outcome.h"

#include <initializer_list>
#include <string_view>

// Two lines of UTF-8 text under the "ATTENZIONE :" heading.
struct CheckMessage {
    std::string_view firstLine;
    std::string_view secondLine;
};

inline constexpr CheckMessage unorderedCurrentsMessage{
    " i valori introdotti non sono ordinati correttamente in",
    " modo crescente ed in modo decrescente."};

inline constexpr CheckMessage incoherentNameplateMessage{
    " i valori di potenza, tensione, corrente, fattore di",
    " potenza nominali non sono coerenti."};

// The warning for a fit that gave no usable result (an outcome other than
// Evaluated).
const CheckMessage& evaluationFailureMessage(EvaluationOutcome outcome);

// Blinks the message in the message strip until a key is waiting, at least
// one cycle; the key stays unread for whoever reads next. Leaves the viewport
// on the strip.
void showCheckMessage(Platform& io, const CheckMessage& message);

// One check of a sheet: whether it passed, and the warning when it did not.
struct SheetCheck {
    bool passed;
    const CheckMessage& warning;
};

// Blinks the warning of every failed check in turn, each until a key waits,
// so the user learns of all faults at once; true when every check passed.
bool warnOfFailedChecks(Platform& io, std::initializer_list<SheetCheck> checks);
