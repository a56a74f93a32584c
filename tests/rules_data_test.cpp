// Checks the delivered rules database against what the career rules rely on: every table a
// rule walks, in the order it walks it, with every name spelled the way the rules compare it.
// It checks the shape of the data, not the values we chose (targets, titles, amounts).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/fixture.h"

namespace {

// Opens the rules database once, read-only, for the whole suite and compares its rows with literal
// lists held in the tests. Rows reach a test through Select, which copies each SQLite value into a
// Cell as type, integer and text; Column, SkillNames and KeyedRows build on it, and RowsOf narrows
// keyed rows to one key. The connection and its open error are static state, set before the first
// test, and SetUp stops a test when there is no connection. The tests only read, so they don't
// depend on each other's order.
struct Cell {
  // Storage class of the value as SQLite holds it, which tells a NULL or a text apart from a real
  // integer 0.
  int type = SQLITE_NULL;
  // Integer reading of the value. SQLite gives 0 for NULL and for text that doesn't start with a
  // number, so a 0 here proves nothing without the type.
  long long num = 0;
  // Stays empty for NULL, so code that looks only at the text can't tell NULL from an empty
  // string.
  std::string text;
};
using Row = std::vector<Cell>;
using Rows = std::vector<Row>;

// Checked in both directions by the benefit tests: a line listed here must have its rows, and a
// row whose line isn't listed is a failure.
const std::vector<std::string> kLines = {"Megacorp",  "Sector",    "Subsector",
                                         "Interface", "Fledgling", "Free Trader"};
const std::vector<std::string> kDepartments = {"Deck",           "Engineering", "Purser",
                                               "Administration", "Sales",       "Free Trader"};
// These are values of the Special column in Skills. Service tables may name them as entries, but
// they must not be skill names themselves.
const std::vector<std::string> kGroups = {"Blade Combat", "Gun Combat", "Vehicle"};
const std::vector<std::string> kCodes = {"Str", "Dex", "End", "Int", "Edu", "Soc"};

bool Contains(const std::vector<std::string>& list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

// Both ends are included, and from greater than to gives an empty list. Comparing a column with
// Iota(1, 6) checks count, order, gaps and duplicates at once, because only 1, 2, 3, 4, 5, 6 is
// equal to it.
std::vector<long long> Iota(long long from, long long to) {
  std::vector<long long> v;
  for (long long i = from; i <= to; ++i) v.push_back(i);
  return v;
}

// A table result that raises a characteristic: "+n Code", the code in characters 4 to 6.
bool IsRaise(const std::string& s) {
  // The size test comes first so that the indexing and substr stay in range. "+1 Edu" passes: six
  // characters, a sign, a 1, a space, then "Edu" from index 3. "+3 Str" fails on the digit and "+1
  // edu" on the case of the code.
  return s.size() == 6 && s[0] == '+' && (s[1] == '1' || s[1] == '2') && s[2] == ' ' &&
         Contains(kCodes, s.substr(3, 3));
}

// GoogleTest builds a new fixture object for each test, so the connection has to be static to last
// from one test to the next.
class DeliveredRulesData : public ::testing::Test {
 protected:
  // A failed open is only recorded here; SetUp then reports the stored message in each test.
  static void SetUpTestSuite() {
    // The built rules database, unless QUORVANT_STATICDB names another one.
    const char* env = std::getenv("QUORVANT_STATICDB");
    // Kept in a named variable because path may point into its buffer until the open and the error
    // message are done.
    const std::string built = testing_support::BuiltStaticDb().toStdString();
    const char* path = env && *env ? env : built.c_str();
    // Without the create flag, a wrong path fails here instead of leaving a new empty database
    // behind.
    if (sqlite3_open_v2(path, &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      // The message belongs to the connection, so it must be copied before the close. The handle
      // is null when SQLite could not allocate one.
      openError_ = std::string("cannot open the rules database ") + path + ": " +
                   (db_ ? sqlite3_errmsg(db_) : "out of memory");
      // SQLite can return a handle even when the open fails, and it still has to be closed;
      // closing null does nothing. The null set afterwards is what SetUp tests.
      sqlite3_close(db_);
      db_ = nullptr;
    }
  }
  static void TearDownTestSuite() {
    // Select finalizes each statement it prepares, so none is left to keep the connection from
    // closing. After a failed open this is a harmless close of null.
    sqlite3_close(db_);
    db_ = nullptr;
  }
  // A fatal failure in SetUp makes GoogleTest skip the test body, so the helpers don't run on a
  // null connection.
  void SetUp() override { ASSERT_NE(db_, nullptr) << openError_; }

  // Runs one query; a query that does not prepare or run is a test failure.
  static Rows Select(const std::string& sql) {
    Rows rows;
    sqlite3_stmt* st = nullptr;
    // On failure no statement exists, so there is nothing to finalize. The failure is not fatal:
    // the caller carries on with an empty result.
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << "query failed: " << sql << ": " << sqlite3_errmsg(db_);
      return rows;
    }
    int rc;
    // The last return code is kept so that the check after the loop can tell a normal end from an
    // error. Rows read before an error are still returned.
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      Row row;
      for (int i = 0; i < sqlite3_column_count(st); ++i) {
        Cell c;
        // The type must be read before the two calls below, because they may convert the value and
        // SQLite leaves the reported type undefined after a conversion.
        c.type = sqlite3_column_type(st, i);
        c.num = sqlite3_column_int64(st, i);
        // The pointer is valid only until the next step or finalize, hence the copy. Integers come
        // back as their digits, so 12 reads as "12" and columns of either type can be compared as
        // text.
        const unsigned char* t = sqlite3_column_text(st, i);
        if (t != nullptr) c.text = reinterpret_cast<const char*>(t);
        row.push_back(c);
      }
      rows.push_back(row);
    }
    if (rc != SQLITE_DONE) ADD_FAILURE() << "query failed: " << sql << ": " << sqlite3_errmsg(db_);
    sqlite3_finalize(st);
    return rows;
  }

  // One text column of a table in stored order.
  static std::vector<std::string> Column(const std::string& table, const std::string& column) {
    // The table and column names go into the SQL unquoted, so pass plain identifiers only.
    std::vector<std::string> out;
    for (const Row& r : Select("SELECT " + column + " FROM " + table + " ORDER BY rowid"))
      out.push_back(r[0].text);
    return out;
  }

  static std::set<std::string> SkillNames() {
    // The set drops repeated names, so a duplicate skill goes unnoticed by the tests that look
    // names up here; SkillRowsAreWellFormedAndGroupsHaveMembers is the one that catches it.
    std::vector<std::string> v = Column("Skills", "Name");
    return {v.begin(), v.end()};
  }

  // Keyed rows (key, roll, value) of a table, in stored order.
  struct Keyed {
    std::string key;
    long long roll;
    // The whole Cell is kept so that one helper serves both number columns, such as Cash, and text
    // columns, such as Material.
    Cell value;
  };
  // Reads the full table without filtering, so a test can pick out the keys it expects with RowsOf
  // and then walk the same rows for keys it doesn't.
  static std::vector<Keyed> KeyedRows(const std::string& table, const std::string& key,
                                      const std::string& value) {
    std::vector<Keyed> out;
    for (const Row& r :
         Select("SELECT " + key + ", Roll, " + value + " FROM " + table + " ORDER BY rowid"))
      out.push_back({r[0].text, r[1].num, r[2]});
    return out;
  }

  // The rolls and values of one key, in stored order.
  static void RowsOf(const std::vector<Keyed>& rows, const std::string& key,
                     std::vector<long long>& rolls, std::vector<Cell>& values) {
    // Appends without clearing, so callers pass new vectors for each key. The two outputs run in
    // parallel, and an unknown key leaves both empty, which then fails the comparison with Iota.
    for (const Keyed& k : rows) {
      if (k.key != key) continue;
      rolls.push_back(k.roll);
      values.push_back(k.value);
    }
  }

  // Null before the suite starts, after a failed open and after teardown.
  static sqlite3* db_;
  static std::string openError_;
};

sqlite3* DeliveredRulesData::db_ = nullptr;
std::string DeliveredRulesData::openError_;

// The program runs these texts exactly. Unordered ones must come back in stored order, and the
// quoted ORDER BY constants must not sort anything.
TEST_F(DeliveredRulesData, ProgramQueriesRunAndReturnStoredOrder) {
  struct Case {
    const char* query;
    const char* storedOrder;  // the same rows by rowid
  };
  // In the ORDER BY texts a single-quoted name is a string constant, the same for each row, so it
  // gives no sort key. After FROM, SQLite accepts the quoted 'Guns' as a table name.
  const Case cases[] = {
      {"select * from Skills order by 'Name'", "SELECT * FROM Skills ORDER BY rowid"},
      {"select * from Skills", "SELECT * FROM Skills ORDER BY rowid"},
      {"select * from Skills where Special='Blade Combat'",
       "SELECT * FROM Skills WHERE Special = 'Blade Combat' ORDER BY rowid"},
      {"select Male from Nobility ORDER BY Social", "SELECT Male FROM Nobility ORDER BY Social"},
      {"select Female from Nobility ORDER BY Social",
       "SELECT Female FROM Nobility ORDER BY Social"},
      {"select Title from Ranks where Department='Deck'",
       "SELECT Title FROM Ranks WHERE Department = 'Deck' ORDER BY rowid"},
      {"select Title from Ranks where Department='Engineering'",
       "SELECT Title FROM Ranks WHERE Department = 'Engineering' ORDER BY rowid"},
      {"select Title from Ranks where Department='Purser'",
       "SELECT Title FROM Ranks WHERE Department = 'Purser' ORDER BY rowid"},
      {"select Title from Ranks where Department='Administration'",
       "SELECT Title FROM Ranks WHERE Department = 'Administration' ORDER BY rowid"},
      {"select Title from Ranks where Department='Sales'",
       "SELECT Title FROM Ranks WHERE Department = 'Sales' ORDER BY rowid"},
      {"select Title from Ranks where Department='Free Trader'",
       "SELECT Title FROM Ranks WHERE Department = 'Free Trader' ORDER BY rowid"},
      {"select * from Ranks", "SELECT * FROM Ranks ORDER BY rowid"},
      {"select * from DepartmentSkills", "SELECT * FROM DepartmentSkills ORDER BY rowid"},
      {"select * from DepartmentSkills order by 'Roll'",
       "SELECT * FROM DepartmentSkills ORDER BY rowid"},
      {"select * from ServiceSkills", "SELECT * FROM ServiceSkills ORDER BY rowid"},
      {"select * from SpecialDuty", "SELECT * FROM SpecialDuty ORDER BY rowid"},
      {"select * from SurvivalRoll", "SELECT * FROM SurvivalRoll ORDER BY rowid"},
      {"select * from SkillsRoll", "SELECT * FROM SkillsRoll ORDER BY rowid"},
      {"select * from BonusRoll", "SELECT * FROM BonusRoll ORDER BY rowid"},
      {"select * from Cash", "SELECT * FROM Cash ORDER BY rowid"},
      {"select * from Material", "SELECT * FROM Material ORDER BY rowid"},
      {"select * from Blades", "SELECT * FROM Blades ORDER BY rowid"},
      {"select * from Guns", "SELECT * FROM Guns ORDER BY rowid"},
      {"select * from 'Guns'", "SELECT * FROM Guns ORDER BY rowid"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    Rows got = Select(c.query);
    Rows want = Select(c.storedOrder);
    // Two empty results would compare as equal, so an empty table has to be rejected separately.
    EXPECT_FALSE(got.empty());
    // Fatal, because the loops below index the expected rows by the size of the actual ones. It
    // leaves the whole test, so later queries are not tried after a mismatch.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
      ASSERT_EQ(got[i].size(), want[i].size());
      // Compares text only, so a NULL would match an empty string here; ColumnsHoldTheirTypes
      // covers the difference.
      for (size_t j = 0; j < got[i].size(); ++j) EXPECT_EQ(got[i][j].text, want[i][j].text);
    }
  }
}

// Integer columns hold integers and text columns text, never NULL: the rules read them through
// typed accessors and compare rolls and ranks by value.
TEST_F(DeliveredRulesData, ColumnsHoldTheirTypes) {
  struct Case {
    const char* table;
    const char* column;
    int type;
  };
  const Case cases[] = {
      {"Skills", "Name", SQLITE_TEXT},
      {"Skills", "Description", SQLITE_TEXT},
      {"Skills", "Special", SQLITE_TEXT},
      {"Nobility", "Social", SQLITE_INTEGER},
      {"Nobility", "Male", SQLITE_TEXT},
      {"Nobility", "Female", SQLITE_TEXT},
      {"Ranks", "Department", SQLITE_TEXT},
      {"Ranks", "Rank", SQLITE_INTEGER},
      {"Ranks", "Title", SQLITE_TEXT},
      {"Ranks", "Prerequisites", SQLITE_TEXT},
      {"Ranks", "ExamRoll", SQLITE_INTEGER},
      {"DepartmentSkills", "Department", SQLITE_TEXT},
      {"DepartmentSkills", "Roll", SQLITE_INTEGER},
      {"DepartmentSkills", "Skill", SQLITE_TEXT},
      {"ServiceSkills", "Category", SQLITE_TEXT},
      {"ServiceSkills", "Roll", SQLITE_INTEGER},
      {"ServiceSkills", "Skill", SQLITE_TEXT},
      {"SpecialDuty", "Rank", SQLITE_TEXT},
      {"SpecialDuty", "Roll", SQLITE_INTEGER},
      {"SpecialDuty", "Duty", SQLITE_TEXT},
      {"SurvivalRoll", "Department", SQLITE_TEXT},
      {"SurvivalRoll", "Assignment", SQLITE_TEXT},
      {"SurvivalRoll", "Roll", SQLITE_INTEGER},
      {"SkillsRoll", "Department", SQLITE_TEXT},
      {"SkillsRoll", "Assignment", SQLITE_TEXT},
      {"SkillsRoll", "Roll", SQLITE_INTEGER},
      {"BonusRoll", "Department", SQLITE_TEXT},
      {"BonusRoll", "Assignment", SQLITE_TEXT},
      {"BonusRoll", "Roll", SQLITE_INTEGER},
      {"Cash", "Line", SQLITE_TEXT},
      {"Cash", "Roll", SQLITE_INTEGER},
      {"Cash", "Benefit", SQLITE_INTEGER},
      {"Material", "Line", SQLITE_TEXT},
      {"Material", "Roll", SQLITE_INTEGER},
      {"Material", "Benefit", SQLITE_TEXT},
      {"Blades", "Blade", SQLITE_TEXT},
      {"Blades", "Description", SQLITE_TEXT},
      {"Guns", "Gun", SQLITE_TEXT},
      {"Guns", "Description", SQLITE_TEXT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table) + "." + c.column);
    Rows rows = Select(std::string("SELECT ") + c.column + " FROM " + c.table);
    // An empty table would skip the loop below and pass with nothing checked.
    EXPECT_FALSE(rows.empty());
    // This looks at the stored type of each value, not at the column's declaration. A roll stored
    // as the text '7' would still read as the number 7 in the other tests and fail only here.
    for (const Row& r : rows) EXPECT_EQ(r[0].type, c.type) << "value '" << r[0].text << "'";
  }
}

