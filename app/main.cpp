/*
 * Runs the event loop, or exits with 0 once a running instance takes the files.
 */
#include "app/program.h"

int main(int argc, char** argv) {
  quorvant::App app(argc, argv);
  platform::LocalServer server;
  const QStringList files = quorvant::NamedFiles();
  if (!quorvant::BecomeTheRunningOne(app, server, files)) return 0;
  quorvant::OpenWindows(app, files);
  return app.exec();
}
