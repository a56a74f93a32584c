// Opening a character file: the file read whole and checked before anything of it is applied,
// then the header, the store's keys and lists, and the career log filled from it.
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <climits>
#include <cmath>

#include "files/character_fields.h"
#include "files/file_module.h"
#include "main_window/main.h"
#include "platform/core/xml.h"
#include "platform/widgets/seams.h"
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

// The elements that carry the file's attributes, found by position whatever their names.
struct Elements {
  platform::XmlNode info, character, home, service, assignments, skills, possessions, log;

  platform::XmlNode Of(FileElement element) const {
    switch (element) {
      case FileElement::FileInfo:
        return info;
      case FileElement::Character:
        return character;
      case FileElement::HomeWorld:
        return home;
      case FileElement::Service:
        return service;
      case FileElement::CreationLog:
        return log;
      case FileElement::DischargeWorld:
        break;
    }
    return {};
  }
};

// A value as a message shows it: on one line, and cut where it would fill the box.
QString Shown(const QString& value) {
  constexpr int most = 40;
  QString shown = value.left(most);
  for (QChar& c : shown)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = ' ';
  if (value.size() > most) shown += QChar(0x2026);
  return "\"" + shown + "\"";
}

// A whole number in decimal as the save writes it: no sign but a minus, no leading zero, no
// fraction; false for anything else or one out of range.
bool WholeNumberIn(const QString& text, long long min, long long max) {
  static const QRegularExpression decimal(QStringLiteral("^(0|-?[1-9][0-9]{0,17})$"));
  if (!decimal.match(text).hasMatch()) return false;
  const long long v = text.toLongLong();
  return v >= min && v <= max;
}

// Why a value is not one the save could have written, or empty when it is. subject names it:
// "its age attribute".
QString Refusal(const FileField& f, const QString& value, const QString& subject) {
  switch (f.kind) {
    case FieldKind::Fixed:
    case FieldKind::Flag:
      // A flag only counts as Yes or No; its text goes nowhere.
      if (value.size() > MaxTitleLength)
        return subject + " is " + QString::number(value.size()) +
               " characters long; the longest allowed is " + QString::number(MaxTitleLength);
      return {};
    case FieldKind::Text:
      if (value.size() > f.max)
        return subject + " is " + QString::number(value.size()) +
               " characters long; the longest allowed is " + QString::number(f.max);
      return {};
    case FieldKind::Digit:
      if (value.size() == 1 && QStringLiteral("0123456789ABCDEF").contains(value[0])) return {};
      return subject + " " + Shown(value) + " is not a characteristic digit (0 to 9 or A to F)";
    case FieldKind::Number:
      if ((value.isEmpty() && f.emptyAllowed) || WholeNumberIn(value, f.min, f.max)) return {};
      return subject + " " + Shown(value) + " is not a whole number from " +
             QString::number(f.min) + " to " + QString::number(f.max);
    case FieldKind::Log: {
      // The log's layout grows with the square of a line's length: a line no career writes
      // could hold the window for minutes.
      const QStringList lines = value.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
      if (lines.size() > f.min + 1 || (lines.size() == f.min + 1 && !lines.back().isEmpty()))
        return "its career log holds more than " + QString::number(f.min) + " lines";
      for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].size() > f.max)
          return "line " + QString::number(i + 1) + " of its career log is " +
                 QString::number(lines[i].size()) + " characters long; the longest allowed is " +
                 QString::number(f.max);
      return {};
    }
  }
  return {};
}

// The loader's reading of a file, step by step; each step false with the one message.
class Reader {
 public:
  Reader(const QString& fileName, CharacterRecord& record, QString& message)
      : fileName_(fileName), r_(record), message_(message) {}

  // The bytes parsed the safe way.
  bool Parse(const QByteArray& bytes, platform::XmlDocument& doc) {
    if (bytes.size() > MaxFileBytes)
      return Refuse("The file " + Quoted(fileName_) + " is too large to be a character file.");
    switch (doc.LoadXml(bytes)) {
      case platform::XmlDocument::ParseResult::Ok:
        return true;
      case platform::XmlDocument::ParseResult::DocumentTypeDeclared:
        return NotOurs("it declares a document type");
      case platform::XmlDocument::ParseResult::NotWellFormed:
        break;
    }
    return NotOurs("it is not well-formed XML: " + doc.ErrorMessage());
  }

  // The elements at the positions the walk reads, and the document type tested first.
  bool Find(const platform::XmlDocument& doc, Elements& e) {
    const platform::XmlNode root = doc.DocumentElement();
    e.info = Needed(root.FirstChild());
    if (e.info.IsNull()) return Lacks("file_info");
    const QString schema = e.info.GetAttribute("schema");
    // The value is cut only where it would not fit a message box.
    if (schema != "1")
      return Refuse(
          "Expected document type: 1, got type: " +
          (schema.size() > MaxTitleLength ? schema.left(MaxTitleLength) + QChar(0x2026) : schema));
    e.character = Needed(root.LastChild());
    if (e.character.IsNull() || e.character == e.info) return Lacks("character");
    static const char* const parts[5] = {"worlds", "career", "skills", "possessions",
                                         "creation_log"};
    platform::XmlNode part[5];
    for (int i = 0; i < 5; ++i) {
      part[i] = Needed(e.character.Child(i));
      if (part[i].IsNull()) return Lacks(parts[i]);
    }
    e.home = Needed(part[0].FirstChild());
    if (e.home.IsNull()) return Lacks("world");
    e.service = Needed(part[1].FirstChild());
    if (e.service.IsNull()) return Lacks("service");
    e.assignments = Needed(e.service.FirstChild());
    if (e.assignments.IsNull()) return Lacks("assignments");
    e.skills = part[2];
    e.possessions = part[3];
    e.log = part[4];
    return true;
  }

