/*
 * Rolls dice through the core seam, writes numbers as single digits and sends log lines to
 * whichever UI hooks are set.
 */
#include "platform/core/core_seams.h"
#include "platform/core/files.h"
#include "rules/module1.h"

namespace Module1 {

int Roll1Die() {
  return platform::coreSeams().RollDie();
}

int Roll2Dice() {
  int first = platform::coreSeams().RollDie();
  int second = platform::coreSeams().RollDie();
  return first + second;
}

// Out-of-range values clamp to 0 or F, keeping one character; 12 becomes 'A' + 2, C.
QString Hx(int n) {
  if (n < 0) return "0";
  if (n > 15) return "F";
  if (n <= 9) return QString::number(n);
  return QString(QChar('A' + (n - 10)));
}

void AddToLog(const QString& text) {
  UI& u = ui();
  if (u.AppendLog) u.AppendLog(text + platform::EndOfLine);
  // Follow the newest line however long the log grows.
  if (u.ScrollLogToEnd) u.ScrollLogToEnd();
}

}  // namespace Module1
