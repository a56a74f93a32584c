#include <algorithm>

#include "rules/module1.h"

namespace Module1 {

namespace {

bool largeLine(const QString& line) {
  return line == "Megacorp" || line == "Sector";
}

// A department move: the header field, the stored copy and one log line.
void assignDepartment(const QString& department) {
  SetHeaderField("DepartmentText", department);
  SaveStr("Department", department);
  AddToLog("Assigned to " + department + " Department");
}

// The assignment tables, one row per clamped roll 2 to 13: large lines, Free Trader, small lines.
struct AssignmentRow {
  const char* large;
  const char* freeTrader;
  const char* small;
};
// clang-format off
const AssignmentRow kAssignments[] = {
    {"Transfer Down",     "Transfer Up",       "Transfer Down"},
    {"Route",             "Route",             "Route"},
    {"Route",             "Exploratory Trade", "Route"},
    {"Route",             "Route",             "Route"},
    {"Route",             "No Business",       "Route"},
    {"Route",             "Route",             "Charter"},
    {"Route",             "No Business",       "Speculative Trade"},
    {"Charter",           "Charter",           "Speculative Trade"},
    {"Speculative Trade", "Speculative Trade", "Exploratory Trade"},
    {"Exploratory Trade", "Exploratory Trade", "Exploratory Trade"},
    {"Special Duty",      "Smuggling",         "Special Duty"},
    {"Special Duty",      "Piracy",            "Transfer Up"},
};
// clang-format on

// The ladder of lines from top to bottom, with the log line of a move onto each rung.
struct Rung {
  const char* line;
  const char* logLine;
};
const Rung kLadder[] = {
    {"Megacorp", nullptr},
    {"Sector", "Transferred to a Sector line"},
    {"Subsector", "Transferred to a Subsector line"},
    {"Interface", "Transferred to an Interface line"},
    {"Fledgling", "Transferred to a Fledgling line"},
    {"Free Trader", "Transferred to a Free Trader"},
};
constexpr int kRungs = sizeof(kLadder) / sizeof(kLadder[0]);

}  // namespace

void SetTerm(int term, int assignment) {
  SaveInt("Term", term);
  if (ui().SetField) ui().SetField("TermText", QString::number(term));
  SaveInt("Assignment", assignment);
  QString line = "Term " + QString::number(term) + " Assignment " + QString::number(assignment);
  int start = ui().LogLength ? ui().LogLength() : 0;
  AddToLog(line);
  if (ui().SetLogBold) ui().SetLogBold(start, line.size());
}

QString GetDepartment() {
  const int dm = (GetBool("College") || GetBool("Academy")) ? 1 : 0;
  const int roll = Roll1Die() + dm;
  if (roll <= 3) return "Purser";
  const bool large = largeLine(HeaderField("LineText"));
  if (roll == 4) return large ? "Sales" : "Engineering";
  if (roll <= 6) return "Engineering";
  return large ? "Engineering" : "Deck";
}

QString GetAssignment() {
  // A transfer moves the character and rolls again on the new line's table.
  for (;;) {
    const QString line = HeaderField("LineText");
    int dm = 0;
    if (line == "Free Trader") {
      if (GetInt("Social") <= 5) dm += 1;
    } else {
      if (GetBool("College") && !GetBool("Officer")) dm += 1;
      if (GetInt("Education") <= 6) dm -= 1;
      if (GetInt("Social") >= 10) dm += 1;
      if (AssignmentDM) {
        // The senior officer's option counts for one roll only.
        AssignmentDM = false;
        dm += 1;
      }
    }
    const int roll = std::clamp(Roll2Dice() + dm, 2, 13);
    const AssignmentRow& row = kAssignments[roll - 2];
    const QString entry = largeLine(line)         ? row.large
                          : line == "Free Trader" ? row.freeTrader
                                                  : row.small;
    if (entry != "Transfer Up" && entry != "Transfer Down") return entry;
    GetTransfer(entry);
  }
}

void GetTransfer(const QString& direction) {
  const QString before = HeaderField("LineText");
  int from = -1;
  for (int i = 0; i < kRungs; ++i)
    if (before == kLadder[i].line) from = i;
  int to = from;
  if (from >= 0) {
    // Up stops at Sector: nobody moves up into Megacorp.
    if (direction == "Transfer Up")
      to = from >= 2 ? from - 1 : from;
    else
      to = from < kRungs - 1 ? from + 1 : from;
  }
  if (to != from) {
    const QString after = kLadder[to].line;
    SetHeaderField("LineText", after);
    SaveStr("LineType", after);
    AddToLog(kLadder[to].logLine);
    if (before == "Free Trader") {
      // Off the Free Trader line below rank 4 the character needs a department of a line.
      if (GetInt("Rank") < 4) {
        assignDepartment(GetDepartment());
        if (GetBool("Officer")) UpdateRankTitle();
      }
    } else if (after == "Free Trader") {
      assignDepartment("Free Trader");
      if (GetBool("Officer")) {
        // The Free Trader line has no rank 0.
        if (GetInt("Rank") == 0) SaveInt("Rank", 1);
        UpdateRankTitle();
      }
    }
  }
  // Senior ranks off the Free Trader line serve on Deck, moved or not, already there or not.
  if (GetInt("Rank") >= 4 && HeaderField("LineText") != "Free Trader") {
    assignDepartment("Deck");
    if (GetBool("Officer")) UpdateRankTitle();
  }
}

bool GetAvailable() {
  int dm = 0;
  if (GetInt("Intelligence") >= 9) dm += 1;
  const QString line = HeaderField("LineText");
  if (line != "Free Trader" && GetInt("Education") >= 9) dm += 1;
  const QString department = HeaderField("DepartmentText");
  int target = 0;
  if (line == "Free Trader") {
    target = 8;
  } else {
    const bool large = largeLine(line);
    if (department == "Deck")
      target = large ? 9 : 10;
    else if (department == "Engineering")
      target = 8;
    else if (department == "Administration")
      target = large ? 8 : 9;
    else if (department == "Purser")
      target = large ? 7 : 6;
    else if (department == "Sales")
      target = 6;
  }
  return Roll2Dice() + dm >= target;
}

}  // namespace Module1
