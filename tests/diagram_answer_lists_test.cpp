// The session's diagram answers as the numbers the page's program hands to
// its data module: what goes in comes out for every diagram that asks, and
// lists that do not fit the menu's diagrams are taken as far as they fit.
#include "main/diagram_answer_lists.h"

#include "diagrams/external_characteristics.h"
#include "diagrams/regulation_curves.h"
#include "diagrams/v_curves.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

std::vector<double> lastOf(const SessionAnswers& answers, QuestionSequence questions) {
    const std::span<const double> given = answers.last(questions);
    return {given.begin(), given.end()};
}

TEST(DiagramAnswerLists, EveryDiagramsAnswersComeBack) {
    SessionAnswers answers;
    answers.remember(regulationCurvesQuestion, {400, -20});
    answers.remember(vCurvesQuestion, {4500.5});
    const SessionAnswers back = answersFromLists(answerLists(answers));
    EXPECT_EQ(lastOf(back, regulationCurvesQuestion), (std::vector<double>{400, -20}));
    EXPECT_EQ(lastOf(back, vCurvesQuestion), (std::vector<double>{4500.5}));
    EXPECT_TRUE(lastOf(back, externalCharacteristicsQuestion).empty());
}

TEST(DiagramAnswerLists, ListsThatDoNotFitAreTakenAsFarAsTheyFit) {
    SessionAnswers answers;
    answers.remember(externalCharacteristicsQuestion, {9.5, 0.8, 12});
    const std::vector<double> lists = answerLists(answers);
    ASSERT_EQ(lists.front(), 3);  // the menu's first diagram that asks
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const std::vector<double>& broken : std::vector<std::vector<double>>{
             {}, {5, 1, 2}, {-1, 1}, {1.5, 1}, {nan, 1}, {std::numeric_limits<double>::infinity()}}) {
        const SessionAnswers back = answersFromLists(broken);
        EXPECT_TRUE(lastOf(back, externalCharacteristicsQuestion).empty()) << broken.size();
    }
    std::vector<double> longer = lists;
    longer.insert(longer.end(), {1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_EQ(lastOf(answersFromLists(longer), externalCharacteristicsQuestion), (std::vector<double>{9.5, 0.8, 12}));
}

}  // namespace
