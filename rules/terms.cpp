#include "rules/module1.h"

namespace Module1 {

void SetTerm(int term, int assignment) {
  SaveInt("Term", term);
  if (ui().SetField) ui().SetField("TermText", QString::number(term));
  SaveInt("Assignment", assignment);
  QString line = "Term " + QString::number(term) + " Assignment " + QString::number(assignment);
  int start = ui().LogLength ? ui().LogLength() : 0;
  AddToLog(line);
  if (ui().SetLogBold) ui().SetLogBold(start, line.size());
}

QString GetDepartment() { return {}; }
QString GetAssignment() { return {}; }
void GetTransfer(const QString& /*direction*/) {  }
bool GetAvailable() { return false; }

}  // namespace Module1
