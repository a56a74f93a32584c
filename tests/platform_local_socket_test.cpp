// The local socket a second start hands its files over by: what is sent arrives whole once the
// sender closes, only the owner may connect, and a taken, stale or missing socket is told apart.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstring>
#include <thread>

#include "platform/widgets/local_socket.h"

namespace {

// Runs the event loop until done() or ms have passed.
template <class F>
bool WaitFor(F done, int ms = 2000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

TEST(LocalSocketTest, WhatIsSentArrivesWholeAndOnlyTheOwnerMayConnect) {
  QTemporaryDir dir;
  const QString path = dir.filePath("s.socket");
  platform::LocalServer server;
  std::vector<QByteArray> received;
  server.Received = [&](const QByteArray& data) { received.push_back(data); };
  ASSERT_TRUE(server.Listen(path));

  struct stat info;
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
  EXPECT_TRUE(S_ISSOCK(info.st_mode));
  EXPECT_EQ(info.st_mode & 077, 0u) << "group or others may connect";

  // Two senders, one after the other, and one larger than a socket's buffer, sent while the
  // server reads.
  EXPECT_TRUE(platform::SendToLocalServer(path, QByteArray("/a/b.qdx4\0", 10), 2000));
  EXPECT_TRUE(platform::SendToLocalServer(path, "", 2000));
  const QByteArray large(600 * 1024, 'x');
  bool sent = false;
  std::thread sender([&] { sent = platform::SendToLocalServer(path, large, 2000); });
  ASSERT_TRUE(WaitFor([&] { return received.size() == 3; }));
  sender.join();
  EXPECT_TRUE(sent);
  EXPECT_EQ(received[0], QByteArray("/a/b.qdx4\0", 10));
  EXPECT_EQ(received[1], QByteArray());
  EXPECT_EQ(received[2], large);
}

TEST(LocalSocketTest, MoreThanTheLimitIsDroppedUnheard) {
  QTemporaryDir dir;
  const QString path = dir.filePath("s.socket");
  platform::LocalServer server;
  server.MaxBytes = 100;
  int heard = 0;
  QByteArray last;
  server.Received = [&](const QByteArray& data) {
    ++heard;
    last = data;
  };
  ASSERT_TRUE(server.Listen(path));
  platform::SendToLocalServer(path, QByteArray(101, 'x'), 2000);
  EXPECT_TRUE(platform::SendToLocalServer(path, QByteArray(100, 'y'), 2000));
  ASSERT_TRUE(WaitFor([&] { return heard > 0; }));
  WaitFor([] { return false; }, 100);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(last, QByteArray(100, 'y'));
}

TEST(LocalSocketTest, ATakenStaleOrMissingSocketIsToldApart) {
  QTemporaryDir dir;
  const QString path = dir.filePath("s.socket");
  // Nobody there: nothing to send to.
  EXPECT_FALSE(platform::SendToLocalServer(path, "x", 500));
  {
    platform::LocalServer first, second;
    ASSERT_TRUE(first.Listen(path));
    EXPECT_FALSE(second.Listen(path)) << "a second server on a running one's socket";
  }
  // A server that ends takes its socket with it.
  EXPECT_FALSE(QFile::exists(path));

  // The socket of a program that ended without closing it: no one answers, and it stays in
  // the way until it is removed.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray name = QFile::encodeName(path);
  std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
  EXPECT_FALSE(platform::SendToLocalServer(path, "x", 500));
  platform::LocalServer later;
  EXPECT_FALSE(later.Listen(path));
  ASSERT_TRUE(QFile::remove(path));
  EXPECT_TRUE(later.Listen(path));

  // A path longer than a socket address can hold.
  platform::LocalServer tooLong;
  EXPECT_FALSE(tooLong.Listen(dir.filePath(QString(200, 'n'))));
}

// A raw socket at the abstract name, as any process of any user may make it; connected to the
// server there (listen false) or listening there itself.
int RawAbstract(const QByteArray& name, bool listen) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path + 1, name.constData(), size_t(name.size()));
  const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(name.size()));
  const auto* a = reinterpret_cast<const sockaddr*>(&address);
  const bool ok =
      listen ? ::bind(fd, a, length) == 0 && ::listen(fd, 4) == 0 : ::connect(fd, a, length) == 0;
  if (!ok) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Runs f in a child process that has become the user nobody; its exit code is f's.
template <class F>
pid_t AsAnotherUser(F f) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(100);
    ::_exit(f());
  }
  return child;
}

int ExitCodeOf(pid_t child) {
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A name in the abstract namespace: no file, any length a folder has doesn't matter, gone with its
// server; and with no file permissions to keep others out, each end hears only its own user.
TEST(LocalSocketTest, AnAbstractNameServesOnlyItsOwnUser) {
  const QByteArray name = "quorvant-test-" + QByteArray::number(::getpid());
  const QString path = "@" + QString::fromLatin1(name);
  std::vector<QByteArray> received;
  {
    platform::LocalServer server, second;
    server.Received = [&](const QByteArray& data) { received.push_back(data); };
    ASSERT_TRUE(server.Listen(path));
    EXPECT_FALSE(second.Listen(path)) << "a second server on a running one's name";
    EXPECT_TRUE(platform::SendToLocalServer(path, "mine", 2000));
    ASSERT_TRUE(WaitFor([&] { return received.size() == 1; }));
    EXPECT_EQ(received[0], "mine");

    if (::geteuid() == 0) {
      // Another user's process connects and sends; what it sent is never heard, while the
      // owner's connection after it is.
      const pid_t intruder = AsAnotherUser([&] {
        const int fd = RawAbstract(name, false);
        const bool sent = fd >= 0 && ::write(fd, "theirs", 6) == 6;
        ::close(fd);
        return sent ? 0 : 1;
      });
      EXPECT_EQ(ExitCodeOf(intruder), 0) << "the other user's connection";
      EXPECT_TRUE(platform::SendToLocalServer(path, "mine again", 2000));
      ASSERT_TRUE(WaitFor([&] { return received.back() == "mine again"; }));
      EXPECT_EQ(received, (std::vector<QByteArray>{"mine", "mine again"}));
    }
  }
  // The name went with its server.
  platform::LocalServer later;
  EXPECT_TRUE(later.Listen(path));
  EXPECT_FALSE(later.Listen("@" + QString(200, 'n'))) << "a name longer than an address holds";
  if (::geteuid() != 0) GTEST_SKIP() << "another user's processes need root";

  // A server of another user at the name takes nothing from us.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const QByteArray theirs = name + "-theirs";
  const pid_t server = AsAnotherUser([&] {
    ::close(ready[0]);
    const int fd = RawAbstract(theirs, true);
    if (fd < 0) return 1;
    // Told it listens, then kept until the test is done with it.
    char c = 'x';
    if (::write(ready[1], &c, 1) != 1) return 1;
    ::pause();
    return 0;
  });
  ::close(ready[1]);
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ::close(ready[0]);
  EXPECT_FALSE(platform::SendToLocalServer("@" + QString::fromLatin1(theirs), "mine", 2000));
  ::kill(server, SIGKILL);
  ExitCodeOf(server);
}

}  // namespace
