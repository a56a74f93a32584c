#include "rules/module1.h"

namespace Module1 {

bool DepartmentTestPassed() { return false; }

}  // namespace Module1
