// Opening a character file: the file read whole and checked before anything of it is applied,
// then the header, the store's keys and lists, and the career log filled from it.
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <climits>
#include <cmath>

#include "files/file_module.h"
#include "main_window/main.h"
#include "platform/seams.h"
#include "platform/xml.h"
#include "rules/module1.h"
#include "shell/log_window.h"

namespace FileModule {

namespace {

QString Quoted(const QString& fileName) {
  return "\"" + fileName + "\"";
}

QString NotACharacterFile(const QString& fileName, const QString& why) {
  return "The file " + Quoted(fileName) + " is not a character file: " + why + ".";
}

// Reads the whole file, refusing anything but a regular file of sensible size.
bool ReadWhole(const QString& path, QByteArray& bytes, QString& message) {
  const QString name = QFileInfo(path).fileName();
  const QString cannot = "The character file " + Quoted(name) + " could not be read: ";
  QFileInfo info(path);
  if (!info.exists()) {
    message = cannot + "it does not exist.";
    return false;
  }
  // A folder, a device or a pipe is no character file, and reading a pipe could wait for ever.
  if (!info.isFile()) {
    message = cannot + "it is not a file.";
    return false;
  }
  const QString tooLarge = "The file " + Quoted(name) + " is too large to be a character file.";
  if (info.size() > MaxFileBytes) {
    message = tooLarge;
    return false;
  }
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    message = cannot + f.errorString() + ".";
    return false;
  }
  bytes = f.read(MaxFileBytes + 1);
  if (f.error() != QFileDevice::NoError) {
    message = cannot + f.errorString() + ".";
    return false;
  }
  if (bytes.size() > MaxFileBytes) {
    message = tooLarge;
    return false;
  }
  return true;
}

// The element at a position the walk needs, or a null node when there is none there.
platform::XmlNode Needed(const platform::XmlNode& n) {
  return n.IsElement() ? n : platform::XmlNode();
}

// The entries of a list element; false when there are more than a character can hold.
bool ReadList(const platform::XmlNode& list, const char* countAttribute,
              std::vector<ListEntry>& entries) {
  const int n = list.ChildCount();
  if (n > MaxListEntries) return false;
  for (int i = 0; i < n; ++i) {
    platform::XmlNode item = list.Child(i);
    // Anything but an element has no attributes, so it would add nothing.
    if (!item.IsElement()) continue;
    entries.push_back({item.GetAttribute("name"), item.GetAttribute(countAttribute)});
  }
  return true;
}

enum class ListKind { SA, Skill, Benefit };

// Adds units of name to a list in one store operation, with the outcome of as many single adds:
// the first row of that name raised, or a new row; an aid membership is held once only.
void AddUnits(ListKind kind, const QString& name, int units) {
  if (units <= 0) return;
  const char* query = kind == ListKind::SA      ? "select * from SpecialAssignments"
                      : kind == ListKind::Skill ? "select * from 'Skills'"
                                                : "select * from 'Benefits'";
  const char* table = kind == ListKind::SA      ? "SpecialAssignments"
                      : kind == ListKind::Skill ? "Skills"
                                                : "Benefits";
  const char* nameColumn = kind == ListKind::SA      ? "Assignment"
                           : kind == ListKind::Skill ? "Skill"
                                                     : "Benefit";
  const char* countColumn = kind == ListKind::Skill ? "Level" : "Number";
  const bool heldOnce = kind == ListKind::Benefit && name == "Zembrins' Aid";

  platform::Database db;
  if (!Module1::ConnectChar(db)) return;
  platform::RecordSet rs = db.SQLSelect(query);
  while (!rs.Eof() && rs.Field(nameColumn).StringValue() != name) rs.MoveNext();
  if (!rs.Eof()) {
    if (heldOnce) return;
    rs.Edit();
    platform::DatabaseField count = rs.Field(countColumn);
    const qint64 sum = qint64(count.IntegerValue()) + units;
    count.SetIntegerValue(int(std::clamp<qint64>(sum, INT_MIN, INT_MAX)));
    db.UpdateAndCommit(rs);
    return;
  }
  platform::DatabaseRecord record;
  record.Column(nameColumn, name);
  record.IntegerColumn(countColumn, heldOnce ? 1 : units);
  db.InsertAndCommit(table, record);
}

void Apply(quorvant::Main* main, const CharacterRecord& r) {
  using namespace Module1;
  creation_date = r.creationDate;
  modification_date = r.modificationDate;
  main->NameText->setText(r.name);
  main->NobilityText->setText(r.nobleTitle);
  platform::TextField* digitFields[6] = {main->StrText, main->DexText, main->EndText,
                                         main->IntText, main->EduText, main->SocText};
  static const char* const keys[6] = {"Strength",     "Dexterity", "Endurance",
                                      "Intelligence", "Education", "Social"};
  for (int i = 0; i < 6; ++i) {
    digitFields[i]->setText(r.characteristics[i]);
    SaveInt(keys[i], unhx(r.characteristics[i]));
  }
  main->AgeText->setText(r.age);
  SaveInt("Age", Int(r.age));
  if (r.collegeGrad == "Yes") {
    SaveBool("College", true);
    SaveBool("Honors", r.collegeHonors == "Yes");
  } else {
    SaveBool("College", false);
    SaveBool("Honors", false);
  }
  SaveInt("Cash", Int(r.cash));
  static const char* const starports[6] = {"A", "B", "C", "D", "E", "X"};
  const QString port = r.homeUWP.left(1);
  for (int i = 0; i < 6; ++i) {
    if (port == starports[i]) {
      main->HomeStarportPopupMenu->SetListIndex(i);
      break;
    }
  }
  main->LineText->setText(r.line);
  main->DepartmentText->setText(r.branch);
  main->TermText->setText(r.terms);
  SaveBool("Officer", r.officer == "Yes");
  main->RankText->setText(r.rank);
  SaveInt("Rank", Int(r.rankNumber));
  if (r.academyGrad == "Yes") {
    SaveBool("Academy", true);
    if (r.academyHonors == "Yes") SaveBool("Honors", true);
  } else {
    SaveBool("Academy", false);
  }
  for (const ListEntry& e : r.assignments) AddUnits(ListKind::SA, e.name, Int(e.count));
  for (const ListEntry& e : r.skills) AddUnits(ListKind::Skill, e.name, Int(e.count));
  for (const ListEntry& e : r.possessions) AddUnits(ListKind::Benefit, e.name, Int(e.count));
  ::Log()->LogTextArea->SetText(r.log);
}

}  // namespace

