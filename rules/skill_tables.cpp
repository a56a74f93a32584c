#include "rules/module1.h"

namespace Module1 {

QString GetSkillTableSkill(const QString& /*category*/) { return {}; }
QString GetDepartmentSkill(const QString& /*department*/) { return {}; }
QStringList GetDepartmentSkillSet(const QString& /*department*/) { return {}; }
QStringList GetSkillSet(const QString& /*group*/) { return {}; }
void DoSkillPicker() {  }

}  // namespace Module1
