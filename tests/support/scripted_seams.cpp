/*
 * Stands in for the user: die rolls, sheets and dialogs take the front of their own queue, so a
 * test must queue answers in the order the program asks. Message boxes and beeps need no answer
 * and are only recorded. An empty queue goes to fail(), and if that returns, the caller gets a
 * fallback, such as Cancel for a dialog.
 */
#include "tests/support/scripted_seams.h"

#include <QDialog>
#include <QPointer>
#include <QPrinter>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "platform/widgets/window.h"

namespace platform {

// Returns only if a Fail handler is set and itself returns, so callers must still leave by a
// usable path afterwards.
void ScriptedSeams::fail(const QString& what) {
  if (Fail) {
    Fail(what);
    return;
  }
  std::fprintf(stderr, "scripted seams: %s\n", qPrintable(what));
  std::abort();
}

// Fallback rolls count too: after 7 scripted dice the next rolls give 1 + 7 % 6 = 2, then 3.
int ScriptedSeams::RollDie() {
  if (dice.empty()) {
    fail("a die was rolled after the scripted dice ran out (" + QString::number(diceRolled) +
         " rolled)");
    // Go on with changing values, so that a rule that rolls until a result changes ends.
    return 1 + (diceRolled++ % 6);
  }
  int d = dice.front();
  dice.pop_front();
  ++diceRolled;
  return d;
}

void ScriptedSeams::MsgBox(const QString& text) {
  messages.push_back(text);
}
void ScriptedSeams::Beep() {
  ++beeps;
}

void ScriptedSeams::ShowModalWithin(QDialog* sheet, QWidget* parent) {
  if (sheets.empty()) {
    fail("a sheet was shown without a scripted choice: " + sheet->objectName());
    return;
  }
  auto action = sheets.front();
  // Removed before the action runs, so a sheet opened from inside it takes the next entry.
  sheets.pop_front();
  // Becomes null if the sheet is deleted meanwhile, which keeps the later checks off a dead
  // pointer.
  QPointer<QDialog> guard(sheet);
  // Passing the flags keeps the sheet a window; setParent with the parent alone would reset them
  // and embed it.
  if (parent && sheet->parentWidget() != parent) sheet->setParent(parent, sheet->windowFlags());
  if (nestedLoops) {
    sheet->setWindowModality(Qt::WindowModal);
    // Queued before exec() blocks, so it fires inside the sheet's own loop.
    QTimer::singleShot(0, sheet, [this, guard, action] {
      action(guard);
      // A choice that fails part-way must not leave the test waiting in the sheet's loop.
      if (guard && guard->isVisible() && !Quitting()) {
        fail("the scripted choice left the sheet open");
        // Hides the sheet and ends exec(), so the check after the loop does not report it twice.
        guard->done(QDialog::Rejected);
      }
    });
    sheet->exec();
  } else {
    sheet->show();
    action(sheet);
  }
  // Quit ends the sheet's wait without an answer.
  if (guard && guard->isVisible() && !Quitting()) fail("the scripted choice left the sheet open");
}

QString ScriptedSeams::OpenFileDialog(QWidget*, const QString& prompt, const FileType&,
                                      const QString& startFolder) {
  dialogPrompts.push_back(prompt);
  dialogFolders.push_back(startFolder);
  if (openAnswers.empty()) {
    fail("an open dialog was shown without a scripted answer");
    return {};
  }
  QString a = openAnswers.front();
  openAnswers.pop_front();
  return a;
}

QString ScriptedSeams::SaveFileDialog(QWidget*, const QString& prompt, const FileType&,
                                      const QString& startFolder, const QString& suggestedName) {
  // Open dialogs share these two lists but not dialogNames: after one open and one save, the
  // save's prompt is at index 1 and its name at 0.
  dialogPrompts.push_back(prompt);
  dialogFolders.push_back(startFolder);
  dialogNames.push_back(suggestedName);
  if (saveAnswers.empty()) {
    fail("a save dialog was shown without a scripted answer");
    return {};
  }
  QString a = saveAnswers.front();
  saveAnswers.pop_front();
  return a;
}

bool ScriptedSeams::PageSetupDialog(PrinterSetup& setup) {
  if (pageSetupAnswers.empty()) {
    fail("a page setup dialog was shown without a scripted answer");
    return false;
  }
  auto a = pageSetupAnswers.front();
  pageSetupAnswers.pop_front();
  // Only a missing value cancels; an empty string is still applied.
  if (!a) return false;
  setup.SetSetupString(*a);
  return true;
}

std::unique_ptr<QPrinter> ScriptedSeams::PrinterDialog(QWidget*, const PrinterSetup* setup,
                                                       const QString& pdfFile) {
  printFiles.push_back(pdfFile);
  if (printAnswers.empty()) {
    fail("a printer dialog was shown without a scripted answer");
    return nullptr;
  }
  QString path = printAnswers.front();
  printAnswers.pop_front();
  if (path.isEmpty()) return nullptr;
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  // The scripted path decides the output; the proposed pdfFile is only recorded.
  printer->setOutputFileName(path);
  if (setup && setup->layout.isValid()) printer->setPageLayout(setup->layout);
  return printer;
}

}  // namespace platform
