#pragma once
// The program's start, shared by main() and the start-up benchmark: one running Quorvant per
// user, which serves the files that later starts hand over.

#include <QLockFile>
#include <memory>

#include "platform/widgets/local_socket.h"
#include "shell/app.h"

namespace quorvant {

// The files named on the command line, as absolute paths.
QStringList NamedFiles();
// What the running program holds for its life: the lock that made it the running one, and the
// socket later starts hand their files to (closed first, while the lock is still held).
struct Instance {
  Instance();
  ~Instance();
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;
  std::unique_ptr<QLockFile> lock;
  platform::LocalServer server;
};

// Makes this start the running one when it gets the lock, listening on the instance's socket, and
// returns true; otherwise hands the files to the Quorvant that holds it and returns false.
bool BecomeTheRunningOne(App& app, Instance& instance, const QStringList& files);
// Start-up proper: the file type, the menus, the main window shown; then the files opened.
void OpenWindows(App& app, const QStringList& files);

}  // namespace quorvant
