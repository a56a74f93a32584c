/*
 * Copies the career globals by value into a closure that writes them back when called; nothing in
 * the store is touched.
 */
#include <functional>

#include "rules/module1.h"

namespace Module1 {

std::function<void()> KeepCareer() {
  // A career variable added later needs a capture here and an assignment below, or it keeps its
  // changed value after a restore.
  return [assignment = Assignment, confirm = AssignmentConfirm, dm = AssignmentDM,
          test = DepartmentTest, promotionSkill = PromotionSkill, o0 = O0PromotionYear,
          o4 = O4PromotionYear, selection = SkillSelection, school = BusinessSchool] {
    Assignment = assignment;
    AssignmentConfirm = confirm;
    AssignmentDM = dm;
    DepartmentTest = test;
    PromotionSkill = promotionSkill;
    O0PromotionYear = o0;
    O4PromotionYear = o4;
    SkillSelection = selection;
    BusinessSchool = school;
  };
}

}  // namespace Module1
