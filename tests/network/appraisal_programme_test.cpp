// Choosing what to build: the best alternative of a section, each section's frontier of
// capital against NPV, and the programme under a budget on a small network whose greedy
// incremental choice is worked by hand below.
#include "network/appraisal_programme.h"

#include <gtest/gtest.h>

#include <vector>

namespace gux {
namespace {

TEST(BestAlternative, IsTheLargestPositiveNpvTiesToTheFirstFailedOnesLeftOut) {
  struct Case {
    const char* name;
    std::vector<AlternativeValue> alternatives;
    int best;
  };
  const std::vector<Case> cases = {
      {"largest", {{100, 300}, {300, 500}, {50, 400}}, 1},
      {"tie to the first", {{100, 500}, {300, 500}}, 0},
      {"none positive", {{100, -1}, {300, 0}}, -1},
      {"failed left out", {{100, 900, true}, {300, 500}}, 1},
      {"all failed", {{100, 900, true}}, -1},
      {"no alternative", {}, -1},
      {"cheaper than the base", {{-50, 10}, {0, 5}}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(best_alternative(c.alternatives), c.best) << c.name;
}

struct FrontierCase {
  const char* name;
  std::vector<AlternativeValue> alternatives;
  std::vector<int> frontier;  // the alternatives on it, in order
};

void PrintTo(const FrontierCase& c, std::ostream* os) {
  *os << c.name;
}

class SectionFrontier : public ::testing::TestWithParam<FrontierCase> {};

TEST_P(SectionFrontier, HoldsTheAlternativesOnTheUpperConcaveFrontier) {
  const FrontierCase& c = GetParam();
  ProgrammeFrontiers frontiers;
  frontiers.add_section(std::vector<AlternativeValue>{{10, 10}});  // another section first
  frontiers.add_section(c.alternatives);
  ASSERT_EQ(frontiers.sections(), 2u);
  std::vector<int> frontier;
  for (const auto& point : frontiers.frontier(1)) {
    frontier.push_back(point.alternative);
    EXPECT_EQ(point.capital, c.alternatives[size_t(point.alternative)].capital);
    EXPECT_EQ(point.npv, c.alternatives[size_t(point.alternative)].npv);
  }
  EXPECT_EQ(frontier, c.frontier);
  ASSERT_EQ(frontiers.frontier(0).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SectionFrontier,
    ::testing::Values(
        // From (0, 0): 3 a unit to (100, 300), then 1 a unit to (300, 500).
        FrontierCase{"Concave", {{100, 300}, {300, 500}}, {0, 1}},
        // (200, 500) lies under the line from (0, 0) to (400, 1100), 2.75 a unit.
        FrontierCase{"UnderTheFrontier", {{200, 500}, {400, 1100}}, {1}},
        // Dearer and no better, or worse than the base.
        FrontierCase{"Dominated", {{100, 300}, {150, 300}, {50, -10}, {200, 250}}, {0}},
        FrontierCase{"NoneWorthIt", {{100, -5}, {200, 0}}, {}},
        // (100, 200) on the straight line from (0, 0) to (200, 400) is kept: a budget
        // may fit it alone.
        FrontierCase{"StraightPartKept", {{200, 400}, {100, 200}}, {1, 0}},
        // The same point twice: the first.
        FrontierCase{"EqualPoints", {{100, 200}, {100, 200}}, {0}},
        FrontierCase{"FailedLeftOut", {{100, 900, true}, {300, 500}}, {1}},
        // Cheaper than the base and better: the start, then on from it; (0, 12) is the
        // better of the two that cost nothing.
        FrontierCase{"FreeFirst", {{80, 140}, {-20, 40}}, {1, 0}},
        FrontierCase{"LargestFreeNpv", {{-20, 10}, {0, 12}, {-30, 11}, {100, 112}}, {1, 3}},
        // Equal NPVs at no cost: the one that frees more capital.
        FrontierCase{"FreeTieToTheCheaper", {{0, 12}, {-5, 12}}, {1}},
        // Cheaper but worse: never a step, and it does not hide what lies right of the base.
        FrontierCase{"CheaperButWorse", {{-50, -30}, {100, 50}}, {1}}),
    [](const auto& info) { return std::string(info.param.name); });

// A network of four sections, each with an overlay (alternative 0) and a reconstruction
// (alternative 1), as (capital increment, NPV):
//   A: overlay (100, 300), reconstruction (300, 500): increments of 3 and then 1 a unit;
//   B: overlay (200, 500) under the line to reconstruction (400, 1100): one of 2.75;
//   C: overlay (50, -10) dominated, reconstruction (150, 180): one of 1.2;
//   D: overlay (-20, 40) cheaper than the base: first; reconstruction (80, 140): 100 more
//      capital for 100 more NPV, 1 a unit.
// The increments by steepness: D overlay (free), A overlay 3 (100), B reconstruction
// 2.75 (400), C reconstruction 1.2 (150), then A reconstruction 1 (200) before D
// reconstruction 1 (100), the tie going to the earlier section.
ProgrammeFrontiers four_sections() {
  ProgrammeFrontiers frontiers;
  frontiers.add_section(std::vector<AlternativeValue>{{100, 300}, {300, 500}});
  frontiers.add_section(std::vector<AlternativeValue>{{200, 500}, {400, 1100}});
  frontiers.add_section(std::vector<AlternativeValue>{{50, -10}, {150, 180}});
  frontiers.add_section(std::vector<AlternativeValue>{{-20, 40}, {80, 140}});
  return frontiers;
}

TEST(BudgetProgramme, TakesTheSteepestIncrementsThatFitAndGoesOnPastOneThatDoesNot) {
  struct Case {
    double budget;
    std::vector<int> choice;
    double capital, npv;
  };
  const std::vector<Case> cases = {
      // -20, 80, 480, 630; A's 200 more does not fit (830) and closes A; D's 100 neither.
      {700, {0, 1, 1, 0}, 630, 1620},
      // As at 700, but D's 100 more fits after A's was skipped: 730.
      {800, {0, 1, 1, 1}, 730, 1720},
      // -20, 80; B's 400 does not fit (480) and closes B; C's 150 (230), A's 200 (430)
      // fit; D's 100 (530) does not.
      {450, {1, -1, 1, 0}, 430, 720},
      // Only the free overlay of D: A's 100 does not fit (80), nor anything after.
      {50, {-1, -1, -1, 0}, -20, 40},
      // Enough for everything: every section's largest NPV, 300 + 400 + 150 + 80.
      {1e9, {1, 1, 1, 1}, 930, 1920},
      // Exactly enough for the first four increments.
      {630, {0, 1, 1, 0}, 630, 1620},
      {0, {-1, -1, -1, 0}, -20, 40},
  };
  const ProgrammeFrontiers frontiers = four_sections();
  for (const Case& c : cases) {
    const Programme programme = choose_programme(frontiers, c.budget);
    EXPECT_EQ(programme.choice, c.choice) << c.budget;
    EXPECT_EQ(programme.capital, c.capital) << c.budget;
    EXPECT_EQ(programme.npv, c.npv) << c.budget;
  }
}

TEST(BudgetProgramme, EqualSteepnessGoesToTheEarlierSection) {
  // Two sections of 2 a unit; only one fits.
  ProgrammeFrontiers frontiers;
  frontiers.add_section(std::vector<AlternativeValue>{{100, 200}});
  frontiers.add_section(std::vector<AlternativeValue>{{100, 200}});
  EXPECT_EQ(choose_programme(frontiers, 150).choice, (std::vector<int>{0, -1}));
}

TEST(BudgetProgramme, ABudgetSpentToTheLastCentFitsDespiteRounding) {
  // 1.1 + 2.2 is 3.3000000000000003 in double.
  ProgrammeFrontiers frontiers;
  frontiers.add_section(std::vector<AlternativeValue>{{1.1, 5}});
  frontiers.add_section(std::vector<AlternativeValue>{{2.2, 5}});
  const Programme programme = choose_programme(frontiers, 3.3);
  EXPECT_EQ(programme.choice, (std::vector<int>{0, 0}));
  EXPECT_EQ(choose_programme(frontiers, 3.29).choice, (std::vector<int>{0, -1}));
}

TEST(BudgetProgramme, AStraightFrontierIsWalkedInItsOrder) {
  // Collinear steps of 2 a unit: the small one first, then the rest of the way.
  ProgrammeFrontiers frontiers;
  frontiers.add_section(std::vector<AlternativeValue>{{200, 400}, {100, 200}});
  EXPECT_EQ(choose_programme(frontiers, 150).choice, (std::vector<int>{1}));
  EXPECT_EQ(choose_programme(frontiers, 200).choice, (std::vector<int>{0}));
}

TEST(BudgetProgramme, OfNoSectionIsEmpty) {
  const Programme programme = choose_programme(ProgrammeFrontiers(), 100);
  EXPECT_TRUE(programme.choice.empty());
  EXPECT_EQ(programme.capital, 0);
  EXPECT_EQ(programme.npv, 0);
}

}  // namespace
}  // namespace gux
