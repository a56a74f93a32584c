#include "app/program.h"

int main(int argc, char** argv) {
  quorvant::App app(argc, argv);
  platform::LocalServer server;
  if (!quorvant::StartProgram(app, server)) return 0;
  return app.exec();
}
