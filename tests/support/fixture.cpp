/*
 * Builds the world a test runs in: two database copies in a temporary folder, seams that answer
 * from scripts, and means to make the disk refuse writes or run full. StoreTest::SetUp points the
 * static paths in Module1 at the copies, and RulesTest adds lambdas that serve the rules' window
 * calls from the fixture's own members. Both hooks are process-wide, so each TearDown undoes its
 * part before the fixture object goes. The free functions report trouble as gtest failures rather
 * than by throwing.
 */
#include "tests/support/fixture.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <csignal>

#include "platform/core/actions.h"
#include "rules/module1.h"

namespace testing_support {

QString BuiltStaticDb() {
  return QStringLiteral(QUORVANT_BUILT_STATICDB);
}
QString CharTemplate() {
  return QStringLiteral(QUORVANT_CHAR_TEMPLATE);
}

void ExecSql(const QString& file, const QString& sql) {
  sqlite3* db = nullptr;
  // ASSERT leaves only this function, so a caller carries on after a failed open unless it checks
  // for the failure itself.
  ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
  char* err = nullptr;
  int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err);
  EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "");
  sqlite3_free(err);
  sqlite3_close(db);
}

void WriteJunk(const QString& file) {
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QByteArray bytes(8192, 0);
  // The run starts 13, 151, so the file can't begin with the "SQLite format 3" header.
  for (int i = 0; i < bytes.size(); ++i) bytes[i] = char((i * 7919 + 13) % 251);
  f.write(bytes);
}

QStringList Query(const QString& file, const QString& sql) {
  QStringList out;
  sqlite3* db = nullptr;
  // Read-only also means that a missing file is a failure here, where ExecSql would create it.
  if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << "cannot open " << file.toStdString();
    // SQLite usually hands back a handle even when the open fails, and it must be closed.
    sqlite3_close(db);
    return out;
  }
  // A program started by a test may be writing the file meanwhile: its locks are waited out.
  sqlite3_busy_timeout(db, 2000);
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << sqlite3_errmsg(db);
  } else {
    while (sqlite3_step(st) == SQLITE_ROW)
      out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
}

namespace {

// Sets or clears the immutable flag of path; false when the filesystem or our rights refuse.
bool setImmutable(const QString& path, bool on) {
  // Reading rights are enough to reach the flags, and O_NONBLOCK keeps the open from waiting on a
  // pipe with no writer.
  const int fd = ::open(path.toUtf8().constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  // A flag already as wanted counts as done without a set call, which needs more rights than the
  // get.
  if (done && bool(flags & FS_IMMUTABLE_FL) != on) {
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return done;
}

// AT_EACCESS asks for the effective user, the one that real writes are judged by. The kernel also
// answers no for an immutable file, even to the superuser.
bool mayWrite(const QString& path) {
  return ::faccessat(AT_FDCWD, path.toUtf8().constData(), W_OK, AT_EACCESS) == 0;
}

}  // namespace

bool RefuseWrites(const QString& path) {
  if (::geteuid() == 0) {
    setImmutable(path, true);
  } else {
    struct stat st {};
    if (::stat(path.toUtf8().constData(), &st) == 0)
      ::chmod(path.toUtf8().constData(), st.st_mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH));
  }
  // The answer comes from asking the kernel afresh, so a flag or mode change that failed above
  // shows up as false.
  return !mayWrite(path);
}

void AllowWrites(const QString& path) {
  // The flag goes first: while it is set, the chmod below is refused.
  if (::geteuid() == 0) setImmutable(path, false);
  struct stat st {};
  if (::stat(path.toUtf8().constData(), &st) == 0)
    ::chmod(path.toUtf8().constData(), st.st_mode | S_IWUSR);
}

// The probe is made writable again before its removal, because an immutable file can't be deleted.
// A folder that takes no new file gives false.
bool WritesCanBeRefused(const QString& folder) {
  const QString probe = folder + "/refusal probe";
  if (QFile f(probe); !f.open(QIODevice::WriteOnly)) return false;
  const bool refused = RefuseWrites(probe);
  AllowWrites(probe);
  QFile::remove(probe);
  return refused;
}

void AllowWritesUnder(const QString& folder) {
  if (!QFileInfo::exists(folder)) return;
  AllowWrites(folder);
  QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) AllowWrites(it.next());
}

SmallDisk::SmallDisk(const QString& folder) : folder_(folder) {
  mounted_ = ::mount("quorvant-test", folder.toUtf8().constData(), "tmpfs",
                     MS_NOSUID | MS_NODEV | MS_NOEXEC, "size=512k,mode=0755") == 0;
}

