#include "files/character_types.h"
#include "files/file_module.h"
#include "main_window/main.h"
#include "shell/app.h"

int main(int argc, char** argv) {
  quorvant::App app(argc, argv);
  app.setApplicationName("Quorvant");
  quorvant::_Startup(
      app, [] { CharacterTypes::_Initialize(); },
      [] {
        FileModule::Register();
        quorvant::RegisterMain();
        Main();
      });
  // Files named on the command line are requests to open them.
  const QStringList args = QCoreApplication::arguments();
  for (int i = 1; i < args.size(); ++i) app.Event_OpenDocument(args[i]);
  return app.exec();
}
