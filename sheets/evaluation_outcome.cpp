// The warnings of a fit that gives no usable result.
#include "sheets/evaluation_outcome.h"

namespace {

constexpr CheckMessage tooFewWeightedPointsMessage{
    " troppo pochi punti hanno peso non nullo: non è possibile",
    " eseguire l'interpolazione."};

constexpr CheckMessage notRepresentableMessage{
    " i valori introdotti sono troppo grandi o negativi: non è",
    " possibile eseguire l'interpolazione."};

}  // namespace

const CheckMessage& evaluationFailureMessage(EvaluationOutcome outcome) {
    return outcome == EvaluationOutcome::TooFewWeightedPoints ? tooFewWeightedPointsMessage
                                                              : notRepresentableMessage;
}
