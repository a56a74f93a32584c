/*
 * Routes dice, message boxes, sheets and file or print dialogs to the installed Seams object, or
 * to one shared Qt implementation when none is installed. The Qt methods run real dialogs and wait
 * for them; the scripted ones take the front answer of a queue and record prompts, messages and
 * beeps. Both page setup paths keep a layout and its text in step: the Qt one writes the text from
 * the accepted layout, the scripted one builds the layout from the text.
 */
#include "platform/seams.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "platform/window.h"

namespace platform {

// Extensions are split at semicolons and may lack the dot: the name Text with ".txt;md" gives
// "Text (*.txt *.md)".
QString FileType::filter() const {
  QStringList pats;
  for (const QString& e : Extensions.split(';', Qt::SkipEmptyParts))
    pats << "*" + (e.startsWith('.') ? e : "." + e);
  return Name + " (" + pats.join(' ') + ")";
}

namespace {

// Writes the form that SetSetupString reads, with margins in points as left, top, right, bottom:
// "page=Letter;orientation=portrait;margins=36,36,36,36". Parts are applied in order, so the page
// stands before the margins, which Qt checks against the paper size.
QString layoutToString(const QPageLayout& l) {
  QMarginsF m = l.margins(QPageLayout::Point);
  return QString("page=%1;orientation=%2;margins=%3,%4,%5,%6")
      .arg(l.pageSize().key())
      .arg(l.orientation() == QPageLayout::Landscape ? "landscape" : "portrait")
      .arg(m.left())
      .arg(m.top())
      .arg(m.right())
      .arg(m.bottom());
}

}  // namespace

// Overlays the parts found in s on the present layout, or on Letter portrait with zero margins
// when that is invalid. Parts left out or with unknown keys change nothing, so
// "orientation=landscape" alone keeps the paper size.
void PrinterSetup::SetSetupString(const QString& s) {
  SetupString = s;
  QPageLayout l = layout.isValid() ? layout
                                   : QPageLayout(QPageSize(QPageSize::Letter),
                                                 QPageLayout::Portrait, QMarginsF());
  for (const QString& part : s.split(';', Qt::SkipEmptyParts)) {
    QString key = part.section('=', 0, 0), value = part.section('=', 1);
    if (key == "page") {
      // Looks for the size id whose key matches; an unknown key leaves the page size as it was.
      for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        QPageSize ps(static_cast<QPageSize::PageSizeId>(id));
        if (ps.key() == value) l.setPageSize(ps);
      }
    } else if (key == "orientation") {
      l.setOrientation(value == "landscape" ? QPageLayout::Landscape : QPageLayout::Portrait);
    } else if (key == "margins") {
      QStringList m = value.split(',');
      if (m.size() == 4) {
        // setMargins takes its numbers in the layout's own units, so points must be chosen first.
        // Text that is not a number reads as 0.
        l.setUnits(QPageLayout::Point);
        l.setMargins(QMarginsF(m[0].toDouble(), m[1].toDouble(), m[2].toDouble(), m[3].toDouble()));
      }
    }
  }
  layout = l;
}

static QtSeams& qtSeams() {
  static QtSeams s;
  return s;
}
static Seams* current = nullptr;

Seams& seams() {
  return current ? *current : qtSeams();
}
void InstallSeams(Seams* s) {
  // Set before seams() is called below, so that the core seams get the new object, or the Qt one
  // when s is null.
  current = s;
  InstallCoreSeams(&seams());
}

// ---- Qt ----------------------------------------------------------------------------------------

int QtSeams::RollDie() {
  return RandomDie();
}

void QtSeams::MsgBox(const QString& text) {
  QMessageBox box(QApplication::activeWindow());
  box.setWindowTitle(QApplication::applicationDisplayName());
  box.setText(text);
  box.exec();
}

void QtSeams::Beep() {
  QApplication::beep();
}

void QtSeams::ShowModalWithin(QDialog* sheet, QWidget* parent) {
  // The flags are passed along because setParent without them clears the window flags, which would
  // embed the sheet in parent as a plain child widget.
  if (parent && sheet->parentWidget() != parent) sheet->setParent(parent, sheet->windowFlags());
  sheet->setWindowModality(Qt::WindowModal);
  sheet->exec();
}

QString QtSeams::OpenFileDialog(QWidget* parent, const QString& prompt, const FileType& type,
                                const QString& startFolder) {
  return QFileDialog::getOpenFileName(parent, prompt, startFolder, type.filter());
}

