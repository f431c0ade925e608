// The answers each diagram last had accepted in this session, by its
// question sequence: a lab report of the session draws the diagrams with
// them, where a report of a file takes the rated operating point.
#pragma once

#include "screen/question.h"

#include <span>
#include <utility>
#include <vector>

class SessionAnswers {
public:
    // The answers a diagram's questions accepted, in order, replacing those
    // of its earlier visit.
    void remember(QuestionSequence questions, std::vector<double> accepted);

    // The answers last accepted by the diagram of this sequence; empty when
    // it has not asked yet.
    std::span<const double> last(QuestionSequence questions) const;

private:
    std::vector<std::pair<QuestionSequence, std::vector<double>>> answers_;
};