int unhx(const QString& text) {
  static const QString digits = QStringLiteral("0123456789ABCDEF");
  if (text.size() != 1) return 0;
  const qsizetype i = digits.indexOf(text[0]);
  return i < 0 ? 0 : int(i);
}

int Int(const QString& text) {
  static const QRegularExpression number(
      QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?"));
  const QRegularExpressionMatch m = number.match(text);
  if (!m.hasMatch()) return 0;
  const double v = m.captured(0).toDouble();
  if (std::isnan(v)) return 0;
  // Whole numbers toward zero, held to the 32-bit range.
  if (v >= double(INT_MAX)) return INT_MAX;
  if (v <= double(INT_MIN)) return INT_MIN;
  return int(std::trunc(v));
}

bool ReadCharacterFile(const QByteArray& bytes, const QString& fileName, CharacterRecord& r,
                       QString& message) {
  r = CharacterRecord{};
  if (bytes.size() > MaxFileBytes) {
    message = "The file " + Quoted(fileName) + " is too large to be a character file.";
    return false;
  }
  platform::XmlDocument doc;
  switch (doc.LoadXml(bytes)) {
    case platform::XmlDocument::ParseResult::Ok:
      break;
    case platform::XmlDocument::ParseResult::DocumentTypeDeclared:
      message = NotACharacterFile(fileName, "it declares a document type");
      return false;
    case platform::XmlDocument::ParseResult::NotWellFormed:
      message =
          NotACharacterFile(fileName, "it is not well-formed XML (" + doc.ErrorMessage() + ")");
      return false;
  }
  auto lacks = [&](const char* element) {
    message = NotACharacterFile(fileName, QString("it lacks its ") + element + " element");
    return false;
  };

  // Elements are found by position, whatever their names; attributes by name.
  const platform::XmlNode root = doc.DocumentElement();
  const platform::XmlNode info = Needed(root.FirstChild());
  if (info.IsNull()) return lacks("file_info");
  const QString schema = info.GetAttribute("schema");
  if (schema != "1") {
    message = "Expected document type: 1, got type: " + schema;
    return false;
  }
  const platform::XmlNode character = Needed(root.LastChild());
  if (character.IsNull() || character == info) return lacks("character");
  static const char* const parts[5] = {"worlds", "career", "skills", "possessions", "creation_log"};
  platform::XmlNode part[5];
  for (int i = 0; i < 5; ++i) {
    part[i] = Needed(character.Child(i));
    if (part[i].IsNull()) return lacks(parts[i]);
  }
  const platform::XmlNode home = Needed(part[0].FirstChild());
  if (home.IsNull()) return lacks("world");
  const platform::XmlNode service = Needed(part[1].FirstChild());
  if (service.IsNull()) return lacks("service");
  const platform::XmlNode assignments = Needed(service.FirstChild());
  if (assignments.IsNull()) return lacks("assignments");

  r.creationDate = info.GetAttribute("creation_date");
  r.modificationDate = info.GetAttribute("modification_date");
  r.name = character.GetAttribute("name");
  r.nobleTitle = character.GetAttribute("noble_title");
  static const char* const digits[6] = {"str", "dex", "end", "int", "edu", "soc"};
  for (int i = 0; i < 6; ++i) r.characteristics[i] = character.GetAttribute(digits[i]);
  r.age = character.GetAttribute("age");
  r.collegeGrad = character.GetAttribute("college_grad");
  r.collegeHonors = character.GetAttribute("college_honors");
  r.cash = character.GetAttribute("cash");
  r.homeUWP = home.GetAttribute("UWP");
  r.line = service.GetAttribute("name");
  r.branch = service.GetAttribute("branch");
  r.terms = service.GetAttribute("terms");
  r.officer = service.GetAttribute("officer");
  r.rank = service.GetAttribute("rank");
  r.rankNumber = service.GetAttribute("rank_number");
  r.academyGrad = service.GetAttribute("academy_grad");
  r.academyHonors = service.GetAttribute("academy_honors");
  auto tooMany = [&](const char* list) {
    message = NotACharacterFile(fileName, QString("its ") + list + " list holds more than " +
                                              QString::number(MaxListEntries) + " entries");
    return false;
  };
  if (!ReadList(assignments, "number", r.assignments)) return tooMany("assignments");
  if (!ReadList(part[2], "level", r.skills)) return tooMany("skills");
  if (!ReadList(part[3], "number", r.possessions)) return tooMany("possessions");
  r.log = part[4].GetAttribute("text");
  return true;
}

void DoOpen(const QString& item) {
  if (item.isEmpty()) return;
  // The previous character is gone whatever the file turns out to hold.
  quorvant::Main* main = ::Main();
  main->ResetData();
  creation_date.clear();
  modification_date.clear();
  main->FinalPlacard->setVisible(true);
  main->PagePanel1->SetValue(7);

  QByteArray bytes;
  QString message;
  CharacterRecord record;
  if (!ReadWhole(item, bytes, message) ||
      !ReadCharacterFile(bytes, QFileInfo(item).fileName(), record, message)) {
    platform::seams().MsgBox(message);
    return;
  }
  Apply(main, record);
}

}  // namespace FileModule
