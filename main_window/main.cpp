/*
 * Builds the main window, opens and resets it, and ties it to the rules in Module1 through
 * function hooks. The constructor sets up the window's frame and then runs five creation steps,
 * the first of which makes the header fields and the page panel that the later steps fill.
 * RegisterMain hands Module1 lambdas that read and write header fields by object name, so the
 * rules can reach the window without knowing its type. Those lambdas get the window from Main(),
 * which works on the single pointer theMain, whereas OpenMainWindow only looks at that pointer and
 * may yield null.
 */
#include "main_window/main.h"

#include <QCloseEvent>
#include <iterator>

#include "main_window/select_skill_dialog.h"
#include "platform/widgets/builders.h"
#include "rules/character_facts.h"
#include "rules/module1.h"
#include "shell/app.h"
#include "shell/log_window.h"

namespace quorvant {

using namespace platform::build;
using platform::Label;
using platform::TextField;

// A QPointer turns null when the window is destroyed, so a deleted window leaves no stale pointer
// here.
static QPointer<Main> theMain;

Main::Main() {
  Layout();
  CreateControls();
}

void Main::Layout() {
  setWindowTitle("Quorvant");
  // Qt hides a visible window when its flags change, so this belongs before show().
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMinimizeButtonHint);
  SetContentSize(600, 518, true);
  CenterOnScreen();
}

void Main::CreateControls() {
  // The order is fixed: step 0 makes PagePanel1, whose pages hold the placards, step 2 makes
  // SkillPlacard for step 3 to go on with, and step 3 makes ReenlistPlacard for step 4.
  _CreateControls0();
  _CreateControls1();
  _CreateControls2();
  _CreateControls3();
  _CreateControls4();
}

void Main::_CreateControls0() {
  QWidget* w = Content();
  AgeText = field(w, "AgeText", 52, 163, 24, 22, 0, 18);
  AgeLabel = label(w, "AgeLabel", 19, 163, 32, 20, "Age:", 2);
  NameText = editField(w, "NameText", 132, 35, 144, 22);
  NameLabel = label(w, "NameLabel", 19, 36, 107, 20, "Character Name:", 2);
  HomeStarportLabel = label(w, "HomeStarportLabel", 291, 36, 63, 20, "Starport:", 2);
  NobilityText = field(w, "NobilityText", 274, 104, 84, 20, 1);
  NobilityLabel = label(w, "NobilityLabel", 195, 102, 76, 20, "Noble Title:", 2);
  SexGroupBox = control<platform::GroupBox>(w, "SexGroupBox", 442, 12, 143, 52);
  SexGroupBox->setTitle("Sex");
  SexRadioButton.SetEveryMemberATabStop();
  // Male is member 0 and Female member 1, the same numbers RegisterMain's Sex hook returns.
  radio(SexRadioButton, SexGroupBox, 1, 512, 35, 66, 20, "Female");
  radio(SexRadioButton, SexGroupBox, 0, 451, 35, 59, 20, "Male", true);
  Line1 = new platform::LineControl(w);
  platform::NameControl(Line1, "Line1");
  Line1->SetPoints(585, 83, 19, 83);
  Line2 = new platform::LineControl(w);
  platform::NameControl(Line2, "Line2");
  Line2->SetPoints(585, 145, 19, 145);
  TermLabel = label(w, "TermLabel", 531, 163, 37, 20, "Term:", 2);
  TermText = field(w, "TermText", 570, 163, 15, 22, 0, 18);
  UPPButton = button(w, "UPPButton", 510, 103, 74, 20, "Roll");
  UPPButton->setFocusPolicy(Qt::TabFocus);
  // The UPP's digits, Strength leftmost, named and spoken as the characteristics' table says.
  // Made from Social leftwards, the order the window's children have always had.
  TextField* Main::*const upp[] = {&Main::StrText, &Main::DexText, &Main::EndText,
                                   &Main::IntText, &Main::EduText, &Main::SocText};
  // Checks only the number of entries; the order has to match kCharacteristics by hand, since
  // index i ties a member to its name, help tag and place.
  static_assert(std::size(upp) == std::size(Module1::kCharacteristics));
  // Runs from 5 down to 0, so SocText is made first at 54 + 100 = 154 and StrText last at 54. The
  // index is signed because the loop ends at -1, which an unsigned one would never reach.
  for (int i = static_cast<int>(std::size(upp)) - 1; i >= 0; --i) {
    const Module1::Characteristic& c = Module1::kCharacteristics[i];
    TextField* digit = field(w, c.field, 54 + 20 * i, 102, 14, 22, 0, 18);
    digit->setToolTip(c.name);
    this->*upp[i] = digit;
  }
  UPPLabel = label(w, "UPPLabel", 19, 102, 29, 20, "UPP:", 2);
  RankLabel = label(w, "RankLabel", 340, 163, 35, 20, "Rank:", 2);
  DepartmentText = field(w, "DepartmentText", 233, 165, 101, 20, 1);
  DepartmentLabel = label(w, "DepartmentLabel", 199, 163, 34, 20, "Dept:", 2);
  HomeStarportPopupMenu = control<platform::PopupMenu>(w, "HomeStarportPopupMenu", 363, 35, 51, 20);
  for (const char* item : {"A", "B", "C", "D", "E", "X"}) HomeStarportPopupMenu->AddRow(item);
  HomeStarportPopupMenu->SetListIndex(0);
  HomeStarportPopupMenu->setFocusPolicy(Qt::TabFocus);
  HomeStarportPopupMenu->setToolTip("Home Starport Level");
  RankText = field(w, "RankText", 377, 165, 148, 20, 1);
  LineLabel = label(w, "LineLabel", 82, 163, 30, 20, "Line:", 2);
  LineText = field(w, "LineText", 112, 165, 81, 20, 1);
  // A field or popup is spoken by its label's text; the digits by their help tags.
  for (auto [label, control] : std::initializer_list<std::pair<Label*, QWidget*>>{
           {AgeLabel, AgeText},
           {NameLabel, NameText},
           {HomeStarportLabel, HomeStarportPopupMenu},
           {NobilityLabel, NobilityText},
           {TermLabel, TermText},
           {RankLabel, RankText},
           {DepartmentLabel, DepartmentText},
           {LineLabel, LineText}})
    label->setBuddy(control);
  PagePanel1 = new platform::PagePanel(w, 12);
  platform::NameControl(PagePanel1, "PagePanel1");
  platform::Place(PagePanel1, 10, 211, 580, 297);
  PagePanel1->setCurrentIndex(0);
  // The final page, and page 0 before a character is rolled, have no stop of their own.
  PagePanel1->SetFocusWhenNoStop(UPPButton);

  // Handlers last, so that building the window runs none of them.
  UPPButton->Action = [this] { UPPButton_Action(); };
  PagePanel1->Change = [this] { PagePanel1_Change(); };
}