SmallDisk::~SmallDisk() {
  // Detached at once, also while a connection of the test still holds a file on it.
  if (mounted_) ::umount2(folder_.toUtf8().constData(), MNT_DETACH);
}

void SmallDisk::Fill() {
  QFile filler(folder_ + "/filler");
  // Unbuffered, so that each write returns the disk's own answer and not that of QFile's buffer.
  // Append lets a second Fill go on where the first stopped.
  ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered));
  const QByteArray block(4096, 'x');
  while (filler.write(block) == block.size()) {
  }
  // The last partial block, byte by byte, so that not one is left.
  while (filler.write("x", 1) == 1) {
  }
}

void SmallDisk::Free() {
  QFile::remove(folder_ + "/filler");
}

bool Act(const std::function<void()>& f) {
  return platform::Dispatch(f);
}

QString Refusal(const QString& sentence) {
  return sentence +
         "\n\nCopy a good Resources folder in its place again, or reinstall the program.";
}
// The problem is a phrase without its full stop: "is missing" gives: The character store "x" is
// missing.
QString StoreRefusal(const QString& file, const QString& problem) {
  return Refusal("The character store \"" + file + "\" " + problem + ".");
}
QString RulesRefusal(const QString& file, const QString& problem) {
  return Refusal("The rules database \"" + file + "\" " + problem + ".");
}
QString StoreDiskFull(const QString& file) {
  return "The character store \"" + file +
         "\" cannot be written (the disk is full).\n\nFree some space on its disk and try again.";
}
QString StoreInUse(const QString& file) {
  return "The character store \"" + file +
         "\" is in use by another program.\n\nClose that program and try again.";
}
QString RulesInUse(const QString& file) {
  return "The rules database \"" + file +
         "\" is in use by another program.\n\nClose that program and try again.";
}

Scripted::Scripted() {
  Fail = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
  platform::InstallSeams(this);
}

// The seams are uninstalled before the leftovers are counted. Dice count by face, so one unrolled
// D2(9), queued as 6 and 3, is reported as 2.
Scripted::~Scripted() {
  platform::InstallSeams(nullptr);
  if (!dice.empty()) ADD_FAILURE() << dice.size() << " scripted dice were not rolled";
  if (!sheets.empty()) ADD_FAILURE() << sheets.size() << " scripted sheet choices were not used";
}

void StoreTest::SetUp() {
  ASSERT_TRUE(dir.isValid());
  charDb_ = dir.filePath("chardata.rsd");
  staticDb_ = dir.filePath("staticdata.rsd");
  ASSERT_TRUE(QFile::copy(CharTemplate(), charDb_));
  ASSERT_TRUE(QFile::copy(BuiltStaticDb(), staticDb_));
  // QFile::copy carries the source's permissions over, so a read-only source would leave a copy
  // that the test can't write.
  QFile::setPermissions(charDb_, QFile::ReadOwner | QFile::WriteOwner);
  QFile::setPermissions(staticDb_, QFile::ReadOwner | QFile::WriteOwner);
  Module1::chardbFile = charDb_;
  Module1::staticdbFile = staticDb_;
}

void StoreTest::TearDown() {
  // A file or folder a test left refusing writes is taken back, so that the folder goes.
  AllowWritesUnder(dir.path());
  Module1::chardbFile.clear();
  Module1::staticdbFile.clear();
}

void StoreTest::UseStaticSql(const QString& sql) {
  // ExecSql adds to a file that exists, so the built database must go first. The path stays the
  // same, and Module1 still points at it.
  QFile::remove(staticDb_);
  ExecSql(staticDb_, sql);
  CompleteSchema(staticDb_, Module1::RulesSchema());
}

void CompleteSchema(const QString& file, const std::vector<platform::TableColumns>& schema) {
  for (const platform::TableColumns& t : schema) {
    // A table that doesn't exist yields no rows, so an empty list means it must be created whole.
    const QStringList have =
        Query(file, QString("SELECT name FROM pragma_table_info('%1')").arg(t.table));
    QStringList missing;
    // SQLite column names ignore case: with a and B present and a, b, c wanted, only c is added.
    // Adding b would fail as a duplicate.
    for (const char* c : t.columns)
      if (!have.contains(QString(c), Qt::CaseInsensitive)) missing << c;
    if (missing.isEmpty()) continue;
    if (have.isEmpty()) {
      ExecSql(file, QString("CREATE TABLE %1 (%2)").arg(t.table, missing.join(", ")));
    } else {
      for (const QString& c : missing)
        ExecSql(file, QString("ALTER TABLE %1 ADD COLUMN %2").arg(t.table, c));
    }
  }
}

