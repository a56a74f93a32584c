// Saving a character file: the document built from the header, the store and the log, written
// indented by the identity transform, and put in place only once it has been written whole.
#include <QFileInfo>
#include <QLocale>

#include "files/character_fields.h"
#include "files/character_types.h"
#include "files/file_module.h"
#include "main_window/main.h"
#include "platform/core/file_write.h"
#include "platform/core/xml.h"
#include "platform/widgets/seams.h"
#include "platform/widgets/window.h"
#include "rules/module1.h"
#include "shell/log_window.h"

namespace FileModule {

std::function<QDate()> Today = [] { return QDate::currentDate(); };

namespace {

// The identity transform: it copies the document and only makes it indented text.
const char IdentityStylesheet[] =
    "<?xml version=\"1.0\"?>\n"
    "<xsl:transform version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
    "  <xsl:output method=\"xml\" indent=\"yes\"/>\n"
    "  <xsl:template match=\"/\">\n"
    "    <xsl:copy-of select=\"/\"/>\n"
    "  </xsl:template>\n"
    "</xsl:transform>\n";

QString YesNo(bool b) {
  return b ? QStringLiteral("Yes") : QStringLiteral("No");
}

// A list's entries as the store holds them, each count in decimal.
std::vector<ListEntry> ReadRows(const Module1::ListTable& list) {
  std::vector<ListEntry> rows;
  platform::Database db;
  if (!Module1::ConnectChar(db)) return rows;
  // A missing table or column is reported by the database; the list is then written empty.
  platform::RecordSet rs = db.SQLSelect(Module1::SelectAll(list));
  for (; !rs.Eof(); rs.MoveNext())
    rows.push_back({rs.Field(list.nameColumn).StringValue(),
                    QString::number(rs.Field(list.countColumn).IntegerValue())});
  return rows;
}

// Path separators, which would put the file in another folder, and the control characters
// (NUL among them, which no file name may hold).
bool RefusedInName(QChar c) {
  return c == '/' || c == '\\' || c.unicode() < 0x20 || c.unicode() == 0x7F;
}

}  // namespace

QStringList CharacteristicDigits() {
  QStringList digits;
  for (const Module1::Characteristic& c : Module1::kCharacteristics)
    digits << Module1::Hx(Module1::GetInt(c.key));
  return digits;
}

QString SuggestedFileName(const QStringList& digits) {
  quorvant::Main* main = ::Main();
  QString base = main->NameText->text();
  if (base.isEmpty()) {
    const QString line = main->LineText->text();
    const QString upp = digits.join(QString());
    if (line.isEmpty())
      base = "Merchant Character " + upp;
    else if (line == "Free Trader")
      base = "Free Trader Character " + upp;
    else
      base = line + " Line Character " + upp;
  }
  for (QChar& c : base)
    if (RefusedInName(c)) c = '_';
  // A name holds at most 255 bytes; cut whole characters off the base until the name fits.
  const QString ext = CharacterTypes::Char().Extensions;
  while (!base.isEmpty() && (base + ext).toUtf8().size() > 255) {
    base.chop(1);
    if (!base.isEmpty() && base.back().isHighSurrogate()) base.chop(1);
  }
  return base + ext;
}

namespace {

// The character as the window, the store and the log hold it, read in the order the file
// holds it.
CharacterRecord CurrentRecord(const QString& date, const QStringList& digits) {
  using Module1::GetBool;
  using Module1::GetInt;
  quorvant::Main* main = ::Main();
  CharacterRecord r;
  r.creationDate = r.modificationDate = date;
  r.name = main->NameText->text();
  r.nobleTitle = main->NobilityText->text();
  for (int i = 0; i < 6; ++i) r.*CharacterRecord::Characteristics[i] = digits.value(i);
  r.age = main->AgeText->text();
  const bool college = GetBool("College");
  r.collegeGrad = YesNo(college);
  r.collegeHonors = YesNo(college && GetBool("Honors"));
  r.cash = QString::number(GetInt("Cash"));
  r.kmrMember = YesNo(Module1::HasBenefit(Module1::kAidSociety));
  r.homeUWP = main->HomeStarportPopupMenu->Text() + "0000000";
  r.line = main->LineText->text();
  r.branch = main->DepartmentText->text();
  r.terms = main->TermText->text();
  r.officer = YesNo(GetBool("Officer"));
  r.rank = main->RankText->text();
  r.rankNumber = QString::number(GetInt("Rank"));
  const bool academy = GetBool("Academy");
  r.academyGrad = YesNo(academy);
  r.academyHonors = YesNo(academy && GetBool("Honors"));
  // Each list is read once, so that what is written always agrees with itself.
  for (const FileList* list : FileLists()) r.*list->entries = ReadRows(*list->store);
  r.log = ::Log()->LogTextArea->Text();
  return r;
}

// The attributes of one element, in the table's order.
void WriteFields(platform::XmlNode e, FileElement element, const CharacterRecord& r) {
  for (const FileField& f : FileFields())
    if (f.element == element) e.SetAttribute(f.attribute, f.value ? r.*f.value : f.fixed);
}

void WriteList(platform::XmlNode parent, const FileList& list, const CharacterRecord& r) {
  platform::XmlNode e = parent.AppendChild(list.element);
  for (const ListEntry& entry : r.*list.entries) {
    platform::XmlNode item = e.AppendChild(list.entry);
    item.SetAttribute("name", entry.name);
    item.SetAttribute(list.countAttribute, entry.count);
  }
}

}  // namespace

bool CharacterFileText(const QString& date, const QStringList& digits, QByteArray& text,
                       QString& error) {
  const CharacterRecord r = CurrentRecord(date, digits);
  platform::XmlDocument doc;
  platform::XmlNode root = doc.CreateRoot("character_file");
  WriteFields(root.AppendChild("file_info"), FileElement::FileInfo, r);
  platform::XmlNode character = root.AppendChild("character");
  WriteFields(character, FileElement::Character, r);
  platform::XmlNode worlds = character.AppendChild("worlds");
  WriteFields(worlds.AppendChild("world"), FileElement::HomeWorld, r);
  WriteFields(worlds.AppendChild("world"), FileElement::DischargeWorld, r);
  platform::XmlNode service = character.AppendChild("career").AppendChild("service");
  WriteFields(service, FileElement::Service, r);
  WriteList(service, AssignmentList(), r);
  service.AppendChild("awards");
  WriteList(character, SkillList(), r);
  WriteList(character, PossessionList(), r);
  WriteFields(character.AppendChild("creation_log"), FileElement::CreationLog, r);

  if (!doc.Transform(QByteArray(IdentityStylesheet), text)) {
    error = doc.ErrorMessage();
    return false;
  }
  return true;
}

void SaveCharacter() {
  // Refused before the dialog, as Open is: a character read beside a damaged database would be
  // written half.
  Module1::RequireDatabases();
  const QString date = QLocale().toString(Today(), QLocale::ShortFormat);
  const QStringList digits = CharacteristicDigits();
  const QString suggested = SuggestedFileName(digits);
  const QString path =
      platform::seams().SaveFileDialog(::Main(), "Save Character Data", CharacterTypes::Char(),
                                       platform::DocumentsFolder(), suggested);
  if (path.isEmpty()) return;

  const QString failed =
      "The character file \"" + QFileInfo(path).fileName() + "\" could not be saved: ";
  QByteArray text;
  QString error;
  if (!CharacterFileText(date, digits, text, error)) {
    platform::seams().MsgBox(failed + error);
    return;
  }
  // Written beside the target and put in its place only when whole and synced: a failed save
  // keeps the old file byte for byte.
  if (!platform::WriteFileWhole(path, text, error)) {
    platform::seams().MsgBox(failed + error + ".");
    return;
  }
  // Linux has no creator codes; the file type's creator is not set on the file.
}

}  // namespace FileModule
