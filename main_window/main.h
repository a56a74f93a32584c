#pragma once
// The main window: the character header and the twelve career pages.

#include <QPointer>
#include <functional>
#include <vector>

#include "platform/widgets/controls.h"
#include "platform/widgets/window.h"

namespace quorvant {

class Main : public platform::Window {
 public:
  Main();

  // Mustering-out rolls still to take as cash, and in all.
  int CashRolls = 0;
  int TotalRolls = 0;

  // The header.
  platform::TextField* AgeText;
  platform::Label* AgeLabel;
  platform::TextField* NameText;
  platform::Label* NameLabel;
  platform::Label* HomeStarportLabel;
  platform::TextField* NobilityText;
  platform::Label* NobilityLabel;
  platform::GroupBox* SexGroupBox;
  platform::RadioArray SexRadioButton{"SexRadioButton"};
  platform::LineControl* Line1;
  platform::LineControl* Line2;
  platform::Label* TermLabel;
  platform::TextField* TermText;
  platform::PushButton* UPPButton;
  platform::TextField* SocText;
  platform::TextField* EduText;
  platform::TextField* IntText;
  platform::TextField* EndText;
  platform::TextField* DexText;
  platform::TextField* StrText;
  platform::Label* UPPLabel;
  platform::Label* RankLabel;
  platform::TextField* DepartmentText;
  platform::Label* DepartmentLabel;
  platform::PopupMenu* HomeStarportPopupMenu;
  platform::TextField* RankText;
  platform::Label* LineLabel;
  platform::TextField* LineText;
  platform::PagePanel* PagePanel1;
  // A header field by its control name ("StrText"); null for any other name.
  platform::TextField* HeaderField(const QString& name) const;

  // ---- The career pages' controls, in creation order (form_pages.cpp) ----
  // Page 0: college.
  platform::Placard* CollegePlacard;
  platform::Label* CollegeLabel;
  platform::Label* CollegeLabel1;
  platform::PushButton* CollegeButton;
  platform::Label* CollegeLabel2;
  platform::Label* CollegeLabel3;
  platform::CheckBox* CollegeCheckBox;
  // Page 1: the merchant line to apply to.
  platform::Placard* EnlistPlacard;
  platform::Label* EnlistSeLabel;
  platform::Label* EnlistMCLabel;
  platform::RadioArray EnlistRadioButton{"EnlistRadioButton"};
  platform::Label* EnlistLabel;
  platform::PushButton* EnlistButton;
  platform::Label* EnlistSSLabel;
  platform::Label* EnlistDMLabel;
  platform::Label* EnlistILabel;
  platform::Label* EnlistFLabel;
  platform::Label* EnlistFTLabel;
  // Page 2: merchant academy.
  platform::Placard* AcademyPlacard;
  platform::Label* AcademyLabel;
  platform::Label* AcademyLabel1;
  platform::PushButton* AcademyButton;
  platform::Label* AcademyLabel2;
  platform::Label* AcademyLabel3;
  platform::CheckBox* AcademyCheckBox;
  // Page 4: an honours graduate's department.
  platform::Placard* HonorsPlacard;
  platform::Label* OfficeHonorsLabel;
  platform::RadioArray HonorsRadioButton{"HonorsRadioButton"};
  platform::PushButton* HonorsButton;
  // Page 3: an owner/captain confirms the assignment drawn.
  platform::Placard* AssignmentConfirmPlacard;
  platform::Label* AssignmentConfirmLabel;
  platform::PushButton* AssignmentConfirmButton;
  platform::CheckBox* AssignmentConfirmCheckBox;
  // Page 6: a senior officer's assignment DM.
  platform::Placard* O4DMPlacard;
  platform::Label* O4DMLabel;
  platform::PushButton* O4DMButton;
  platform::Label* O4DMRollLabel;
  platform::Label* O4DMLargeLabel;
  platform::Label* O4DMSmallLabel;
  platform::Label* O4DMLargeLabel1;
  platform::Label* O4DMSmallLabel1;
  platform::CheckBox* O4DMCheckBox;
  // Page 8: skill tables.
  platform::Placard* SkillPlacard;
  platform::Label* SkillLabel;
  platform::PushButton* SkillButton;
  platform::Label* SkillRollLabel;
  platform::Label* SkillLabel0;
  platform::Label* SkillLabel1;
  platform::Label* SkillLabel5;
  platform::Label* SkillLabel4;
  platform::RadioArray SkillRadioButton{"SkillRadioButton"};
  platform::Label* SkillLabel7;
  platform::Label* SkillLabel3;
  platform::Label* SkillLabel2;
  platform::Label* SkillLabel6;
  // Page 9: Free Trader skill tables.
  platform::Placard* FTSkillPlacard;
  platform::Label* FTSkillLabel;
  platform::PushButton* FTSkillButton;
  platform::Label* FTSkillRollLabel;
  platform::Label* FTSkillLabel0;
  platform::Label* FTSkillLabel1;
  platform::Label* FTSkillLabel2;
  platform::Label* FTSkillLabel3;
  platform::RadioArray FTSkillRadioButton{"FTSkillRadioButton"};
  platform::Label* FTSkillLabel5;
  platform::Label* FTSkillLabel4;
  platform::Label* FTSkillLabel6;
  // Page 10: reenlist or muster out.
  platform::Placard* ReenlistPlacard;
  platform::Label* ReenlistLabel;
  platform::RadioArray ReenlistRadioButton{"ReenlistRadioButton"};
  platform::PushButton* ReenlistButton;
  // Page 11: mustering-out rolls.
  platform::Placard* MusterPlacard;
  platform::Label* MusterLabel;
  platform::RadioArray MusterRadioButton{"MusterRadioButton"};
  platform::Label* MusterMLabel;
  platform::Label* MusterCLabel;
  platform::PushButton* MusterButton;
  platform::Label* MusterRollLabel;
  platform::Label* MusterTRLabel;
  platform::Label* MusterCRLabel;
  platform::Label* MusterTotalLabel;
  platform::Label* MusterCashLabel;
  platform::Label* MusterDMCLabel;
  platform::Label* MusterDMMLabel;
  // Page 7: the end of the career.
  platform::Placard* FinalPlacard;
  platform::Label* FinalLabel;
  platform::ImageWell* FinalLogo;
  // ---- end of the career pages' controls ----