// The skill pages print these tables; the die must give what the player reads.
TEST_F(DeliveredRulesData, ServiceSkillsMatchTheSkillPages) {
  // The place in each list is the roll minus one: on Merchant Life, a roll of 5 gives the fifth
  // entry, "+1 Edu".
  const std::map<std::string, std::vector<std::string>> pages = {
      {"Merchant Life", {"Brawling", "Carousing", "Gambling", "Trader", "+1 Edu", "Carousing"}},
      {"Shipboard Life",
       {"Gambling", "Blade Combat", "Vacc Suit", "Zero-G Combat", "Communications", "Jack-o-T"}},
      {"Planet Bound Life",
       {"Gun Combat", "Streetwise", "Vacc Suit", "Vacc Suit", "Gun Combat", "Brawling"}},
      {"Master Skills", {"Administration", "Computer", "Navigation", "Pilot", "Leader", "Bribery"}},
      {"Mercantile Skills",
       {"Streetwise", "Broker", "Trader", "Liaison", "Administration", "Legal"}},
      {"Officer Skills", {"Brawling", "Vehicle", "Ships Boat", "Gun Combat", "Liaison", "Liaison"}},
      {"Medical Skills", {"Steward", "Medical", "Medical", "Medical", "Computer", "Medical"}},
      {"Free Trader Life", {"+1 Dex", "Brawling", "Streetwise", "Forgery", "Bribery", "Legal"}},
      {"Free Trader Service",
       {"Steward", "Trader", "Broker", "Administration", "Gunnery", "Leader"}},
      {"Free Trader Business",
       {"Engineering", "Navigation", "Steward", "Legal", "Pilot", "Broker"}},
  };
  std::vector<Keyed> rows = KeyedRows("ServiceSkills", "Category", "Skill");
  for (const auto& [category, skills] : pages) {
    SCOPED_TRACE(category);
    std::vector<long long> rolls;
    std::vector<Cell> got;
    RowsOf(rows, category, rolls, got);
    // Checked apart from the names because the names are compared by position, which matches the
    // roll only when the rolls run 1 to 6 in stored order.
    EXPECT_EQ(rolls, Iota(1, 6));
    std::vector<std::string> names;
    for (const Cell& c : got) names.push_back(c.text);
    EXPECT_EQ(names, skills);
  }
  // The loop above finds missing categories; this one finds extra or misspelled ones.
  for (const Keyed& k : rows) EXPECT_EQ(pages.count(k.key), 1u) << "unknown category " << k.key;
}

