#include "files/file_module.h"

#include "main_window/main.h"
#include "shell/app.h"

namespace FileModule {

QString creation_date;
QString modification_date;

void DoOpen(const QString& item) {
  if (item.isEmpty()) return;
}

void Register() {
  ::App()->DoOpen = DoOpen;
  quorvant::Main::ResetHooks.push_back([] {
    creation_date.clear();
    modification_date.clear();
  });
}

}  // namespace FileModule
