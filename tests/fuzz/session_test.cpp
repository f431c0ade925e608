// The user pass of the fuzzing: what it reads off a question, and that it
// reports the faults it exists for, on screens made to show them.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

#include "data/data_file.h"
#include "data/format_real.h"
#include "data/parse_real.h"
#include "diagrams/diagram_view.h"
#include "screen/question.h"
#include "fuzz/data_file_session.h"
#include "fuzz/question_answers.h"
#include "fuzz/screen_invariants.h"
#include "platform/cp437.h"
#include "platform/key_codes.h"
#include "support/scratch_directory.h"

namespace {

TEST(QuestionAnswers, AreReadOffTheShownRange) {
    struct Case {
        const char* question;
        std::vector<double> firstAnswers;
    };
    const Case cases[] = {
        {"Corrente di eccitazione ( 0.5500 ÷ 8.7000 [A]) =", {4.625, 0.55, 8.7}},
        {"Sfasamento d'uscita (-90 ÷ 90 [°]) =", {0, -90, 90}},
        {"Tensione conc. d'uscita (-190.00 ÷-456.00 [V]) =", {-323, -190, -456}},
        {"Potenza erogata ( 8000.0 ÷ ≥100K [W]) =", {8000, 54000, 100000, 200000}},
        {"Potenza erogata ( ≥100K ÷ ≥100K [W]) =", {100000, 200000, 400000}},
        {"Impedenza per la retta di carico [Ω] =", {12.5, 1, 100}},
        {"Potenza erogata (  ????? ÷  ????? [W]) =", {12.5, 1, 100}},
    };
    for (const Case& c : cases) {
        const std::vector<double> answers = answersToTry(cp437(c.question), 12.5);
        ASSERT_GE(answers.size(), c.firstAnswers.size()) << c.question;
        for (std::size_t i = 0; i < c.firstAnswers.size(); ++i) {
            EXPECT_DOUBLE_EQ(answers[i], c.firstAnswers[i]) << c.question << " answer " << i;
        }
    }
}

TEST(QuestionAnswers, AboveTheShownLimitTheyReachEveryRangeOfDataValues) {
    const std::vector<double> answers = answersToTry(cp437("( ≥100K ÷ ≥100K [V]) ="), 0);
    // Each range is at least a factor of two wide: doubling misses none.
    EXPECT_LE(answers.back() * 2, 0x1p255);
    EXPECT_GE(answers.back() * 2, 0x1p254);
}

TEST(QuestionAnswers, TypedNumbersReadBackExactly) {
    for (const double value : {1e-17, 8.7, 0.55, -456.0, 0x1p254, 4.625, 54000.0}) {
        const std::optional<double> read = parseReal(typedNumber(value));
        ASSERT_TRUE(read.has_value()) << typedNumber(value);
        EXPECT_EQ(*read, value);
    }
}

TEST(ScreenInvariants, FlagNonFiniteTextsOnly) {
    const auto drawn = [](std::string text) { return DrawnText{0, 5, 6, 0, 1, std::move(text)}; };
    const std::vector<DrawnText> texts{drawn(formatReal(std::numeric_limits<double>::quiet_NaN())),
                                       drawn("I = nan [A]"), drawn("-INF"), drawn(cp437("informazioni")),
                                       drawn("Infinito"), drawn(formatReal(1e300))};
    MachineData data;
    data.noLoad.statorConnection = "stella";
    const std::vector<std::string> found = unsoundTexts(texts, data, "here");
    ASSERT_EQ(found.size(), 3U);
    EXPECT_EQ(found[0], "here: non-finite text \"  ?????\" at (5, 6)");
}

TEST(ScreenInvariants, LeaveTheConnectionTextsToTheUser) {
    MachineData data;
    data.noLoad.statorConnection = std::string("stella\0 inf", 11);
    data.shortCircuit.statorConnection = "?????";
    const std::vector<DrawnText> texts{{0, 316, 155, 0, 1, data.noLoad.statorConnection},
                                       {0, 316, 155, 0, 1, "?????"}};
    EXPECT_TRUE(unsoundTexts(texts, data, "sheet").empty());
}

void questionThatRefusesEverything(Lab& lab) {
    DiagramView view(lab.io, diagramFamily::magnetization);
    view.openFrame();
    ask(lab.io, {3, 3, cp437("Valore ( 1.0000 ÷ 2.0000 [A]) ="), 300}, [](double) { return false; });
}

void screenDeafToEsc(Lab& lab) {
    for (;;) lab.io.readKey();
}

void screenShowingNonFinite(Lab& lab) {
    lab.io.graphics().outText(10, 10, formatReal(std::numeric_limits<double>::infinity()));
    while (lab.io.readKey() != escKey) {
    }
}

TEST(DataFileSession, ReportsTrapsScreensThatStayAndNonFiniteTexts) {
    MachineData data;
    loadSampleData(data);
    struct Case {
        void (*screen)(Lab&);
        const char* finding;
    };
    const Case cases[] = {
        {questionThatRefusesEverything,
         "test: \"Valore ( 1.0000 ÷ 2.0000 [A]) =\" accepts none of 1.5 1 2 1.25 1.75 1.01 1.99, "
         "so the screen cannot be left"},
        {screenDeafToEsc, "test: the screen did not return on ESC"},
        {screenShowingNonFinite, "test: non-finite text \"  ?????\" at (10, 10)"},
    };
    for (const Case& c : cases) {
        const ExplorationReport report = exploreDiagram(data, {}, c.screen, "test");
        EXPECT_EQ(report.findings, std::vector<std::string>{c.finding});
    }
}

TEST(DataFileSession, TheSampleFileReachesEveryDiagramAndAnswersEveryQuestion) {
    InScratchDirectory dir;
    MachineData data;
    loadSampleData(data);
    ASSERT_EQ(writeDataFile(".", "ALTSAMPLE", *packDataImage(data, {})), WriteOutcome::Written);
    std::ifstream file("ALTSAMPLE", std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};

    const ExplorationReport report = exploreDataFile(bytes);
    EXPECT_TRUE(report.findings.empty());
    EXPECT_EQ(report.diagramsLeft, 5);
    EXPECT_EQ(report.notices, 0);
    // Excitation, angle and load impedance; voltage and angle; power.
    EXPECT_EQ(report.questionsAnswered, 3 + 2 + 1);
}

}  // namespace