TEST_F(DeliveredRulesData, DepartmentSkillsHaveSixPlainSkillsInRollOrder) {
  const std::set<std::string> skills = SkillNames();
  // Free Trader is not in this list, so a DepartmentSkills row under that name fails the last
  // check as unknown.
  const std::vector<std::string> tables = {"Deck", "Engineering", "Purser", "Administration",
                                           "Sales"};
  std::vector<Keyed> rows = KeyedRows("DepartmentSkills", "Department", "Skill");
  for (const std::string& dept : tables) {
    SCOPED_TRACE(dept);
    std::vector<long long> rolls;
    std::vector<Cell> got;
    RowsOf(rows, dept, rolls, got);
    EXPECT_EQ(rolls, Iota(1, 6));
    // The academy adds these without looking for raises or groups.
    for (const Cell& c : got) {
      EXPECT_EQ(skills.count(c.text), 1u) << "not a skill: '" << c.text << "'";
      EXPECT_FALSE(Contains(kGroups, c.text)) << c.text;
    }
  }
  for (const Keyed& k : rows)
    EXPECT_TRUE(Contains(tables, k.key)) << "unknown department " << k.key;
}

// Every service table entry is a raise with a readable characteristic code, a skill group that
// the picker resolves, or an existing skill.
TEST_F(DeliveredRulesData, ServiceTableEntriesAreRaisesGroupsOrSkills) {
  const std::set<std::string> skills = SkillNames();
  for (const std::string& s : Column("ServiceSkills", "Skill")) {
    if (!s.empty() && s[0] == '+') {
      // Stricter than IsRaise alone: "+2 Dex" is a readable raise but is refused here, while the
      // Material table may hold it.
      EXPECT_TRUE(IsRaise(s) && s[1] == '1') << "bad raise '" << s << "'";
    } else if (!Contains(kGroups, s)) {
      EXPECT_EQ(skills.count(s), 1u) << "not a skill: '" << s << "'";
    }
  }
}

