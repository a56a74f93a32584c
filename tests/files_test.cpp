// Character files: the exact saved text, the suggested names, save and open round trips, the
// loader's conversions and refusals, damaged and hostile files, and open requests that arrive
// while a sheet is showing or as files dropped on the main window.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileOpenEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QUrl>
#include <csignal>
#include <functional>

#include "files/file_module.h"
#include "main_window/main.h"
#include "platform/core/file_write.h"
#include "platform/core/xml.h"
#include "platform/widgets/waiting.h"
#include "platform/widgets/window.h"
#include "rules/module1.h"
#include "shell/app.h"
#include "shell/log_window.h"
#include "tests/support/fixture.h"
#include "tests/support/hands.h"
#include "tests/support/window_fixture.h"

namespace {

using testing_support::Query;
using testing_support::ReadFile;
using testing_support::WriteFile;

// The folder comes from a string macro set at build time, so the fixtures are found whatever the
// current folder is, even in the test that changes it.
QString Fixture(const QString& name) {
  return QStringLiteral(QUORVANT_FILES_FIXTURES) + "/" + name;
}

// Works on its own copy, so the caller's text stays as it was, and replaces every occurrence. The
// check for the old text makes a case fail when its pattern no longer matches the fixture, rather
// than run on an unchanged file.
QByteArray Replaced(QByteArray text, const QByteArray& from, const QByteArray& to) {
  EXPECT_TRUE(text.contains(from)) << from.toStdString();
  return text.replace(from, to);
}

// The block between an element's start tag and its end tag, replaced by inner.
QByteArray WithList(QByteArray text, const QByteArray& element, const QByteArray& inner) {
  // The start tag is looked for without attributes, so this suits only elements written as a bare
  // tag, such as skills, worlds and career. The first such tag in the text is taken.
  const qsizetype start = text.indexOf("<" + element + ">");
  const qsizetype end = text.indexOf("</" + element + ">");
  EXPECT_TRUE(start >= 0 && end > start) << element.toStdString();
  // The 3 stands for the "</" and ">" around the name in the end tag. For skills that is 6 + 3 = 9
  // bytes past end, so the old end tag goes too and the replacement writes both tags anew.
  return text.replace(start, end + element.size() + 3 - start,
                      "<" + element + ">" + inner + "</" + element + ">");
}

// The log's text holds no bold run.
bool LogHasBold() {
  // Walks each text block and the fragments in it, a fragment being a run of one format. Returns
  // true at the first one heavier than Normal; a fragment with no weight of its own counts as
  // Normal. The round trip test expects false.
  QTextDocument* doc = ::Log()->LogTextArea->document();
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().fontWeight() > QFont::Normal) return true;
  return false;
}

class FilesTest : public testing_support::WindowTest {
 protected:
  // Locale and day are set before the window is built, so nothing made during the base setup sees
  // the machine's own. The log is emptied last, because it can be reached only once the base setup
  // has run.
  void SetUp() override {
    // The short date as written in the fixtures: a fixed day in a fixed locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Today is a replaceable function shared by the whole process. 14 March 2025 is written as
    // 3/14/25 in the short date of this locale.
    FileModule::Today = [] { return QDate(2025, 3, 14); };
    WindowTest::SetUp();
    ::Log()->LogTextArea->SetText("");
  }
  // The window goes first, while the fixed day and locale still hold. Both outlive the test, so
  // they are put back for the tests that follow in the same process.
  void TearDown() override {
    WindowTest::TearDown();
    FileModule::Today = [] { return QDate::currentDate(); };
    QLocale::setDefault(QLocale::system());
  }

 public:
  // From here on the helpers are public: the list test forms pointers such as &FilesTest::Skills
  // inside a class derived from this one, which the language refuses for protected members. This
  // helper only builds a path and creates nothing.
  QString Temp(const QString& name) const { return dir.filePath(name); }

  // Saves through File > Save Character into path and returns what was written.
  QByteArray SaveTo(const QString& path) {
    // The answer must be queued before the menu item runs, since the save dialog takes it from
    // there. The result is read back from disk, so after a failed save it is whatever stood at the
    // path before, or empty if there was nothing.
    seams.saveAnswers.push_back(path);
    EXPECT_TRUE(::App()->HandleMenuItem("FileSaveMenuItem"));
    return ReadFile(path);
  }
  // The counterpart of SaveTo for the open dialog. An empty path stands for Cancel.
  void OpenFromMenu(const QString& path) {
    seams.openAnswers.push_back(path);
    EXPECT_TRUE(::App()->HandleMenuItem("FileOpenMenuItem"));
  }
  // Goes to DoOpen directly, without a dialog. The file is named case.qdx4 each time, and the
  // expected messages quote that name; a later call overwrites the earlier file.
  void OpenText(const QByteArray& text) {
    const QString path = Temp("case.qdx4");
    WriteFile(path, text);
    FileModule::DoOpen(path);
  }

  // Tomás, a purser officer of the Sector line, in the store, the header and the log. The
  // header's digit fields differ from the store on purpose: the file takes the store's.
  void MakeKnownCharacter() {
    using namespace Module1;
    // Writes the log's first line, "Term 1 Assignment 1". The four AddToLog calls below make lines
    // two to five, and the tests on long log lines count on that order.
    SetTerm(1, 1);
    AddToLog("Age=18");
    AddToLog("Strength=A");
    AddToLog("Hired by a Sector line");
    // Holds the characters that XML must escape, so that the saved text and the reopened log both
    // prove the escaping.
    AddToLog("Bonus awarded: CR5000 for <cargo> & \"extras\"");
    const std::pair<const char*, int> ints[] = {
        {"Strength", 10},  {"Dexterity", 7},  {"Endurance", 12}, {"Intelligence", 6},
        {"Education", 15}, {"Social", 9},     {"Age", 34},       {"Cash", 25000},
        {"Term", 4},       {"Assignment", 3}, {"Rank", 2}};
    // These numbers, not the header's, become the saved digits: 10, 7, 12, 6, 15 and 9 are written
    // as A, 7, C, 6, F and 9.
    for (const auto& [key, value] : ints) SaveInt(key, value);
    SaveBool("College", true);
    SaveBool("Honors", true);
    SaveBool("Officer", true);
    SaveStr("LineType", "Sector");
    SaveStr("Department", "Purser");
    AddSA("Trade Station");
    // Adding the same name again raises its count and makes no second row, so this pair is stored
    // as Helm Training=2. Admin below is counted the same way.
    AddSA("Helm Training");
    AddSA("Helm Training");
    AddSkill("Admin");
    AddSkill("Admin");
    AddSkill("Streetwise");
    AddSkill("Vehicle Mechanics and Repair Work");
    // The apostrophe has to pass through the store and the file unchanged.
    AddBenefit("Zembrins' Aid");
    AddBenefit("Free Trader");
    main->NameText->setText(QString::fromUtf8("Tom\u00e1s \"Tom\" Reyes"));
    main->NobilityText->setText("Knight");
    for (platform::TextField* f :
         {main->StrText, main->DexText, main->EndText, main->IntText, main->EduText, main->SocText})
      f->setText("9");
    main->AgeText->setText("34");
    main->TermText->setText("4");
    main->LineText->setText("Sector");
    main->DepartmentText->setText("Purser");
    main->RankText->setText("2nd Officer");
    // The list begins with A at 0, so index 2 is C, which the file holds as the first letter of
    // UWP="C0000000".
    main->HomeStarportPopupMenu->SetListIndex(2);
  }

  // Gives one "key=value" text a row. The order by rowid is the order of insertion, which the
  // expected lists rely on, and ifnull turns a null value into empty text, since joining with null
  // would make the whole row null.
  QStringList Rows(const char* table, const char* key, const char* value) const {
    return Query(charDb(), QString("select %1 || '=' || ifnull(%2, '') from %3 order by rowid")
                               .arg(key, value, table));
  }
  QStringList Characteristics() const { return Rows("Characteristics", "Attribute", "Value"); }
  QStringList Booleans() const { return Rows("Booleans", "Attribute", "Value"); }
  QStringList Strings() const { return Rows("Strings", "Attribute", "Value"); }
  QStringList Skills() const { return Rows("Skills", "Skill", "Level"); }
  QStringList SAs() const { return Rows("SpecialAssignments", "Assignment", "Number"); }
  QStringList Benefits() const { return Rows("Benefits", "Benefit", "Number"); }

  // The header fields that the reset empties, in one text.
  QString ResetFields() const {
    // Twelve fields joined by bars, so an emptied header reads as eleven bars. Name, starport and
    // sex are left out because the reset keeps them; tests that need the name add it themselves.
    QStringList texts;
    for (platform::TextField* f :
         {main->AgeText, main->NobilityText, main->TermText, main->StrText, main->DexText,
          main->EndText, main->IntText, main->EduText, main->SocText, main->LineText,
          main->DepartmentText, main->RankText})
      texts << f->text();
    return texts.join('|');
  }