void RulesTest::SetUp() {
  StoreTest::SetUp();
  Module1::UI& u = Module1::ui();
  // An unset field reads as an empty string and isn't added to the map.
  u.GetField = [this](const QString& name) { return fields.value(name); };
  u.SetField = [this](const QString& name, const QString& text) { fields[name] = text; };
  u.Sex = [this] { return sex; };
  u.AppendLog = [this](const QString& text) { log += text; };
  u.LogLength = [this] { return static_cast<int>(log.size()); };
  u.SetLogBold = [this](int start, int length) { bold.emplace_back(start, length); };
  u.ScrollLogToEnd = [] {};
  // Choices are used front to back, one per showing. Running out fails the test and leaves the
  // selection empty.
  u.ShowSkillPicker = [this] {
    ++pickerShown;
    if (pickerChoices.empty()) {
      ADD_FAILURE() << "the skill picker was shown without a scripted choice";
      Module1::SkillSelection.clear();
      return;
    }
    Module1::SkillSelection = pickerChoices.front();
    pickerChoices.erase(pickerChoices.begin());
  };
  // These are statics that outlive a test, so values from an earlier one in the same process are
  // reset here.
  Module1::Assignment.clear();
  Module1::AssignmentConfirm = 0;
  Module1::AssignmentDM = false;
  Module1::DepartmentTest = false;
  Module1::PromotionSkill = false;
  Module1::O0PromotionYear = 0;
  Module1::O4PromotionYear = 0;
  Module1::SkillSelection.clear();
  Module1::BusinessSchool = false;
}

void RulesTest::TearDown() {
  // Drops the lambdas, which hold this fixture's pointer, before the fixture is destroyed.
  Module1::ui() = Module1::UI{};
  StoreTest::TearDown();
}

QStringList RulesTest::LogLines() const {
  QStringList lines = log.split('\n');
  // Text ending in a line end splits into one extra empty piece: "a\nb\n" gives a, b and an empty
  // one. Only that last piece goes, so blank lines within the log stay.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

QByteArray ReadFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

// The child works on a copy of the memory, so what the seams record there never reaches the
// parent's objects. The pipe carries it back as text.
QByteArray InChildWritingAtMost(long limit, platform::ScriptedSeams& seams,
                                const std::function<void()>& f, bool countBeeps) {
  int channel[2];
  if (::pipe(channel) != 0) {
    ADD_FAILURE() << "no pipe";
    return {};
  }
  const pid_t child = ::fork();
  if (child < 0) {
    ADD_FAILURE() << "no fork";
    return {};
  }
  if (child == 0) {
    ::close(channel[0]);
    // A write past the limit fails with "File too large" instead of ending the process.
    ::signal(SIGXFSZ, SIG_IGN);
    // The limit is on a file's size, not on the amount written: with 8192, a write starting at
    // byte 8192 fails even if the child wrote nothing before.
    const rlimit bound{rlim_t(limit), rlim_t(limit)};
    ::setrlimit(RLIMIT_FSIZE, &bound);
    // Messages inherited from the parent are dropped, so that only those shown by f are sent.
    seams.messages.clear();
    f();
    QByteArray shown;
    for (const QString& m : seams.messages) shown += m.toUtf8() + '\n';
    // This part has no line end: one message "Full" and two beeps give "Full\nbeeps 2".
    if (countBeeps) shown += "beeps " + QByteArray::number(seams.beeps);
    // Pipes aren't bound by the file size limit. The _exit below skips destructors and exit
    // handlers, so the child's copies of the fixtures don't remove the folder that the parent
    // still uses.
    const bool sent = ::write(channel[1], shown.constData(), size_t(shown.size())) == shown.size();
    ::_exit(sent ? 0 : 1);
  }
  ::close(channel[1]);
  // The parent's write end has to be closed by now, or the read loop would never see the end of
  // the data. Reading comes before waitpid because a child with more text than the pipe holds
  // blocks until it is read.
  QByteArray shown;
  char buffer[512];
  for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) shown.append(buffer, n);
  ::close(channel[0]);
  int status = 0;
  // Death by a signal fails the test just as a non-zero exit does, and the text received so far is
  // still returned.
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    ADD_FAILURE() << "the child ended with status " << status;
  return shown;
}

}  // namespace testing_support