// Names that the rules test or add by name must be spelled exactly as a Skills row.
TEST_F(DeliveredRulesData, SkillsNamedByTheRulesExist) {
  const std::set<std::string> skills = SkillNames();
  const char* named[] = {
      // skill limit's left-out weapons, and the skill page expansions
      "Automatic Pistol", "Body Pistol", "Accelerator Rifle", "Snub Pistol", "Laser Carbine",
      "Revolver", "Laser Rifle",
      // titles, promotion exams, yearly DMs
      "Steward", "Medical", "Navigation", "Administration", "Ships Boat", "Pilot", "Legal",
      "Mechanical", "Electronics", "Gravitics", "Engineering", "Gunnery", "Liaison", "Trader",
      "Broker", "Leader", "Bribery", "Streetwise",
      // special duty courses
      "Zero-G Combat", "Vacc Suit", "Brawling", "Computer", "Ship Tactics", "Communications",
      "Snub Revolver",
      // mustering out
      "Gambling",
      // page texts
      "Carousing", "Jack-o-T", "Forgery", "Forward Observer"};
  // The comparison is exact, so a difference in case, a hyphen or a trailing space counts as a
  // missing skill.
  for (const char* n : named) EXPECT_EQ(skills.count(n), 1u) << "missing skill '" << n << "'";
}

