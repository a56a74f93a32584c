// The career pages' controls, built page by page in creation order. Each page's controls lie on
// its placard; positions are window coordinates. Handlers are attached at the end of each step,
// after every control's design, so that building the window runs none of them.
#include "main_window/main.h"
#include "main_window/skill_tables.h"
#include "platform/widgets/accessible.h"
#include "platform/widgets/builders.h"
#include "shell/app.h"

namespace quorvant {

using namespace platform::build;
using skill_tables::Page8;
using skill_tables::Page9;

namespace {

// The six results a skill table's label prints, one a line.
QString results(const skill_tables::SkillTable* table) {
  // Indexes 0 to 5 are read unchecked, so the table must exist and hold at least six results.
  // Result 0 prints on the first line, which stands level with roll 1 in the column skillRolls()
  // makes.
  const auto& r = table->results;
  return lines({r[0], r[1], r[2], r[3], r[4], r[5]});
}

// Pages 8 and 9: rolls 1 to 6 for the upper row of tables, three empty lines, 1 to 6 for the
// lower row.
QString skillRolls() {
  return lines({"Roll", "1", "2", "3", "4", "5", "6", "", "", "", "1", "2", "3", "4", "5", "6"});
}

}  // namespace

// Pages 0 to 11 except 5 each get a placard from here, with a fixed top and size: 566 wide from a
// left of 19 ends at 585, where the header's two lines end as well. PagePanel1 must already exist,
// because its page becomes the placard's parent; _CreateControls0 makes it.
platform::Placard* Main::makePlacard(int page, const QString& name, int left) {
  return control<platform::Placard>(PagePanel1->Page(page), name, left, 220, 566, 279);
}

// Pages 0, 1 and 2.
void Main::_CreateControls1() {
  // Page 0: hidden until Roll makes a character.
  CollegePlacard = makePlacard(0, "CollegePlacard", 18);
  // ResetData hides it again and goes back to page 0, so a fresh window and a reset one look alike
  // here.
  CollegePlacard->hide();
  // p stands for the current page's placard and is moved on at each new page. Controls made before
  // it moves would land on the previous page, so a page's placard and this assignment come first.
  QWidget* p = CollegePlacard;
  CollegeLabel = label(p, "CollegeLabel", 48, 220, 504, 20, "College Pre-enlistment Option", 1);
  // The three numbered College labels form one table. They share top 284 and height 64, so four
  // lines of 16 pixels stand level: "Education" reads across to "1D-2" and "DM +1 if Int 9+". A
  // line added to one needs a line in the other two, even an empty one.
  CollegeLabel1 = smallFont(label(p, "CollegeLabel1", 200, 284, 62, 64,
                                  lines({"Admission", "Success", "Education", "Honors"}), 0, true));
  CollegeButton = defaultButton(p, "CollegeButton", 498, 464, 74, 20, "Continue");
  CollegeLabel2 = smallFont(
      label(p, "CollegeLabel2", 264, 284, 29, 64, lines({"9+", "7+", "1D-2", "10+"}), 2, true));
  CollegeLabel3 = smallFont(
      label(p, "CollegeLabel3", 301, 284, 97, 64,
            lines({"DM +2 if Edu 9+", "DM +2 if Int 8+", "DM +1 if Int 9+", "DM +1 if Edu 10+"}), 0,
            true));
  CollegeCheckBox =
      tabStop(checkBox(p, "CollegeCheckBox", 200, 252, 202, 20, "Attempt college enrollment?"));

  // Page 1: the six lines stand in index order, created 1, 0, 2, 3, 4, 5.
  EnlistPlacard = makePlacard(1, "EnlistPlacard", 19);
  p = EnlistPlacard;
  EnlistSeLabel = smallFont(label(p, "EnlistSeLabel", 130, 281, 80, 20, "Enlistment 8+"));
  EnlistMCLabel = smallFont(label(p, "EnlistMCLabel", 40, 281, 80, 20, "Enlistment 9+"));
  // The number after the parent is the member's index, given outright, so creation order does not
  // decide it. Left edges are 32 + 90 times the index: Sector, index 1, is at 122 and Free Trader,
  // index 5, at 482. The labels with the enlistment throws use 40 + 90 times the index.
  radio(EnlistRadioButton, p, 1, 122, 252, 85, 20, "Sector");
  radio(EnlistRadioButton, p, 0, 32, 252, 85, 20, "MegaCorp", true);
  EnlistLabel =
      label(p, "EnlistLabel", 156, 220, 293, 20, "Select Merchant Line for Enlistment Attempt", 1);
  EnlistButton = defaultButton(p, "EnlistButton", 499, 464, 74, 20, "Continue");
  // Continue starts disabled here and on pages 4, 10 and 11, where a radio button is the answer.
  // Pages 0, 2, 3 and 6 ask through a check box, which has an answer in either state, and their
  // buttons are left enabled.
  EnlistButton->setEnabled(false);
  radio(EnlistRadioButton, p, 2, 212, 252, 85, 20, "SubSector");
  EnlistSSLabel = smallFont(label(p, "EnlistSSLabel", 220, 281, 80, 20, "Enlistment 7+"));
  EnlistDMLabel = smallFont(label(
      p, "EnlistDMLabel", 169, 313, 267, 41,
      lines({"DM +1 if Str 7+, DM +2 if Int 6+", "", "Enlistment automatic if honors graduate"}), 1,
      true));
  radio(EnlistRadioButton, p, 3, 302, 252, 85, 20, "Interface");
  radio(EnlistRadioButton, p, 4, 392, 252, 85, 20, "Fledgling");
  radio(EnlistRadioButton, p, 5, 482, 252, 95, 20, "Free Trader");
  EnlistILabel = smallFont(label(p, "EnlistILabel", 310, 281, 80, 20, "Enlistment 7+"));
  EnlistFLabel = smallFont(label(p, "EnlistFLabel", 400, 281, 80, 20, "Enlistment 7+"));
  EnlistFTLabel = smallFont(label(p, "EnlistFTLabel", 490, 281, 80, 20, "Enlistment 7+"));

  // Page 2.
  AcademyPlacard = makePlacard(2, "AcademyPlacard", 19);
  p = AcademyPlacard;
  AcademyLabel =
      label(p, "AcademyLabel", 49, 220, 504, 20, "Merchant Academy Pre-enlistment Option", 1);
  AcademyLabel1 = smallFont(label(p, "AcademyLabel1", 201, 284, 62, 64,
                                  lines({"Admission", "Success", "Education", "Honors"}), 0, true));
  AcademyButton = defaultButton(p, "AcademyButton", 499, 464, 74, 20, "Continue");
  AcademyLabel2 = smallFont(
      label(p, "AcademyLabel2", 265, 284, 29, 64, lines({"9+", "9+", "1D-3", "9+"}), 2, true));
  AcademyLabel3 = smallFont(
      label(p, "AcademyLabel3", 302, 284, 97, 64,
            lines({"DM +2 if Edu 10+", "DM +2 if Int 8+", "DM +1 if Int 9+", "DM +1 if Int 9+"}), 0,
            true));
  AcademyCheckBox =
      tabStop(checkBox(p, "AcademyCheckBox", 194, 252, 213, 20, "Attempt academy enrollment?"));

  CollegeButton->Action = [this] { CollegeButton_Action(); };
  EnlistRadioButton.Action = [this](platform::RadioButton* b) { EnlistRadioButton_Action(b); };
  EnlistButton->Action = [this] { EnlistButton_Action(); };
  AcademyButton->Action = [this] { AcademyButton_Action(); };
}

// Pages 4, 3 and 6, the start of page 8.
void Main::_CreateControls2() {
  // Page 4.
  HonorsPlacard = makePlacard(4, "HonorsPlacard", 19);
  QWidget* p = HonorsPlacard;
  OfficeHonorsLabel = label(p, "OfficeHonorsLabel", 102, 220, 400, 20,
                            "Select Department Assignment (Academy Honors Graduates)", 1);
  radio(HonorsRadioButton, p, 0, 168, 252, 96, 20, "Deck");
  HonorsButton = defaultButton(p, "HonorsButton", 499, 464, 74, 20, "Continue");
  HonorsButton->setEnabled(false);
  radio(HonorsRadioButton, p, 1, 274, 252, 96, 20, "Engineering");
  radio(HonorsRadioButton, p, 2, 380, 252, 96, 20, "Purser");

  // Page 3: the entry step rewrites the check box's caption with the assignment drawn.
  AssignmentConfirmPlacard = makePlacard(3, "AssignmentConfirmPlacard", 19);
  p = AssignmentConfirmPlacard;
  AssignmentConfirmLabel = label(p, "AssignmentConfirmLabel", 118, 220, 369, 20,
                                 "Assignment Confirmation for Free Trader Owner/Captains", 1);
  AssignmentConfirmButton =
      defaultButton(p, "AssignmentConfirmButton", 499, 464, 74, 20, "Continue");
  AssignmentConfirmCheckBox = tabStop(checkBox(p, "AssignmentConfirmCheckBox", 167, 252, 270, 20,
                                               "Accept Exploratory Trade Assignment?"));

  // Page 6: the assignment table for rolls 2 to 13, one row per line of the three columns.
  O4DMPlacard = makePlacard(6, "O4DMPlacard", 19);
  p = O4DMPlacard;
  O4DMLabel = label(p, "O4DMLabel", 167, 220, 268, 20, "Select Assignment Option (DM)", 1);
  O4DMButton = defaultButton(p, "O4DMButton", 499, 464, 74, 20, "Continue");
  O4DMRollLabel = bold(smallFont(label(
      p, "O4DMRollLabel", 156, 275, 25, 170,
      lines({"Roll", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13"}), 1, true)));
  O4DMLargeLabel = label(p, "O4DMLargeLabel", 193, 252, 76, 20, "Large Lines");
  O4DMSmallLabel = label(p, "O4DMSmallLabel", 338, 252, 76, 20, "Small Lines");
  O4DMLargeLabel1 = smallFont(label(
      p, "O4DMLargeLabel1", 193, 275, 135, 170,
      lines({"", "Transfer Down", "Route", "Route", "Route", "Route", "Route", "Route", "Charter",
             "Speculative Trade", "Exploratory Trade", "Special Duty", "Special Duty"}),
      0, true));
  O4DMSmallLabel1 =
      smallFont(label(p, "O4DMSmallLabel1", 338, 275, 105, 170,
                      lines({"", "Transfer Down", "Route", "Route", "Route", "Route", "Charter",
                             "Speculative Trade", "Speculative Trade", "Exploratory Trade",
                             "Exploratory Trade", "Special Duty", "Transfer Up"}),
                      0, true));
  // A Tab stop too, so that the choice is the keyboard's as well as the mouse's.
  O4DMCheckBox =
      tabStop(smallFont(checkBox(p, "O4DMCheckBox", 238, 457, 127, 20, "+1 DM if rank O4+")));

  // Page 8, its first eleven controls; the rest follow in the next step.
  SkillPlacard = makePlacard(8, "SkillPlacard", 19);
  p = SkillPlacard;
  SkillLabel = label(p, "SkillLabel", 167, 220, 268, 20, skill_tables::Heading(false), 1);
  SkillButton = defaultButton(p, "SkillButton", 499, 464, 74, 20, "Continue");
  SkillRollLabel =
      bold(smallFont(label(p, "SkillRollLabel", 27, 275, 42, 209, skillRolls(), 1, true)));
  // A table's slot in Page8, its label's number and its radio index are one and the same, and must
  // stay so: a mismatch would print one table's results under another's caption. Labels 0 to 6 are
  // indented 20 pixels from their radio button, as 85 is from 65.
  SkillLabel0 = smallFont(label(p, "SkillLabel0", 85, 288, 80, 78, results(Page8[0]), 0, true));
  SkillLabel1 = smallFont(label(p, "SkillLabel1", 190, 288, 90, 78, results(Page8[1]), 0, true));
  SkillLabel5 = smallFont(label(p, "SkillLabel5", 310, 406, 80, 78, results(Page8[5]), 0, true));
  SkillLabel4 = smallFont(label(p, "SkillLabel4", 190, 406, 80, 78, results(Page8[4]), 0, true));
  // Captions come from the tables too, so a table's name and its results are changed together in
  // one place.
  bold(smallFont(radio(SkillRadioButton, p, 0, 65, 252, 100, 30, Page8[0]->Caption())));
  bold(smallFont(radio(SkillRadioButton, p, 1, 170, 252, 110, 30, Page8[1]->Caption())));
  bold(smallFont(radio(SkillRadioButton, p, 5, 290, 370, 90, 30, Page8[5]->Caption())));

  HonorsRadioButton.Action = [this](platform::RadioButton* b) { HonorsRadioButton_Action(b); };
  HonorsButton->Action = [this] { HonorsButton_Action(); };
  AssignmentConfirmButton->Action = [this] { AssignmentConfirmButton_Action(); };
  O4DMButton->Action = [this] { O4DMButton_Action(); };
  SkillButton->Action = [this] { SkillButton_Action(); };
  // The array has one handler; the members made in the next step share it.
  SkillRadioButton.Action = [this](platform::RadioButton* b) { SkillRadioButton_Action(b); };
}

// The rest of page 8, page 9 and the start of page 10.
void Main::_CreateControls3() {
  // Continues on the placard _CreateControls2 made, so that step must have run; the pointer is not
  // set before it.
  QWidget* p = SkillPlacard;
  bold(smallFont(radio(SkillRadioButton, p, 4, 170, 370, 115, 30, Page8[4]->Caption())));
  // Member 7 has no fixed table behind it, so its caption is written out here rather than taken
  // from Page8.
  bold(smallFont(radio(SkillRadioButton, p, 7, 415, 252, 120, 30, "Department Skills")));
  // The department's skills, rewritten on every entry; its first line stands level with "Roll".
  SkillLabel7 =
      smallFont(label(p, "SkillLabel7", 436, 275, 95, 91,
                      lines({"", "Forward Observer", "Zero-G Combat", "Communications"}), 0, true));
  bold(smallFont(radio(SkillRadioButton, p, 3, 65, 369, 100, 30, Page8[3]->Caption())));
  SkillLabel3 = smallFont(label(p, "SkillLabel3", 85, 405, 80, 78, results(Page8[3]), 0, true));
  bold(smallFont(radio(SkillRadioButton, p, 2, 290, 252, 115, 30, Page8[2]->Caption())));
  SkillLabel2 = smallFont(label(p, "SkillLabel2", 310, 288, 80, 78, results(Page8[2]), 0, true));
  bold(smallFont(radio(SkillRadioButton, p, 6, 415, 370, 100, 30, Page8[6]->Caption())));
  SkillLabel6 = smallFont(label(p, "SkillLabel6", 435, 406, 54, 78, results(Page8[6]), 0, true));

  // Page 9.
  FTSkillPlacard = makePlacard(9, "FTSkillPlacard", 19);
  p = FTSkillPlacard;
  FTSkillLabel = label(p, "FTSkillLabel", 167, 220, 268, 20, skill_tables::Heading(false), 1);
  FTSkillButton = defaultButton(p, "FTSkillButton", 499, 464, 74, 20, "Continue");
  // Same rolls column as page 8, so the two rows of result labels must keep the tops 288 and 406.
  FTSkillRollLabel =
      bold(smallFont(label(p, "FTSkillRollLabel", 27, 275, 42, 209, skillRolls(), 1, true)));
  // Page 9 follows page 8's pattern with seven tables: 0 to 3 on the upper row, 4 to 6 on the
  // lower. Slot, label number and radio index agree here too, and the indent is again 20 pixels:
  // table 6 has its button at 350 and its label at 370.
  FTSkillLabel0 = smallFont(label(p, "FTSkillLabel0", 85, 288, 80, 78, results(Page9[0]), 0, true));
  FTSkillLabel1 =
      smallFont(label(p, "FTSkillLabel1", 200, 288, 90, 78, results(Page9[1]), 0, true));
  FTSkillLabel2 =
      smallFont(label(p, "FTSkillLabel2", 325, 288, 80, 78, results(Page9[2]), 0, true));
  FTSkillLabel3 =
      smallFont(label(p, "FTSkillLabel3", 430, 288, 80, 78, results(Page9[3]), 0, true));
  bold(smallFont(radio(FTSkillRadioButton, p, 0, 65, 252, 100, 30, Page9[0]->Caption())));
  bold(smallFont(radio(FTSkillRadioButton, p, 1, 180, 252, 110, 30, Page9[1]->Caption())));
  bold(smallFont(radio(FTSkillRadioButton, p, 2, 305, 252, 90, 30, Page9[2]->Caption())));
  bold(smallFont(radio(FTSkillRadioButton, p, 3, 410, 252, 115, 30, Page9[3]->Caption())));
  bold(smallFont(radio(FTSkillRadioButton, p, 5, 200, 370, 130, 30, Page9[5]->Caption())));
  FTSkillLabel5 =
      smallFont(label(p, "FTSkillLabel5", 220, 406, 80, 78, results(Page9[5]), 0, true));
  bold(smallFont(radio(FTSkillRadioButton, p, 4, 65, 370, 115, 30, Page9[4]->Caption())));
  FTSkillLabel4 = smallFont(label(p, "FTSkillLabel4", 85, 406, 80, 78, results(Page9[4]), 0, true));
  bold(smallFont(radio(FTSkillRadioButton, p, 6, 350, 370, 140, 30, Page9[6]->Caption())));
  FTSkillLabel6 =
      smallFont(label(p, "FTSkillLabel6", 370, 406, 65, 78, results(Page9[6]), 0, true));

  // Page 10, its first three controls.
  ReenlistPlacard = makePlacard(10, "ReenlistPlacard", 19);
  p = ReenlistPlacard;
  ReenlistLabel = label(p, "ReenlistLabel", 167, 220, 270, 20, "Select Reenlistment Option", 1);
  radio(ReenlistRadioButton, p, 0, 167, 252, 168, 20, "Attempt Reenlistment");

  FTSkillButton->Action = [this] { FTSkillButton_Action(); };
  FTSkillRadioButton.Action = [this](platform::RadioButton* b) { FTSkillRadioButton_Action(b); };
  // Shared with member 1, made in the next step.
  ReenlistRadioButton.Action = [this](platform::RadioButton* b) { ReenlistRadioButton_Action(b); };
}

// The rest of page 10, pages 11 and 7.
void Main::_CreateControls4() {
  QWidget* p = ReenlistPlacard;
  radio(ReenlistRadioButton, p, 1, 352, 252, 94, 20, "Muster Out");
  ReenlistButton = defaultButton(p, "ReenlistButton", 499, 464, 74, 20, "Continue");
  ReenlistButton->setEnabled(false);

  // Page 11: the entry step rewrites both benefit columns and both counters.
  MusterPlacard = makePlacard(11, "MusterPlacard", 19);
  p = MusterPlacard;
  MusterLabel = label(p, "MusterLabel", 167, 220, 270, 20, "Select Mustering Out Table", 1);
  radio(MusterRadioButton, p, 0, 188, 283, 126, 20, "Material Benefits");
  radio(MusterRadioButton, p, 1, 325, 283, 133, 20, "Cash Allowances");
  // Sample text until the page is entered. The empty first line stands level with "Roll", so that
  // the benefit for roll n is on line n counted from 0.
  MusterMLabel =
      smallFont(label(p, "MusterMLabel", 208, 303, 89, 105, lines({"", "Zembrin's Aid"}), 0, true));
  // Eight lines, one empty and seven amounts for rolls 1 to 7: a roll of 5 reads across to 50000,
  // and 7 to 100000.
  MusterCLabel = smallFont(
      label(p, "MusterCLabel", 334, 303, 50, 105,
            lines({"", "20000", "20000", "30000", "30000", "50000", "50000", "100000"}), 2, true));
  MusterButton = defaultButton(p, "MusterButton", 499, 464, 74, 20, "Continue");
  MusterButton->setEnabled(false);
  MusterRollLabel = bold(
      smallFont(label(p, "MusterRollLabel", 155, 304, 25, 133,
                      lines({"Roll", "1", "2", "3", "4", "5", "6", "7", "", "DM:"}), 1, true)));
  // The words and the number are separate labels, so the entry step can rewrite the number alone.
  // The total's number starts at 272, right where its words end: 127 + 145.
  MusterTRLabel = label(p, "MusterTRLabel", 127, 252, 145, 20, "Total Rolls Remaining:");
  MusterCRLabel = label(p, "MusterCRLabel", 315, 252, 142, 20, "Cash Rolls Remaining:");
  MusterTotalLabel = bold(label(p, "MusterTotalLabel", 272, 252, 17, 20, "8"));
  MusterCashLabel = bold(label(p, "MusterCashLabel", 459, 252, 17, 20, "3"));
  MusterDMCLabel = smallFont(label(p, "MusterDMCLabel", 345, 421, 102, 31,
                                   "+1 DM if character has Gambling skill", 0, true));
  MusterDMMLabel =
      smallFont(label(p, "MusterDMMLabel", 208, 421, 105, 31, "+1 DM if rank O5+", 0, true));

  // Page 7: the last controls of the window.
  FinalPlacard = makePlacard(7, "FinalPlacard", 19);
  p = FinalPlacard;
  FinalLabel =
      label(p, "FinalLabel", 162, 220, 280, 20, "Completed Character Generation Sequence", 1);
  // The picture goes in before the design; without one the well stays empty.
  FinalLogo = new platform::ImageWell(p);
  FinalLogo->SetImage(DuvessaLines_shadow_64());
  // The well is made with new and not through control(), so its object name and its place have to
  // be set by hand. At 268 and 64 wide it is centred on 300, the middle of the 600 pixel window.
  platform::NameControl(FinalLogo, "FinalLogo");
  FinalLogo->setAccessibleName("Duvessa Lines logo");
  platform::Place(FinalLogo, 268, 327, 64, 64);

  // To assistive technology each page's placard is named by the page's heading, and page 11's
  // counters are labelled by the words beside them.
  for (auto [placard, heading] : std::initializer_list<std::pair<QWidget*, QWidget*>>{
           {CollegePlacard, CollegeLabel},
           {EnlistPlacard, EnlistLabel},
           {AcademyPlacard, AcademyLabel},
           {HonorsPlacard, OfficeHonorsLabel},
           {AssignmentConfirmPlacard, AssignmentConfirmLabel},
           {O4DMPlacard, O4DMLabel},
           {SkillPlacard, SkillLabel},
           {FTSkillPlacard, FTSkillLabel},
           {ReenlistPlacard, ReenlistLabel},
           {MusterPlacard, MusterLabel},
           {FinalPlacard, FinalLabel}})
    platform::SetLabelledBy(placard, heading);
  // The labelling waits for this last step because it needs placards and headings from all four. A
  // new placard needs its own pair in the list above, or it goes without a heading for its name. A
  // counter shows a bare number, which means little when spoken without its words.
  platform::SetLabelledBy(MusterTotalLabel, MusterTRLabel);
  platform::SetLabelledBy(MusterCashLabel, MusterCRLabel);

  ReenlistButton->Action = [this] { ReenlistButton_Action(); };
  MusterRadioButton.Action = [this](platform::RadioButton* b) { MusterRadioButton_Action(b); };
  MusterButton->Action = [this] { MusterButton_Action(); };
}

}  // namespace quorvant