  // A career in the making: the known character on page 4 (which has no entry step), with a sex,
  // a starport and the dates of a file opened earlier.
  void MakeCareerOnScreen() {
    main->ResetData();
    MakeKnownCharacter();
    main->SexRadioButton(1)->SetValue(true);
    main->HomeStarportPopupMenu->SetListIndex(3);
    main->PagePanel1->SetValue(4);
    FileModule::creation_date = FileModule::modification_date = "earlier";
  }
  // Everything an open could change, in one list: the store, the header, the log and its bold
  // lines, the opened file's dates, the page and the final placard.
  QStringList Screen() const {
    return Characteristics() + Booleans() + Strings() + Skills() + SAs() + Benefits() +
           QStringList{ResetFields(),
                       main->NameText->text(),
                       QString::number(main->HomeStarportPopupMenu->ListIndex()),
                       main->SexRadioButton(1)->Value() ? "female" : "male",
                       ::Log()->LogTextArea->Text(),
                       LogHasBold() ? "bold" : "plain",
                       FileModule::creation_date,
                       FileModule::modification_date,
                       "page " + QString::number(main->PagePanel1->Value()),
                       main->FinalPlacard->isHidden() ? "no placard" : "placard"};
  }
};

// ---- Saving ----------------------------------------------------------------------------------

TEST_F(FilesTest, SavedTextOfAKnownCharacterIsTheFixtureByteForByte) {
  MakeKnownCharacter();
  const QString path = Temp("saved.qdx4");
  // Compares the whole text at once, so attribute order, indentation and escaping are all part of
  // what is fixed. Any wanted change of the format has to change the fixture too.
  EXPECT_EQ(SaveTo(path), ReadFile(Fixture("known_character.qdx4")));
  EXPECT_EQ(seams.dialogPrompts, std::vector<QString>{"Save Character Data"});
  EXPECT_EQ(seams.dialogFolders, std::vector<QString>{platform::DocumentsFolder()});
  // The character has a name, so the suggestion is that name with the extension. The quotation
  // marks stay, as they are allowed in a file name.
  EXPECT_EQ(seams.dialogNames,
            std::vector<QString>{QString::fromUtf8("Tom\u00e1s \"Tom\" Reyes.qdx4")});
  EXPECT_TRUE(seams.messages.empty());
  // The save only reads.
  EXPECT_EQ(Skills(),
            QStringList({"Admin=2", "Streetwise=1", "Vehicle Mechanics and Repair Work=1"}));
  // The header still shows its 9 although the file got A from the store: a save doesn't write the
  // store's digits back to the window.
  EXPECT_EQ(main->StrText->text(), "9");
}

TEST_F(FilesTest, AFreshCharacterSavesEmptyListsAndEveryAttribute) {
  const QString path = Temp("empty.qdx4");
  EXPECT_EQ(SaveTo(path), ReadFile(Fixture("empty_character.qdx4")));
  // With neither a name nor a line, the suggestion falls back to "Merchant Character" and the six
  // digits, which are zero in a fresh store.
  EXPECT_EQ(seams.dialogNames, std::vector<QString>{"Merchant Character 000000.qdx4"});
}

TEST_F(FilesTest, SavingTwiceWritesTheSameTextAndReplacesTheFile) {
  MakeKnownCharacter();
  const QString path = Temp("twice.qdx4");
  // Filler already stands at the path. The comparison with the fixture further down proves that
  // none of its 5000 bytes is left in or after the saved text.
  WriteFile(path, QByteArray(5000, 'x'));
  const QByteArray first = SaveTo(path);
  EXPECT_EQ(SaveTo(path), first);
  EXPECT_EQ(first, ReadFile(Fixture("known_character.qdx4")));
  // Saved on a later day, both dates follow it.
  FileModule::Today = [] { return QDate(2026, 1, 2); };
  // The creation date moves along with the modification date, so a save takes both from Today and
  // keeps neither from the save before.
  const QByteArray later = SaveTo(path);
  EXPECT_TRUE(later.contains("creation_date=\"1/2/26\" modification_date=\"1/2/26\""));
}

// Without a Documents folder both dialogs start at home, not in the folder the program was
// started from (after ./run.sh that is the source checkout).
TEST_F(FilesTest, WithoutADocumentsFolderTheDialogsStartAtHome) {
  // Home and the current folder are two different folders, so the recorded dialog folder tells
  // which of them was used.
  QTemporaryDir home, started;
  // Both old values are taken before anything is changed. They are put back before the checks, and
  // so before the temporary folder that was the current one is removed.
  const QByteArray savedHome = qgetenv("HOME");
  const QString savedFolder = QDir::currentPath();
  qputenv("HOME", home.path().toUtf8());
  QDir::setCurrent(started.path());
  MakeKnownCharacter();
  SaveTo(Temp("saved.qdx4"));
  // The open needs the file that the save has just written. Together they leave two recorded
  // folders, one from each dialog.
  OpenFromMenu(Temp("saved.qdx4"));
  QDir::setCurrent(savedFolder);
  qputenv("HOME", savedHome);
  // Built from the temporary home itself, because HOME has its old value again by now.
  const QString expected = QDir(home.path()).absolutePath();
  EXPECT_EQ(seams.dialogFolders, std::vector<QString>({expected, expected}));
  EXPECT_TRUE(seams.messages.empty());
}

TEST_F(FilesTest, CancelInTheSaveDialogWritesNothing) {
  MakeKnownCharacter();
  // An empty answer is what the dialog gives for Cancel.
  seams.saveAnswers.push_back("");
  EXPECT_TRUE(::App()->HandleMenuItem("FileSaveMenuItem"));
  // The base fixture keeps files of its own in this folder, so only names with the character
  // extension are looked for.
  EXPECT_TRUE(QDir(dir.path()).entryList({"*.qdx4"}).isEmpty());
  EXPECT_TRUE(seams.messages.empty());
  EXPECT_EQ(main->NameText->text(), QString::fromUtf8("Tom\u00e1s \"Tom\" Reyes"));
}

TEST_F(FilesTest, AFailedSaveShowsAMessageAndLeavesNoFile) {
  MakeKnownCharacter();
  // An ordinary file used as if it were a folder. A path through it fails with "Not a directory",
  // while a path through a missing folder fails with "No such file or directory".
  WriteFile(Temp("plain"), "not a folder");
  const struct {
    const char* path;
    const char* message;
  } cases[] = {
      {"plain/inside.qdx4",
       "The character file \"inside.qdx4\" could not be saved: Not a directory."},
      {"missing/folder.qdx4",
       "The character file \"folder.qdx4\" could not be saved: No such file or directory."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // Messages add up over the rounds, so the list is emptied to let each case expect exactly one.
    seams.messages.clear();
    SaveTo(Temp(c.path));
    EXPECT_EQ(seams.messages, std::vector<QString>{c.message});
    EXPECT_FALSE(QFile::exists(Temp(c.path)));
  }
  EXPECT_EQ(ReadFile(Temp("plain")), "not a folder");
  // A save that fails on the file system shows its message without a beep, unlike one that fails
  // on the store, which beeps once.
  EXPECT_EQ(seams.beeps, 0);
}

// File > Save through the real save dialog: a name typed without the extension is saved with it,
// so that the Open dialog's filter shows the file, and the question before replacing a file names
// the file with the extension.
TEST_F(FilesTest, ANameTypedWithoutTheExtensionIsSavedWithIt) {
  testing_support::TemporaryHome home;
  MakeKnownCharacter();
  using testing_support::ModalHand;
  // Types "first" over the suggested name, as the user does.
  const ModalHand::Step typeFirst = [](QWidget* modal) {
    auto* name =
        qobject_cast<QFileDialog*>(modal) ? modal->findChild<QLineEdit*>("fileNameEdit") : nullptr;
    if (!name) return false;
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, "first");
    return name->text() == "first";
  };
  // Return until the dialog takes it (a first one may only close the list of completions) and
  // asks about the file that is there.
  const ModalHand::Step returnUntilAsked = [](QWidget* modal) {
    if (qobject_cast<QMessageBox*>(modal)) return true;
    testing_support::PressKey(modal, Qt::Key_Return);
    return false;
  };
  QString asked;
  const ModalHand::Step replace = [&asked](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box) return false;
    asked = box->text();
    QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
    return true;
  };
  platform::QtSeams qt;
  const QString saved = platform::DocumentsFolder() + "/first.qdx4";
  {
    ModalHand hand({typeFirst, [](QWidget* modal) {
                      testing_support::PressKey(modal, Qt::Key_Return);
                      return true;
                    }});
    platform::InstallSeams(&qt);
    EXPECT_TRUE(::App()->HandleMenuItem("FileSaveMenuItem"));
    platform::InstallSeams(&seams);
    EXPECT_EQ(hand.Left(), 0u);
  }
  EXPECT_EQ(ReadFile(saved), ReadFile(Fixture("known_character.qdx4")));
  EXPECT_EQ(QDir(platform::DocumentsFolder()).entryList(QDir::Files), QStringList{"first.qdx4"});

  main->NameText->setText("Tomas Reyes the Younger");
  {
    ModalHand hand({typeFirst, returnUntilAsked, replace});
    platform::InstallSeams(&qt);
    EXPECT_TRUE(::App()->HandleMenuItem("FileSaveMenuItem"));
    platform::InstallSeams(&seams);
    EXPECT_EQ(hand.Left(), 0u);
  }
  EXPECT_TRUE(asked.startsWith("first.qdx4 already exists")) << asked.toStdString();
  EXPECT_TRUE(ReadFile(saved).contains("name=\"Tomas Reyes the Younger\""));
  EXPECT_EQ(QDir(platform::DocumentsFolder()).entryList(QDir::Files), QStringList{"first.qdx4"});
  EXPECT_TRUE(seams.messages.empty());
}