TEST_F(DeliveredRulesData, SkillRowsAreWellFormedAndGroupsHaveMembers) {
  Rows rows = Select("SELECT Name, Description, Special FROM Skills ORDER BY rowid");
  std::set<std::string> seen;
  std::map<std::string, int> members;
  for (const Row& r : rows) {
    SCOPED_TRACE(r[0].text);
    EXPECT_FALSE(r[0].text.empty());
    EXPECT_TRUE(seen.insert(r[0].text).second) << "duplicate skill";
    EXPECT_FALSE(r[1].text.empty()) << "no description";
    EXPECT_FALSE(Contains(kGroups, r[0].text)) << "a group is not a skill of its own";
    // An empty Special marks a skill that belongs to no group.
    if (!r[2].text.empty()) {
      EXPECT_TRUE(Contains(kGroups, r[2].text)) << "unknown group " << r[2].text;
      ++members[r[2].text];
    }
  }
  // Indexing the map gives 0 for a group that no skill named, so the check fails with the group's
  // name.
  for (const std::string& g : kGroups) EXPECT_GT(members[g], 0) << g << " has no members";

  // The skill pages expand these two picker choices into several skills.
  for (const char* gun : {"Handgun", "Laser Weapons"})
    EXPECT_EQ(Select(std::string("SELECT 1 FROM Skills WHERE Name = '") + gun +
                     "' AND Special = 'Gun Combat'")
                  .size(),
              1u)
        << gun;
}

