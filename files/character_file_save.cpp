// Saving a character file: the document built from the header, the store and the log, written
// indented by the identity transform, and put in place only once it has been written whole.
#include <QFileInfo>
#include <QLocale>

#include "files/character_types.h"
#include "files/file_module.h"
#include "main_window/main.h"
#include "platform/file_write.h"
#include "platform/seams.h"
#include "platform/window.h"
#include "platform/xml.h"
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

std::vector<ListRow> ReadRows(const char* query, const char* nameColumn, const char* numberColumn) {
  std::vector<ListRow> rows;
  platform::Database db;
  if (!Module1::ConnectChar(db)) return rows;
  // A missing table or column is reported by the database; the list is then written empty.
  platform::RecordSet rs = db.SQLSelect(query);
  for (; !rs.Eof(); rs.MoveNext())
    rows.push_back({rs.Field(nameColumn).StringValue(), rs.Field(numberColumn).IntegerValue()});
  return Module1::OrNeutral(db, rows);
}

void AppendList(platform::XmlNode parent, const char* element, const char* numberAttribute,
                const std::vector<ListRow>& rows) {
  for (const ListRow& row : rows) {
    platform::XmlNode e = parent.AppendChild(element);
    e.SetAttribute("name", row.name);
    e.SetAttribute(numberAttribute, QString::number(row.number));
  }
}

// Path separators, which would put the file in another folder, and the control characters
// (NUL among them, which no file name may hold).
bool RefusedInName(QChar c) {
  return c == '/' || c == '\\' || c.unicode() < 0x20 || c.unicode() == 0x7F;
}

}  // namespace

std::vector<ListRow> SARows() {
  return ReadRows("select * from SpecialAssignments", "Assignment", "Number");
}
std::vector<ListRow> SkillRows() {
  return ReadRows("select * from Skills", "Skill", "Level");
}
std::vector<ListRow> PossessionRows() {
  return ReadRows("select * from Benefits", "Benefit", "Number");
}

QStringList CharacteristicDigits() {
  QStringList digits;
  for (const char* key :
       {"Strength", "Dexterity", "Endurance", "Intelligence", "Education", "Social"})
    digits << Module1::Hx(Module1::GetInt(key));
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

bool CharacterFileText(const QString& date, const QStringList& digits, QByteArray& text,
                       QString& error) {
  using Module1::GetBool;
  using Module1::GetInt;
  quorvant::Main* main = ::Main();
  platform::XmlDocument doc;
  platform::XmlNode root = doc.CreateRoot("character_file");
  platform::XmlNode info = root.AppendChild("file_info");
  info.SetAttribute("schema", "1");
  info.SetAttribute("creation_date", date);
  info.SetAttribute("modification_date", date);

  platform::XmlNode character = root.AppendChild("character");
  character.SetAttribute("name", main->NameText->text());
  character.SetAttribute("noble_title", main->NobilityText->text());
  static const char* const digitAttributes[6] = {"str", "dex", "end", "int", "edu", "soc"};
  for (int i = 0; i < 6; ++i) character.SetAttribute(digitAttributes[i], digits.value(i));
  character.SetAttribute("age", main->AgeText->text());
  character.SetAttribute("apparent_age", main->AgeText->text());
  character.SetAttribute("counter_ID", "");
  const bool college = GetBool("College");
  character.SetAttribute("college_grad", YesNo(college));
  character.SetAttribute("college_honors", YesNo(college && GetBool("Honors")));
  character.SetAttribute("cash", QString::number(GetInt("Cash")));
  character.SetAttribute("retired", "No");
  character.SetAttribute("pension", "No");
  character.SetAttribute("pension_amount", "0");
  character.SetAttribute("KMR_member", YesNo(Module1::HasBenefit("Zembrins' Aid")));
  character.SetAttribute("psionics_trained", "No");

  platform::XmlNode worlds = character.AppendChild("worlds");
  const QString homePort = main->HomeStarportPopupMenu->Text();
  for (int i = 0; i < 2; ++i) {
    platform::XmlNode world = worlds.AppendChild("world");
    world.SetAttribute("name", "");
    world.SetAttribute("type", i == 0 ? "Home" : "Discharge");
    world.SetAttribute("sector", "");
    world.SetAttribute("subsector", "");
    world.SetAttribute("hex_number", "");
    world.SetAttribute("UWP", i == 0 ? homePort + "0000000" : "00000000");
  }

  platform::XmlNode service = character.AppendChild("career").AppendChild("service");
  service.SetAttribute("name", main->LineText->text());
  service.SetAttribute("branch", main->DepartmentText->text());
  service.SetAttribute("terms", main->TermText->text());
  service.SetAttribute("officer", YesNo(GetBool("Officer")));
  service.SetAttribute("rank", main->RankText->text());
  service.SetAttribute("rank_number", QString::number(GetInt("Rank")));
  service.SetAttribute("zembrin_rank_number", "0");
  const bool academy = GetBool("Academy");
  service.SetAttribute("academy_grad", YesNo(academy));
  service.SetAttribute("academy_honors", YesNo(academy && GetBool("Honors")));
  // Each list is read once, so that what is written always agrees with itself.
  AppendList(service.AppendChild("assignments"), "assignment", "number", SARows());
  service.AppendChild("awards");
  AppendList(character.AppendChild("skills"), "skill", "level", SkillRows());
  AppendList(character.AppendChild("possessions"), "possession", "number", PossessionRows());
  character.AppendChild("creation_log").SetAttribute("text", ::Log()->LogTextArea->Text());

  if (!doc.Transform(QByteArray(IdentityStylesheet), text)) {
    error = doc.ErrorMessage();
    return false;
  }
  return true;
}

void SaveCharacter() {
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