  // Every attribute the loader reads, each checked against what the save can write.
  bool Fields(const Elements& e) {
    for (const FileField& f : FileFields()) {
      if (!f.read) continue;
      QString& value = r_.*f.value;
      value = e.Of(f.element).GetAttribute(f.attribute);
      const QString why = Refusal(f, value, QString("its ") + f.attribute + " attribute");
      if (!why.isEmpty()) return NotOurs(why);
    }
    return true;
  }

  // The three lists, their length and each entry's name and count checked.
  bool Lists(const Elements& e) {
    return List(AssignmentList(), e.assignments) && List(SkillList(), e.skills) &&
           List(PossessionList(), e.possessions);
  }

 private:
  bool List(const FileList& list, const platform::XmlNode& element) {
    const int n = element.ChildCount();
    if (n > MaxListEntries)
      return NotOurs(QString("its ") + list.element + " list holds more than " +
                     QString::number(MaxListEntries) + " entries");
    std::vector<ListEntry>& entries = r_.*list.entries;
    const FileField count = ListCountField(list);
    for (int i = 0; i < n; ++i) {
      const platform::XmlNode item = element.Child(i);
      // Anything but an element has no attributes, so it would add nothing.
      if (!item.IsElement()) continue;
      ListEntry entry{item.GetAttribute("name"), item.GetAttribute(list.countAttribute)};
      const QString of =
          QString(" attribute of its ") + list.entry + " " + QString::number(entries.size() + 1);
      QString why = Refusal(ListNameField, entry.name, QString("the name") + of);
      if (why.isEmpty())
        why = Refusal(count, entry.count, QString("the ") + list.countAttribute + of);
      if (!why.isEmpty()) return NotOurs(why);
      entries.push_back(std::move(entry));
    }
    return true;
  }

  bool Refuse(const QString& message) {
    message_ = message;
    return false;
  }
  bool NotOurs(const QString& why) { return Refuse(NotACharacterFile(fileName_, why)); }
  bool Lacks(const char* element) {
    return NotOurs(QString("it lacks its ") + element + " element");
  }

  const QString& fileName_;
  CharacterRecord& r_;
  QString& message_;
};

// Adds units of name to a list in one store operation, with the outcome of as many single adds:
// the first row of that name raised, or a new row; an aid membership is held once only.
void AddUnits(const Module1::ListTable& list, const QString& name, int units) {
  if (units <= 0) return;
  const char* nameColumn = list.nameColumn;
  const char* countColumn = list.countColumn;
  const bool heldOnce = &list == &Module1::kBenefitList && Module1::HeldOnce(name);

  platform::Database db;
  if (!Module1::ConnectChar(db)) return;
  platform::RecordSet rs = db.SQLSelect(Module1::SelectAll(list));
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
  db.InsertAndCommit(list.table, record);
}

void Apply(quorvant::Main* main, const CharacterRecord& r) {
  using namespace Module1;
  creation_date = r.creationDate;
  modification_date = r.modificationDate;
  main->NameText->setText(r.name);
  main->NobilityText->setText(r.nobleTitle);
  for (int i = 0; i < 6; ++i) {
    const QString& digit = r.*CharacterRecord::Characteristics[i];
    main->HeaderField(kCharacteristics[i].field)->setText(digit);
    SaveInt(kCharacteristics[i].key, unhx(digit));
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
  for (const FileList* list : FileLists())
    for (const ListEntry& e : r.*list->entries) AddUnits(*list->store, e.name, Int(e.count));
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
  Reader reader(fileName, r, message);
  platform::XmlDocument doc;
  Elements e;
  return reader.Parse(bytes, doc) && reader.Find(doc, e) && reader.Fields(e) && reader.Lists(e);
}

void DoOpen(const QString& item) {
  if (item.isEmpty()) return;
  // Read and checked whole before anything changes: a file that is refused, or can't be read,
  // leaves the character on screen, its log and the store as they were.
  QByteArray bytes;
  QString message;
  CharacterRecord record;
  if (!ReadWhole(item, bytes, message) ||
      !ReadCharacterFile(bytes, QFileInfo(item).fileName(), record, message)) {
    platform::seams().MsgBox(message);
    return;
  }
  quorvant::Main* main = ::Main();
  main->ResetData();
  creation_date.clear();
  modification_date.clear();
  main->FinalPlacard->setVisible(true);
  main->PagePanel1->SetValue(7);
  Apply(main, record);
  // The keys go to the final page's Roll in the main window, however the open was asked for (a
  // file dropped from another program, a later start's hand-over) and whatever window it showed
  // on its way.
  platform::KeyboardReturn(main).Give();
}

}  // namespace FileModule