// A save that cannot be written whole, as onto a full disk, keeps the old file byte for byte and
// names the system's reason. The save runs in a child process that may write only 1 KiB to a
// file; with SIGXFSZ ignored, the write past it fails with EFBIG.
TEST_F(FilesTest, ASaveThatCannotBeWrittenWholeKeepsTheOldFile) {
  const QString path = Temp("kept.qdx4");
  const QByteArray old = ReadFile(Fixture("known_character.qdx4"));
  WriteFile(path, old);
  ASSERT_GT(old.size(), 1024);
  MakeKnownCharacter();
  main->NameText->setText("Tomas Reyes the Younger");

  const QByteArray shown =
      testing_support::InChildWritingAtMost(1024, seams, [&] { SaveTo(path); });
  EXPECT_EQ(shown, "The character file \"kept.qdx4\" could not be saved: File too large.\n");
  EXPECT_EQ(ReadFile(path), old);
  // Nothing of the attempt is left beside it.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
            QStringList({"chardata.rsd", "kept.qdx4", "staticdata.rsd"}));
  // Without the limit the same save goes through, keeping the old file's permissions.
  ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
  const QFile::Permissions permissions = QFile::permissions(path);
  seams.messages.clear();
  EXPECT_TRUE(SaveTo(path).contains("name=\"Tomas Reyes the Younger\""));
  EXPECT_TRUE(seams.messages.empty());
  EXPECT_EQ(QFile::permissions(path), permissions);
}

// A save cut off midway leaves nothing for the user to clean: an unnamed temporary vanishes with
// the process, and a named one left behind (where the file system has no unnamed ones) is removed
// by the next save into the folder, while a save still running keeps its own. The user's own
// files beside it stay, whatever their names.
TEST_F(FilesTest, ASaveCutOffLeavesNothingToClean) {
  MakeKnownCharacter();
  const QString path = Temp("cut.qdx4");
  const auto hidden = [&] {
    return QDir(dir.path()).entryList({".quorvant*", "quorvant*"}, QDir::Files | QDir::Hidden);
  };
  for (const bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed ? "unnamed temporaries" : "named temporaries");
    platform::useUnnamedTemporaries = unnamed;
    WriteFile(path, "old");
    WriteFile(Temp(".quorvant-save-Ab12Cd.tmp"), "half a save");
    // The user's, or no save's: kept.
    const char* kept[] = {".quorvant-Ab12Cd",        ".quorvant-backup",
                          ".quorvant-config",        ".quorvant-notours",
                          ".quorvant-save-Ab12Cd",   ".quorvant-save-Ab1.tmp",
                          "quorvant-save-Ab12Cd.tmp"};
    for (const char* name : kept) WriteFile(Temp(name), QByteArray("the user's ") + name);
    const QString runningName = Temp(".quorvant-save-Run123.tmp");
    WriteFile(runningName, "a save running");
    const int running = ::open(QFile::encodeName(runningName).constData(), O_RDONLY);
    ASSERT_GE(running, 0);
    ASSERT_EQ(::flock(running, LOCK_EX), 0);
    EXPECT_EQ(SaveTo(path), ReadFile(Fixture("known_character.qdx4")));
    QStringList left(std::begin(kept), std::end(kept));
    left << ".quorvant-save-Run123.tmp";
    left.sort();
    EXPECT_EQ(hidden(), left);
    for (const char* name : kept)
      EXPECT_EQ(ReadFile(Temp(name)), QByteArray("the user's ") + name) << name;
    ::close(running);
    for (const QString& name : left) QFile::remove(Temp(name));

    // Killed in the middle of its write: past 1 KiB the system ends the process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const rlimit noCore{0, 0}, limit{1024, 1024};
      ::setrlimit(RLIMIT_CORE, &noCore);
      ::signal(SIGXFSZ, SIG_DFL);
      ::setrlimit(RLIMIT_FSIZE, &limit);
      SaveTo(path);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    EXPECT_EQ(ReadFile(path), ReadFile(Fixture("known_character.qdx4")));
    const int unnamedHere =
        ::open(QFile::encodeName(dir.path()).constData(), O_TMPFILE | O_WRONLY, 0600);
    if (unnamedHere >= 0) ::close(unnamedHere);
    if (unnamed && unnamedHere >= 0) {
      EXPECT_EQ(hidden(), QStringList());
    }
    if (!unnamed) {
      EXPECT_EQ(hidden().size(), 1);
    }
    main->NameText->setText("Tomas Reyes the Younger");
    EXPECT_TRUE(SaveTo(path).contains("name=\"Tomas Reyes the Younger\""));
    EXPECT_EQ(hidden(), QStringList());
    EXPECT_TRUE(seams.messages.empty());
    main->NameText->setText(QString::fromUtf8("Tom\u00e1s \"Tom\" Reyes"));
  }
  platform::useUnnamedTemporaries = true;
}

// Save and Print on a damaged store or rules database: the check's one message before any dialog
// (none is scripted, so one shown fails the test), and no file written.
TEST_F(FilesTest, SaveAndPrintOnADamagedDatabaseSayItOnceAndShowNoDialog) {
  struct Case {
    const char* command;  // the menu item
    bool rules;           // the rules database damaged, else the store
    const char* table;    // the table dropped
  };
  // clang-format off
  const Case cases[] = {
      // command                 rules  table
      {"FileSaveMenuItem",       false, "Skills"},
      {"FileSaveMenuItem",       true,  "Skills"},
      {"FilePrintMenuItem",      false, "Benefits"},
      {"FilePrintMenuItem",      true,  "Ranks"},
  };
  // clang-format on
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + (c.rules ? " rules " : " store ") + c.table);
    // Each case its own Resources folder: a location checked once is not checked again.
    const QString folder = Temp(QString("case%1").arg(++n));
    ASSERT_TRUE(QDir().mkpath(folder));
    Module1::chardbFile = folder + "/chardata.rsd";
    Module1::staticdbFile = folder + "/staticdata.rsd";
    ASSERT_TRUE(QFile::copy(charDb(), Module1::chardbFile));
    ASSERT_TRUE(QFile::copy(staticDb(), Module1::staticdbFile));
    const QString damaged = c.rules ? Module1::staticdbFile : Module1::chardbFile;
    QFile::setPermissions(damaged, QFile::ReadOwner | QFile::WriteOwner);
    testing_support::ExecSql(damaged, QString("DROP TABLE ") + c.table);
    seams.messages.clear();
    seams.beeps = 0;
    EXPECT_TRUE(::App()->HandleMenuItem(c.command));
    const QString problem = QString("lacks the table ") + c.table;
    EXPECT_EQ(seams.messages,
              std::vector<QString>{c.rules ? testing_support::RulesRefusal(damaged, problem)
                                           : testing_support::StoreRefusal(damaged, problem)});
    EXPECT_EQ(seams.beeps, 1);
    EXPECT_TRUE(seams.dialogPrompts.empty());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
              QStringList({"chardata.rsd", "staticdata.rsd"}));
  }
}

