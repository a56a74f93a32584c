#pragma once
// A local stream socket that only its owner can reach, on POSIX sockets and the event loop: the
// running program listens, and a second start hands its files over and ends. A path that begins
// with '@' names a socket in Linux's abstract namespace instead of a file (no length limit of a
// folder's path, nothing left behind); either way each end talks only to a peer of its own user.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>

class QSocketNotifier;

namespace platform {

// Whether path names a socket in the abstract namespace ('@' first), not a file.
bool IsAbstractSocket(const QString& path);

class LocalServer : public QObject {
 public:
  LocalServer();
  ~LocalServer() override;
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  // Listens at path, made so that only this user may connect; false when anything lies there
  // already (a server that is running, or the socket of one that ended without closing it; an
  // abstract name goes with its socket).
  bool Listen(const QString& path);
  // Gets each connection's bytes once its peer has closed it. A connection that sends more than
  // MaxBytes is dropped unheard.
  std::function<void(const QByteArray&)> Received;
  qsizetype MaxBytes = 1024 * 1024;

 private:
  struct Connection;
  void AcceptAll();
  void ReadFrom(int fd);
  void Drop(int fd);
  int fd_ = -1;
  QByteArray path_;
  QSocketNotifier* notifier_ = nullptr;
  std::map<int, std::unique_ptr<Connection>> connections_;
};

// Sends bytes to the server at path and closes the connection; false when no server of this user
// takes them within timeoutMs.
bool SendToLocalServer(const QString& path, const QByteArray& bytes, int timeoutMs);

}  // namespace platform
