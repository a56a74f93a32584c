#include "files/startup.h"

#include "files/character_types.h"
#include "files/file_module.h"
#include "main_window/main.h"
#include "platform/actions.h"
#include "platform/files.h"
#include "rules/module1.h"

namespace FileModule {

void EmptyStoreAtStart(const QString& resources) {
  // The store agrees with the empty form before the window shows: Save and Print before a Roll
  // give an empty character, not what the last run left. Only the running program gets here; a
  // start that handed its files over ended before.
  Module1::staticdbFile = platform::Child(resources, "staticdata.rsd");
  Module1::chardbFile = platform::Child(resources, "chardata.rsd");
  platform::Dispatch([] {
    Module1::RequireDatabases();
    Module1::EmptyStore();
  });
}

void StartUp(quorvant::App& app, bool openMainWindow) {
  quorvant::_Startup(
      app, [] { CharacterTypes::_Initialize(); },
      [openMainWindow] {
        Register();
        quorvant::RegisterMain();
        if (!openMainWindow) return;
        EmptyStoreAtStart(Module1::GetResourceFolder());
        Main();
      });
}

}  // namespace FileModule
