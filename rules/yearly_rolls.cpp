#include "rules/module1.h"

namespace Module1 {

int GetSurvival(const QString& /*department*/, const QString& /*assignment*/) { return 0; }
bool GetSkill(const QString& /*department*/, const QString& /*assignment*/) { return false; }
bool GetBonus(const QString& /*department*/, const QString& /*assignment*/) { return false; }

}  // namespace Module1
