#include "rules/module1.h"

namespace Module1 {

void SetNobility(const QString& /*sex*/) {  }
void IncRank() {  }
void UpdateRankTitle() {  }
QStringList GetRankSet(const QString& /*department*/) { return {}; }
QString GetQualifications(const QString& /*department*/, const QString& /*title*/) { return {}; }

}  // namespace Module1