// The blade sheet lists the Blade Combat skills and looks each one up in Blades.
TEST_F(DeliveredRulesData, EveryBladeSkillHasABladeRow) {
  std::map<std::string, std::string> blades;
  for (const Row& r : Select("SELECT Blade, Description FROM Blades ORDER BY rowid")) {
    EXPECT_TRUE(blades.emplace(r[0].text, r[1].text).second) << "duplicate blade " << r[0].text;
    EXPECT_FALSE(r[1].text.empty()) << r[0].text << " has no description";
  }
  // With select *, r[0] is the table's first column, so this check needs the skill name to stand
  // first in Skills. It works one way only: a blade without a matching skill is not reported.
  Rows skills = Select("select * from Skills where Special='Blade Combat'");
  EXPECT_FALSE(skills.empty());
  for (const Row& r : skills)
    EXPECT_EQ(blades.count(r[0].text), 1u) << "no Blades row for " << r[0].text;
}

// A gun is taken as a benefit, or as one more skill level when it is held already.
TEST_F(DeliveredRulesData, GunsHaveDescriptionsAndAreSkills) {
  const std::set<std::string> skills = SkillNames();
  Rows guns = Select("SELECT Gun, Description FROM Guns ORDER BY rowid");
  EXPECT_FALSE(guns.empty());
  std::set<std::string> seen;
  for (const Row& r : guns) {
    SCOPED_TRACE(r[0].text);
    EXPECT_TRUE(seen.insert(r[0].text).second) << "duplicate gun";
    EXPECT_FALSE(r[1].text.empty()) << "no description";
    // Each gun needs a skill of the same spelling, but a skill may exist without a gun row.
    EXPECT_EQ(skills.count(r[0].text), 1u) << "not spelled as a skill";
  }
}

// The title walks step one row per rank from the department's first row, so each department's
// rows must stand together and in rank order; the Purser has a pair for ranks 2 and 3.
TEST_F(DeliveredRulesData, RanksStandTogetherInRankOrder) {
  const std::map<std::string, std::vector<long long>> ranks = {
      {"Deck", Iota(0, 7)},        {"Free Trader", Iota(0, 6)},
      {"Engineering", Iota(0, 4)}, {"Administration", Iota(0, 4)},
      {"Sales", Iota(0, 4)},       {"Purser", {0, 1, 2, 2, 3, 3, 4}},
  };
  Rows rows =
      Select("SELECT Department, Rank, Title, Prerequisites, ExamRoll FROM Ranks ORDER BY rowid");
  // Holds indexes into rows, in ascending order for each department.
  std::map<std::string, std::vector<size_t>> positions;
  for (size_t i = 0; i < rows.size(); ++i) positions[rows[i][0].text].push_back(i);
  // Catches departments that the table above doesn't list. It must come before the loop, since
  // looking up a missing department there would add an entry and change the size.
  EXPECT_EQ(positions.size(), ranks.size());
  for (const auto& [dept, want] : ranks) {
    SCOPED_TRACE(dept);
    const std::vector<size_t>& pos = positions[dept];
    // Fatal, because back and front below need at least one row, and want is indexed by the same
    // positions.
    ASSERT_EQ(pos.size(), want.size());
    // Equal only when the rows have no gap. Eight Deck rows at 0 to 7 give 7 - 0 + 1 = 8; with a
    // foreign row among them the last index is 8 and the result 9.
    EXPECT_EQ(pos.back() - pos.front() + 1, pos.size()) << "rows of another department between";
    // Starts empty for each department, so two departments may share a title but one may not
    // repeat it.
    std::set<std::string> titles;
    for (size_t k = 0; k < pos.size(); ++k) {
      const Row& r = rows[pos[k]];
      SCOPED_TRACE(r[2].text);
      EXPECT_EQ(r[1].num, want[k]);
      EXPECT_FALSE(r[2].text.empty());
      // The rank window lists "O<rank> - <title>" and takes the title from character 6 on.
      EXPECT_EQ(std::to_string(r[1].num).size(), 1u);
      EXPECT_TRUE(titles.insert(r[2].text).second) << "title used twice";
      EXPECT_FALSE(r[3].text.empty()) << "no prerequisites text";
      EXPECT_GE(r[4].num, 2);
      EXPECT_LE(r[4].num, 12);
    }
  }
  const std::vector<size_t>& purser = positions["Purser"];
  ASSERT_EQ(purser.size(), 7u);
  const std::vector<std::string> pairs = {"Assistant Purser", "Assistant Medic", "Purser", "Medic"};
  // The offset skips the rows of ranks 0 and 1, so k from 0 to 3 reads rows 2 to 5, whose ranks
  // are 2, 2, 3, 3. The order within each pair is fixed too: the purser title comes before the
  // medic title.
  for (size_t k = 0; k < pairs.size(); ++k) EXPECT_EQ(rows[purser[2 + k]][2].text, pairs[k]);
}

