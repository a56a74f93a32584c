#pragma once
// The one narrow way the rules reach the windows: the main window's header fields by name, the
// career log, the skill picker and the sex choice. The shell and the main window register their
// parts at start-up; tests register their own.

#include <QString>
#include <functional>

namespace Module1 {

struct UI {
  // Header text fields by control name ("LineText", "StrText", ...).
  std::function<QString(const QString& field)> GetField;
  std::function<void(const QString& field, const QString& text)> SetField;
  // 0 "Male", 1 "Female".
  std::function<int()> Sex;
  // Appends text to the career log; SetLogBold sets length characters of the log bold from
  // position start.
  std::function<void(const QString& text)> AppendLog;
  std::function<void(int start, int length)> SetLogBold;
  std::function<int()> LogLength;
  std::function<void()> ScrollLogToEnd;
  // Shows the skill picker sheet modally over the main window.
  std::function<void()> ShowSkillPicker;
};

UI& ui();

// A header field's text (empty while no window is registered), and its setter.
QString HeaderField(const QString& name);
void SetHeaderField(const QString& name, const QString& text);

}  // namespace Module1
