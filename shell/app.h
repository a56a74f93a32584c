#pragma once
// The application object: the menu command handlers bound by item name, the open-document
// requests, and the page setup held for the run.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <functional>
#include <map>

#include "platform/widgets/seams.h"

namespace quorvant {

class App : public QApplication {
 public:
  App(int& argc, char** argv);

  // Page setup accepted since the program started.
  QString PrintSettings;
  platform::PrinterSetup* PrintSetup = nullptr;

  // Hands a file that the system asks the program to open to the loader.
  void Event_OpenDocument(const QString& item);

  // Menu commands, bound by item name; each returns true when handled.
  using Handler = std::function<bool()>;
  void AddMenuHandler(const QString& itemName, Handler h);
  // Runs the handler bound to itemName as an action of its own, now or, while a sheet or box
  // waits, once it has been answered (platform::WhenAnswered); false when none is bound.
  bool HandleMenuItem(const QString& itemName);

  // What the shell reaches in the layers above it, set by the start-up's composition root
  // (app/startup.cpp): the loader of character files, the handlers of Page Setup, Print, Open
  // and Save, the open main window (null when none is) and the main window's accessor (which
  // builds one).
  std::function<void(const QString&)> DoOpen;
  Handler FilePageSetup, FilePrint, FileOpen, FileSave;
  std::function<QWidget*()> CurrentMainWindow, MainWindow;

  bool _AboutMenuItem_Action();
  bool _FilePageSetupMenuItem_Action();
  bool _FilePrintMenuItem_Action();
  bool _ShowLogMenuItem_Action();
  bool _ShowSkillsMenuItem_Action();
  bool _ShowRanksMenuItem_Action();
  bool _FileOpenMenuItem_Action();
  bool _FileSaveMenuItem_Action();

 protected:
  bool event(QEvent* e) override;

 private:
  std::map<QString, Handler> handlers_;
};

// Builds the menu bar's menus on first use; every main or log window shows them.
class MenuBar1Menus {
 public:
  MenuBar1Menus();
  std::vector<QMenu*> menus;
  // Looks up an item by its name; null when there is none.
  QAction* Item(const QString& name) const;
  // Puts the menus on window's own menu bar.
  void InstallOn(QMainWindow* window) const;
};

}  // namespace quorvant

// The application object.
quorvant::App* App();
// The one menu bar instance, built on first use.
quorvant::MenuBar1Menus* MenuBar1();
// The logo, loaded once from the resources folder; null while no picture could be loaded.
const QPixmap* DuvessaLines_shadow_64();

namespace quorvant {
// Registers app as the application object (the accessor App() returns it from here on) and
// builds the menu bar.
void _NewAppInstance(App& app);
// Binds the eight menu item names to the handlers of the application object.
void _ApplicationAddMenuHandlers();
}  // namespace quorvant
