#include "rules/module1.h"

namespace Module1 {

QStringList GetAllSkills() { return {}; }
QString GetSkillDescription(const QString& /*name*/) { return {}; }

}  // namespace Module1
