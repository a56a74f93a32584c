#pragma once
// Everything that waits for a person or draws a die goes through Seams. The program installs
// QtSeams; tests install the scripted seams of tests/support/scripted_seams.h and script every
// die, box, sheet and dialog.

#include <QPageLayout>
#include <QString>
#include <functional>
#include <memory>

#include "platform/core/core_seams.h"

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
  QString suffix() const;  // "ext": the first extension, without its full stop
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
  // Runs the printer dialog, which proposes pdfFile (a full path) for printing to a PDF file; a
  // printer ready to paint on, or null after Cancel.
  virtual std::unique_ptr<QPrinter> PrinterDialog(QWidget* parent, const PrinterSetup* setup,
                                                  const QString& pdfFile) = 0;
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
  std::unique_ptr<QPrinter> PrinterDialog(QWidget* parent, const PrinterSetup* setup,
                                          const QString& pdfFile) override;
};

}  // namespace platform
