// The file commands' bindings, the open requests of the system and files dropped on the main
// window.
#include "files/file_module.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <functional>

#include "files/character_types.h"
#include "files/record_form.h"
#include "main_window/main.h"
#include "platform/widgets/seams.h"
#include "platform/widgets/waiting.h"
#include "platform/widgets/window.h"
#include "rules/module1.h"
#include "shell/app.h"

namespace FileModule {

QString creation_date;
QString modification_date;

namespace {

// Loads a file as one action of the user: a damaged or missing database takes no file (the one
// message), and the character stays.
void OpenNow(const QString& item) {
  Module1::RequireDatabases();
  DoOpen(item);
}

QStringList LocalFiles(const QMimeData* mime) {
  QStringList files;
  if (!mime || !mime->hasUrls()) return files;
  for (const QUrl& url : mime->urls())
    if (url.isLocalFile()) files << url.toLocalFile();
  return files;
}

// Lets character files be dropped anywhere on the main window, its fields included.
class DropOpener : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    const QEvent::Type t = e->type();
    if (t == QEvent::Show) {
      if (auto* main = dynamic_cast<quorvant::Main*>(o)) main->setAcceptDrops(true);
      return false;
    }
    if (t != QEvent::DragEnter && t != QEvent::DragMove && t != QEvent::Drop) return false;
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || !dynamic_cast<quorvant::Main*>(w->window())) return false;
    auto* drop = static_cast<QDropEvent*>(e);
    const QStringList files = LocalFiles(drop->mimeData());
    // Anything but files (a text dragged into the name field) goes its usual way.
    if (files.isEmpty()) return false;
    drop->acceptProposedAction();
    // Opened once the drop is over: the source is still waiting for its answer meanwhile.
    if (t == QEvent::Drop) {
      QMetaObject::invokeMethod(
          qApp,
          [files] {
            for (const QString& f : files) RequestOpen(f);
          },
          Qt::QueuedConnection);
    }
    return true;
  }
};

}  // namespace

void RequestOpen(const QString& item) {
  if (item.isEmpty()) return;
  // The character under a waiting handler is not replaced half made.
  platform::WhenAnswered([item] { OpenNow(item); });
}

bool OpenCommand() {
  // Refused before the dialog: no file could be opened anyway.
  Module1::RequireDatabases();
  const QString item = platform::seams().OpenFileDialog(
      ::Main(), "Select a Character File", CharacterTypes::Char(), platform::DocumentsFolder());
  OpenNow(item);
  return true;
}

bool SaveCommand() {
  SaveCharacter();
  return true;
}

void AcceptDrops() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  // Owned by the application, so that it goes with it.
  qApp->installEventFilter(new DropOpener(qApp));
}

}  // namespace FileModule
