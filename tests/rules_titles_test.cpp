// Noble and rank titles, on a small rules fixture whose titles sort against their rank order
// and whose departments are stored out of alphabetical order.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "rules/module1.h"
#include "tests/support/fixture.h"

namespace {

using testing_support::ExecSql;

// The order of titles is part of the data: RanksSql inserts the rows in this order, and the
// promotion test reads expected titles back by position. Moving a title therefore changes both the
// stored table and the rank it belongs to.
struct Dept {
  const char* name;
  std::vector<const char*> titles;  // in stored order
};

// Every department's rows; the Purser's pairs for ranks 2 and 3 are told apart by A and B.
const std::vector<Dept> kRanks = {
    {"Sales", {"Sales Zulu", "Sales Yankee", "Sales X-ray", "Sales Whiskey", "Sales Victor"}},
    {"Deck",
     {"Deck Zulu", "Deck Yankee", "Deck X-ray", "Deck Whiskey", "Deck Victor", "Deck Uniform",
      "Deck Tango", "Deck Sierra"}},
    {"Purser",
     {"Purser Zulu", "Purser Yankee", "Purser X-ray A", "Purser X-ray B", "Purser Whiskey A",
      "Purser Whiskey B", "Purser Victor"}},
    {"Free Trader",
     {"Trader Zulu", "Trader Yankee", "Trader X-ray", "Trader Whiskey", "Trader Victor",
      "Trader Uniform", "Trader Tango"}},
    {"Administration",
     {"Admin Zulu", "Admin Yankee", "Admin X-ray", "Admin Whiskey", "Admin Victor"}},
    {"Engineering",
     {"Engine Zulu", "Engine Yankee", "Engine X-ray", "Engine Whiskey", "Engine Victor"}},
};

// The rank of each Purser row.
const int kPurserRanks[] = {0, 1, 2, 2, 3, 3, 4};

// Builds one script for both rules tables, Ranks and Nobility. Each title yields its own row:
// "Deck X-ray" at index 2 becomes rank 2, Prerequisites 'Needs Deck X-ray' and ExamRoll 8. Texts
// are pasted between single quotes as they are, so a title with an apostrophe would break the SQL.
QString RanksSql() {
  QString sql =
      "CREATE TABLE Ranks (Department TEXT, Rank INTEGER, Title TEXT, Prerequisites TEXT, "
      "ExamRoll INTEGER);";
  for (const Dept& d : kRanks) {
    for (size_t i = 0; i < d.titles.size(); ++i) {
      // Elsewhere the index is the rank; the Purser's index runs ahead of it after the first pair.
      // "Purser X-ray B" at index 3 has rank 2, and "Purser Victor" at index 6 has rank 4.
      // kPurserRanks needs one entry per Purser title, or this reads past its end.
      int rank = QString(d.name) == "Purser" ? kPurserRanks[i] : static_cast<int>(i);
      // %3 stands twice and one arg call fills both places, so the title and its prerequisite text
      // always match.
      sql += QString("INSERT INTO Ranks VALUES ('%1', %2, '%3', 'Needs %3', %4);")
                 .arg(d.name)
                 .arg(rank)
                 .arg(d.titles[i])
                 .arg(6 + rank);
    }
  }
  // Stored out of Social order: only the noble-title queries sort.
  sql +=
      "CREATE TABLE Nobility (Social INTEGER, Male TEXT, Female TEXT);"
      "INSERT INTO Nobility VALUES (13, 'Baron', 'Baroness'), (11, 'Knight', 'Dame'),"
      "  (15, 'Count', 'Countess'), (12, 'Baronet', 'Baronetess'), (14, 'Marquis', 'Marchioness');";
  return sql;
}

// Sets up the state that the rank and noble-title rules read: numbers and skills in the character
// database, the shown texts in fields, and the titles in the rules database made by RanksSql.
class Titles : public testing_support::RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    UseStaticSql(RanksSql());
  }
  // Writes straight to the character database. It is an UPDATE, so a key with no row in
  // Characteristics would be left unset without an error.
  void setInt(const QString& key, int value) {
    ExecSql(
        charDb(),
        QString("UPDATE Characteristics SET Value=%1 WHERE Attribute='%2'").arg(value).arg(key));
  }
  // Replaces the whole skill table, so nothing carries over from an earlier case. A level of 0 is
  // stored as a row holding 0, not as a missing skill.
  void setSkills(int steward, int medical) {
    ExecSql(charDb(), QString("DELETE FROM Skills; INSERT INTO Skills VALUES ('Steward', %1), "
                              "('Medical', %2)")
                          .arg(steward)
                          .arg(medical));
  }
  // Makes the character an officer of the given rank and department, with shown as the title on
  // display. The log is emptied at the end, so a test's LogLines hold just what its own operation
  // wrote. A rank of -1 is allowed: the next promotion then reaches 0.
  void officer(const QString& department, int rank, const QString& shown) {
    Module1::SaveBool("Officer", true);
    setInt("Rank", rank);
    fields["DepartmentText"] = department;
    fields["RankText"] = shown;
    log.clear();
  }
};

