#include "rules/module1.h"

namespace Module1 {

void IncAttribute(const QString& /*text*/) {  }
void DecAttribute(const QString& /*code*/) {  }
void IncAge() {  }

}  // namespace Module1