// The cases show the order of choice. Any text in the name field wins, even two spaces; after it
// comes the line, then "Merchant". "Free Trader" is used without the word Line, but only when
// spelled exactly so: "Free/Trader" gets the word, and its slash becomes an underscore.
TEST_F(FilesTest, TheSuggestedNameComesFromTheNameOrTheLineAndDigits) {
  const QStringList digits = {"A", "7", "C", "6", "F", "9"};
  const struct {
    QString name, line, expected;
  } cases[] = {
      {"Ada Voss", "Sector", "Ada Voss.qdx4"},
      {"  ", "Sector", "  .qdx4"},
      {"", "", "Merchant Character A7C6F9.qdx4"},
      {"", "Free Trader", "Free Trader Character A7C6F9.qdx4"},
      {"", "Sector", "Sector Line Character A7C6F9.qdx4"},
      {"", "Megacorp", "Megacorp Line Character A7C6F9.qdx4"},
      // Made safe for the file system: no separators, no control characters.
      {"../../etc/passwd", "", ".._.._etc_passwd.qdx4"},
      {"Back\\slash\tand\nline", "", "Back_slash_and_line.qdx4"},
      {"Quotes \"and\" colons: stay", "", "Quotes \"and\" colons: stay.qdx4"},
      {"", "Free/Trader", "Free_Trader Line Character A7C6F9.qdx4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected.toStdString());
    main->NameText->setText(c.name);
    main->LineText->setText(c.line);
    EXPECT_EQ(FileModule::SuggestedFileName(digits), c.expected);
  }
  // A name too long for the file system is cut to whole characters within 255 bytes.
  main->NameText->setText(QString(300, QChar(0x00E9)));
  const QString cut = FileModule::SuggestedFileName(digits);
  // This letter takes two bytes in UTF-8, so 125 of them make 250, and the 5 bytes of the
  // extension bring the name to exactly 255. One more letter would make 257.
  EXPECT_EQ(cut, QString(125, QChar(0x00E9)) + ".qdx4");
}

TEST_F(FilesTest, TheSuggestedDigitsComeFromTheStoreAndAreHeldToOneDigit) {
  // Values outside a single digit are held to its ends: 16 becomes F and -3 becomes 0. With 12, 0,
  // 15 and 9 between and after them, the digits read F0C0F9.
  const std::pair<const char*, int> values[] = {{"Strength", 16},  {"Dexterity", -3},
                                                {"Endurance", 12}, {"Intelligence", 0},
                                                {"Education", 15}, {"Social", 9}};
  for (const auto& [key, value] : values) Module1::SaveInt(key, value);
  // A digit in the header that differs from the store. If the name were built from the header, it
  // would begin with 1 instead of F.
  main->StrText->setText("1");
  main->LineText->setText("Sector");
  // Cancelling is enough here, since the suggested name has been recorded by the time the dialog
  // is answered.
  seams.saveAnswers.push_back("");
  EXPECT_TRUE(::App()->HandleMenuItem("FileSaveMenuItem"));
  EXPECT_EQ(seams.dialogNames, std::vector<QString>{"Sector Line Character F0C0F9.qdx4"});
}

TEST_F(FilesTest, CharactersThatXmlCannotCarryAreLeftOutSoTheFileOpensAgain) {
  // XML 1.0 allows neither control characters such as 1 and 0x0B, nor 0xFFFE, nor half of a
  // surrogate pair. Not even a numeric reference can stand for them, so they have to be dropped
  // for the file to parse.
  main->NameText->setText(QString("Jo") + QChar(1) + "e" + QChar(0xFFFE));
  ::Log()->LogTextArea->SetText(QString("line") + QChar(0x0B) + "one\n" + QChar(0xD800) + "two\n");
  const QString path = Temp("controls.qdx4");
  SaveTo(path);
  OpenFromMenu(path);
  EXPECT_TRUE(seams.messages.empty());
  EXPECT_EQ(main->NameText->text(), "Joe");
  EXPECT_EQ(::Log()->LogTextArea->Text(), "lineone\ntwo\n");
}

// ---- Opening ---------------------------------------------------------------------------------

TEST_F(FilesTest, SaveThenOpenRestoresHeaderKeysListsAndLog) {
  MakeKnownCharacter();
  const QString path = Temp("round.qdx4");
  const QByteArray saved = SaveTo(path);
  // Taken before the reset below, which changes the log, to be compared with the log after the
  // open.
  const QString log = ::Log()->LogTextArea->Text();

  // Another character stands in the window when the file is opened.
  main->ResetData();
  main->NameText->setText("Someone Else");
  // Set to the second choice, so that finding it unchanged after the open shows that the open
  // leaves the sex alone.
  main->SexRadioButton(1)->SetValue(true);
  main->HomeStarportPopupMenu->SetListIndex(5);
  Module1::AddSkill("Pilot");
  Module1::AddToLog("Age=18");

  OpenFromMenu(path);
  // Save and open dialogs are recorded in the same lists, so the last entry is the one of the
  // open.
  EXPECT_EQ(seams.dialogPrompts.back(), "Select a Character File");
  EXPECT_EQ(seams.dialogFolders.back(), platform::DocumentsFolder());
  EXPECT_TRUE(seams.messages.empty());
  EXPECT_EQ(main->NameText->text(), QString::fromUtf8("Tom\u00e1s \"Tom\" Reyes"));
  EXPECT_EQ(main->NobilityText->text(), "Knight");
  EXPECT_EQ(QStringList({main->StrText->text(), main->DexText->text(), main->EndText->text(),
                         main->IntText->text(), main->EduText->text(), main->SocText->text()})
                .join(""),
            "A7C6F9");
  // In the order of ResetFields: age, title, terms, the six digits, line, department and rank. The
  // digits now show the file's values, not the 9s the header held when the file was saved.
  EXPECT_EQ(ResetFields(), "34|Knight|4|A|7|C|6|F|9|Sector|Purser|2nd Officer");
  EXPECT_EQ(main->HomeStarportPopupMenu->ListIndex(), 2);
  EXPECT_TRUE(main->SexRadioButton(1)->Value());  // the file holds no sex
  // Term and Assignment stay at the zeros of the reset although the header shows 4 terms. LineType
  // and Department are likewise empty in the store while their header fields are filled.
  EXPECT_EQ(Characteristics(), QStringList({"Strength=10", "Dexterity=7", "Endurance=12",
                                            "Intelligence=6", "Education=15", "Social=9", "Age=34",
                                            "Cash=25000", "Term=0", "Assignment=0", "Rank=2"}));
  EXPECT_EQ(Booleans(), QStringList({"Officer=1", "College=1", "Academy=0", "Honors=1", "NOTC=0"}));
  EXPECT_EQ(Strings(), QStringList({"LineType=", "Department="}));
  EXPECT_EQ(SAs(), QStringList({"Trade Station=1", "Helm Training=2"}));
  EXPECT_EQ(Skills(),
            QStringList({"Admin=2", "Streetwise=1", "Vehicle Mechanics and Repair Work=1"}));
  EXPECT_EQ(Benefits(), QStringList({"Zembrins' Aid=1", "Free Trader=1"}));
  // Rebuilding the lists writes log lines of its own. Equality with the saved log proves that they
  // were replaced and not added to it.
  EXPECT_EQ(::Log()->LogTextArea->Text(), log);
  EXPECT_FALSE(LogHasBold());
  EXPECT_EQ(FileModule::creation_date, "3/14/25");
  EXPECT_EQ(FileModule::modification_date, "3/14/25");
  EXPECT_EQ(main->PagePanel1->Value(), 7);
  EXPECT_FALSE(main->FinalPlacard->isHidden());

  // Opened twice, nothing doubles; saved again, the same text.
  OpenFromMenu(path);
  // The open resets the store before it applies the file. Without that, Admin would stand at 4
  // after the second open.
  EXPECT_EQ(Skills(),
            QStringList({"Admin=2", "Streetwise=1", "Vehicle Mechanics and Repair Work=1"}));
  // The store's Term is 0 at this point, yet the same text with terms="4" comes out, so a save
  // can't take that attribute from the store.
  EXPECT_EQ(SaveTo(Temp("again.qdx4")), saved);

  // Roll's reset empties the dates of the opened file.
  main->ResetData();
  EXPECT_EQ(FileModule::creation_date, "");
}

TEST_F(FilesTest, CancelInTheOpenDialogChangesNothing) {
  MakeKnownCharacter();
  const QString log = ::Log()->LogTextArea->Text();
  OpenFromMenu("");
  EXPECT_EQ(main->AgeText->text(), "34");
  EXPECT_EQ(Skills().size(), 3);
  EXPECT_EQ(::Log()->LogTextArea->Text(), log);
  // The page is still the first one and the character untouched: the reset comes only after a file
  // has been chosen.
  EXPECT_EQ(main->PagePanel1->Value(), 0);
}

// These conversions need neither window nor store, so they are plain tests. Whatever isn't exactly
// one character from 0 to 9 or A to F gives 0, including a small a, a digit beside a space, and
// 10. A result of 0 therefore doesn't tell a real zero from a refused text.
TEST(FilesConversions, UnhxTakesTheSixteenDigitsOnly) {
  const std::pair<const char*, int> cases[] = {
      {"0", 0}, {"9", 9}, {"A", 10}, {"B", 11}, {"F", 15}, {"G", 0}, {"10", 0},
      {"", 0},  {"a", 0}, {" 7", 0}, {"7 ", 0}, {"-1", 0}, {"Z", 0}, {"\xc3\xa9", 0}};
  for (const auto& [text, value] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(FileModule::unhx(QString::fromUtf8(text)), value);
  }
}

TEST(FilesConversions, IntTakesTheNumberAtTheStartHeldTo32Bits) {
  // Reading stops at the first character that can't continue the number, so 12abc is 12 and 0x10
  // is 0, and a leading space gives 0. Fractions are cut towards zero, exponents count, and values
  // out of range are held at the ends. The lowest value is written as a subtraction because its
  // digits alone don't fit an int.
  const std::pair<const char*, int> cases[] = {
      {"26", 26},
      {"-1", -1},
      {"+5", 5},
      {"0", 0},
      {"", 0},
      {"old", 0},
      {"12abc", 12},
      {"26.9", 26},
      {"-26.9", -26},
      {".5", 0},
      {"1e3", 1000},
      {"2147483647", 2147483647},
      {"2147483648", 2147483647},
      {"99999999999999999999", 2147483647},
      {"-99999999999", -2147483647 - 1},
      {"1e999", 2147483647},
      {" 5", 0},
      {"0x10", 0},
  };
  for (const auto& [text, value] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(FileModule::Int(text), value);
  }
}

TEST_F(FilesTest, TheLoaderStoresConvertedValuesBesideTheTextItShows) {
  const QByteArray known = ReadFile(Fixture("known_character.qdx4"));
  // Each row changes one attribute of the known file. A null field means that the header shows no
  // such value, as with cash and the rank number, and then only the store is checked. An empty age
  // is allowed and stored as 0, and -1 is a valid rank number.
  const struct {
    const char *from, *to;
    const char* field;  // the header field showing the text, or null
    const char* key;    // the store key
    const char* shown;
    int stored;
  } cases[] = {
      {"str=\"A\"", "str=\"B\"", "StrText", "Strength", "B", 11},
      {"str=\"A\"", "str=\"0\"", "StrText", "Strength", "0", 0},
      {"age=\"34\"", "age=\"26\"", "AgeText", "Age", "26", 26},
      // A character saved before its first Roll has no age.
      {"age=\"34\"", "age=\"\"", "AgeText", "Age", "", 0},
      {"cash=\"25000\"", "cash=\"0\"", nullptr, "Cash", "", 0},
      {"rank_number=\"2\"", "rank_number=\"-1\"", nullptr, "Rank", "", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    OpenText(Replaced(known, c.from, c.to));
    EXPECT_TRUE(seams.messages.empty());
    if (c.field) {
      // The field is found by its object name, so the names in the table must match those given to
      // the widgets.
      EXPECT_EQ(main->findChild<QLineEdit*>(c.field)->text(), c.shown);
    }
    EXPECT_EQ(Module1::GetInt(c.key), c.stored);
  }
}

// A value that no save of the program could have written is refused, with the attribute and its
// value named, before anything changes: the career on screen, its log and the store stay as they
// were.
TEST_F(FilesTest, ValuesNoSaveCouldWriteAreRefusedWithTheAttributeAndItsValue) {
  const QByteArray known = ReadFile(Fixture("known_character.qdx4"));
  const QString notOurs = "The file \"case.qdx4\" is not a character file: ";
  const struct {
    QByteArray from, to;
    QString why;
  } cases[] = {
      {"str=\"A\"", "str=\"99999999999999999999\"",
       "its str attribute \"99999999999999999999\" is not a characteristic digit (0 to 9 or A to "
       "F)"},
      {"str=\"A\"", "str=\"G\"",
       "its str attribute \"G\" is not a characteristic digit (0 to 9 or A to F)"},
      {"soc=\"9\"", "soc=\"\"",
       "its soc attribute \"\" is not a characteristic digit (0 to 9 or A to F)"},
      {"edu=\"F\"", "edu=\"10\"",
       "its edu attribute \"10\" is not a characteristic digit (0 to 9 or A to F)"},
      {"dex=\"7\"", "dex=\"a\"",
       "its dex attribute \"a\" is not a characteristic digit (0 to 9 or A to F)"},
      {"age=\"34\"", "age=\"-5\"", "its age attribute \"-5\" is not a whole number from 18 to 99"},
      {"age=\"34\"", "age=\"17\"", "its age attribute \"17\" is not a whole number from 18 to 99"},
      {"age=\"34\"", "age=\"old\"",
       "its age attribute \"old\" is not a whole number from 18 to 99"},
      {"age=\"34\"", "age=\"26.9\"",
       "its age attribute \"26.9\" is not a whole number from 18 to 99"},
      {"age=\"34\"", "age=\"+26\"",
       "its age attribute \"+26\" is not a whole number from 18 to 99"},
      {"terms=\"4\"", "terms=\"2147483648\"",
       "its terms attribute \"2147483648\" is not a whole number from 0 to 20"},
      {"cash=\"25000\"", "cash=\"-300\"",
       "its cash attribute \"-300\" is not a whole number from 0 to 10000000"},
      {"cash=\"25000\"", "cash=\"lots\"",
       "its cash attribute \"lots\" is not a whole number from 0 to 10000000"},
      {"rank_number=\"2\"", "rank_number=\"-2\"",
       "its rank_number attribute \"-2\" is not a whole number from -1 to 20"},
      {"rank_number=\"2\" ", "",
       "its rank_number attribute \"\" is not a whole number from -1 to 20"},
      // A value is shown on one line, and cut where it would fill the box.
      {"age=\"34\"", "age=\"3&#10;4\"",
       "its age attribute \"3 4\" is not a whole number from 18 to 99"},
      {"cash=\"25000\"", "cash=\"" + QByteArray(100, '9') + "\"",
       "its cash attribute \"" + QString(40, '9') + QChar(0x2026) +
           "\" is not a whole number from 0 to 10000000"},
      {"noble_title=\"Knight\"", "noble_title=\"" + QByteArray(101, 'K') + "\"",
       "its noble_title attribute is 101 characters long; the longest allowed is 100"},
      {"rank=\"2nd Officer\"", "rank=\"" + QByteArray(1000, 'O') + "\"",
       "its rank attribute is 1000 characters long; the longest allowed is 100"},
      {"name=\"Tom&#xE1;s &quot;Tom&quot; Reyes\"", "name=\"" + QByteArray(1500000, 'n') + "\"",
       "its name attribute is 1500000 characters long; the longest allowed is 32767"},
      {"<skill name=\"Admin\" level=\"2\"/>", "<skill name=\"Admin\" level=\"0\"/>",
       "the level attribute of its skill 1 \"0\" is not a whole number from 1 to 200"},
      {"<skill name=\"Streetwise\" level=\"1\"/>", "<skill name=\"Streetwise\"/>",
       "the level attribute of its skill 2 \"\" is not a whole number from 1 to 200"},
      {"<skill name=\"Admin\" level=\"2\"/>", "<skill name=\"Admin\" level=\"201\"/>",
       "the level attribute of its skill 1 \"201\" is not a whole number from 1 to 200"},
      {"<assignment name=\"Helm Training\" number=\"2\"/>",
       "<assignment name=\"Helm Training\" number=\"-1\"/>",
       "the number attribute of its assignment 2 \"-1\" is not a whole number from 1 to 200"},
      {"<possession name=\"Free Trader\" number=\"1\"/>",
       "<possession name=\"" + QByteArray(101, 'F') + "\" number=\"1\"/>",
       "the name attribute of its possession 2 is 101 characters long; the longest allowed is 100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why.toStdString());
    MakeCareerOnScreen();
    const QStringList before = Screen();
    seams.messages.clear();
    OpenText(Replaced(known, c.from, c.to));
    EXPECT_EQ(seams.messages, std::vector<QString>{notOurs + c.why + "."});
    EXPECT_EQ(Screen(), before);
  }
  // Counts far beyond any career, as a file made by hand may hold them.
  MakeCareerOnScreen();
  const QStringList before = Screen();
  seams.messages.clear();
  FileModule::DoOpen(Fixture("huge_count.qdx4"));
  EXPECT_EQ(seams.messages, std::vector<QString>{"The file \"huge_count.qdx4\" is not a character "
                                                 "file: the number attribute of its assignment 1 "
                                                 "\"2000000000\" is not a whole number from 1 to "
                                                 "200."});
  EXPECT_EQ(Screen(), before);
}

// One line without a space took minutes to lay out in the log: a line longer than any the
// program logs is refused, with the bound, and so is a log longer than any career's.
TEST_F(FilesTest, ALogLineLongerThanAnyCareerWritesIsRefusedWithTheBound) {
  const QByteArray known = ReadFile(Fixture("known_character.qdx4"));
  const QByteArray log = "Hired by a Sector line&#10;";
  QByteArray manyLines;
  for (int i = 0; i < 2001; ++i) manyLines += "Age=18&#10;";
  QByteArray enough;
  for (int i = 0; i < 2000; ++i) enough += "Age=18&#10;";
  const struct {
    QByteArray to;
    QString message;  // empty: opened
  } cases[] = {
      {"Hired by a Sector line&#10;" + QByteArray(200000, 'x') + "&#10;",
       "The file \"case.qdx4\" is not a character file: line 5 of its career log is 200000 "
       "characters long; the longest allowed is 200."},
      {QByteArray(201, 'x') + "&#10;",
       "The file \"case.qdx4\" is not a character file: line 4 of its career log is 201 "
       "characters long; the longest allowed is 200."},
      {"Hired&#13;&#10;" + QByteArray(201, 'x') + "&#10;",
       "The file \"case.qdx4\" is not a character file: line 5 of its career log is 201 "
       "characters long; the longest allowed is 200."},
      {manyLines,
       "The file \"case.qdx4\" is not a character file: its career log holds more than 2000 "
       "lines."},
      {QByteArray(200, 'x') + "&#10;", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message.toStdString());
    MakeCareerOnScreen();
    const QStringList before = Screen();
    seams.messages.clear();
    const QString path = Temp("case.qdx4");
    WriteFile(path, Replaced(known, log, c.to));
    OpenFromMenu(path);
    if (c.message.isEmpty()) {
      EXPECT_TRUE(seams.messages.empty());
      EXPECT_TRUE(::Log()->LogTextArea->Text().contains(QString(200, 'x') + "\nBonus"));
    } else {
      EXPECT_EQ(seams.messages, std::vector<QString>{c.message});
      EXPECT_EQ(Screen(), before);
    }
  }
  // A log of as many lines as allowed opens.
  seams.messages.clear();
  const qsizetype from = known.indexOf("<creation_log text=\"") + 20;
  OpenText(QByteArray(known).replace(from, known.indexOf("\"/>", from) - from, enough));
  EXPECT_TRUE(seams.messages.empty());
  EXPECT_EQ(::Log()->LogTextArea->Text().count('\n'), 2000);
}

TEST_F(FilesTest, CollegeAndAcademyHonoursShareOneKey) {
  const QByteArray known = ReadFile(Fixture("known_character.qdx4"));
  // Honours count only with the graduation from the same school, and either school can set the one
  // key. With the college at No and Yes and the academy at Yes and Yes, Honors is true through the
  // academy; with Yes and No for both it is false. Only the exact text Yes counts, so yes and 1
  // mean not graduated.
  const struct {
    const char *collegeGrad, *collegeHonors, *academyGrad, *academyHonors;
    bool college, honors, academy;
  } cases[] = {
      {"Yes", "No", "Yes", "Yes", true, true, true},
      {"Yes", "Yes", "No", "Yes", true, true, false},
      {"No", "Yes", "No", "No", false, false, false},
      {"No", "Yes", "Yes", "Yes", false, true, true},
      {"Yes", "No", "Yes", "No", true, false, true},
      {"yes", "Yes", "1", "Yes", false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.collegeGrad) + c.collegeHonors + c.academyGrad + c.academyHonors);
    // Graduation and honours are replaced as one piece, so the fixture must keep the two
    // attributes side by side and in this order.
    QByteArray text = Replaced(known, "college_grad=\"Yes\" college_honors=\"Yes\"",
                               QByteArray("college_grad=\"") + c.collegeGrad +
                                   "\" college_honors=\"" + c.collegeHonors + "\"");
    text = Replaced(text, "academy_grad=\"No\" academy_honors=\"No\"",
                    QByteArray("academy_grad=\"") + c.academyGrad + "\" academy_honors=\"" +
                        c.academyHonors + "\"");
    OpenText(text);
    EXPECT_EQ(Module1::GetBool("College"), c.college);
    EXPECT_EQ(Module1::GetBool("Honors"), c.honors);
    EXPECT_EQ(Module1::GetBool("Academy"), c.academy);
  }
  OpenText(Replaced(known, "officer=\"Yes\"", "officer=\"YES\""));
  EXPECT_FALSE(Module1::GetBool("Officer"));
}

TEST_F(FilesTest, TheHomeStarportIsTheFirstLetterOfTheHomeWorld) {
  const QByteArray known = ReadFile(Fixture("known_character.qdx4"));
  // A to E select 0 to 4 and X selects 5. Any other beginning, such as Q, a small c, an accented
  // letter or nothing at all, leaves the list where it was, without a message.
  const struct {
    const char* uwp;
    int before, after;
  } cases[] = {
      {"C0000000", 0, 2}, {"X0000000", 0, 5}, {"A", 3, 0},        {"E9", 0, 4},
      {"Q0000000", 3, 3}, {"", 4, 4},         {"c0000000", 1, 1}, {"\xc3\x84", 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.uwp);
    main->HomeStarportPopupMenu->SetListIndex(c.before);
    OpenText(Replaced(known, "UWP=\"C0000000\"", QByteArray("UWP=\"") + c.uwp + "\""));
    EXPECT_EQ(main->HomeStarportPopupMenu->ListIndex(), c.after);
  }
}

TEST_F(FilesTest, ListCountsAreAppliedAsTheUnitsTheyStandFor) {
  const QByteArray known = ReadFile(Fixture("known_character.qdx4"));
  const struct {
    const char* element;
    const char* inner;
    QStringList (FilesTest::*rows)() const;
    QStringList expected;
  } cases[] = {
      {"skills", "<skill name=\"Pilot\" level=\"3\"/>", &FilesTest::Skills, {"Pilot=3"}},
      {"skills",
       "<skill name=\"Pilot\" level=\"1\"/><skill name=\"Admin\" level=\"1\"/>"
       "<skill name=\"Pilot\" level=\"2\"/>",
       &FilesTest::Skills,
       {"Pilot=3", "Admin=1"}},
      {"skills", "<skill name=\"\" level=\"1\"/>", &FilesTest::Skills, {"=1"}},
      {"assignments",
       "<assignment name=\"Trade Station\" number=\"1\"/>"
       "<assignment name=\"Helm Training\" number=\"2\"/>",
       &FilesTest::SAs,
       {"Trade Station=1", "Helm Training=2"}},
      // The empty assignment of a special duty year that drew no duty.
      {"assignments", "<assignment name=\"\" number=\"1\"/>", &FilesTest::SAs, {"=1"}},
      {"possessions",
       "<possession name=\"Zembrins' Aid\" number=\"2\"/>",
       &FilesTest::Benefits,
       {"Zembrins' Aid=1"}},
      {"possessions",
       "<possession name=\"Zembrins' Aid\" number=\"1\"/>"
       "<possession name=\"Zembrins' Aid\" number=\"3\"/>",
       &FilesTest::Benefits,
       {"Zembrins' Aid=1"}},
      {"possessions",
       "<possession name=\"Free Trader\" number=\"2\"/>"
       "<possession name=\"Far Trader\" number=\"1\"/>"
       "<possession name=\"Free Trader\" number=\"1\"/>",
       &FilesTest::Benefits,
       {"Free Trader=3", "Far Trader=1"}},
      // A comment among the entries is no entry.
      {"skills",
       "<!-- one --><skill name=\"Pilot\" level=\"1\"/>text<skill name=\"Admin\" level=\"1\"/>",
       &FilesTest::Skills,
       {"Pilot=1", "Admin=1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.inner);
    OpenText(WithList(known, c.element, c.inner));
    EXPECT_TRUE(seams.messages.empty());
    EXPECT_EQ((this->*c.rows)(), c.expected);
    // What the refill logged on the way is replaced by the saved log.
    EXPECT_EQ(::Log()->LogTextArea->Text(),
              "Term 1 Assignment 1\nAge=18\nStrength=A\nHired by a Sector line\n"
              "Bonus awarded: CR5000 for <cargo> & \"extras\"\n");
  }
}

TEST_F(FilesTest, ElementsAreFoundByPositionWhateverTheirNamesAndIndentation) {
  const QByteArray known = ReadFile(Fixture("known_character.qdx4"));
  QByteArray renamed = known;
  // Each name is replaced together with the character after it. Otherwise the pattern for skill
  // would also change skills, and the one for character would change character_file. The four
  // patterns cover start tags with and without attributes, empty elements and end tags.
  for (const char* name : {"character_file", "file_info", "character", "worlds", "world", "career",
                           "service", "assignments", "assignment", "awards", "skills", "skill",
                           "possessions", "possession", "creation_log"}) {
    renamed.replace(QByteArray("<") + name + " ", QByteArray("<x_") + name + " ");
    renamed.replace(QByteArray("<") + name + ">", QByteArray("<x_") + name + ">");
    renamed.replace(QByteArray("<") + name + "/>", QByteArray("<x_") + name + "/>");
    renamed.replace(QByteArray("</") + name + ">", QByteArray("</x_") + name + ">");
  }
  ASSERT_FALSE(renamed.contains("<skill "));
  QByteArray flat = known;
  // Takes out line breaks and indentation. The log keeps its lines, since its breaks are written
  // as references in an attribute.
  flat.replace("\n", "").replace("  ", "");
  flat.replace("<?xml version=\"1.0\"?>", "<?xml version=\"1.0\"?>\n");

  // The untouched file is opened first and its result kept, so the two variants are measured
  // against what the loader makes of the original.
  OpenText(known);
  const QStringList skills = Skills();
  const QStringList keys = Characteristics() + Booleans();
  const QString fields = ResetFields() + main->NameText->text();
  const QString log = ::Log()->LogTextArea->Text();
  for (const QByteArray& text : {renamed, flat}) {
    OpenText(text);
    EXPECT_TRUE(seams.messages.empty());
    EXPECT_EQ(Skills(), skills);
    EXPECT_EQ(Characteristics() + Booleans(), keys);
    EXPECT_EQ(ResetFields() + main->NameText->text(), fields);
    EXPECT_EQ(::Log()->LogTextArea->Text(), log);
  }
}

// A file edited by hand may carry comments and processing instructions anywhere: before
// file_info, between the parts, inside the lists and around the root. It loads as the same file
// without them.
TEST_F(FilesTest, CommentsAndProcessingInstructionsAreNoElementsFoundByPosition) {
  // The plain file sets the values to compare with. The commented one must then give the same
  // lists, keys, header and log.
  OpenText(ReadFile(Fixture("known_character.qdx4")));
  const QStringList lists = Skills() + SAs() + Benefits();
  const QStringList keys = Characteristics() + Booleans();
  const QString fields = ResetFields() + main->NameText->text();
  const QString log = ::Log()->LogTextArea->Text();

  FileModule::DoOpen(Fixture("commented_character.qdx4"));
  // The part after << is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(seams.messages.empty()) << seams.messages.front().toStdString();
  EXPECT_EQ(Skills() + SAs() + Benefits(), lists);
  EXPECT_EQ(Characteristics() + Booleans(), keys);
  EXPECT_EQ(ResetFields() + main->NameText->text(), fields);
  EXPECT_EQ(::Log()->LogTextArea->Text(), log);
}

TEST_F(FilesTest, ADocumentTypeOtherThanOneIsRefusedWithItsMessage) {
  const QByteArray known = ReadFile(Fixture("known_character.qdx4"));
  const std::pair<QByteArray, QString> cases[] = {
      {"schema=\"2\"", "Expected document type: 1, got type: 2"},
      {"schema=\"\"", "Expected document type: 1, got type: "},
      {"", "Expected document type: 1, got type: "},
      {"schema=\" 1\"", "Expected document type: 1, got type:  1"},
      {"schema=\"&lt;b&gt;\"", "Expected document type: 1, got type: <b>"},
  };
  for (const auto& [schema, message] : cases) {
    SCOPED_TRACE(schema.toStdString());
    MakeCareerOnScreen();
    const QStringList before = Screen();
    seams.messages.clear();
    OpenText(Replaced(known, "schema=\"1\"", schema));
    EXPECT_EQ(seams.messages, std::vector<QString>{message});
    EXPECT_EQ(Screen(), before);
  }
  EXPECT_EQ(seams.beeps, 0);
}

// A damaged, hostile, missing or unreadable file is refused whole, with a career on screen: one
// message, and the career, its log and the store stay as they were.
TEST_F(FilesTest, DamagedAndHostileFilesGetOneMessageAndChangeNothing) {
  // Files made here: one past the size limit, and one with a list longer than any character's.
  {
    QByteArray big = ReadFile(Fixture("known_character.qdx4"));
    big.replace("Age=18", QByteArray(FileModule::MaxFileBytes, 'x'));
    WriteFile(Temp("oversized.qdx4"), big);
    QByteArray many;
    for (int i = 0; i <= FileModule::MaxListEntries; ++i)
      many += "<skill name=\"S" + QByteArray::number(i) + "\" level=\"1\"/>";
    WriteFile(Temp("many_skills.qdx4"),
              WithList(ReadFile(Fixture("known_character.qdx4")), "skills", many));
    QDir(dir.path()).mkdir("folder.qdx4");
    // Positions the walk reaches, left empty.
    const QByteArray known = ReadFile(Fixture("known_character.qdx4"));
    WriteFile(Temp("no_world.qdx4"), WithList(known, "worlds", ""));
    WriteFile(Temp("no_service.qdx4"), WithList(known, "career", ""));
    WriteFile(Temp("no_assignments.qdx4"), WithList(known, "career", "<service/>"));
  }
  const QString notXml = " is not a character file: it is not well-formed XML: ";
  const struct {
    QString path;
    QString message;
    bool prefixOnly;
  } cases[] = {
      {Fixture("truncated.qdx4"), "The file \"truncated.qdx4\"" + notXml, true},
      {Fixture("not_xml.qdx4"), "The file \"not_xml.qdx4\"" + notXml, true},
      {Fixture("empty_root.qdx4"),
       "The file \"empty_root.qdx4\" is not a character file: it lacks its file_info element.",
       false},
      {Fixture("missing_element.qdx4"),
       "The file \"missing_element.qdx4\" is not a character file: it lacks its creation_log "
       "element.",
       false},
      {Fixture("wrong_schema.qdx4"), "Expected document type: 1, got type: 2", false},
      {Fixture("doctype_external_entity.qdx4"),
       "The file \"doctype_external_entity.qdx4\" is not a character file: it declares a "
       "document type.",
       false},
      {Fixture("billion_laughs.qdx4"),
       "The file \"billion_laughs.qdx4\" is not a character file: it declares a document type.",
       false},
      {Temp("oversized.qdx4"), "The file \"oversized.qdx4\" is too large to be a character file.",
       false},
      {Temp("many_skills.qdx4"),
       "The file \"many_skills.qdx4\" is not a character file: its skills list holds more than "
       "1000 entries.",
       false},
      {Temp("no_world.qdx4"),
       "The file \"no_world.qdx4\" is not a character file: it lacks its world element.", false},
      {Temp("no_service.qdx4"),
       "The file \"no_service.qdx4\" is not a character file: it lacks its service element.",
       false},
      {Temp("no_assignments.qdx4"),
       "The file \"no_assignments.qdx4\" is not a character file: it lacks its assignments "
       "element.",
       false},
      {Temp("absent.qdx4"),
       "The character file \"absent.qdx4\" could not be read: it does not exist.", false},
      {Temp("folder.qdx4"),
       "The character file \"folder.qdx4\" could not be read: it is not a file.", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    MakeCareerOnScreen();
    const QStringList before = Screen();
    seams.messages.clear();
    OpenFromMenu(c.path);
    ASSERT_EQ(seams.messages.size(), 1u);
    if (c.prefixOnly)
      EXPECT_TRUE(seams.messages[0].startsWith(c.message)) << seams.messages[0].toStdString();
    else
      EXPECT_EQ(seams.messages[0], c.message);
    EXPECT_EQ(Screen(), before);
    for (QLineEdit* f : main->findChildren<QLineEdit*>())
      EXPECT_FALSE(f->text().contains("LEAKED") || f->text().contains("lol"));
  }
  EXPECT_EQ(seams.beeps, 0);
}

// A refused file changes nothing by whichever road it comes: the open dialog, the system's open
// request (a file named at start or handed over by a second start), and a drop on the window.
TEST_F(FilesTest, ARefusedFileByAnyRoadChangesNothing) {
  const QString path = Temp("refused.qdx4");
  WriteFile(path, Replaced(ReadFile(Fixture("known_character.qdx4")), "age=\"34\"", "age=\"17\""));
  const struct {
    const char* road;
    std::function<void()> open;
  } roads[] = {
      {"File > Open", [&] { OpenFromMenu(path); }},
      {"handed over", [&] { ::App()->Event_OpenDocument(path); }},
      {"the system's request",
       [&] {
         QFileOpenEvent open(path);
         QApplication::sendEvent(qApp, &open);
       }},
      {"dropped",
       [&] {
         QMimeData files;
         files.setUrls({QUrl::fromLocalFile(path)});
         QDragEnterEvent enter(QPoint(4, 4), Qt::CopyAction, &files, Qt::LeftButton,
                               Qt::NoModifier);
         QApplication::sendEvent(main->NameText, &enter);
         QDropEvent drop(QPointF(4, 4), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(main->NameText, &drop);
         QApplication::processEvents();
       }},
  };
  for (const auto& r : roads) {
    SCOPED_TRACE(r.road);
    MakeCareerOnScreen();
    const QStringList before = Screen();
    seams.messages.clear();
    r.open();
    EXPECT_EQ(seams.messages,
              std::vector<QString>{"The file \"refused.qdx4\" is not a character file: its age "
                                   "attribute \"17\" is not a whole number from 18 to 99."});
    EXPECT_EQ(Screen(), before);
  }
}

// The first error the parser met is the one named, with its line, and no message of the parser
// reaches the terminal.
TEST_F(FilesTest, AFileThatFailsToParseIsToldItsFirstErrorAndNothingReachesTheTerminal) {
  const QByteArray known = ReadFile(Fixture("known_character.qdx4"));
  // The attribute as it stands in the file, with references for the accented letter and the
  // quotation marks. It lies on the file's fourth line, which the first three errors below name.
  const QByteArray name = "name=\"Tom&#xE1;s &quot;Tom&quot; Reyes\"";
  const QString notXml =
      "The file \"case.qdx4\" is not a character file: it is not well-formed XML: ";
  // The expected texts hold the first error and its line. In the second case the bytes 0x22 and
  // 0x20 are the closing quotation mark and the space after the replaced attribute. The cut
  // document names character because that element was still open when the text ended.
  const struct {
    const char* name;
    QByteArray text;
    QString error;
  } cases[] = {
      {"control character in an attribute", Replaced(known, name, "name=\"Tom\x01\""),
       "invalid character in attribute value (line 4)"},
      {"bytes the declared encoding can't convert",
       Replaced(Replaced(known, "<?xml version=\"1.0\"?>",
                         "<?xml version=\"1.0\" encoding=\"ISO-2022-JP\"?>"),
                name, "name=\"\x1b$B\xff\xff\""),
       "input conversion failed due to input error, bytes 0xFF 0xFF 0x22 0x20 (line 4)"},
      // One line, without the hints libxml2 gives the programmer.
      {"bytes that are not UTF-8", Replaced(known, name, "name=\"\xff\xfe\""),
       "input is not proper UTF-8 (line 4)"},
      {"a document cut short", known.left(known.indexOf("<skills>")),
       "premature end of data in tag character line 4 (line 18)"},
      // A name from the text is cut where it would fill the box.
      {"a long mismatched end tag",
       Replaced(known, "</character_file>", "</" + QByteArray(5000, 'z') + ">"),
       "opening and ending tag mismatch: character_file line 2 and " + QString(101, 'z') +
           QChar(0x2026) + " (line 29)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    seams.messages.clear();
    // libxml2 prints its errors to standard error unless told otherwise, so a message that slips
    // past the program's handler is caught here. GoogleTest allows one capture at a time, so it
    // has to be ended before the next round.
    testing::internal::CaptureStderr();
    OpenText(c.text);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(seams.messages, std::vector<QString>{notXml + c.error + "."});
    EXPECT_FALSE(seams.messages.front().contains('\n'));
  }
}

TEST_F(FilesTest, TheStylesheetMayReadNoFile) {
  // Well-formed XML on purpose: had reading been allowed, the content would be copied to the
  // output, so the failure can't come from a parse error.
  WriteFile(Temp("secret.txt"), "<secret>LEAKED</secret>");
  platform::XmlDocument doc;
  // The transform needs a document to run on; one empty root is enough for a template that matches
  // "/".
  doc.CreateRoot("r");
  const QByteArray reading =
      "<xsl:transform version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
      "<xsl:template match=\"/\"><out><xsl:copy-of select=\"document('" +
      QUrl::fromLocalFile(Temp("secret.txt")).toEncoded() +
      "')\"/></out></xsl:template></xsl:transform>";
  QByteArray out;
  EXPECT_FALSE(doc.Transform(reading, out));
  // The output is checked besides the result, so a transform that fails but has already copied the
  // content would still be noticed.
  EXPECT_FALSE(out.contains("LEAKED"));
  EXPECT_FALSE(doc.ErrorMessage().isEmpty());
  // The other direction: xsl:document writes its content to a second file. The transform has to
  // fail and the file must not come into being.
  const QByteArray writing =
      "<xsl:transform version=\"1.1\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
      "<xsl:template match=\"/\"><xsl:document href=\"" +
      QUrl::fromLocalFile(Temp("written.xml")).toEncoded() +
      "\"><w/></xsl:document></xsl:template></xsl:transform>";
  EXPECT_FALSE(doc.Transform(writing, out));
  EXPECT_FALSE(QFile::exists(Temp("written.xml")));
}

// ---- Open requests ---------------------------------------------------------------------------

TEST_F(FilesTest, AnOpenRequestWaitsUntilTheShowingSheetIsAnswered) {
  MakeKnownCharacter();
  const QString path = Temp("request.qdx4");
  SaveTo(path);
  main->ResetData();
  main->NameText->setText("Before");
  Module1::AddSkill("Pilot");

  // The sheet shown as the program shows it, modal in its own loop; the request comes while it
  // waits, and the loop's events go on without running it.
  seams.nestedLoops = true;
  seams.sheets.push_back([&](QDialog* sheet) {
    ASSERT_EQ(QApplication::activeModalWidget(), sheet);
    ::App()->Event_OpenDocument(path);
    QApplication::processEvents();
    EXPECT_EQ(platform::WaitingCommands(), 1);
    EXPECT_EQ(main->NameText->text(), "Before");
    EXPECT_EQ(Skills(), QStringList({"Pilot=1"}));
    static_cast<platform::Sheet*>(sheet)->CloseSheet();
  });
  platform::ShowSheet(new platform::Sheet(main), main);
  EXPECT_EQ(platform::WaitingCommands(), 1);
  // Back in the event loop once the answer's handler is done: the request runs.
  QApplication::processEvents();
  EXPECT_EQ(platform::WaitingCommands(), 0);
  EXPECT_EQ(main->NameText->text(), QString::fromUtf8("Tom\u00e1s \"Tom\" Reyes"));
  EXPECT_EQ(Skills(),
            QStringList({"Admin=2", "Streetwise=1", "Vehicle Mechanics and Repair Work=1"}));
}

// A save that waited for a sheet runs from the event loop once the sheet is answered; a store
// that fails under it then ends it with the one message, as a save from the menu.
TEST_F(FilesTest, AWaitingSaveOnAFailingStoreGetsOneMessage) {
  const QString path = Temp("waited.qdx4");
  seams.nestedLoops = true;
  seams.sheets.push_back([&](QDialog* sheet) {
    // The menu's own item, as the user chooses it while the sheet waits.
    MenuBar1()->Item("FileSaveMenuItem")->trigger();
    EXPECT_EQ(platform::WaitingCommands(), 1);
    static_cast<platform::Sheet*>(sheet)->CloseSheet();
  });
  platform::ShowSheet(new platform::Sheet(main), main);
  testing_support::ExecSql(charDb(), "DROP TABLE Skills");
  seams.saveAnswers.push_back(path);
  QApplication::processEvents();
  EXPECT_EQ(platform::WaitingCommands(), 0);
  EXPECT_EQ(seams.beeps, 1);
  ASSERT_EQ(seams.messages.size(), 1u);
  EXPECT_TRUE(seams.messages[0].contains("Skills")) << seams.messages[0].toStdString();
  EXPECT_FALSE(QFile::exists(path));
  seams.saveAnswers.clear();
}

// The file commands pressed through the accessibility interface, reached from their menu as a
// reader does: the press is answered before the command's dialog shows, and the dialog then
// shows once.
TEST_F(FilesTest, AFileCommandPressedThroughAccessibilityIsAnsweredBeforeItsDialog) {
  struct Case {
    const char* item;
    const char* name;
    std::function<void()> script;         // the dialog's Cancel
    std::function<size_t()> answersLeft;  // falls when the dialog shows
  };
  const Case cases[] = {
      {"FileOpenMenuItem", "Open Character\u2026", [&] { seams.openAnswers.push_back(""); },
       [&] { return seams.openAnswers.size(); }},
      {"FileSaveMenuItem", "Save Character\u2026", [&] { seams.saveAnswers.push_back(""); },
       [&] { return seams.saveAnswers.size(); }},
      {"FilePageSetupMenuItem", "Page Setup\u2026",
       [&] { seams.pageSetupAnswers.push_back(std::nullopt); },
       [&] { return seams.pageSetupAnswers.size(); }},
      {"FilePrintMenuItem", "Print KMR Form 2\u2026", [&] { seams.printAnswers.push_back(""); },
       [&] { return seams.printAnswers.size(); }},
  };
  QMenu* fileMenu = MenuBar1()->menus.front();
  QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(fileMenu);
  ASSERT_NE(menu, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    QAccessibleInterface* item =
        menu->child(static_cast<int>(fileMenu->actions().indexOf(MenuBar1()->Item(c.item))));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->role(), QAccessible::MenuItem);
    EXPECT_EQ(item->text(QAccessible::Name), QString::fromUtf8(c.name));
    EXPECT_EQ(item->parent()->object(), fileMenu);
    ASSERT_NE(item->actionInterface(), nullptr);
    c.script();
    item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(c.answersLeft(), 1u) << "the press waited for the dialog";
    EXPECT_TRUE(QTest::qWaitFor([&] { return c.answersLeft() == 0; }));
    QApplication::processEvents();
    EXPECT_TRUE(seams.messages.empty());
  }
}

TEST_F(FilesTest, AFileDroppedOnTheMainWindowIsOpened) {
  MakeKnownCharacter();
  const QString path = Temp("dropped.qdx4");
  SaveTo(path);
  main->ResetData();
  main->NameText->setText("Before");
  EXPECT_TRUE(main->acceptDrops());

  // Has to outlive the events below, since they hold only a pointer to it.
  QMimeData files;
  files.setUrls({QUrl::fromLocalFile(path)});
  QDragEnterEvent enter(QPoint(4, 4), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
  // Sent to the name field and not to the window itself. A text field takes drops of its own, and
  // a file dropped on it must still reach the window.
  QApplication::sendEvent(main->NameText, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(4, 4), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(main->NameText, &drop);
  EXPECT_TRUE(drop.isAccepted());
  // The open runs from the event loop and not inside the drop, so the events have to be processed
  // before the new character can be seen.
  QApplication::processEvents();
  EXPECT_EQ(main->NameText->text(), QString::fromUtf8("Tom\u00e1s \"Tom\" Reyes"));
  EXPECT_EQ(main->PagePanel1->Value(), 7);

  // Dragged text still goes into the name field.
  main->NameText->setText("");
  QMimeData text;
  // Carries text and no addresses of files, so the drop belongs to the field. An open would have
  // changed the name to that of a character, but only the dropped word is found.
  text.setText("Typed");
  QDragEnterEvent textEnter(QPoint(4, 4), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(main->NameText, &textEnter);
  QDropEvent textDrop(QPointF(4, 4), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(main->NameText, &textDrop);
  QApplication::processEvents();
  EXPECT_EQ(main->NameText->text(), "Typed");
  EXPECT_EQ(main->PagePanel1->Value(), 7);
}

}  // namespace
