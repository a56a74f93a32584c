#pragma once
// The character store and the career rules.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/core/actions.h"
#include "platform/core/database.h"
#include "rules/ui.h"

namespace Module1 {

// ---- Locations and career state ----
extern QString chardbFile;
extern QString staticdbFile;

extern QString Assignment;
extern int AssignmentConfirm;
extern bool AssignmentDM;
extern bool DepartmentTest;
extern bool PromotionSkill;
extern int O0PromotionYear;
extern int O4PromotionYear;
extern QString SkillSelection;
extern bool BusinessSchool;
// Takes the career state above and returns what puts it back: a user's action that fails leaves
// the career as it was before it.
std::function<void()> KeepCareer();

// The folder "Resources" beside the folder that holds the executable.
QString GetResourceFolder();

// ---- Store access (one connection per operation; within a user's action, one per action) ----
// The tables and columns that the program reads and writes in the store and the rules database.
const std::vector<platform::TableColumns>& StoreSchema();
const std::vector<platform::TableColumns>& RulesSchema();
// Checks both databases (once per location and run, again after a failure of one): a damaged,
// incomplete or missing one, or a store that cannot be written, throws platform::ActionFailure
// with one message naming the file, what is wrong and what to do.
void RequireDatabases();
// Connects db to the character or rules database, checked first as above; within a user's action
// it joins the action's one connection to that file and its transaction. The first failure of
// the operation on db (the connection, the select, a column the table lacks, a write or a commit,
// also the action's commit at its end) throws platform::ActionFailure with the "Database Error: "
// message: the user's action stops at the failed operation, is undone, and its dispatch shows that
// message once.
bool ConnectChar(platform::Database& db);
bool ConnectStatic(platform::Database& db);
// Every key of the store set to 0, False or empty text and the three lists emptied, as the reset
// does.
void EmptyStore();
// Whether the store holds what EmptyStore leaves already (the usual case at start, after a
// closed window's reset): read through one connection, nothing written.
bool StoreHoldsNothing();

bool GetBool(const QString& key);
int GetInt(const QString& key);
void SaveBool(const QString& key, bool value);
void SaveInt(const QString& key, int value);
void SaveStr(const QString& key, const QString& value);

// ---- Dice, digits and the career log (dice_and_log.cpp) ----
int Roll1Die();
int Roll2Dice();
QString Hx(int n);
void AddToLog(const QString& text);

// ---- Terms, departments, assignments and transfers (terms.cpp) ----
void SetTerm(int term, int assignment);
QString GetDepartment();
QString GetAssignment();
void GetTransfer(const QString& direction);
bool GetAvailable();

// ---- Character lists and the skill limit (lists.cpp) ----
void AddSkill(const QString& name);
void AddSA(const QString& assignment);
void AddBenefit(const QString& benefit);
void DeleteSkills();
void DeleteSAs();
void DeleteBenefits();
QStringList GetSkills();
QStringList GetSAs();
QStringList GetBenefits();
int SkillLevel(const QString& name);
bool SkillLevel2(const QStringList& names);
void CheckSkillLimit();

// ---- Rules database lookups of skills (rules_db.cpp) ----
QStringList GetAllSkills();
QString GetSkillDescription(const QString& name);

// ---- Noble and rank titles (titles.cpp) ----
void SetNobility(const QString& sex);
void IncRank();
void UpdateRankTitle();
QStringList GetRankSet(const QString& department);
QString GetQualifications(const QString& department, const QString& title);

// ---- Promotion exam (exam.cpp) ----
bool DepartmentTestPassed(const QString& department);

// ---- Survival, skill and bonus rolls (yearly_rolls.cpp) ----
int GetSurvival(const QString& department, const QString& assignment);
bool GetSkill(const QString& department, const QString& assignment);
bool GetBonus(const QString& department, const QString& assignment);

// ---- Special duty (duty.cpp) ----
QString GetSpecialDuty();
void DoSpecialDuty(const QString& duty);

// ---- Characteristics and aging (aging.cpp) ----
void IncAttribute(const QString& text);
void DecAttribute(const QString& code);
void IncAge();

// ---- Skill tables and the skill picker (skill_tables.cpp) ----
QString GetSkillTableSkill(const QString& category);
QString GetDepartmentSkill(const QString& department);
QStringList GetDepartmentSkillSet(const QString& department);
QStringList GetSkillSet(const QString& group);
void DoSkillPicker();

// ---- Mustering-out benefits and weapons (benefits.cpp) ----
int GetCashBenefit(const QString& line);
QString GetMaterialBenefit(const QString& line);
QList<int> GetCashSet(const QString& line);
QStringList GetMaterialSet(const QString& line);
QStringList GetBladeSet();
QString GetBladeDescription(const QString& blade);
QStringList GetGunSet();
QString GetGunDescription(const QString& gun);
bool HasGambling();
bool HasBenefit(const QString& benefit);

}  // namespace Module1
