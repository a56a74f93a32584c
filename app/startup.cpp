#include "app/startup.h"

#include "files/character_types.h"
#include "files/file_module.h"
#include "files/record_form.h"
#include "main_window/main.h"
#include "platform/core/actions.h"
#include "platform/core/files.h"
#include "platform/widgets/kept_state.h"
#include "platform/widgets/window.h"
#include "rules/module1.h"
#include "shell/log_window.h"

namespace quorvant {

namespace {

// Every hook a lower layer calls to reach a higher one, set here and nowhere else, in the order
// the start-up needs them. CONTRIBUTING.md lists them with who calls each.
void Wire(App& app) {
  // platform -> shell: every window of the program shows the menus.
  platform::Window::MenuInstaller = [](QMainWindow* w) { MenuBar1()->InstallOn(w); };

  // rules -> shell and main window: the log's and the header's parts of the rules' window
  // interface.
  RegisterLog();
  RegisterMain();

  // shell -> main window: the log is placed beside the open main window; Show Log brings one
  // back.
  app.CurrentMainWindow = OpenMainWindow;
  app.MainWindow = []() -> QWidget* { return ::Main(); };

  // shell -> files: the system's open requests and the File menu's commands.
  app.DoOpen = FileModule::RequestOpen;
  app.FileOpen = FileModule::OpenCommand;
  app.FileSave = FileModule::SaveCommand;
  app.FilePageSetup = RecordForm::PageSetup;
  app.FilePrint = RecordForm::Print;

  // main window -> files: the reset forgets the opened file's dates.
  Main::OnReset = [] {
    FileModule::creation_date.clear();
    FileModule::modification_date.clear();
  };
  FileModule::AcceptDrops();

  // platform -> every layer: what a user's action keeps at its start and puts back when it
  // fails (the windows' controls, the career's globals, the mustering-out counts, the file's
  // dates), so that a failed action leaves everything as it was before it.
  platform::ActionKeepers = {
      platform::KeepWindows,
      Module1::KeepCareer,
      []() -> std::function<void()> {
        QPointer<Main> w = dynamic_cast<Main*>(OpenMainWindow());
        if (!w) return {};
        return [w, cash = w->CashRolls, total = w->TotalRolls] {
          if (!w) return;
          w->CashRolls = cash;
          w->TotalRolls = total;
        };
      },
      [] {
        return [created = FileModule::creation_date, modified = FileModule::modification_date] {
          FileModule::creation_date = created;
          FileModule::modification_date = modified;
        };
      },
  };
}

void _InitFileTypes() {
  CharacterTypes::_Initialize();
}

void _MakeDefaultView() {
  ::Main();
}

}  // namespace

void EmptyStoreAtStart(const QString& resources) {
  Module1::staticdbFile = platform::Child(resources, "staticdata.rsd");
  Module1::chardbFile = platform::Child(resources, "chardata.rsd");
  // The last run's character goes whenever the store itself can be written: only the store is
  // checked for it, so that a damaged rules database can't keep it for a later Save or Print.
  const bool emptied = platform::Dispatch([] {
    // A store that the last run left empty takes no write.
    if (!Module1::StoreHoldsNothing()) Module1::EmptyStore();
  });
  // The rules database's problem is said at start too; a damaged store has been said already.
  if (emptied) platform::Dispatch(Module1::RequireDatabases);
}

void _Startup(App& app, bool makeDefaultView) {
  _InitFileTypes();
  _NewAppInstance(app);
  Wire(app);
  _ApplicationAddMenuHandlers();
  if (!makeDefaultView) return;
  EmptyStoreAtStart(Module1::GetResourceFolder());
  _MakeDefaultView();
}

}  // namespace quorvant