// ---- Rank titles ----

// Each department's promotions walk its rows in stored order, one row per rank; a promotion past
// the last row stores the rank and leaves the title and the log alone.
TEST_F(Titles, PromotionsReachEveryDepartmentsRowsInStoredOrder) {
  for (const Dept& d : kRanks) {
    const bool purser = QString(d.name) == "Purser";
    // The title row of each rank: the Purser's walk steps over the second row of each pair.
    std::vector<const char*> byRank;
    // For the Purser this leaves Zulu, Yankee, X-ray A, Whiskey A and Victor, so that byRank[n] is
    // the title for rank n there too.
    for (size_t i = 0; i < d.titles.size(); ++i)
      if (!purser || (i != 3 && i != 5)) byRank.push_back(d.titles[i]);
    // The upper bound is included on purpose: Sales has five titles, so n = 5 is the promotion
    // past its last row.
    for (int n = 0; n <= static_cast<int>(byRank.size()); ++n) {
      SCOPED_TRACE(std::string(d.name) + " to rank " + std::to_string(n));
      // Zero skills keep the Purser on the rows of the table; Medical 1 with Steward 1 would give
      // "Assistant Medic" at rank 2 instead.
      setSkills(0, 0);
      // Starts one rank below the target, so n = 0 begins from -1. The title "before" matches no
      // row, which shows whether the promotion replaced it.
      officer(d.name, n - 1, "before");
      Module1::IncRank();
      EXPECT_EQ(Module1::GetInt("Rank"), n);
      if (n < static_cast<int>(byRank.size())) {
        EXPECT_EQ(Field("RankText"), byRank[n]);
        EXPECT_EQ(LogLines(), QStringList{QString("Promoted to ") + byRank[n]});
      } else {
        EXPECT_EQ(Field("RankText"), "before");
        EXPECT_TRUE(log.isEmpty());
      }
    }
  }
  EXPECT_TRUE(seams.messages.empty());
}

// A refresh looks up the title for the rank already stored, where a promotion first moves the rank
// up. It logs "Rank changed to" instead of "Promoted to".
TEST_F(Titles, TitleRefreshesReachEveryDepartmentsRowsInStoredOrder) {
  const std::vector<std::pair<const char*, std::vector<const char*>>> byRank = {
      {"Deck",
       {"Deck Zulu", "Deck Yankee", "Deck X-ray", "Deck Whiskey", "Deck Victor", "Deck Uniform",
        "Deck Tango", "Deck Sierra"}},
      {"Free Trader",
       {"Trader Zulu", "Trader Yankee", "Trader X-ray", "Trader Whiskey", "Trader Victor",
        "Trader Uniform", "Trader Tango"}},
      {"Engineering",
       {"Engine Zulu", "Engine Yankee", "Engine X-ray", "Engine Whiskey", "Engine Victor"}},
      {"Administration",
       {"Admin Zulu", "Admin Yankee", "Admin X-ray", "Admin Whiskey", "Admin Victor"}},
      {"Sales", {"Sales Zulu", "Sales Yankee", "Sales X-ray", "Sales Whiskey", "Sales Victor"}},
      // Ranks 2 and 3 take the Purser's own texts, by the skills alone.
      {"Purser", {"Purser Zulu", "Purser Yankee", "Assistant Purser", "Purser", "Purser Victor"}},
  };
  for (const auto& [department, titles] : byRank) {
    // One rank past the last: a Deck O7 moved to the Free Trader line has no title there.
    for (int r = 0; r <= static_cast<int>(titles.size()); ++r) {
      SCOPED_TRACE(std::string(department) + " rank " + std::to_string(r));
      // With Medical 0 the Purser's refresh gives "Assistant Purser" at rank 2 and "Purser" at
      // rank 3, the texts listed above.
      setSkills(0, 0);
      officer(department, r, "before");
      Module1::UpdateRankTitle();
      // The refresh must leave the rank itself alone, even at the rank past the last title.
      EXPECT_EQ(Module1::GetInt("Rank"), r);
      if (r < static_cast<int>(titles.size())) {
        EXPECT_EQ(Field("RankText"), titles[r]);
        EXPECT_EQ(LogLines(), QStringList{QString("Rank changed to ") + titles[r]});
      } else {
        EXPECT_EQ(Field("RankText"), "before");
        EXPECT_TRUE(log.isEmpty());
      }
    }
  }
  EXPECT_TRUE(seams.messages.empty());
}

