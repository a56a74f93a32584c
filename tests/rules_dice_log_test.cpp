// Dice, characteristic digits and the career log operations.
#include <gtest/gtest.h>

#include <map>

#include "platform/widgets/seams.h"
#include "rules/module1.h"
#include "tests/support/fixture.h"

namespace {

// The cases sit on both sides of the clamps: 0 and the values tried below it give "0", 15 and
// those above it give "F", and 9 to 10 is the step from digits to letters.
TEST(Hx, MapsEveryIntegerToOneDigit) {
  const std::pair<int, const char*> cases[] = {{-20, "0"}, {-1, "0"}, {0, "0"},
                                               {9, "9"},   {10, "A"}, {12, "C"},
                                               {15, "F"},  {16, "F"}, {99, "F"}};
  for (auto [n, digit] : cases) EXPECT_EQ(Module1::Hx(n), digit) << n;
}

TEST(Dice, TheGeneratorIsUniformAndIndependent) {
  // 60000 pairs make 120000 dice, so a face is expected 20000 times, give or take 2000, and equal
  // pairs 10000 times, give or take 1000. Both margins are over ten standard deviations, so a fair
  // die practically never fails.
  const int draws = 60000;
  std::map<int, int> counts;
  int pairsEqual = 0;
  for (int i = 0; i < draws; ++i) {
    int a = platform::RandomDie(), b = platform::RandomDie();
    ++counts[a];
    ++counts[b];
    if (a == b) ++pairsEqual;
  }
  // Six whole-number keys with lowest 1 and highest 6 can only be 1 to 6. The assert also keeps
  // begin() off an empty map.
  ASSERT_EQ(counts.size(), 6u);
  EXPECT_EQ(counts.begin()->first, 1);
  EXPECT_EQ(counts.rbegin()->first, 6);
  // Each face about a sixth of the draws, and equal pairs about a sixth of the pairs.
  for (auto [face, n] : counts) EXPECT_NEAR(n, 2 * draws / 6, 2 * draws / 60) << face;
  EXPECT_NEAR(pairsEqual, draws / 6, draws / 60);
}

class DiceAndLog : public testing_support::RulesTest {};

TEST_F(DiceAndLog, TwoDiceAreTheSumOfTwoDrawsInOrder) {
  seams.Dice({3, 5, 6});
  EXPECT_EQ(Module1::Roll2Dice(), 8);
  EXPECT_EQ(Module1::Roll1Die(), 6);
  EXPECT_EQ(seams.diceRolled, 3);
}

TEST_F(DiceAndLog, EachLineEndsWithOneLineEnd) {
  Module1::AddToLog("Age=18");
  EXPECT_EQ(log, "Age=18\n");
  Module1::AddToLog("");
  Module1::AddToLog("Strength=7");
  EXPECT_EQ(log, "Age=18\n\nStrength=7\n");
}

TEST_F(DiceAndLog, SetTermStoresShowsAndLogsTheBoldTermLine) {
  Module1::AddToLog("Age=18");
  Module1::SetTerm(2, 3);
  Module1::AddToLog("Pilot +1");
  EXPECT_EQ(LogLines(), (QStringList{"Age=18", "Term 2 Assignment 3", "Pilot +1"}));
  // Each entry is a start and a length in the log, as mid() takes them.
  ASSERT_EQ(bold.size(), 1u);
  EXPECT_EQ(log.mid(bold[0].first, bold[0].second), "Term 2 Assignment 3");
  EXPECT_EQ(Field("TermText"), "2");
  EXPECT_EQ(Module1::GetInt("Term"), 2);
  EXPECT_EQ(Module1::GetInt("Assignment"), 3);
}

}  // namespace
