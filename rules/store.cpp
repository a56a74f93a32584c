#include <QDir>

#include "platform/core_seams.h"
#include "platform/files.h"
#include "rules/module1.h"

namespace Module1 {

QString chardbFile;
QString staticdbFile;
QString Assignment;
int AssignmentConfirm = 0;
bool AssignmentDM = false;
bool DepartmentTest = false;
bool PromotionSkill = false;
int O0PromotionYear = 0;
int O4PromotionYear = 0;
QString SkillSelection;
bool BusinessSchool = false;

QString GetResourceFolder() {
  using namespace platform;
  return Child(Parent(Parent(ExecutableFile())), "Resources");
}

static void ReportDatabaseError(int code, const QString& message) {
  platform::coreSeams().Beep();
  platform::coreSeams().MsgBox("Database Error: " + QString::number(code) + platform::EndOfLine +
                               platform::EndOfLine + message);
}

static bool connectTo(platform::Database& db, const QString& file, bool readOnly) {
  db.DatabaseFile = file;
  db.ReadOnly = readOnly;
  // Whatever fails first in this operation, the connection, its select, a column the table lacks
  // or a write, is reported once; the operation then gives its neutral result.
  db.OnError = ReportDatabaseError;
  return db.Connect();
}

bool ConnectChar(platform::Database& db) {
  return connectTo(db, chardbFile, false);
}
bool ConnectStatic(platform::Database& db) {
  return connectTo(db, staticdbFile, true);
}

}  // namespace Module1