void Main::Event_Open() {
  Module1::staticdbFile = platform::Child(Module1::GetResourceFolder(), "staticdata.rsd");
  Module1::chardbFile = platform::Child(Module1::GetResourceFolder(), "chardata.rsd");
  show();
}

void Main::Event_Close() {
  ResetData();
}

void Main::ResetData() {
  using namespace Module1;
  EmptyStore();

  for (TextField* f : {AgeText, NobilityText, TermText, StrText, DexText, EndText, IntText, EduText,
                       SocText, LineText, DepartmentText, RankText})
    f->clear();
  O4PromotionYear = 0;
  O0PromotionYear = 0;
  BusinessSchool = false;
  AssignmentDM = false;
  PromotionSkill = false;
  // An exam granted by special duty belongs to the character that earned it.
  DepartmentTest = false;
  if (OnReset) OnReset();
  for (int i = 0; i < EnlistRadioButton.Count(); ++i) EnlistRadioButton(i)->setEnabled(true);
  CollegePlacard->hide();
  PagePanel1->SetValue(0);
  ::Log()->LogTextArea->SetText("");
}

void RegisterMain() {
  Module1::UI& u = Module1::ui();
  // ::Main() is the global function; plain Main in this namespace is the class. An unknown name
  // reads as an empty string, and SetField ignores it.
  u.GetField = [](const QString& name) {
    platform::TextField* f = ::Main()->HeaderField(name);
    return f ? f->text() : QString();
  };
  u.SetField = [](const QString& name, const QString& text) {
    if (platform::TextField* f = ::Main()->HeaderField(name)) f->setText(text);
  };
  // -1 when neither is on (code can turn both off): no noble title is then chosen.
  u.Sex = [] {
    quorvant::Main* w = ::Main();
    return w->SexRadioButton(0)->Value() ? 0 : w->SexRadioButton(1)->Value() ? 1 : -1;
  };
  u.ShowSkillPicker = ShowSkillPicker;
}

platform::TextField* Main::HeaderField(const QString& name) const {
  // Searches the whole widget tree by object name, the string given to a field when it was made,
  // so renaming one breaks callers that pass the old name. Gives null when no text field matches.
  return findChild<platform::TextField*>(name);
}

QWidget* OpenMainWindow() {
  // Makes no window itself, and one that is already closing counts as none.
  return theMain && !theMain->IsClosing() ? theMain.data() : nullptr;
}

}  // namespace quorvant

quorvant::Main* Main() {
  return platform::SingleInstance(quorvant::theMain);
}
