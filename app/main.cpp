/*
 * Only a start told to run opens windows and enters the event loop.
 */
#include "app/program.h"

int main(int argc, char** argv) {
  quorvant::App app(argc, argv);
  // Lives in main so its lock and socket outlast the event loop.
  quorvant::Instance instance;
  const QStringList files = quorvant::NamedFiles();
  switch (quorvant::BecomeTheRunningOne(app, instance, files)) {
    case quorvant::Start::Run:
      break;
    case quorvant::Start::HandedOver:
      return 0;
    case quorvant::Start::Refused:
      return 1;
  }
  quorvant::OpenWindows(app, files);
  return app.exec();
}
