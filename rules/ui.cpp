/*
 * Keeps the one shared set of window hooks and lets header fields be used before any are
 * registered.
 */
#include "rules/ui.h"

namespace Module1 {

UI& ui() {
  static UI u;
  return u;
}

QString HeaderField(const QString& name) {
  UI& u = ui();
  return u.GetField ? u.GetField(name) : QString();
}

void SetHeaderField(const QString& name, const QString& text) {
  UI& u = ui();
  if (u.SetField) u.SetField(name, text);
}

}  // namespace Module1