// Promotion and refresh choose between the medical and the purser titles differently. Rank 2 turns
// medical in both when Medical is above 0 and not below Steward: 1 and 1 does, Steward 2 with
// Medical 1 does not. At rank 3 a promotion goes by the title shown, while a refresh goes by the
// Medical level, where 2 gives "Medic" and 1 gives "Purser".
TEST_F(Titles, PurserTitlesFollowTheMedicalBranch) {
  struct Case {
    const char* name;
    std::function<void()> op;
    int rank;  // stored before the operation
    int steward, medical;
    const char* shown;  // RankText before
    const char* title;
    // The one log line expected.
    const char* line;
  };
  const auto inc = [] { Module1::IncRank(); };
  const auto upd = [] { Module1::UpdateRankTitle(); };
  const Case cases[] = {
      {"to 2, Steward 1 Medical 1", inc, 1, 1, 1, "Purser Yankee", "Assistant Medic",
       "Promoted to Assistant Medic"},
      {"to 2, Steward 0 Medical 2", inc, 1, 0, 2, "Purser Yankee", "Assistant Medic",
       "Promoted to Assistant Medic"},
      {"to 2, Steward 2 Medical 1", inc, 1, 2, 1, "Purser Yankee", "Purser X-ray A",
       "Promoted to Purser X-ray A"},
      {"to 2, Medical 0", inc, 1, 0, 0, "Purser Yankee", "Purser X-ray A",
       "Promoted to Purser X-ray A"},
      // Rank 3 follows the title shown, whatever the skills.
      {"to 3 from Assistant Medic", inc, 2, 3, 0, "Assistant Medic", "Medic", "Promoted to Medic"},
      {"to 3 from Assistant Purser", inc, 2, 0, 3, "Assistant Purser", "Purser Whiskey A",
       "Promoted to Purser Whiskey A"},
      {"to 4", inc, 3, 0, 3, "Medic", "Purser Victor", "Promoted to Purser Victor"},
      {"refresh 2, Steward 1 Medical 1", upd, 2, 1, 1, "x", "Assistant Medic",
       "Rank changed to Assistant Medic"},
      {"refresh 2, Steward 2 Medical 1", upd, 2, 2, 1, "x", "Assistant Purser",
       "Rank changed to Assistant Purser"},
      {"refresh 2, Medical 0", upd, 2, 0, 0, "x", "Assistant Purser",
       "Rank changed to Assistant Purser"},
      // Rank 3 follows Medical alone, whatever the title shown.
      {"refresh 3, Medical 2", upd, 3, 0, 2, "Assistant Purser", "Medic", "Rank changed to Medic"},
      {"refresh 3, Medical 1", upd, 3, 0, 1, "Assistant Medic", "Purser", "Rank changed to Purser"},
      {"refresh 1", upd, 1, 0, 2, "x", "Purser Yankee", "Rank changed to Purser Yankee"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setSkills(c.steward, c.medical);
    officer("Purser", c.rank, c.shown);
    c.op();
    EXPECT_EQ(Field("RankText"), c.title);
    EXPECT_EQ(LogLines(), QStringList{c.line});
  }
}

TEST_F(Titles, AnEnlistedPromotionTakesTheTermWithoutTheRulesDatabase) {
  // Any attempt to open the rules database would now fail with a message, so the empty message
  // list at the end shows that this path does without it.
  Module1::staticdbFile = dir.filePath("missing.rsd");
  // Term and rank differ so that the two possible results can be told apart: adding one to the
  // rank would give 2, taking the term gives 3.
  setInt("Term", 3);
  setInt("Rank", 1);
  fields["DepartmentText"] = "Deck";
  Module1::IncRank();
  EXPECT_EQ(Module1::GetInt("Rank"), 3);
  EXPECT_EQ(Field("RankText"), "E3");
  EXPECT_EQ(LogLines(), QStringList{"Promoted to E3"});
  EXPECT_TRUE(seams.messages.empty());
}

TEST_F(Titles, ATitleRefreshIgnoresTheOfficerFlag) {
  officer("Engineering", 3, "E3");
  // Has to follow officer(), which sets the flag to true.
  Module1::SaveBool("Officer", false);
  Module1::UpdateRankTitle();
  EXPECT_EQ(Field("RankText"), "Engine Whiskey");
}

// The promotion that can't find its title is undone with it: the action stores all or nothing.
TEST_F(Titles, AMissingRulesFileLeavesTheTitleAndTheRankAsTheyWere) {
  officer("Deck", 2, "Deck X-ray");
  Module1::staticdbFile = dir.filePath("missing.rsd");
  // The rank would have become 3; finding 2 afterwards shows that the failed action kept no part
  // of its change.
  EXPECT_FALSE(testing_support::Act(Module1::IncRank));
  EXPECT_EQ(Module1::GetInt("Rank"), 2);
  EXPECT_FALSE(testing_support::Act(Module1::UpdateRankTitle));
  EXPECT_FALSE(testing_support::Act([] { Module1::GetRankSet("Deck"); }));
  EXPECT_FALSE(testing_support::Act([] { Module1::GetQualifications("Deck", "Deck X-ray"); }));
  EXPECT_EQ(Field("RankText"), "Deck X-ray");
  EXPECT_TRUE(log.isEmpty());
  // Each of the four refused actions beeps once and gives the same message once.
  EXPECT_EQ(seams.beeps, 4);
  EXPECT_EQ(seams.messages, std::vector<QString>(4, testing_support::RulesRefusal(
                                                        Module1::staticdbFile, "is missing")));
}

// Covers an empty department and one with no rows in Ranks. The promotion from 0 still stores rank
// 1, and neither it nor the refresh that follows touches the title or the log.
TEST_F(Titles, ADepartmentWithoutTitleRowsGivesNoTitle) {
  for (const char* department : {"", "Medical"}) {
    SCOPED_TRACE(department);
    officer(department, 0, "before");
    Module1::IncRank();
    Module1::UpdateRankTitle();
    EXPECT_EQ(Module1::GetInt("Rank"), 1);
    EXPECT_EQ(Field("RankText"), "before");
    EXPECT_TRUE(log.isEmpty());
  }
}

// ---- The rank reference window's lookups ----

TEST_F(Titles, TheRankListHoldsEveryRowOfTheDepartmentInStoredOrder) {
  // An entry is "O", the rank, " - " and the title. Both rows of a Purser pair are listed, though
  // a promotion reaches only the first of them.
  EXPECT_EQ(Module1::GetRankSet("Purser"),
            (QStringList{"O0 - Purser Zulu", "O1 - Purser Yankee", "O2 - Purser X-ray A",
                         "O2 - Purser X-ray B", "O3 - Purser Whiskey A", "O3 - Purser Whiskey B",
                         "O4 - Purser Victor"}));
  EXPECT_EQ(Module1::GetRankSet("Sales"),
            (QStringList{"O0 - Sales Zulu", "O1 - Sales Yankee", "O2 - Sales X-ray",
                         "O3 - Sales Whiskey", "O4 - Sales Victor"}));
  EXPECT_TRUE(Module1::GetRankSet("Medical").isEmpty());
  EXPECT_TRUE(Module1::GetRankSet("").isEmpty());
}

// The text comes back only when department and title match the same row exactly. A title from
// another department gives an empty text, and so does "Deck Tango " with its trailing space.
TEST_F(Titles, QualificationsNeedTheDepartmentAndTheTitle) {
  struct Case {
    const char* department;
    const char* title;
    const char* text;
  };
  const Case cases[] = {
      {"Deck", "Deck Tango", "Needs Deck Tango"},
      {"Purser", "Purser Whiskey B", "Needs Purser Whiskey B"},
      {"Deck", "Engine Zulu", ""},
      {"Engineering", "Deck Tango", ""},
      {"Deck", "Deck Tango ", ""},
      {"", "", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Module1::GetQualifications(c.department, c.title), c.text)
        << c.department << " / " << c.title;
}

// ---- Noble titles ----

TEST_F(Titles, NobleTitlesFollowSocialAndSex) {
  // Both lists run in Social order from 11, unlike the stored rows, which begin with 13. Taking
  // rows by their stored position would give "Baron" for Social 11.
  const char* male[] = {"Knight", "Baronet", "Baron", "Marquis", "Count"};
  const char* female[] = {"Dame", "Baronetess", "Baroness", "Marchioness", "Countess"};
  for (int social = 2; social <= 15; ++social) {
    for (const char* sex : {"Male", "Female"}) {
      SCOPED_TRACE(std::string(sex) + " Social " + std::to_string(social));
      setInt("Social", social);
      // A leftover title shows that Social 10 or less actively clears the field, and does so
      // without a log line.
      fields["NobilityText"] = "stale";
      log.clear();
      Module1::SetNobility(sex);
      if (social <= 10) {
        EXPECT_EQ(Field("NobilityText"), "");
        EXPECT_TRUE(log.isEmpty());
      } else {
        // Social 13 gives index 2, "Baron" or "Baroness".
        QString title = (QString(sex) == "Male" ? male : female)[social - 11];
        EXPECT_EQ(Field("NobilityText"), title);
        EXPECT_EQ(LogLines(), QStringList{"Noble Title=" + title});
      }
    }
  }
  EXPECT_TRUE(seams.messages.empty());
}

// Above the last row the old title stays, whereas a Social of 10 or less clears it.
TEST_F(Titles, NoNobilityRowGivesNoNobleTitle) {
  setInt("Social", 16);
  fields["NobilityText"] = "Count";
  Module1::SetNobility("Male");
  EXPECT_EQ(Field("NobilityText"), "Count");
  EXPECT_TRUE(log.isEmpty());
}

TEST_F(Titles, NobleTitleFailuresLeaveTheTitle) {
  struct Case {
    const char* name;
    bool charMissing;
    int social;
    QString after;
  };
  const Case cases[] = {
      {"character database", true, 12, "stale"},
      {"rules database", false, 12, "stale"},
      // Below 11 the rules database is not opened.
      {"rules database, Social 10", false, 10, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setInt("Social", c.social);
    // Both paths are set in every round, because the round before left one of them pointing at a
    // missing file. Only one database is missing at a time, so the message shows which one was
    // needed.
    Module1::chardbFile = c.charMissing ? dir.filePath("missing.rsd") : charDb();
    Module1::staticdbFile = c.charMissing ? staticDb() : dir.filePath("missing.rsd");
    fields["NobilityText"] = "stale";
    seams.messages.clear();
    // Only the Social 10 case succeeds: it clears the title before any need of the missing rules
    // database.
    EXPECT_EQ(testing_support::Act([] { Module1::SetNobility("Female"); }), c.social <= 10);
    EXPECT_EQ(Field("NobilityText"), c.after);
    EXPECT_TRUE(log.isEmpty());
    const QString refusal =
        c.charMissing ? testing_support::StoreRefusal(Module1::chardbFile, "is missing")
                      : testing_support::RulesRefusal(Module1::staticdbFile, "is missing");
    // Gives a list of one message for Social 12 and an empty list for Social 10, where nothing is
    // refused.
    EXPECT_EQ(seams.messages, std::vector<QString>(c.social > 10 ? 1 : 0, refusal));
  }
}

}  // namespace
