#include "platform/widgets/local_socket.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <QSocketNotifier>
#include <cerrno>
#include <cstddef>
#include <cstring>

namespace platform {

namespace {

// The socket address of path and its length; false when the path is too long for one. An abstract
// name is the bytes after its '@', behind a NUL.
bool AddressOf(const QString& path, sockaddr_un& address, socklen_t& length) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  if (IsAbstractSocket(path)) {
    const QByteArray name = path.mid(1).toUtf8();
    if (name.isEmpty() || name.size() + 1 > qsizetype(sizeof address.sun_path)) return false;
    std::memcpy(address.sun_path + 1, name.constData(), size_t(name.size()));
    length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(name.size()));
    return true;
  }
  const QByteArray name = QFile::encodeName(path);
  if (name.isEmpty() || name.size() >= qsizetype(sizeof address.sun_path)) return false;
  std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
  length = sizeof address;
  return true;
}

// Whether the process at the other end of a connected socket runs as this user. An abstract
// socket has no file whose permissions keep others out, so both ends ask the kernel.
bool PeerIsThisUser(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
         peer.uid == ::getuid();
}

}  // namespace

bool IsAbstractSocket(const QString& path) {
  return path.startsWith('@');
}

struct LocalServer::Connection {
  QSocketNotifier* notifier = nullptr;  // a child of the server
  QByteArray data;
};

LocalServer::LocalServer() = default;

LocalServer::~LocalServer() {
  for (auto& [fd, c] : connections_) ::close(fd);
  if (fd_ >= 0) {
    ::close(fd_);
    if (!path_.isEmpty()) ::unlink(path_.constData());
  }
}

bool LocalServer::Listen(const QString& path) {
  if (fd_ >= 0) return false;
  sockaddr_un address;
  socklen_t length = 0;
  if (!AddressOf(path, address, length)) return false;
  const bool abstract = IsAbstractSocket(path);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  // The socket file is made with no access for group and others: only this user connects.
  const mode_t mask = ::umask(0077);
  const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), length);
  ::umask(mask);
  if (bound != 0 || ::listen(fd, 16) != 0) {
    if (bound == 0 && !abstract) ::unlink(address.sun_path);
    ::close(fd);
    return false;
  }
  fd_ = fd;
  // An abstract name goes with the socket; only a file is left to remove.
  path_ = abstract ? QByteArray() : QFile::encodeName(path);
  notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
  QObject::connect(notifier_, &QSocketNotifier::activated, this, [this] { AcceptAll(); });
  return true;
}

void LocalServer::AcceptAll() {
  for (;;) {
    const int fd = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // Another user's process may reach an abstract socket: it is not heard.
    if (!PeerIsThisUser(fd)) {
      ::close(fd);
      continue;
    }
    auto c = std::make_unique<Connection>();
    c->notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    QObject::connect(c->notifier, &QSocketNotifier::activated, this, [this, fd] { ReadFrom(fd); });
    connections_[fd] = std::move(c);
  }
}

void LocalServer::ReadFrom(int fd) {
  auto it = connections_.find(fd);
  if (it == connections_.end()) return;
  Connection& c = *it->second;
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      c.data.append(buffer, n);
      if (c.data.size() > MaxBytes) return Drop(fd);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    // The peer has closed (or failed): what came is all there is.
    const QByteArray data = n == 0 ? c.data : QByteArray();
    const bool complete = n == 0;
    Drop(fd);
    if (complete && Received) Received(data);
    return;
  }
}

void LocalServer::Drop(int fd) {
  auto it = connections_.find(fd);
  if (it == connections_.end()) return;
  // Drop may run inside the notifier's own signal: it goes once that has returned.
  it->second->notifier->setEnabled(false);
  it->second->notifier->deleteLater();
  connections_.erase(it);
  ::close(fd);
}

bool SendToLocalServer(const QString& path, const QByteArray& bytes, int timeoutMs) {
  sockaddr_un address;
  socklen_t length = 0;
  if (!AddressOf(path, address, length)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // The timeout holds for the connect (a server whose queue is full) and for each write.
  timeval limit{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  // Files go only to a server of this user: another may have taken an abstract name first.
  bool sent =
      ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 && PeerIsThisUser(fd);
  for (qsizetype done = 0; sent && done < bytes.size();) {
    const ssize_t n =
        ::send(fd, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      sent = false;
    else
      done += n;
  }
  ::close(fd);
  return sent;
}

}  // namespace platform