  // Empties the character: the store, the header, the career flags and the log.
  void ResetData();

  // Career handlers.
  void UPPButton_Action();
  void PagePanel1_Change();
  void CollegeButton_Action();
  void EnlistRadioButton_Action(platform::RadioButton* button);
  void EnlistButton_Action();
  void AcademyButton_Action();
  void HonorsRadioButton_Action(platform::RadioButton* button);
  void HonorsButton_Action();
  void AssignmentConfirmButton_Action();
  void O4DMButton_Action();
  void SkillButton_Action();
  void SkillRadioButton_Action(platform::RadioButton* button);
  void FTSkillButton_Action();
  void FTSkillRadioButton_Action(platform::RadioButton* button);
  void ReenlistRadioButton_Action(platform::RadioButton* button);
  void ReenlistButton_Action();
  void MusterRadioButton_Action(platform::RadioButton* button);
  void MusterButton_Action();

  // Takes one mustering-out roll on the material benefits table.
  void DoMaterialBenefit();

  // Entry steps of the pages that wait for a choice, and the assignment-year of page 5.
  void EnterAssignmentConfirmPage();
  void AssignmentYear();
  void EnterO4DMPage();
  void EnterSkillPage();
  void EnterFTSkillPage();
  void EnterReenlistPage();
  void EnterMusterPage();
  // The end of an assignment-year: aging, then the next year's page or page 10.
  void EndAssignmentYear();

  // Run by ResetData for the part of the character that other code keeps (the opened file's
  // dates); set at start-up.
  static inline std::function<void()> OnReset;

 protected:
  void Event_Open() override;
  void Event_Close() override;

 private:
  void Layout();
  void CreateControls();
  void _CreateControls0();
  void _CreateControls1();
  void _CreateControls2();
  void _CreateControls3();
  void _CreateControls4();
  platform::Placard* makePlacard(int page, const QString& name, int left);

  // The assignment-year's steps, in the order AssignmentYear takes them. A confirmation asked
  // for (true) and a death (false) have set the page the year stops on.
  void StepUpEnlistedRank();
  void TakeBackO0Commission();
  void MoveO4OfficerToDeck();
  void DrawAssignment();
  bool AskOwnerCaptainToConfirm();
  bool ExamDue();
  void ServeSpecialDuty();
  bool SurviveAssignment();
  void SitPromotionExam();
  void AwardBonus();
  // The year's skill-roll decision: a skill page or the end of the year.
  void SkillDecision();
  // Sets page 8, or page 9 in the Free Trader department.
  void SetSkillPage();
  // The skill pages' Continue, once the table is rolled: applies the result and moves on.
  void TakeSkill(const QString& result);
};

// Registers the header's part of the rules' window interface.
void RegisterMain();
// The open main window, or null; unlike the accessor, it builds none.
QWidget* OpenMainWindow();

}  // namespace quorvant

// The main window; built and shown when none is open.
quorvant::Main* Main();
