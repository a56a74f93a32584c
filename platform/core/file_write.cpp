#include "platform/core/file_write.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace platform {

bool useUnnamedTemporaries = true;

namespace {

// The save's own temporaries: ".quorvant-save-", six letters or digits, ".tmp". A name that says
// what it is, that no user picks for a file of their own.
constexpr char TempPrefix[] = ".quorvant-save-";
constexpr char TempSuffix[] = ".tmp";

bool Failed(QString& reason, int error) {
  reason = QString::fromLocal8Bit(std::strerror(error));
  return false;
}

// Every byte, whatever the system takes at a time; a short write is retried so that the error
// behind it (a full disk, a size limit) is the one reported.
bool WriteAll(int fd, const char* data, qint64 size, int& error) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size_t(size));
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    data += n;
    size -= n;
  }
  return true;
}

// The bytes written, the permissions set and the data on the disk; 0 or the error.
int Fill(int fd, const QByteArray& bytes, mode_t mode) {
  int error = 0;
  if (::fchmod(fd, mode) != 0) error = errno;
  if (!error) WriteAll(fd, bytes.constData(), bytes.size(), error);
  // A full disk may show itself only when the data reach it.
  if (!error && ::fsync(fd) != 0) error = errno;
  return error;
}

QByteArray RandomSix() {
  static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  QByteArray six;
  for (int i = 0; i < 6; ++i) six += letters[QRandomGenerator::global()->bounded(62)];
  return six;
}

bool IsOurTempName(const char* name) {
  static const QRegularExpression pattern(
      QStringLiteral("^\\.quorvant-save-[A-Za-z0-9]{6}\\.tmp$"));
  return pattern.match(QString::fromLocal8Bit(name)).hasMatch();
}

// Removes what a save cut off (killed, or the machine stopped) left in the folder: only regular
// files of the user with the save's own name. A save that is running holds a lock on its
// temporary, and one just made is still empty: both are kept.
void RemoveStaleTemporaries(const QByteArray& folder) {
  DIR* d = ::opendir(folder.constData());
  if (!d) return;
  const int dfd = ::dirfd(d);
  while (const dirent* entry = ::readdir(d)) {
    if (!IsOurTempName(entry->d_name)) continue;
    const int fd = ::openat(dfd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st;
    const bool ours = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid();
    const bool justMade = st.st_size == 0 && st.st_mtime >= std::time(nullptr) - 2;
    if (ours && !justMade && ::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlinkat(dfd, entry->d_name, 0);
    ::close(fd);
  }
  ::closedir(d);
}

// An unnamed temporary in the folder, linked into place once whole. A new file is linked under its
// own name, so a save cut off leaves nothing. A name can't be linked over, so a re-save over an
// existing file links the temporary under a named temporary for a moment and renames that over
// the target; a save cut off in that moment leaves the named one, which the next save into the
// folder removes. False with error 0 where the file system has no unnamed temporaries.
bool WriteUnnamed(const QByteArray& folder, const QByteArray& dest, const QByteArray& bytes,
                  mode_t mode, int& error) {
  error = 0;
  const int fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) error = errno;
    return false;
  }
  // Held until the end, so that a cleaning save never takes the linked name below for stale.
  ::flock(fd, LOCK_EX);
  error = Fill(fd, bytes, mode);
  if (!error) {
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, dest.constData(), AT_SYMLINK_FOLLOW) != 0) {
      if (errno == EEXIST) {
        // A name can't be linked over: link a temporary name, then rename it over the target.
        QByteArray temp;
        for (int tries = 0; tries < 100 && !error; ++tries) {
          temp = folder + "/" + TempPrefix + RandomSix() + TempSuffix;
          if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, temp.constData(), AT_SYMLINK_FOLLOW) ==
              0)
            break;
          if (errno != EEXIST) error = errno;
          temp.clear();
        }
        if (!error && temp.isEmpty()) error = EEXIST;
        if (!error && ::rename(temp.constData(), dest.constData()) != 0) {
          error = errno;
          ::unlink(temp.constData());
        }
      } else if (errno == ENOENT && ::access("/proc/self/fd", F_OK) != 0) {
        // Without /proc there is no way to name the file: the named temporary serves.
        ::close(fd);
        return false;
      } else {
        error = errno;
      }
    }
  }
  if (::close(fd) != 0 && !error) error = errno;
  return !error;
}

// A named temporary beside the target, renamed over it once whole.
bool WriteNamed(const QByteArray& folder, const QByteArray& dest, const QByteArray& bytes,
                mode_t mode, int& error) {
  QByteArray temp = folder + "/" + TempPrefix + "XXXXXX" + TempSuffix;
  const int fd = ::mkostemps(temp.data(), int(sizeof TempSuffix - 1), O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return false;
  }
  ::flock(fd, LOCK_EX);
  error = Fill(fd, bytes, mode);
  if (!error && ::rename(temp.constData(), dest.constData()) != 0) error = errno;
  if (::close(fd) != 0 && !error) error = errno;
  if (error) ::unlink(temp.constData());
  return !error;
}

}  // namespace

bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString& reason) {
  // Through a link to the file it names, so that the link stays a link.
  QFileInfo info(path);
  QString target = info.absoluteFilePath();
  if (info.isSymLink()) {
    const QString canonical = info.canonicalFilePath();
    target = canonical.isEmpty() ? info.symLinkTarget() : canonical;
  }
  const QByteArray dest = QFile::encodeName(target);
  const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());

  // The new file keeps the old one's permissions; a new one gets the usual ones.
  mode_t mode;
  struct stat old;
  if (::stat(dest.constData(), &old) == 0) {
    mode = old.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }

  RemoveStaleTemporaries(folder);
  int error = 0;
  bool written = useUnnamedTemporaries && WriteUnnamed(folder, dest, bytes, mode, error);
  if (!written && error == 0) written = WriteNamed(folder, dest, bytes, mode, error);
  if (!written) return Failed(reason, error ? error : EIO);
  // The new name is made lasting too; a folder that can't be synced still holds the file.
  const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace platform
