#include "app/program.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/startup.h"
#include "main_window/main.h"
#include "platform/widgets/local_socket.h"

namespace quorvant {

namespace {

// Only one running program may write the character database, so a second start hands its files
// to the running one and ends. The socket lies in the user's own runtime folder.
QString InstanceSocket() {
  QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::tempPath();
  return QDir(folder).filePath("quorvant-" + QString::number(getuid()) + ".socket");
}

// Paths separated by NUL, which no path holds.
QByteArray Encode(const QStringList& files) {
  QByteArray data;
  for (const QString& f : files) data += f.toUtf8() + '\0';
  return data;
}

// Gives files to the program already running; false when none answers.
bool HandOver(const QString& socket, const QStringList& files) {
  // A socket somebody else made is not ours to talk to.
  const QFileInfo info(socket);
  if (!info.exists() || info.ownerId() != getuid()) return false;
  return platform::SendToLocalServer(socket, Encode(files), 2000);
}

// Opens the files that later starts hand over, and brings the main window forward.
void Serve(platform::LocalServer& server) {
  server.Received = [](const QByteArray& data) {
    quorvant::Main* main = ::Main();
    main->raise();
    main->activateWindow();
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

bool BecomeTheRunningOne(App& app, platform::LocalServer& server, const QStringList& files) {
  app.setApplicationName("Quorvant");
  const QString socket = InstanceSocket();
  if (HandOver(socket, files)) return false;
  if (!server.Listen(socket)) {
    // Two starts at once: the other one may have begun to listen meanwhile.
    if (HandOver(socket, files)) return false;
    // Otherwise the socket was left by a program of ours that ended without closing it.
    if (QFileInfo(socket).ownerId() == getuid()) QFile::remove(socket);
    server.Listen(socket);
  }
  Serve(server);
  return true;
}

void OpenWindows(App& app, const QStringList& files) {
  _Startup(app);
  // Files named on the command line are requests to open them.
  for (const QString& f : files) app.Event_OpenDocument(f);
}

}  // namespace quorvant
