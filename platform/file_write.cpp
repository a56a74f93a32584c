#include "platform/file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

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
  QByteArray temp = QFile::encodeName(QFileInfo(target).absolutePath()) + "/.quorvant-XXXXXX";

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

  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return Failed(reason, errno);
  int error = 0;
  if (::fchmod(fd, mode) != 0) error = errno;
  if (!error) WriteAll(fd, bytes.constData(), bytes.size(), error);
  // A full disk may show itself only when the data reach it.
  if (!error && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && !error) error = errno;
  if (!error && ::rename(temp.constData(), dest.constData()) != 0) error = errno;
  if (error) {
    ::unlink(temp.constData());
    return Failed(reason, error);
  }
  // The new name is made lasting too; a folder that can't be synced still holds the file.
  const int dir = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(),
                         O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace platform
