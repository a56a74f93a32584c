#include "main_window/build_helpers.h"
#include "main_window/main.h"

namespace quorvant {

using namespace build;

platform::Placard* Main::makePlacard(int page, const QString& name, int left) {
  return control<platform::Placard>(PagePanel1->Page(page), name, left, 220, 566, 279);
}

// Pages 0, 1 and 2.
void Main::_CreateControls1() {
  CollegePlacard = makePlacard(0, "CollegePlacard", 18);
  CollegePlacard->hide();
  EnlistPlacard = makePlacard(1, "EnlistPlacard", 19);
  AcademyPlacard = makePlacard(2, "AcademyPlacard", 19);
}

// Pages 4, 3 and 6.
void Main::_CreateControls2() {
  HonorsPlacard = makePlacard(4, "HonorsPlacard", 19);
  AssignmentConfirmPlacard = makePlacard(3, "AssignmentConfirmPlacard", 19);
  O4DMPlacard = makePlacard(6, "O4DMPlacard", 19);
  SkillPlacard = makePlacard(8, "SkillPlacard", 19);
}

// Pages 8 and 9, the start of page 10.
void Main::_CreateControls3() {
  FTSkillPlacard = makePlacard(9, "FTSkillPlacard", 19);
  ReenlistPlacard = makePlacard(10, "ReenlistPlacard", 19);
}

// Pages 10, 11 and 7.
void Main::_CreateControls4() {
  MusterPlacard = makePlacard(11, "MusterPlacard", 19);
  FinalPlacard = makePlacard(7, "FinalPlacard", 19);
}

}  // namespace quorvant
