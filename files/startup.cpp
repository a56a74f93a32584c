#include "files/startup.h"

#include "files/character_types.h"
#include "files/file_module.h"
#include "main_window/main.h"

namespace FileModule {

void StartUp(quorvant::App& app, bool openMainWindow) {
  quorvant::_Startup(
      app, [] { CharacterTypes::_Initialize(); },
      [openMainWindow] {
        Register();
        quorvant::RegisterMain();
        if (openMainWindow) Main();
      });
}

}  // namespace FileModule
