#include "rules/module1.h"

namespace Module1 {

QString GetSpecialDuty() { return {}; }
void DoSpecialDuty(const QString& /*duty*/) {  }

}  // namespace Module1
