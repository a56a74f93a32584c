#include "files/record_form.h"

#include <QDate>
#include <QFileInfo>
#include <QLocale>
#include <QPrinter>
#include <algorithm>

#include "files/character_types.h"
#include "files/file_module.h"
#include "main_window/main.h"
#include "platform/widgets/seams.h"
#include "platform/widgets/window.h"
#include "rules/character_facts.h"
#include "rules/module1.h"
#include "shell/app.h"

namespace RecordForm {

namespace {

const char* const kFont = "Helvetica";

// All positions are page coordinates, the text's included: tx and ty are not offsets from the box.
// The "2. Name" box starts at 60, 83 and its label is drawn at 65, 90. Moving a box therefore
// means moving its text here and its value in Draw as well.
struct Box {
  double x, y, w, h;
  const char* text;
  double tx, ty;
  bool heading;
};

// The form's ruled boxes with their headings and numbered labels, in drawing order.
const Box kBoxes[] = {
    {60, 60, 277, 23, "PERSONAL DATA AND HISTORY", 68, 77, true},
    {337, 60, 76, 23, "1. Date of Preparation", 339, 70, false},
    {60, 83, 137, 23, "2. Name", 65, 90, false},
    {197, 83, 82, 23, "3. Noble Title", 199, 90, false},
    {279, 83, 58, 23, "4. UPP", 281, 90, false},
    {337, 83, 38, 23, "5. Age", 339, 90, false},
    {375, 83, 38, 23, "6. Starprt", 377, 90, false},
    {60, 106, 353, 23, "SERVICE HISTORY", 68, 122, true},
    {60, 129, 137, 23, "7. Final Rank", 65, 136, false},
    {197, 129, 65, 23, "8. Academy Grad?", 199, 136, false},
    {262, 129, 65, 23, "9. College Grad?", 264, 136, false},
    {327, 129, 43, 23, "10. Honors?", 329, 136, false},
    {370, 129, 43, 23, "11. ROTC?", 372, 136, false},
    {60, 152, 65, 23, "12. Merch. Line", 65, 159, false},
    {125, 152, 72, 23, "13. Department", 127, 159, false},
    {197, 152, 65, 23, "14. Terms Served", 199, 159, false},
    {262, 152, 65, 23, "15. Retired?", 264, 159, false},
    {327, 152, 86, 23, "16. Retirement Pay", 329, 159, false},
    {60, 175, 353, 69, "17. Special Assignments", 65, 182, false},
    {60, 244, 353, 69, "18. Awards and Decorations", 65, 251, false},
    {60, 313, 353, 115, "19. Skills", 65, 320, false},
    {60, 428, 267, 23, "INVENTORY", 68, 444, true},
    {326, 428, 86, 23, "20. Cash", 328, 435, false},
    {60, 451, 353, 69, "21. Material Benefits", 65, 458, false},
};

// The file that the printer dialog proposes for a PDF: the character's name as the save suggests
// it, in the Documents folder. The digits are the header's, as the form prints them, so that a
// print cancelled in the dialog has read nothing of the store.
QString SuggestedPdfFile(quorvant::Main* w) {
  QStringList digits;
  for (const Module1::Characteristic& ch : Module1::kCharacteristics)
    digits << w->HeaderField(ch.field)->text();
  QString name = FileModule::SuggestedFileName(digits);
  name.chop(CharacterTypes::Char().Extensions.size());
  return platform::DocumentsFolder() + "/" + name + ".pdf";
}

QString yesNo(bool v) {
  return v ? "Yes" : "No";
}

// Draws a sorted list in columns of perColumn entries; the last column runs on without end.
void drawColumns(platform::PageCanvas& c, QStringList entries, const double xs[], int columns,
                 int perColumn, double top, double step) {
  // The list is taken by value, so sorting leaves the caller's order alone. With two columns of
  // four, entry 4 goes to column 1, row 0; entry 9 would be column 2, is held to column 1 and
  // lands in row 9 - 4 = 5.
  std::sort(entries.begin(), entries.end());
  for (int i = 0; i < entries.size(); ++i) {
    int col = std::min(i / perColumn, columns - 1);
    c.DrawString(entries[i], xs[col], top + step * (i - perColumn * col));
  }
}

}  // namespace

void Draw(platform::PageCanvas& c) {
  c.SetForeColor(Qt::white);
  c.FillRect(0, 0, c.Width(), c.Height());
  c.SetForeColor(Qt::black);

  c.SetFont(kFont, 12, true, false);
  c.SetPenSize(4, 4);
  c.DrawRect(60, 60, 353, 460);
  c.SetPenSize(1, 1);
  // False until the first heading is drawn, because the large heading font is already set for the
  // frame. Later headings must switch back to it, as each one leaves the small label font behind.
  // The first entry of kBoxes has to be a heading, or the labels before it would come out in the
  // heading font.
  bool plain = false;
  for (const Box& b : kBoxes) {
    c.DrawRect(b.x, b.y, b.w, b.h);
    if (b.heading) {
      if (plain) c.SetFont(kFont, 12, true, false);
      c.DrawString(b.text, b.tx, b.ty);
      c.SetFont(kFont, 7, false, false);
      plain = true;
    } else {
      c.DrawString(b.text, b.tx, b.ty);
    }
  }
  c.SetFont(kFont, 12, true, false);
  c.DrawString("KMR Form 2-Quorvant", 60, 532);
  c.DrawString("Personal Data and History", 264, 532);
  c.SetFont(kFont, 7, false, false);
  c.DrawString(
      "Quorvant character generator. Copyright the Quorvant developers; all rights "
      "reserved.",
      60, 552);
  c.DrawString(
      "The game, its rules and its tables belong to their publisher, who reserves all "
      "rights in them.",
      60, 560);

  c.SetFont(kFont, 11, false, true);
  quorvant::Main* w = ::Main();
  // A character without a file date, such as a newly rolled one, gets today's date in the short
  // local format.
  QString date = FileModule::creation_date.isEmpty()
                     ? QLocale().toString(QDate::currentDate(), QLocale::ShortFormat)
                     : FileModule::creation_date;
  c.DrawString(date, 346, 80);
  c.DrawString(w->NameText->text(), 72, 101);
  c.DrawString(w->NobilityText->text(), 206, 101);
  QString upp;
  // The digits are joined in the order of kCharacteristics, so that table's order decides how the
  // profile reads.
  for (const Module1::Characteristic& ch : Module1::kCharacteristics)
    upp += w->HeaderField(ch.field)->text();
  c.DrawString(upp, 288, 101);
  c.DrawString(w->AgeText->text(), 346, 101);
  c.DrawString(w->HomeStarportPopupMenu->Text(), 384, 101);
  c.DrawString(w->RankText->text(), 68, 147);
  c.DrawString(yesNo(Module1::GetBool("Academy")), 205, 147);
  c.DrawString(yesNo(Module1::GetBool("College")), 271, 147);
  // College and the merchant academy set the same flag, so a Yes here does not tell which one gave
  // the honours.
  c.DrawString(yesNo(Module1::GetBool("Honors")), 339, 147);
  // Only the printed wording changes; the field keeps "Free Trader", the name the rules compare.
  c.DrawString(w->LineText->text() == "Free Trader" ? "Free Trade" : w->LineText->text(), 68, 170);
  c.DrawString(w->DepartmentText->text(), 133, 170);
  c.DrawString(w->TermText->text(), 210, 170);

  const double twoColumns[] = {75, 225};
  // Four rows from 193 in steps of 13 end at 232, inside the box that runs from 175 to 244. The
  // skills below fit nine rows the same way, from 331 to 419 in a box ending at 428.
  drawColumns(c, Module1::GetSAs(), twoColumns, 2, 4, 193, 13);
  c.SetFont(kFont, 9, false, true);
  const double threeColumns[] = {75, 185, 295};
  drawColumns(c, Module1::GetSkills(), threeColumns, 3, 9, 331, 11);
  c.SetFont(kFont, 11, false, true);
  int cash = Module1::GetInt("Cash");
  // No cash leaves the box empty instead of printing "Cr0".
  if (cash > 0) c.DrawString("Cr" + QString::number(cash), 339, 446);
  drawColumns(c, Module1::GetBenefits(), twoColumns, 2, 4, 469, 13);
}

bool PageSetup() {
  quorvant::App* app = ::App();
  platform::PrinterSetup setup;
  // No setup accepted yet: the dialog starts from the platform's defaults, not from a layout made
  // up from an empty string.
  if (!app->PrintSettings.isEmpty()) setup.SetSetupString(app->PrintSettings);
  // A cancelled dialog changes neither the saved string nor the setup object. On acceptance both
  // are replaced together, so they describe the same layout; the application object holds the new
  // copy, and the old one is deleted first.
  if (platform::seams().PageSetupDialog(setup)) {
    app->PrintSettings = setup.SetupString;
    delete app->PrintSetup;
    app->PrintSetup = new platform::PrinterSetup(setup);
  }
  return true;
}

bool Print() {
  // Refused before the dialog, as Open is: the form would show a character read half.
  Module1::RequireDatabases();
  quorvant::Main* w = ::Main();
  std::unique_ptr<QPrinter> printer =
      platform::seams().PrinterDialog(w, ::App()->PrintSetup, SuggestedPdfFile(w));
  if (!printer) return true;
  // The whole form is read and drawn before the printer is begun: a store that fails under the
  // drawing ends the job with no page printed and no file made.
  const QSizeF size = platform::PageSizeInPoints(*printer);
  platform::RecordedPage page(size.width(), size.height());
  Draw(page);
  platform::PrintFailure failure;
  if (platform::PrintPage(*printer, page, failure)) return true;
  if (!failure.pdfFile.isEmpty())
    platform::seams().MsgBox("The PDF file \"" + QFileInfo(failure.pdfFile).fileName() +
                             "\" could not be saved: " + failure.reason + ".");
  else if (!failure.opened)
    platform::seams().MsgBox("The printer could not be opened.");
  else
    platform::seams().MsgBox("The form could not be printed.");
  return true;
}

}  // namespace RecordForm