TEST_F(DeliveredRulesData, NobilityHasATitlePairForSocialElevenToFifteen) {
  Rows rows = Select("SELECT Social, Male, Female FROM Nobility ORDER BY Social");
  std::vector<long long> social;
  for (const Row& r : rows) {
    social.push_back(r[0].num);
    EXPECT_FALSE(r[1].text.empty()) << r[0].num;
    EXPECT_FALSE(r[2].text.empty()) << r[0].num;
  }
  // The rows are sorted by Social, so this one comparison finds a missing value, a repeated one
  // and one outside 11 to 15.
  EXPECT_EQ(social, Iota(11, 15));
}

TEST_F(DeliveredRulesData, SpecialDutyCoversBothCategoriesWithKnownDuties) {
  const std::vector<std::string> duties = {
      "Security Training", "Trade Station",   "Helm Training", "Drive Training",
      "Steward Training",  "Command School",  "Deck School",   "Engineering School",
      "Purser School",     "Business School", "Commission",    "Department Test"};
  std::vector<Keyed> rows = KeyedRows("SpecialDuty", "Rank", "Duty");
  for (const std::string category : {"Officer", "Deck Hands"}) {
    SCOPED_TRACE(category);
    std::vector<long long> rolls;
    std::vector<Cell> got;
    RowsOf(rows, category, rolls, got);
    // Stored order is free in this table, but each roll from 1 to 7 must occur once. After the
    // sort the rolls no longer line up with got, so the loop below uses the duties alone.
    std::sort(rolls.begin(), rolls.end());
    EXPECT_EQ(rolls, Iota(1, 7));
    for (const Cell& c : got) EXPECT_TRUE(Contains(duties, c.text)) << "unknown duty " << c.text;
  }
  for (const Keyed& k : rows) {
    EXPECT_TRUE(k.key == "Officer" || k.key == "Deck Hands") << "unknown category " << k.key;
    // An officer drawing a commission would be set back to the cadet rank.
    if (k.key == "Officer") {
      EXPECT_NE(k.value.text, "Commission");
    }
  }
}

// Every department and assignment a year can bring has exactly one target in each table.
TEST_F(DeliveredRulesData, YearTargetsCoverEveryDepartmentAndAssignment) {
  std::set<std::pair<std::string, std::string>> pairs;
  for (const char* dept : {"Deck", "Engineering", "Purser", "Administration", "Sales"})
    for (const char* a : {"Route", "Charter", "Speculative Trade", "Exploratory Trade"})
      pairs.insert({dept, a});
  for (const char* a : {"Route", "Exploratory Trade", "No Business", "Charter", "Speculative Trade",
                        "Smuggling", "Piracy"})
    pairs.insert({"Free Trader", a});
  // Five departments with four assignments give 20 pairs, and Free Trader adds 7. The set would
  // silently swallow a pair listed twice, and this count would show it.
  ASSERT_EQ(pairs.size(), 27u);

  struct Case {
    const char* table;
    bool zeroAllowed;  // a bonus target of 0 means "no bonus"; elsewhere it is a lost value
  };
  for (const Case& c :
       {Case{"SurvivalRoll", false}, Case{"SkillsRoll", false}, Case{"BonusRoll", true}}) {
    SCOPED_TRACE(c.table);
    // Counts rows per pair, so a missing target shows as 0 and a doubled one as 2 in the check
    // after the loop.
    std::map<std::pair<std::string, std::string>, int> count;
    for (const Row& r :
         Select(std::string("SELECT Department, Assignment, Roll FROM ") + c.table)) {
      std::pair<std::string, std::string> key{r[0].text, r[1].text};
      EXPECT_EQ(pairs.count(key), 1u) << "unexpected pair " << key.first << "/" << key.second;
      ++count[key];
      // A 0 skips the range check only in BonusRoll; in the other two tables it fails the lower
      // bound. A 1 fails in all three.
      if (!(c.zeroAllowed && r[2].num == 0)) {
        EXPECT_GE(r[2].num, 2) << key.first << "/" << key.second;
        EXPECT_LE(r[2].num, 12) << key.first << "/" << key.second;
      }
    }
    for (const auto& p : pairs) EXPECT_EQ(count[p], 1) << p.first << "/" << p.second;
  }
}

