#pragma once
// Everything that waits for a person or draws a die goes through Seams. The program installs
// QtSeams; tests install ScriptedSeams and script every die, box, sheet and dialog.

#include <QPageLayout>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core_seams.h"

class QDialog;
class QPrinter;
class QWidget;

namespace platform {

// A file type used as the filter of the open and save dialogs.
struct FileType {
  QString Name;
  QString Extensions;  // ".qdx4"
  QString MacType;
  QString MacCreator;
  QString filter() const;  // "Name (*.ext)"
};

// The page setup the user accepted: the setup string and the layout it stands for.
struct PrinterSetup {
  QString SetupString;
  QPageLayout layout;
  // Applies the setup string, when it holds one, to layout.
  void SetSetupString(const QString& s);
};

// The die, the message box and the beep come from CoreSeams.
class Seams : public CoreSeams {
 public:
  // Shows a sheet modally over parent and returns once it has closed.
  virtual void ShowModalWithin(QDialog* sheet, QWidget* parent) = 0;
  // Empty text after Cancel.
  virtual QString OpenFileDialog(QWidget* parent, const QString& prompt, const FileType& type,
                                 const QString& startFolder) = 0;
  virtual QString SaveFileDialog(QWidget* parent, const QString& prompt, const FileType& type,
                                 const QString& startFolder, const QString& suggestedName) = 0;
  // Runs the page setup dialog seeded with setup; false after Cancel (setup then unchanged).
  virtual bool PageSetupDialog(PrinterSetup& setup) = 0;
  // Runs the printer dialog; a printer ready to paint on, or null after Cancel.
  virtual std::unique_ptr<QPrinter> PrinterDialog(QWidget* parent, const PrinterSetup* setup) = 0;
};

Seams& seams();
// Installs s (not owned) for the rest of the run, for the rules too; null restores the Qt
// implementation (start-up does that, so that the rules have seams from the first).
void InstallSeams(Seams* s);

class QtSeams : public Seams {
 public:
  int RollDie() override;
  void MsgBox(const QString& text) override;
  void Beep() override;
  void ShowModalWithin(QDialog* sheet, QWidget* parent) override;
  QString OpenFileDialog(QWidget* parent, const QString& prompt, const FileType& type,
                         const QString& startFolder) override;
  QString SaveFileDialog(QWidget* parent, const QString& prompt, const FileType& type,
                         const QString& startFolder, const QString& suggestedName) override;
  bool PageSetupDialog(PrinterSetup& setup) override;
  std::unique_ptr<QPrinter> PrinterDialog(QWidget* parent, const PrinterSetup* setup) override;
};

// Scripted answers for tests. Running out of a script, or an unscripted question, calls Fail.
class ScriptedSeams : public Seams {
 public:
  std::deque<int> dice;
  // Each sheet action gets the shown sheet and must make the choice and press its button.
  std::deque<std::function<void(QDialog*)>> sheets;
  // Shows each sheet as the program does, modal in its own event loop, and makes the scripted
  // choice from inside that loop.
  bool nestedLoops = false;
  std::deque<QString> openAnswers;  // empty text = Cancel
  std::deque<QString> saveAnswers;
  // Page setup: the setup string to accept, or nothing for Cancel.
  std::deque<std::optional<QString>> pageSetupAnswers;
  // Printer dialog: a PDF file path to print into, or empty text for Cancel.
  std::deque<QString> printAnswers;

  std::vector<QString> messages;
  int beeps = 0;
  int diceRolled = 0;
  // Prompts and folders that the file dialogs were shown with.
  std::vector<QString> dialogPrompts;
  std::vector<QString> dialogFolders;
  std::vector<QString> dialogNames;
  std::function<void(const QString&)> Fail;

  int RollDie() override;
  void MsgBox(const QString& text) override;
  void Beep() override;
  void ShowModalWithin(QDialog* sheet, QWidget* parent) override;
  QString OpenFileDialog(QWidget* parent, const QString& prompt, const FileType& type,
                         const QString& startFolder) override;
  QString SaveFileDialog(QWidget* parent, const QString& prompt, const FileType& type,
                         const QString& startFolder, const QString& suggestedName) override;
  bool PageSetupDialog(PrinterSetup& setup) override;
  std::unique_ptr<QPrinter> PrinterDialog(QWidget* parent, const PrinterSetup* setup) override;

 private:
  void fail(const QString& what);
};

}  // namespace platform
