// A diagram's last answers, found by its question sequence.
#include "screen/session_answers.h"

#include <algorithm>

void SessionAnswers::remember(QuestionSequence questions, std::vector<double> accepted) {
    const auto known =
        std::find_if(answers_.begin(), answers_.end(), [&](const auto& a) { return a.first == questions; });
    if (known != answers_.end()) {
        known->second = std::move(accepted);
    } else {
        answers_.emplace_back(questions, std::move(accepted));
    }
}

std::span<const double> SessionAnswers::last(QuestionSequence questions) const {
    const auto known =
        std::find_if(answers_.begin(), answers_.end(), [&](const auto& a) { return a.first == questions; });
    if (known == answers_.end()) return {};
    return known->second;
}
