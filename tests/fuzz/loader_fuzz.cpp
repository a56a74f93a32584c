// Feeds arbitrary bytes to the whole loader: each input is written to a file and opened with
// FileModule::DoOpen on the real main window, over a private Resources folder and scripted seams.
// A refused file must get exactly one message and leave the store and the log as they were; an
// accepted one must save (through the XSLT step) without a message, and the saved file must open
// again and save to the same text. Built with -DQUORVANT_FUZZ=ON and clang; run for example as
//   loader_fuzz -max_len=262144 -timeout=10 tests/fuzz/corpus
#include <linux/magic.h>
#include <sqlite3.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "app/startup.h"
#include "files/file_module.h"
#include "main_window/main.h"
#include "rules/module1.h"
#include "shell/app.h"
#include "shell/log_window.h"
#include "tests/support/scripted_seams.h"

namespace {

[[noreturn]] void Broken(const char* what, const QString& detail = {}) {
  std::fprintf(stderr, "loader_fuzz: %s %s\n", what, detail.toUtf8().constData());
  std::abort();
}

// Every row of every table of the character database, as one text.
QString Dump(const QString& file) {
  QString out;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
    Broken("cannot read the store", file);
  for (const char* table :
       {"Booleans", "Characteristics", "Strings", "Skills", "SpecialAssignments", "Benefits"}) {
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = QByteArray("SELECT * FROM ") + table + " ORDER BY rowid";
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
      Broken("cannot read the table", table);
    out += QString(table) + ":";
    while (sqlite3_step(st) == SQLITE_ROW) {
      for (int i = 0; i < sqlite3_column_count(st); ++i)
        out += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))) + "|";
      out += ";";
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return out;
}

QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Loader {
  QTemporaryDir dir;
  platform::ScriptedSeams seams;
  quorvant::Main* main = nullptr;
  QString input, saved, again;

  // A temporary folder in memory where there is one: the store commits at every step, and on a
  // disk each commit waits for it.
  static QString Base() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    for (const QString& folder : {QStringLiteral("/dev/shm"), runtime}) {
      struct statfs fs;
      if (!folder.isEmpty() && ::statfs(QFile::encodeName(folder).constData(), &fs) == 0 &&
          fs.f_type == TMPFS_MAGIC && ::access(QFile::encodeName(folder).constData(), W_OK) == 0)
        return folder + "/loader_fuzz-XXXXXX";
    }
    return QDir::tempPath() + "/loader_fuzz-XXXXXX";
  }

  Loader() : dir(Base()) {
    if (!dir.isValid()) Broken("no temporary folder");
    seams.Fail = [](const QString& what) { Broken("unscripted:", what); };
    platform::InstallSeams(&seams);
    FileModule::Today = [] { return QDate(2025, 3, 14); };
    main = ::Main();
    // Opening the window points the rules at the installed Resources; these are the private ones.
    const QString charDb = dir.filePath("chardata.rsd");
    const QString staticDb = dir.filePath("staticdata.rsd");
    if (!QFile::copy(QUORVANT_CHAR_TEMPLATE, charDb) ||
        !QFile::copy(QUORVANT_BUILT_STATICDB, staticDb))
      Broken("cannot copy the databases");
    QFile::setPermissions(charDb, QFile::ReadOwner | QFile::WriteOwner);
    QFile::setPermissions(staticDb, QFile::ReadOwner | QFile::WriteOwner);
    Module1::chardbFile = charDb;
    Module1::staticdbFile = staticDb;
    input = dir.filePath("input.qdx4");
    saved = dir.filePath("saved.qdx4");
    again = dir.filePath("again.qdx4");
    main->ResetData();
  }

  // Opens path; the messages it gave.
  std::vector<QString> Open(const QString& path) {
    seams.messages.clear();
    FileModule::DoOpen(path);
    if (::Main() != main || Module1::chardbFile != dir.filePath("chardata.rsd"))
      Broken("the open left the private store");
    if (seams.beeps != 0) Broken("a beep");
    return seams.messages;
  }

  // Saves the character into path without a message and gives the text written.
  QByteArray Save(const QString& path) {
    QFile::remove(path);
    seams.messages.clear();
    seams.saveAnswers.push_back(path);
    FileModule::SaveCharacter();
    if (!seams.saveAnswers.empty()) Broken("the save asked for no file");
    if (!seams.messages.empty()) Broken("the save gave a message:", seams.messages.front());
    return ReadFile(path);
  }
};

Loader* loader = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int qtArgc = 1;
  static char* qtArgv[] = {(*argv)[0], nullptr};
  (void)argc;
  auto* app = new quorvant::App(qtArgc, qtArgv);
  quorvant::_Startup(*app, false);
  loader = new Loader;
  // The private folder goes at the end of the run; the windows and the store stay until then.
  std::atexit([] { loader->dir.remove(); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Loader& l = *loader;
  {
    QFile f(l.input);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
      Broken("cannot write the input");
  }
  // What the last accepted input left, or the reset: a refused file keeps it.
  const QString store = Dump(Module1::chardbFile);
  const QString log = ::Log()->LogTextArea->Text();
  const std::vector<QString> messages = l.Open(l.input);
  if (messages.size() > 1) Broken("more than one message:", messages[1]);
  if (messages.size() == 1) {
    // Refused: nothing changes.
    if (Dump(Module1::chardbFile) != store) Broken("a refused file changed the store");
    if (::Log()->LogTextArea->Text() != log) Broken("a refused file changed the log");
    return 0;
  }
  const QByteArray first = l.Save(l.saved);
  if (first.isEmpty()) Broken("the save wrote nothing");
  if (!l.Open(l.saved).empty()) Broken("the saved file does not open:", l.seams.messages.front());
  if (l.Save(l.again) != first) Broken("the saved file does not read back as it was saved");
  return 0;
}
