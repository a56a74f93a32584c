#include "app/program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/startup.h"
#include "main_window/main.h"
#include "platform/core/files.h"
#include "platform/widgets/local_socket.h"
#include "rules/module1.h"

namespace quorvant {

namespace {

// Only one running program may write a character store. The start that holds the lock of the
// file beside the store runs, and holds it for its life; any other start on that store hands its
// files to the running one through the socket and ends. Starts on one store meet at its lock
// whatever their sessions and runtime folders; the socket only carries the files.

QString Uid() {
  return QString::number(getuid());
}

// A folder for the socket: the user's own, and nobody else may write in it (forbidden: the mode
// bits it must not have).
bool IsPrivateFolder(const QString& folder, mode_t forbidden) {
  struct stat info;
  return !folder.isEmpty() && ::stat(QFile::encodeName(folder).constData(), &info) == 0 &&
         S_ISDIR(info.st_mode) && info.st_uid == getuid() && (info.st_mode & forbidden) == 0;
}

// The runtime folder where it is the user's alone; else Qt's private one (which Qt makes in the
// temp folder); empty when neither is, and the socket takes an abstract name.
QString SocketFolder() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (IsPrivateFolder(runtime, S_IWGRP | S_IWOTH)) return QFileInfo(runtime).absoluteFilePath();
  const QString own = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (IsPrivateFolder(own, S_IRWXG | S_IRWXO)) return own;
  return {};
}

// The socket is named for the store, so that each copy of the program's tree has a running
// program of its own. It lies in the socket folder when its path fits a socket address; else it
// has the same name in the abstract namespace.
QString InstanceSocket(const QString& folder, const QString& resources) {
  QString store = QFileInfo(resources).canonicalFilePath();
  if (store.isEmpty()) store = QFileInfo(resources).absoluteFilePath();
  const QByteArray key =
      QCryptographicHash::hash(QFile::encodeName(store), QCryptographicHash::Sha256).toHex();
  const QString name = "quorvant-" + Uid() + "-" + QString::fromLatin1(key.left(16));
  const QString file = QDir(folder).filePath(name + ".socket");
  sockaddr_un address;
  if (!folder.isEmpty() && QFile::encodeName(file).size() < qsizetype(sizeof address.sun_path))
    return file;
  return "@" + name;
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
void Listen(platform::LocalServer& server, const QString& socket) {
  if (!server.Listen(socket))
    std::fprintf(stderr, "Quorvant cannot listen at %s: later starts will end unheard.\n",
                 qPrintable(socket));
  server.Received = [](const QByteArray& data) {
    quorvant::Main* main = ::Main();
    main->raise();
    // Given the keys, so that no window that the open shows on its way takes them.
    platform::KeyboardReturn(main).Give();
    for (const QByteArray& f : data.split('\0'))
      if (!f.isEmpty()) ::App()->Event_OpenDocument(QString::fromUtf8(f));
  };
}

// How the lock file opened: Yes; NoLock, where the folder takes no file of ours and has none, so
// the store beside it can't be written either; NotAFile, where something else lies at the path;
// Failed, for any other reason.
enum class Opened { Yes, NoLock, NotAFile, Failed };

// Opens (making it when missing) the lock file, never through a link and never anything but a
// plain file; error is errno for NoLock and Failed.
Opened OpenLock(const QString& file, StoreLock& lock, int& error) {
  const QByteArray path = QFile::encodeName(file);
  // Nothing but a plain file is opened: opening a device or a pipe can do things of its own.
  struct stat info;
  if (::lstat(path.constData(), &info) == 0 && !S_ISREG(info.st_mode)) return Opened::NotAFile;
  const int flags = O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK;
  int fd = ::open(path.constData(), O_RDWR | O_CREAT | flags, 0600);
  const bool writable = fd >= 0;
  error = errno;
  // A lock file that this start may only read still locks.
  if (fd < 0 && (error == EACCES || error == EPERM || error == EROFS)) {
    fd = ::open(path.constData(), O_RDONLY | flags);
    // None to read: what kept this start from making one is the reason.
    if (fd < 0 && errno != ENOENT) error = errno;
  }
  if (fd < 0) {
    switch (error) {
      case EACCES:
      case EPERM:
      case EROFS:
      case ENOENT:
      case ENOTDIR:
        return Opened::NoLock;
      case ELOOP:
      case EISDIR:
        return Opened::NotAFile;
      default:
        return Opened::Failed;
    }
  }
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return Opened::NotAFile;
  }
  lock.fd = fd;
  lock.ours = writable && info.st_uid == getuid();
  return Opened::Yes;
}

bool TryLock(const StoreLock& lock) {
  for (;;) {
    if (::flock(lock.fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EINTR) return false;
  }
}

// The holder's process id, which it writes once it listens (or has failed to); 0 before that. A
// write read half-way lacks its line end and counts as none.
pid_t HolderOf(const StoreLock& lock) {
  char text[24] = {};
  const ssize_t n = ::pread(lock.fd, text, sizeof text - 1, 0);
  if (n <= 0) return 0;
  char* end = nullptr;
  const long pid = std::strtol(text, &end, 10);
  if (end == text || *end != '\n' || pid <= 0 || pid > INT_MAX) return 0;
  return pid_t(pid);
}

bool IsRunning(pid_t pid) {
  return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

// A file of another user's is only locked, never written.
void ClearHolder(StoreLock& lock) {
  if (lock.ours && ::ftruncate(lock.fd, 0) != 0) lock.ours = false;
}

// This process's id, for a later start to say who holds the store. A write that fails half-way
// lacks its line end: it names nobody.
void WriteHolder(const StoreLock& lock) {
  if (!lock.ours) return;
  const QByteArray text = QByteArray::number(qint64(getpid())) + '\n';
  const ssize_t written = ::pwrite(lock.fd, text.constData(), size_t(text.size()), 0);
  static_cast<void>(written);
}

}  // namespace

StoreLock::~StoreLock() {
  if (fd >= 0) ::close(fd);
}

QStringList NamedFiles() {
  QStringList files;
  const QStringList args = QCoreApplication::arguments();
  for (int i = 1; i < args.size(); ++i) files << QFileInfo(args[i]).absoluteFilePath();
  return files;
}

Start BecomeTheRunningOne(App& app, Instance& instance, const QStringList& files) {
  app.setApplicationName("Quorvant");
  const QString resources = Module1::GetResourceFolder();
  const QString store = platform::Child(resources, "chardata.rsd");
  const QString lockFile = platform::Child(resources, "chardata.lock");
  const QString socket = InstanceSocket(SocketFolder(), resources);
  int error = 0;
  switch (OpenLock(lockFile, instance.lock, error)) {
    case Opened::Yes:
      break;
    case Opened::NoLock:
      // Where no lock can be made, the store can't be written either (its journal lies in the
      // same folder), and the start's check of the store says so: this start runs, as it would
      // be wrong to start none. Not alone for sure, it takes no socket for stale.
      std::fprintf(stderr, "Quorvant cannot make its lock %s (%s).\n", qPrintable(lockFile),
                   std::strerror(error));
      if (HandOver(socket, files)) return Start::HandedOver;
      Listen(instance.server, socket);
      return Start::Run;
    case Opened::NotAFile:
      std::fprintf(stderr, "Quorvant cannot lock the character store %s: %s is not a plain file.\n",
                   qPrintable(store), qPrintable(lockFile));
      return Start::Refused;
    case Opened::Failed:
      std::fprintf(stderr, "Quorvant cannot lock the character store %s: %s (%s).\n",
                   qPrintable(store), qPrintable(lockFile), std::strerror(error));
      return Start::Refused;
  }
  // The running program may still be on its way to listening: the hand-over is tried again for
  // a while, and should it have ended meanwhile, this start takes the lock after all. Once the
  // holder has written its id it is past listening, so a hand-over that fails then won't work.
  QElapsedTimer waited;
  waited.start();
  while (!TryLock(instance.lock)) {
    const pid_t holder = HolderOf(instance.lock);
    if (HandOver(socket, files)) return Start::HandedOver;
    const bool named = IsRunning(holder);
    if (named || waited.elapsed() > 5000) {
      if (named)
        std::fprintf(stderr,
                     "Quorvant (process %lld) is using the character store %s, but it does not "
                     "answer.\n",
                     static_cast<long long>(holder), qPrintable(store));
      else
        std::fprintf(stderr,
                     "Another Quorvant is using the character store %s, but it does not answer.\n",
                     qPrintable(store));
      return Start::Refused;
    }
    QThread::msleep(20);
  }
  // The id of a holder that has ended goes at once: a later start waits until this one listens.
  ClearHolder(instance.lock);
  // Only the holder of the lock may take a socket for stale: no other start can be binding it.
  RemoveStaleSocket(socket);
  Listen(instance.server, socket);
  WriteHolder(instance.lock);
  return Start::Run;
}

void OpenWindows(App& app, const QStringList& files) {
  _Startup(app);
  // Files named on the command line are requests to open them.
  for (const QString& f : files) app.Event_OpenDocument(f);
}

}  // namespace quorvant
