#include "rules/module1.h"

namespace Module1 {

void AddSkill(const QString& /*name*/) {  }
void AddSA(const QString& /*assignment*/) {  }
void AddBenefit(const QString& /*benefit*/) {  }
void DeleteSkills() {  }
void DeleteSAs() {  }
void DeleteBenefits() {  }
QStringList GetSkills() { return {}; }
QStringList GetSAs() { return {}; }
QStringList GetBenefits() { return {}; }
int SkillLevel(const QString& /*name*/) { return 0; }
bool SkillLevel2(const QStringList& /*names*/) { return false; }
void CheckSkillLimit() {  }

}  // namespace Module1
