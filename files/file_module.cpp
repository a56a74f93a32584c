// The file commands' bindings, the open requests of the system and files dropped on the main
// window.
#include "files/file_module.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QThread>
#include <QUrl>
#include <deque>
#include <functional>

#include "files/character_types.h"
#include "files/record_form.h"
#include "main_window/main.h"
#include "platform/core/actions.h"
#include "platform/widgets/seams.h"
#include "platform/widgets/window.h"
#include "rules/module1.h"
#include "shell/app.h"

namespace FileModule {

QString creation_date;
QString modification_date;

namespace {

// Open requests and file commands that wait for an answer, in the order they came.
std::deque<std::function<void()>> pending;
bool opening = false;

// A sheet, dialog or message box is waiting for an answer: a handler is in the middle of its
// work, and resetting the character under it would leave it working on a character that is gone.
bool AnswerAwaited() {
  return QApplication::activeModalWidget() != nullptr ||
         QThread::currentThread()->loopLevel() > 1 || opening;
}

void OpenNow(const QString& item) {
  opening = true;
  // Cleared also when a failure ends the open (within a menu command, it goes on to its dispatch).
  struct Opened {
    ~Opened() { opening = false; }
  } opened;
  // A damaged or missing database takes no file: the one message, and the character stays.
  platform::Dispatch([&] {
    Module1::RequireDatabases();
    DoOpen(item);
  });
}

void RunPendingLater();

// Runs the first waiting request once no answer is awaited any more. A wait still going on (the
// answer came from inside another sheet's loop) ends in an answer of its own, which asks again.
void RunPending() {
  if (AnswerAwaited() || pending.empty()) return;
  const std::function<void()> request = pending.front();
  pending.pop_front();
  // An action of its own, run from the event loop: a store that fails under it ends it with
  // the one message.
  platform::Dispatch(request);
  if (!pending.empty()) RunPendingLater();
}

// Queued: the handler that waited for the answer finishes its work first.
void RunPendingLater() {
  if (!pending.empty()) QMetaObject::invokeMethod(qApp, RunPending, Qt::QueuedConnection);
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

void OpenCommandNow() {
  // Refused before the dialog: no file could be opened anyway.
  Module1::RequireDatabases();
  const QString item = platform::seams().OpenFileDialog(
      ::Main(), "Select a Character File", CharacterTypes::Char(), platform::DocumentsFolder());
  OpenNow(item);
}

// Runs a request now, or once the sheet or message showing has been answered (after the
// requests that came before it): the character under a waiting handler is neither replaced nor
// saved half made.
void Request(std::function<void()> request) {
  if (AnswerAwaited() || !pending.empty())
    pending.push_back(std::move(request));
  else
    request();
}

}  // namespace

void RequestOpen(const QString& item) {
  if (item.isEmpty()) return;
  Request([item] { OpenNow(item); });
}

int PendingRequests() {
  return int(pending.size());
}

void RunWaitingRequests() {
  RunPendingLater();
}

bool OpenCommand() {
  Request(OpenCommandNow);
  return true;
}

bool SaveCommand() {
  Request(SaveCharacter);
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
