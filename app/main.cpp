#include "app/program.h"

int main(int argc, char** argv) {
  quorvant::App app(argc, argv);
  quorvant::Instance instance;
  const QStringList files = quorvant::NamedFiles();
  if (!quorvant::BecomeTheRunningOne(app, instance, files)) return 0;
  quorvant::OpenWindows(app, files);
  return app.exec();
}
