#include "platform/widgets/seams.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>

#include "platform/widgets/focus.h"
#include "platform/widgets/waiting.h"

namespace platform {

QString FileType::filter() const {
  QStringList pats;
  // A leading dot is optional: ".qdx4;txt" gives "*.qdx4 *.txt".
  for (const QString& e : Extensions.split(';', Qt::SkipEmptyParts))
    pats << "*" + (e.startsWith('.') ? e : "." + e);
  return Name + " (" + pats.join(' ') + ")";
}

QString FileType::suffix() const {
  QString first = Extensions.section(';', 0, 0);
  if (first.startsWith('.')) first.remove(0, 1);
  return first;
}

namespace {

// Writes the form SetSetupString reads, margins in points as left, top, right, bottom:
// "page=Letter;orientation=portrait;margins=36,36,36,36".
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

// The keys' place before a dialog or box: the active window, else the dialog's parent, else
// the window that had them last (after one dialog another may come before the window manager,
// or none, has activated the window again); the dialog's closing hands them back.
KeyboardReturn keysBefore(QWidget* parent) {
  QWidget* active = QApplication::activeWindow();
  return KeyboardReturn(active ? active : parent);
}

}  // namespace

void PrinterSetup::SetSetupString(const QString& s) {
  SetupString = s;
  // Parts absent from the string keep the present layout's values, or these defaults when there is
  // none.
  QPageLayout l = layout.isValid() ? layout
                                   : QPageLayout(QPageSize(QPageSize::Letter),
                                                 QPageLayout::Portrait, QMarginsF());
  for (const QString& part : s.split(';', Qt::SkipEmptyParts)) {
    QString key = part.section('=', 0, 0), value = part.section('=', 1);
    if (key == "page") {
      // Tries each standard size until its key equals the value; an unknown key leaves the page
      // size alone.
      for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        QPageSize ps(static_cast<QPageSize::PageSizeId>(id));
        if (ps.key() == value) l.setPageSize(ps);
      }
    } else if (key == "orientation") {
      l.setOrientation(value == "landscape" ? QPageLayout::Landscape : QPageLayout::Portrait);
    } else if (key == "margins") {
      QStringList m = value.split(',');
      if (m.size() == 4) {
        // setMargins takes numbers in the layout's current units, so points must be set first.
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
  current = s;
  // Passes seams() rather than s, so that null hands the core the Qt object.
  InstallCoreSeams(&seams());
}

// ---- Qt ----------------------------------------------------------------------------------------

int QtSeams::RollDie() {
  return RandomDie();
}

void QtSeams::MsgBox(const QString& text) {
  const KeyboardReturn keys = keysBefore(nullptr);
  QMessageBox box(QApplication::activeWindow());
  box.setWindowTitle(QApplication::applicationDisplayName());
  box.setText(text);
  box.exec();
  keys.Give();
  Answered();
}

void QtSeams::Beep() {
  QApplication::beep();
}

void QtSeams::ShowModalWithin(QDialog* sheet, QWidget* parent) {
  // Passing the flags keeps the sheet a window; setParent without them would embed it in parent.
  if (parent && sheet->parentWidget() != parent) sheet->setParent(parent, sheet->windowFlags());
  // Set before exec, which would otherwise block the whole application. Answered is left to
  // ShowSheet, which calls it after closing the sheet.
  sheet->setWindowModality(Qt::WindowModal);
  sheet->exec();
}

QString QtSeams::OpenFileDialog(QWidget* parent, const QString& prompt, const FileType& type,
                                const QString& startFolder) {
  const KeyboardReturn keys = keysBefore(parent);
  const QString file = QFileDialog::getOpenFileName(parent, prompt, startFolder, type.filter());
  keys.Give();
  Answered();
  return file;
}

QString QtSeams::SaveFileDialog(QWidget* parent, const QString& prompt, const FileType& type,
                                const QString& startFolder, const QString& suggestedName) {
  const KeyboardReturn keys = keysBefore(parent);
  QFileDialog dialog(parent, prompt, startFolder, type.filter());
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // A name typed without the type's extension gets it, so that the Open dialog's filter shows the
  // file. The dialog adds it before it asks about replacing a file, so it asks about that one; the
  // question is the dialog's own and closes with it.
  dialog.setDefaultSuffix(type.suffix());
  dialog.selectFile(suggestedName);
  const bool chosen = dialog.exec() == QDialog::Accepted;
  const QString file = chosen ? dialog.selectedFiles().value(0) : QString();
  keys.Give();
  Answered();
  return file;
}

bool QtSeams::PageSetupDialog(PrinterSetup& setup) {
  QPrinter printer;
  if (setup.layout.isValid()) printer.setPageLayout(setup.layout);
  const KeyboardReturn keys = keysBefore(nullptr);
  QPageSetupDialog dlg(&printer, nullptr);
  const int answer = dlg.exec();
  keys.Give();
  Answered();
  if (answer != QDialog::Accepted) return false;
  setup.layout = printer.pageLayout();
  setup.SetupString = layoutToString(setup.layout);
  return true;
}

std::unique_ptr<QPrinter> QtSeams::PrinterDialog(QWidget* parent, const PrinterSetup* setup,
                                                 const QString& pdfFile) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  // The file named is what "Print to File (PDF)" proposes. Naming it turns the printer to PDF
  // output; the output it had is put back, so that the dialog still starts on the printer it
  // would have chosen.
  const QPrinter::OutputFormat format = printer->outputFormat();
  printer->setOutputFileName(pdfFile);
  printer->setOutputFormat(format);
  if (setup && setup->layout.isValid()) printer->setPageLayout(setup->layout);
  const KeyboardReturn keys = keysBefore(parent);
  QPrintDialog dlg(printer.get(), parent);
  const int answer = dlg.exec();
  keys.Give();
  Answered();
  if (answer != QDialog::Accepted) return nullptr;
  return printer;
}

}  // namespace platform
