#include "shell/app.h"

#include <QFileOpenEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>

#include "platform/widgets/accessible.h"
#include "platform/widgets/waiting.h"
#include "platform/widgets/window.h"
#include "rules/module1.h"
#include "shell/emblem.h"
#include "shell/log_window.h"

namespace quorvant {

static App* theApp = nullptr;

namespace {

// Every window shows the program's own icon, the picture of the desktop's entry. On X it is
// drawn at every size and sent with each window, so it is set once the first window has
// painted: start-up shows the main window first.
class IconOnceShown : public QObject {
 public:
  // Owned by the application, so that a run that never paints a window doesn't leak it.
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) {
      qApp->removeEventFilter(this);
      QTimer::singleShot(0, qApp, [] { QApplication::setWindowIcon(ProgramIcon()); });
      deleteLater();
    }
    return false;
  }
};

}  // namespace

App::App(int& argc, char** argv) : QApplication(argc, argv) {
  installEventFilter(new IconOnceShown(this));
  setDesktopFileName("quorvant");
  // The rules' die, message box and beep: the Qt ones, until a test installs its script.
  platform::InstallSeams(nullptr);
}

void App::Event_OpenDocument(const QString& item) {
  if (DoOpen) DoOpen(item);
}

void App::AddMenuHandler(const QString& itemName, Handler h) {
  handlers_[itemName] = std::move(h);
}

bool App::HandleMenuItem(const QString& itemName) {
  auto it = handlers_.find(itemName);
  if (it == handlers_.end() || !it->second) return false;
  // While a sheet or box waits, the command waits for its answer: run now it would join the
  // waiting step, and its failure would undo that step. Reported handled all the same, also when a
  // failure ends it: the command was taken, and says why it stopped.
  platform::WhenAnswered([handler = it->second] { handler(); });
  return true;
}

bool App::event(QEvent* e) {
  if (e->type() == QEvent::FileOpen) {
    Event_OpenDocument(static_cast<QFileOpenEvent*>(e)->file());
    return true;
  }
  return QApplication::event(e);
}

bool App::_FilePageSetupMenuItem_Action() {
  if (FilePageSetup) FilePageSetup();
  return true;
}
bool App::_FilePrintMenuItem_Action() {
  if (FilePrint) FilePrint();
  return true;
}
bool App::_FileOpenMenuItem_Action() {
  if (FileOpen) FileOpen();
  return true;
}
bool App::_FileSaveMenuItem_Action() {
  if (FileSave) FileSave();
  return true;
}

// ---- Menu bar ---------------------------------------------------------------------------------

namespace {

struct ItemDesign {
  const char* name;
  const char* text;
  QKeySequence shortcut;
};

// Delete: the selection goes, nothing else.
void removeSelection(QLineEdit* e) {
  e->del();
}
void removeSelection(QTextEdit* e) {
  e->textCursor().removeSelectedText();
}

// Runs an Edit command on a text control. A read-only control (the log, the header fields) can
// be selected and copied from, never changed: Qt's own undo, cut, paste and delete would change
// what it shows.
template <class Edit>
void editCommandOn(Edit* e, const QString& name) {
  const bool editable = !e->isReadOnly();
  if (name == "EditUndo" && editable) e->undo();
  if (name == "EditCut" && editable) e->cut();
  if (name == "EditCopy") e->copy();
  if (name == "EditPaste" && editable) e->paste();
  if (name == "EditClear" && editable) removeSelection(e);
  if (name == "EditSelectAll") e->selectAll();
}

// Runs an Edit command on the focused text control, if any. While a sheet, box or dialog waits
// for its answer, only a control of its own is edited: the windows behind it wait too.
void editCommand(const QString& name) {
  QWidget* w = QApplication::focusWidget();
  if (!w) return;
  if (QWidget* awaited = platform::AwaitedWindow(); awaited && w->window() != awaited) return;
  if (auto* le = qobject_cast<QLineEdit*>(w))
    editCommandOn(le, name);
  else if (auto* te = qobject_cast<QTextEdit*>(w))
    editCommandOn(te, name);
}

}  // namespace

