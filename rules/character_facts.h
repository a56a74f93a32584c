#pragma once
// Facts about the character that the store, the rules, the windows and the character file all
// name: the six characteristics and the three lists. Each is written here once.

#include <QString>

namespace Module1 {

// The six characteristics, Strength to Social, as each part of the program names them.
struct Characteristic {
  const char* key;        // store key in Characteristics ("Strength")
  const char* code;       // gains and aging ("Str +1", "Aging: Str -1")
  const char* field;      // the main window's header field ("StrText")
  const char* attribute;  // the character file's attribute ("str")
  const char* name;       // the roll's log line before its "=", and the field's help tag
};

inline constexpr Characteristic kCharacteristics[6] = {
    {"Strength", "Str", "StrText", "str", "Strength"},
    {"Dexterity", "Dex", "DexText", "dex", "Dexterity"},
    {"Endurance", "End", "EndText", "end", "Endurance"},
    {"Intelligence", "Int", "IntText", "int", "Intelligence"},
    {"Education", "Edu", "EduText", "edu", "Education"},
    {"Social", "Soc", "SocText", "soc", "Social Standing"},
};

// One of the character's lists: its table and the columns of the name and its count.
struct ListTable {
  const char* table;
  const char* nameColumn;
  const char* countColumn;
};

inline constexpr ListTable kSkillList{"Skills", "Skill", "Level"};
inline constexpr ListTable kSAList{"SpecialAssignments", "Assignment", "Number"};
inline constexpr ListTable kBenefitList{"Benefits", "Benefit", "Number"};

// The query of a whole list, in stored order.
inline QString SelectAll(const ListTable& list) {
  return QString("select * from '%1'").arg(list.table);
}

// Membership of the aid society: a benefit held once only, however often it is drawn.
inline constexpr const char* kAidSociety = "Zembrins' Aid";
inline bool HeldOnce(const QString& benefit) {
  return benefit == kAidSociety;
}

}  // namespace Module1
