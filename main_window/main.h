#pragma once
// The main window: the character header and the twelve career pages.

#include <QPointer>
#include <functional>
#include <vector>

#include "platform/controls.h"
#include "platform/window.h"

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

  // ---- The career pages' controls, in creation order (form_pages.cpp) ----
  // The pages' placards (page 5 has none).
  platform::Placard* CollegePlacard;
  platform::Placard* EnlistPlacard;
  platform::Placard* AcademyPlacard;
  platform::Placard* HonorsPlacard;
  platform::Placard* AssignmentConfirmPlacard;
  platform::Placard* O4DMPlacard;
  platform::Placard* SkillPlacard;
  platform::Placard* FTSkillPlacard;
  platform::Placard* ReenlistPlacard;
  platform::Placard* MusterPlacard;
  platform::Placard* FinalPlacard;
  // ---- end of the career pages' controls ----

  // Empties the character: the store, the header, the career flags and the log.
  void ResetData();

  // Career handlers.
  void UPPButton_Action();
  void PagePanel1_Change();

  // Run by ResetData for the parts of the character that other code keeps (the opened file's dates).
  static inline std::vector<std::function<void()>> ResetHooks;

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
};

// Registers the header's part of the rules' window interface and the log's placement.
void RegisterMain();

}  // namespace quorvant

// The main window; built and shown when none is open.
quorvant::Main* Main();
