#pragma once
// The seams the tests, the fuzz targets, the benchmark and the picture tool install in place of
// the Qt ones: every die, box, sheet and dialog answered from a script. Kept out of the program,
// which holds the interface and the Qt implementation alone.

#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/widgets/seams.h"

namespace platform {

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
  // The PDF files that the printer dialogs proposed.
  std::vector<QString> printFiles;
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
  std::unique_ptr<QPrinter> PrinterDialog(QWidget* parent, const PrinterSetup* setup,
                                          const QString& pdfFile) override;

 private:
  void fail(const QString& what);
};

}  // namespace platform
