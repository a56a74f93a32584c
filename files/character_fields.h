#pragma once
// The character file's attributes in one table, shared by the save and the loader: the element
// that carries each one, in the order the save writes them, the record member it is written from
// and read into, and the values the program itself can write there. The loader refuses a file
// holding anything else, so that what a file brings is what a save of this program could have
// made, and a field added here is both written and read.

#include <QString>
#include <array>
#include <vector>

#include "files/file_module.h"
#include "rules/character_facts.h"

namespace FileModule {

// The elements that carry attributes; the lists' entries are in FileLists below.
enum class FileElement { FileInfo, Character, HomeWorld, DischargeWorld, Service, CreationLog };

enum class FieldKind {
  Fixed,   // the same value in every file; written, never read
  Text,    // any text up to max characters
  Flag,    // "Yes" or "No"; anything else counts as No
  Digit,   // one characteristic digit, "0" to "9" or "A" to "F"
  Number,  // a whole number in decimal, from min to max; empty only where emptyAllowed
  Log,     // the career log: at most min lines of at most max characters each
};

// The longest name the name field takes (a line edit's own limit).
inline constexpr int MaxNameLength = 32767;
// Titles, line, department, rank, list entry names and dates: the rules' longest is 20.
inline constexpr int MaxTitleLength = 100;
// The longest line the program logs is under 50 characters; a career logs a few hundred lines.
inline constexpr int MaxLogLineLength = 200;
inline constexpr int MaxLogLines = 2000;
// A career of seven terms at most ends by age 60 or so; before the first Roll the age is empty.
inline constexpr int MinAge = 18, MaxAge = 99;
inline constexpr int MaxTerms = 20;
// -1 stands between a commission and the promotion to 0; the highest rank is O6.
inline constexpr int MinRankNumber = -1, MaxRankNumber = 20;
// 28 yearly bonuses and three cash benefits of the richest line give about 2.6 million.
inline constexpr int MaxCash = 10'000'000;
// A skill level, or the count of one special assignment or benefit: a few dozen at most.
inline constexpr int MaxListCount = 200;

struct FileField {
  FileElement element;
  const char* attribute;
  FieldKind kind;
  // Where the save takes the value from and the loader puts it; null for a fixed value.
  QString CharacterRecord::*value = nullptr;
  // False for the attributes written only: a fixed value, or one derived from another field.
  bool read = true;
  long long min = 0, max = 0;
  bool emptyAllowed = false;
  const char* fixed = "";
};

// Every attribute of the file, element by element, in the order the save writes them.
inline const std::vector<FileField>& FileFields() {
  using E = FileElement;
  using K = FieldKind;
  using R = CharacterRecord;
  static const std::vector<FileField> fields = {
      {E::FileInfo, "schema", K::Fixed, nullptr, false, 0, 0, false, "1"},
      {E::FileInfo, "creation_date", K::Text, &R::creationDate, true, 0, MaxTitleLength},
      {E::FileInfo, "modification_date", K::Text, &R::modificationDate, true, 0, MaxTitleLength},

      {E::Character, "name", K::Text, &R::name, true, 0, MaxNameLength},
      {E::Character, "noble_title", K::Text, &R::nobleTitle, true, 0, MaxTitleLength},
      {E::Character, Module1::kCharacteristics[0].attribute, K::Digit, &R::strength},
      {E::Character, Module1::kCharacteristics[1].attribute, K::Digit, &R::dexterity},
      {E::Character, Module1::kCharacteristics[2].attribute, K::Digit, &R::endurance},
      {E::Character, Module1::kCharacteristics[3].attribute, K::Digit, &R::intelligence},
      {E::Character, Module1::kCharacteristics[4].attribute, K::Digit, &R::education},
      {E::Character, Module1::kCharacteristics[5].attribute, K::Digit, &R::social},
      {E::Character, "age", K::Number, &R::age, true, MinAge, MaxAge, true},
      {E::Character, "apparent_age", K::Number, &R::age, false},
      {E::Character, "counter_ID", K::Fixed, nullptr, false, 0, 0, false, ""},
      {E::Character, "college_grad", K::Flag, &R::collegeGrad},
      {E::Character, "college_honors", K::Flag, &R::collegeHonors},
      {E::Character, "cash", K::Number, &R::cash, true, 0, MaxCash},
      {E::Character, "retired", K::Fixed, nullptr, false, 0, 0, false, "No"},
      {E::Character, "pension", K::Fixed, nullptr, false, 0, 0, false, "No"},
      {E::Character, "pension_amount", K::Fixed, nullptr, false, 0, 0, false, "0"},
      // Membership is taken back from the possessions.
      {E::Character, "KMR_member", K::Flag, &R::kmrMember, false},
      {E::Character, "psionics_trained", K::Fixed, nullptr, false, 0, 0, false, "No"},

      {E::HomeWorld, "name", K::Fixed, nullptr, false, 0, 0, false, ""},
      {E::HomeWorld, "type", K::Fixed, nullptr, false, 0, 0, false, "Home"},
      {E::HomeWorld, "sector", K::Fixed, nullptr, false, 0, 0, false, ""},
      {E::HomeWorld, "subsector", K::Fixed, nullptr, false, 0, 0, false, ""},
      {E::HomeWorld, "hex_number", K::Fixed, nullptr, false, 0, 0, false, ""},
      {E::HomeWorld, "UWP", K::Text, &R::homeUWP, true, 0, MaxTitleLength},
      {E::DischargeWorld, "name", K::Fixed, nullptr, false, 0, 0, false, ""},
      {E::DischargeWorld, "type", K::Fixed, nullptr, false, 0, 0, false, "Discharge"},
      {E::DischargeWorld, "sector", K::Fixed, nullptr, false, 0, 0, false, ""},
      {E::DischargeWorld, "subsector", K::Fixed, nullptr, false, 0, 0, false, ""},
      {E::DischargeWorld, "hex_number", K::Fixed, nullptr, false, 0, 0, false, ""},
      {E::DischargeWorld, "UWP", K::Fixed, nullptr, false, 0, 0, false, "00000000"},

      {E::Service, "name", K::Text, &R::line, true, 0, MaxTitleLength},
      {E::Service, "branch", K::Text, &R::branch, true, 0, MaxTitleLength},
      {E::Service, "terms", K::Number, &R::terms, true, 0, MaxTerms, true},
      {E::Service, "officer", K::Flag, &R::officer},
      {E::Service, "rank", K::Text, &R::rank, true, 0, MaxTitleLength},
      {E::Service, "rank_number", K::Number, &R::rankNumber, true, MinRankNumber, MaxRankNumber},
      {E::Service, "zembrin_rank_number", K::Fixed, nullptr, false, 0, 0, false, "0"},
      {E::Service, "academy_grad", K::Flag, &R::academyGrad},
      {E::Service, "academy_honors", K::Flag, &R::academyHonors},

      {E::CreationLog, "text", K::Log, &R::log, true, MaxLogLines, MaxLogLineLength},
  };
  return fields;
}

// The three lists: where they stand, their entries' element and count attribute.
struct FileList {
  const char* element;         // "assignments"
  const char* entry;           // "assignment"
  const char* countAttribute;  // "number"
  std::vector<ListEntry> CharacterRecord::*entries;
  const Module1::ListTable* store;  // the store's table of the list
};

inline const FileList& AssignmentList() {
  static const FileList list{"assignments", "assignment", "number", &CharacterRecord::assignments,
                             &Module1::kSAList};
  return list;
}
inline const FileList& SkillList() {
  static const FileList list{"skills", "skill", "level", &CharacterRecord::skills,
                             &Module1::kSkillList};
  return list;
}
inline const FileList& PossessionList() {
  static const FileList list{"possessions", "possession", "number", &CharacterRecord::possessions,
                             &Module1::kBenefitList};
  return list;
}

// The three lists in the order the save writes them.
inline const std::array<const FileList*, 3>& FileLists() {
  static const std::array<const FileList*, 3> lists = {&AssignmentList(), &SkillList(),
                                                       &PossessionList()};
  return lists;
}

// A list entry's name and count as the loader checks them.
inline constexpr FileField ListNameField{
    FileElement::Character, "name", FieldKind::Text, nullptr, true, 0, MaxTitleLength};
inline FileField ListCountField(const FileList& list) {
  return {FileElement::Character,
          list.countAttribute,
          FieldKind::Number,
          nullptr,
          true,
          1,
          MaxListCount};
}

}  // namespace FileModule
