#include "rules/module1.h"

namespace Module1 {

int GetCashBenefit(const QString& /*line*/) { return 0; }
QString GetMaterialBenefit(const QString& /*line*/) { return {}; }
QList<int> GetCashSet(const QString& /*line*/) { return {}; }
QStringList GetMaterialSet(const QString& /*line*/) { return {}; }
QStringList GetBladeSet() { return {}; }
QString GetBladeDescription(const QString& /*blade*/) { return {}; }
QStringList GetGunSet() { return {}; }
QString GetGunDescription(const QString& /*gun*/) { return {}; }
bool HasGambling() { return false; }
bool HasBenefit(const QString& /*benefit*/) { return false; }

}  // namespace Module1
