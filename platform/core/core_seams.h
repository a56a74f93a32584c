#pragma once
// The seams the rules use: the die, the message box and the beep. The rules reach them through
// CoreSeams alone, so that they build without Qt Widgets; the widgets layer's Seams extends this
// interface, and installing one there installs it here too.

#include <QString>

namespace platform {

class CoreSeams {
 public:
  virtual ~CoreSeams() = default;
  virtual int RollDie() = 0;
  virtual void MsgBox(const QString& text) = 0;
  virtual void Beep() = 0;
};

// The installed seams; none installed is a fault of the program's start-up.
CoreSeams& coreSeams();
// Installs s (not owned) for the rest of the run.
void InstallCoreSeams(CoreSeams* s);

// The program's one die generator, seeded once from the system's entropy.
int RandomDie();

}  // namespace platform
