#pragma once
// Shared test fixtures: a fresh temporary Resources folder with both databases, scripted seams,
// a stand-in for the windows that the rules talk to, and SQL helpers for small rules fixtures.

#include <gtest/gtest.h>

#include <QDir>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/core/database.h"
#include "platform/widgets/seams.h"
#include "tests/support/scripted_seams.h"

// Readable failures for Qt texts.
inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os) {
  *os << '{';
  for (const QString& s : l) *os << '"' << s.toStdString() << "\" ";
  *os << '}';
}

namespace testing_support {

// Path of the rules database that the build made, and the character database template.
QString BuiltStaticDb();
QString CharTemplate();

// Runs SQL text on a database file (created when missing); fails the test on an error.
void ExecSql(const QString& file, const QString& sql);
// Writes 8 KiB of bytes that are no database over a file, the same bytes every time.
void WriteJunk(const QString& file);
// First column of every row of a query, as text; a lock held by another program is waited out.
QStringList Query(const QString& file, const QString& sql);
// Adds to a small fixture database the (empty) tables and the columns of schema it lacks, so that
// it passes the check before first use.
void CompleteSchema(const QString& file, const std::vector<platform::TableColumns>& schema);

// Makes path (a file or a folder) refuse writes, also the superuser's: the immutable flag for the
// superuser, whom the mode doesn't bind, else the write bits of the mode. True when the path now
// refuses this process's writes; false where this machine can't make it (a filesystem without
// the flag).
bool RefuseWrites(const QString& path);
// Takes back what RefuseWrites did: path may be written again.
void AllowWrites(const QString& path);
// Whether RefuseWrites binds this process on this machine, tried on a file of its own in folder.
bool WritesCanBeRefused(const QString& folder);
// AllowWrites for folder and everything in it, so that it can be removed.
void AllowWritesUnder(const QString& folder);

// A disk of its own, of a few hundred KiB, mounted on a folder for as long as the object lives,
// that a test can fill up. Mounting wants the superuser's rights: Mounted() is false without them.
class SmallDisk {
 public:
  explicit SmallDisk(const QString& folder);
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  ~SmallDisk();
  bool Mounted() const { return mounted_; }
  // Fills every byte still free with a file of its own; Free removes that file.
  void Fill();
  void Free();

 private:
  QString folder_;
  bool mounted_ = false;
};

// A file's bytes, empty when it can't be read; and a file written whole (a test failure if not).
QByteArray ReadFile(const QString& path);
void WriteFile(const QString& path, const QByteArray& bytes);

// Runs f in a child process that may write no file past limit bytes, as a disk that fills up
// under a write, and returns the messages the seams showed there, one a line (and the beeps, when
// counted); the child's end is checked. The parent's files and store are left as the child left
// them.
QByteArray InChildWritingAtMost(long limit, platform::ScriptedSeams& seams,
                                const std::function<void()>& f, bool countBeeps = false);

// Runs f as one action of the user, through the dispatch that every control's action takes; false
// when a failure ended it (its message then is in the seams' boxes).
bool Act(const std::function<void()>& f);
// The one message of the check for a database with problem: sentence names the file ("The
// character store \"...\" is missing."), then what to do.
QString Refusal(const QString& sentence);
QString StoreRefusal(const QString& file, const QString& problem);
QString RulesRefusal(const QString& file, const QString& problem);
// The one message for a character store on a disk that is full.
QString StoreDiskFull(const QString& file);
// The one message for a database that another program holds locked.
QString StoreInUse(const QString& file);
QString RulesInUse(const QString& file);

// One scripted roll: one die of face `total`, or two dice summing to `total`.
struct Die {
  int count;
  int total;
};
inline Die D1(int face) {
  return {1, face};
}
inline Die D2(int total) {
  return {2, total};
}

// Scripted seams whose failures fail the running test.
class Scripted : public platform::ScriptedSeams {
 public:
  Scripted();
  ~Scripted() override;
  void Dice(std::initializer_list<int> d) { dice.insert(dice.end(), d); }
  // Scripts rolls as dice, a two-dice total split into two faces.
  void Rolls(const std::vector<Die>& rolls) {
    for (const Die& d : rolls) {
      if (d.count == 1) {
        Dice({d.total});
      } else {
        int first = d.total > 6 ? 6 : d.total - 1;
        Dice({first, d.total - first});
      }
    }
  }
};

// The user's home for the length of a test: a fresh folder with a Documents folder in it, so that
// what the dialogs propose there is the test's own.
struct TemporaryHome {
  QTemporaryDir home;
  QByteArray saved = qgetenv("HOME");
  TemporaryHome() {
    qputenv("HOME", home.path().toUtf8());
    QDir(home.path()).mkdir("Documents");
  }
  ~TemporaryHome() { qputenv("HOME", saved); }
};

// A temporary Resources folder holding a fresh character database and the built rules database
// (or a rules database made from the SQL a test gives), with the rules pointed at them.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Replaces the rules database by one made from sql.
  void UseStaticSql(const QString& sql);
  QString charDb() const { return charDb_; }
  QString staticDb() const { return staticDb_; }

  QTemporaryDir dir;
  Scripted seams;
  QString charDb_, staticDb_;
};

// StoreTest with the rules' window interface served by plain fields and a log in memory.
class RulesTest : public StoreTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  QString Field(const QString& name) const { return fields.value(name); }
  // The log as lines (without line ends), and the lines set bold.
  QStringList LogLines() const;

  QMap<QString, QString> fields;
  QString log;
  std::vector<std::pair<int, int>> bold;
  int sex = 0;
  int pickerShown = 0;
  // What the skill picker chooses (put in Module1::SkillSelection).
  std::vector<QString> pickerChoices;
};

}  // namespace testing_support
