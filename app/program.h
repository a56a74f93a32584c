#pragma once
// The program's start, shared by main() and the start-up benchmark: one running Quorvant per
// character store, which serves the files that later starts hand over.

#include "platform/widgets/local_socket.h"
#include "shell/app.h"

namespace quorvant {

// The files named on the command line, as absolute paths.
QStringList NamedFiles();

// The lock file beside the character store, open for the run. Its lock is the kernel's, which
// goes with the process however it ends, so no lock is ever left behind.
struct StoreLock {
  StoreLock() = default;
  ~StoreLock();
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;
  int fd = -1;
  bool ours = false;  // a plain file of this user's, open for writing: it takes the holder's id
};

// What the running program holds for its life: the lock that made it the running one, and the
// socket later starts hand their files to (closed first, while the lock is still held).
struct Instance {
  StoreLock lock;
  platform::LocalServer server;
};

// How a start goes on: it runs, its files went to the running program, or it ends without either
// (the store is another program's that does not answer, or it can't be locked).
enum class Start { Run, HandedOver, Refused };

// Makes this start the running one when it gets the store's lock, listening on the store's socket;
// otherwise hands the files to the Quorvant that holds it. Says on stderr why a start is refused.
Start BecomeTheRunningOne(App& app, Instance& instance, const QStringList& files);
// Start-up proper: the file type, the menus, the main window shown; then the files opened.
void OpenWindows(App& app, const QStringList& files);

}  // namespace quorvant
