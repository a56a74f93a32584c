// The career page machine: every setting of PagePanel1 runs the entry step of the page set.
#include "main_window/main.h"
#include "rules/module1.h"

namespace quorvant {

namespace {

// Page 1: Continue follows whether a line is chosen; then the home starport closes the first
// one, two or three lines, except to an honours graduate. Continue is not worked out again, so
// a barred line that was chosen leaves it enabled with nothing to apply for.
void EnterEnlistPage(Main& w) {
  bool chosen = false;
  for (int i = 0; i < w.EnlistRadioButton.Count() && !chosen; ++i)
    chosen = w.EnlistRadioButton(i)->Value();
  w.EnlistButton->setEnabled(chosen);

  QString starport = w.HomeStarportPopupMenu->Text();
  int barred = 0;
  if (starport == "C")
    barred = 1;
  else if (starport == "D")
    barred = 2;
  else if (starport == "E" || starport == "X")
    barred = 3;
  if (barred == 0 || Module1::GetBool("Honors")) return;
  for (int i = 0; i < barred; ++i) {
    w.EnlistRadioButton(i)->setEnabled(false);
    w.EnlistRadioButton(i)->SetValue(false);
  }
}

}  // namespace

void Main::PagePanel1_Change() {
  // Read once: an entry step may set another page, whose own step runs nested.
  const int page = PagePanel1->Value();
  switch (page) {
    case 1:
      EnterEnlistPage(*this);
      break;
    case 3:
      EnterAssignmentConfirmPage();
      break;
    case 5:
      AssignmentYear();
      break;
    case 6:
      EnterO4DMPage();
      break;
    case 8:
      EnterSkillPage();
      break;
    case 9:
      EnterFTSkillPage();
      break;
    case 10:
      EnterReenlistPage();
      break;
    case 11:
      EnterMusterPage();
      break;
    default:
      // Pages 0, 2, 4 and 7 have no entry step.
      break;
  }
}

}  // namespace quorvant