MenuBar1Menus::MenuBar1Menus() {
  // A command pressed through the accessibility interface is answered before it runs.
  platform::InstallAccessibleInterfaces();
  struct MenuDesign {
    const char* name;
    QString text;
    std::vector<ItemDesign> items;
  };
  // The Command key of the stored shortcuts is Ctrl here (Page Setup: Shift+Ctrl+P), and with no
  // application menu About stands in the Help menu.
  const std::vector<MenuDesign> design = {
      {"FileMenu",
       "&File",
       {{"FileOpenMenuItem", "Open Character\u2026", QKeySequence::Open},
        {"UntitledSeparator", "-", {}},
        {"FileSaveMenuItem", "Save Character\u2026", QKeySequence::Save},
        {"UntitledSeparator0", "-", {}},
        {"FilePageSetupMenuItem", "Page &Setup\u2026",
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)},
        {"FilePrintMenuItem", "Print KMR Form 2\u2026", QKeySequence::Print},
        {"FileQuit", "&Quit", QKeySequence(Qt::CTRL | Qt::Key_Q)}}},
      {"EditMenu",
       "&Edit",
       {{"EditUndo", "&Undo", QKeySequence::Undo},
        {"UntitledMenu1", "-", {}},
        {"EditCut", "Cu&t", QKeySequence::Cut},
        {"EditCopy", "&Copy", QKeySequence::Copy},
        {"EditPaste", "&Paste", QKeySequence::Paste},
        {"EditClear", "&Delete", {}},
        {"UntitledMenu0", "-", {}},
        {"EditSelectAll", "Select &All", QKeySequence::SelectAll}}},
      {"ViewMenu",
       "View",
       {{"ShowLogMenuItem", "Show Log", {}},
        {"ShowRanksMenuItem", "Show Ranks", {}},
        {"ShowSkillsMenuItem", "Show Skills", {}}}},
      {"HelpMenu", "&Help", {{"AboutMenuItem", "About Quorvant", {}}, {"AboutSeparator", "-", {}}}},
  };
  for (const MenuDesign& m : design) {
    auto* menu = new QMenu(m.text);
    menu->setObjectName(m.name);
    for (const ItemDesign& it : m.items) {
      QString name = it.name;
      QAction* a;
      if (QString(it.text) == "-") {
        a = menu->addSeparator();
      } else {
        a = menu->addAction(QString::fromUtf8(it.text));
        a->setShortcut(it.shortcut);
        a->setShortcutContext(Qt::ApplicationShortcut);
      }
      a->setObjectName(name);
      if (name == "FileQuit") {
        a->setMenuRole(QAction::QuitRole);
        QObject::connect(a, &QAction::triggered, [] { platform::Quit(); });
      } else if (name.startsWith("Edit")) {
        QObject::connect(a, &QAction::triggered, [name] { editCommand(name); });
      } else {
        QObject::connect(a, &QAction::triggered, [name] { ::App()->HandleMenuItem(name); });
      }
    }
    menus.push_back(menu);
  }
}

QAction* MenuBar1Menus::Item(const QString& name) const {
  for (QMenu* m : menus)
    for (QAction* a : m->actions())
      if (a->objectName() == name) return a;
  return nullptr;
}

void MenuBar1Menus::InstallOn(QMainWindow* window) const {
  QMenuBar* bar = window->menuBar();
  for (QMenu* m : menus) bar->addMenu(m);
}

// ---- Start-up ---------------------------------------------------------------------------------

void _ApplicationAddMenuHandlers() {
  App* app = ::App();
  app->AddMenuHandler("AboutMenuItem", [app] { return app->_AboutMenuItem_Action(); });
  app->AddMenuHandler("FilePageSetupMenuItem",
                      [app] { return app->_FilePageSetupMenuItem_Action(); });
  app->AddMenuHandler("FilePrintMenuItem", [app] { return app->_FilePrintMenuItem_Action(); });
  app->AddMenuHandler("ShowLogMenuItem", [app] { return app->_ShowLogMenuItem_Action(); });
  app->AddMenuHandler("ShowSkillsMenuItem", [app] { return app->_ShowSkillsMenuItem_Action(); });
  app->AddMenuHandler("ShowRanksMenuItem", [app] { return app->_ShowRanksMenuItem_Action(); });
  app->AddMenuHandler("FileOpenMenuItem", [app] { return app->_FileOpenMenuItem_Action(); });
  app->AddMenuHandler("FileSaveMenuItem", [app] { return app->_FileSaveMenuItem_Action(); });
}

void _NewAppInstance(App& app) {
  theApp = &app;
  MenuBar1();
}

}  // namespace quorvant

quorvant::App* App() {
  return quorvant::theApp;
}

quorvant::MenuBar1Menus* MenuBar1() {
  static quorvant::MenuBar1Menus* bar = new quorvant::MenuBar1Menus();
  return bar;
}

const QPixmap* DuvessaLines_shadow_64() {
  static QPixmap* slot = nullptr;
  if (slot) return slot;
  QString folder = Module1::GetResourceFolder();
  auto* p = new QPixmap(platform::Child(folder, "Duvessa Lines_shadow_64.jpg"));
  if (p->isNull()) {
    delete p;
    return nullptr;
  }
  slot = p;
  return slot;
}