// The mustering-out page lists each line's rows in stored order beside the rolls 1 to 7.
TEST_F(DeliveredRulesData, BenefitTablesHaveSevenRollsPerLineInOrder) {
  for (const char* table : {"Cash", "Material"}) {
    SCOPED_TRACE(table);
    std::vector<Keyed> rows = KeyedRows(table, "Line", "Benefit");
    for (const std::string& line : kLines) {
      SCOPED_TRACE(line);
      std::vector<long long> rolls;
      std::vector<Cell> values;
      RowsOf(rows, line, rolls, values);
      // Not sorted first, unlike the special duty rolls, because here the stored order itself
      // matters.
      EXPECT_EQ(rolls, Iota(1, 7));
    }
    for (const Keyed& k : rows) EXPECT_TRUE(Contains(kLines, k.key)) << "unknown line " << k.key;
  }
}

TEST_F(DeliveredRulesData, CashHoldsThePagesDesignColumn) {
  const std::vector<long long> design = {20000, 20000, 30000, 30000, 50000, 50000, 100000};
  std::vector<Keyed> rows = KeyedRows("Cash", "Line", "Benefit");
  // Counts the lines whose seven amounts equal the design column in the same order. One is enough,
  // so the other lines may pay differently.
  int matching = 0;
  for (const std::string& line : kLines) {
    std::vector<long long> rolls, amounts;
    std::vector<Cell> values;
    RowsOf(rows, line, rolls, values);
    for (const Cell& c : values) {
      amounts.push_back(c.num);
      EXPECT_GT(c.num, 0) << line;
      // The yearly bonus pays half of one roll.
      EXPECT_EQ(c.num % 2, 0) << line << ": odd amount";
    }
    if (amounts == design) ++matching;
  }
  EXPECT_GE(matching, 1) << "no line pays the column that the mustering-out page shows";
}

TEST_F(DeliveredRulesData, MaterialBenefitsAreReadable) {
  // Each flag records that a kind of benefit occurs somewhere in the table. Without them, a table
  // that lacks a kind altogether would pass the spelling checks.
  bool raise = false, blade = false, gun = false, aid = false, ship = false;
  for (const std::string& b : Column("Material", "Benefit")) {
    SCOPED_TRACE(b);
    EXPECT_FALSE(b.empty());
    if (!b.empty() && b[0] == '+') {
      EXPECT_TRUE(IsRaise(b)) << "the code must stand in characters 4 to 6";
      raise = true;
    }
    // Lowercased only to recognise near misses; the checks below compare the original spelling.
    // "BLADE" becomes "blade" and then fails against "Blade".
    std::string lower = b;
    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
    // Near misses would silently become named benefits.
    if (lower == "blade") {
      EXPECT_EQ(b, "Blade");
    }
    if (lower == "gun") {
      EXPECT_EQ(b, "Gun");
    }
    // Searches within the text rather than comparing all of it, so variants such as "Zembrin Aid"
    // are caught as well.
    if (lower.find("zembrin") != std::string::npos) {
      EXPECT_EQ(b, "Zembrins' Aid");
    }
    // The comparison binds tighter than |=, so each flag turns true at the first match and stays
    // true for the rest of the loop.
    blade |= b == "Blade";
    gun |= b == "Gun";
    aid |= b == "Zembrins' Aid";
    // Any one of the three ships is enough to set the flag.
    ship |= b == "Free Trader" || b == "Fat Trader" || b == "Far Trader";
  }
  EXPECT_TRUE(raise);
  EXPECT_TRUE(blade);
  EXPECT_TRUE(gun);
  EXPECT_TRUE(aid);
  EXPECT_TRUE(ship);
}

}  // namespace
