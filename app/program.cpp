#include "app/program.h"

#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cstdio>

#include "app/startup.h"
#include "main_window/main.h"
#include "platform/widgets/local_socket.h"

namespace quorvant {

namespace {

// Only one running program may write the character database. The start that holds the lock in
// the user's runtime folder runs, and holds it for its life; any other start hands its files to
// the running one through the socket and ends.
QString RuntimeFolder() {
  const QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) return QDir::tempPath();
  return QFileInfo(folder).absoluteFilePath();
}

QString Uid() {
  return QString::number(getuid());
}

// The socket lies in the runtime folder when its path fits a socket address; a folder too long for
// one gets a name in the abstract namespace, made from the folder so that each runtime folder has
// its own running program.
QString InstanceSocket(const QString& folder) {
  const QString file = QDir(folder).filePath("quorvant-" + Uid() + ".socket");
  sockaddr_un address;
  if (QFile::encodeName(file).size() < qsizetype(sizeof address.sun_path)) return file;
  const QByteArray key =
      QCryptographicHash::hash(QFile::encodeName(folder), QCryptographicHash::Sha256).toHex();
  return "@quorvant-" + Uid() + "-" + QString::fromLatin1(key.left(32));
}

// Paths separated by NUL, which no path holds.
QByteArray Encode(const QStringList& files) {
  QByteArray data;
  for (const QString& f : files) data += f.toUtf8() + '\0';
  return data;
}

// Gives files to the program already running; false when none answers.
bool HandOver(const QString& socket, const QStringList& files) {
  // A socket file somebody else made is not ours to talk to.
  if (!platform::IsAbstractSocket(socket)) {
    const QFileInfo info(socket);
    if (!info.exists() || info.ownerId() != getuid()) return false;
  }
  return platform::SendToLocalServer(socket, Encode(files), 2000);
}

// Under the lock, a socket file of ours at the path was left by a program that ended without
// closing it. Only a socket is removed: nothing else of the user's is touched.
void RemoveStaleSocket(const QString& socket) {
  if (platform::IsAbstractSocket(socket)) return;
  struct stat info;
  const QByteArray path = QFile::encodeName(socket);
  if (::lstat(path.constData(), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_uid == getuid())
    ::unlink(path.constData());
}

// Opens the files that later starts hand over, and brings the main window forward.
void Serve(platform::LocalServer& server) {
  server.Received = [](const QByteArray& data) {
    quorvant::Main* main = ::Main();
    main->raise();
    // Given the keys, so that no window that the open shows on its way takes them.
    platform::KeyboardReturn(main).Give();
    for (const QByteArray& f : data.split('\0'))
      if (!f.isEmpty()) ::App()->Event_OpenDocument(QString::fromUtf8(f));
  };
}

}  // namespace

QStringList NamedFiles() {
  QStringList files;
  const QStringList args = QCoreApplication::arguments();
  for (int i = 1; i < args.size(); ++i) files << QFileInfo(args[i]).absoluteFilePath();
  return files;
}

Instance::Instance() = default;
Instance::~Instance() = default;

bool BecomeTheRunningOne(App& app, Instance& instance, const QStringList& files) {
  app.setApplicationName("Quorvant");
  const QString folder = RuntimeFolder();
  const QString socket = InstanceSocket(folder);
  instance.lock = std::make_unique<QLockFile>(QDir(folder).filePath("quorvant-" + Uid() + ".lock"));
  // Held for the whole run, however long: only a holder that has ended leaves a stale lock.
  instance.lock->setStaleLockTime(0);
  // The running program may still be on its way to listening: the hand-over is tried again for
  // a while, and should it have ended meanwhile, this start takes the lock after all.
  QElapsedTimer waited;
  waited.start();
  while (!instance.lock->tryLock(0)) {
    if (HandOver(socket, files)) return false;
    // A folder where no lock can be made at all (not this user's to write) decides nothing: with
    // nobody answering, this start runs, as it would be wrong to start none.
    if (instance.lock->error() != QLockFile::LockFailedError) {
      std::fprintf(stderr, "Quorvant cannot make its lock in %s.\n", qPrintable(folder));
      break;
    }
    if (waited.elapsed() > 5000) {
      std::fprintf(stderr, "Quorvant is running already, but it does not answer.\n");
      return false;
    }
    QThread::msleep(20);
  }
  // Only the holder of the lock may take a socket for stale: no other start can be binding it.
  if (instance.lock->isLocked()) RemoveStaleSocket(socket);
  if (!instance.server.Listen(socket))
    std::fprintf(stderr, "Quorvant cannot listen at %s: later starts will end unheard.\n",
                 qPrintable(socket));
  Serve(instance.server);
  return true;
}

void OpenWindows(App& app, const QStringList& files) {
  _Startup(app);
  // Files named on the command line are requests to open them.
  for (const QString& f : files) app.Event_OpenDocument(f);
}

}  // namespace quorvant