QString QtSeams::SaveFileDialog(QWidget* parent, const QString& prompt, const FileType& type,
                                const QString& startFolder, const QString& suggestedName) {
  // With the name joined to the folder, Qt opens the dialog there and fills in the name.
  return QFileDialog::getSaveFileName(parent, prompt, startFolder + "/" + suggestedName,
                                      type.filter());
}

bool QtSeams::PageSetupDialog(PrinterSetup& setup) {
  // This printer only carries the layout into the dialog and back. Setup is written after
  // acceptance alone, both fields together.
  QPrinter printer;
  if (setup.layout.isValid()) printer.setPageLayout(setup.layout);
  QPageSetupDialog dlg(&printer, nullptr);
  if (dlg.exec() != QDialog::Accepted) return false;
  setup.layout = printer.pageLayout();
  setup.SetupString = layoutToString(setup.layout);
  return true;
}

// The dialog stores the user's choices in the printer itself, which then passes to the caller;
// after Cancel it is destroyed here.
std::unique_ptr<QPrinter> QtSeams::PrinterDialog(QWidget* parent, const PrinterSetup* setup) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (setup && setup->layout.isValid()) printer->setPageLayout(setup->layout);
  QPrintDialog dlg(printer.get(), parent);
  if (dlg.exec() != QDialog::Accepted) return nullptr;
  return printer;
}

// ---- Scripted ----------------------------------------------------------------------------------

void ScriptedSeams::fail(const QString& what) {
  // A hook that returns lets the run go on, so callers must cope with fail coming back; without a
  // hook the process ends here.
  if (Fail) {
    Fail(what);
    return;
  }
  std::fprintf(stderr, "scripted seams: %s\n", qPrintable(what));
  std::abort();
}

int ScriptedSeams::RollDie() {
  if (dice.empty()) {
    // The fallback rolls are counted too: after 8 rolls the next values are 3, 4 and 5.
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
  // Copied, not referenced, because pop_front destroys the queue's element before the action runs.
  auto action = sheets.front();
  sheets.pop_front();
  // Turns null if the action deletes the sheet, so that the checks afterwards don't touch a dead
  // object.
  QPointer<QDialog> guard(sheet);
  if (parent && sheet->parentWidget() != parent) sheet->setParent(parent, sheet->windowFlags());
  if (nestedLoops) {
    sheet->setWindowModality(Qt::WindowModal);
    // Queued before exec so that it runs once the sheet's loop is turning. With the sheet as
    // context, the call is dropped if the sheet dies first.
    QTimer::singleShot(0, sheet, [this, guard, action] {
      action(guard);
      // A choice that fails part-way must not leave the test waiting in the sheet's loop.
      if (guard && guard->isVisible() && !Quitting()) {
        fail("the scripted choice left the sheet open");
        guard->done(QDialog::Rejected);
      }
    });
    sheet->exec();
  } else {
    // No event loop runs here: the action is called directly and must have closed the sheet by the
    // time it returns.
    sheet->show();
    action(sheet);
  }
  // Quit ends the sheet's wait without an answer.
  if (guard && guard->isVisible() && !Quitting()) fail("the scripted choice left the sheet open");
}

QString ScriptedSeams::OpenFileDialog(QWidget*, const QString& prompt, const FileType&,
                                      const QString& startFolder) {
  // Recorded before the answer is looked up, so that an unscripted dialog leaves its trace too.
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
  dialogPrompts.push_back(prompt);
  dialogFolders.push_back(startFolder);
  // Only save dialogs add a name, so the indexes can differ from dialogPrompts: an open followed
  // by a save leaves two prompts and one name.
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
  // Only a missing value means Cancel; an empty string is accepted and keeps a layout that is
  // already valid.
  if (!a) return false;
  setup.SetSetupString(*a);
  return true;
}

std::unique_ptr<QPrinter> ScriptedSeams::PrinterDialog(QWidget*, const PrinterSetup* setup) {
  if (printAnswers.empty()) {
    fail("a printer dialog was shown without a scripted answer");
    return nullptr;
  }
  QString path = printAnswers.front();
  printAnswers.pop_front();
  if (path.isEmpty()) return nullptr;
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  // The format is set explicitly, so the scripted path need not end in .pdf.
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(path);
  if (setup && setup->layout.isValid()) printer->setPageLayout(setup->layout);
  return printer;
}

}  // namespace platform
