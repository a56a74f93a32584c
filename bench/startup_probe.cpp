// A start-up probe for the benchmark: starts as a user's start does and prints two figures in
// nanoseconds: from the steady-clock time given as its argument to its window's first paint,
// and the part of that spent making the window (building, showing and painting it). Built
// three times: as the program (its own start, linked as the program is: the window part is
// start-up proper, the menus and the designed main window with the fonts its texts need), as an
// empty 600 by 518 window with the program's four menus, and as the bare empty window; the two
// empty ones are linked with Qt Widgets alone.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#ifdef QUORVANT_PROBE_PROGRAM
#include "app/program.h"
#include "main_window/main.h"
#else
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#endif

namespace {

qint64 NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Waits for the window's first paint to have reached the screen, then prints the nanoseconds
// since startNs and since windowNs. The paint is watched from the application, ahead of any other
// filter, and the time is taken by a timer queued then, so it runs once the painting and its
// flush are done and before anything queued later (such as the window icon).
int ReportShown(QWidget* window, qint64 startNs, qint64 windowNs) {
  struct FirstPaint : QObject {
    QWidget* window = nullptr;
    bool seen = false;
    qint64 shownNs = 0;
    bool eventFilter(QObject* o, QEvent* e) override {
      if (!seen && o == window && e->type() == QEvent::Paint) {
        seen = true;
        QTimer::singleShot(0, this, [this] { shownNs = NowNs(); });
      }
      return false;
    }
  } watch;
  watch.window = window;
  qApp->installEventFilter(&watch);
  QElapsedTimer limit;
  limit.start();
  while (!watch.shownNs && limit.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  qApp->removeEventFilter(&watch);
  if (!watch.shownNs) return 1;
  std::printf("%lld %lld\n", static_cast<long long>(watch.shownNs - startNs),
              static_cast<long long>(watch.shownNs - windowNs));
  std::fflush(stdout);
  return 0;
}

#if defined(QUORVANT_PROBE_MENUS)
// The program's menus as the user meets them (shell/app.cpp): titles, items and shortcuts.
void AddTheFourMenus(QMainWindow& window) {
  struct Item {
    const char* text;
    QKeySequence shortcut;
  };
  const std::vector<std::pair<const char*, std::vector<Item>>> menus = {
      {"&File",
       {{"Open Character\u2026", QKeySequence::Open},
        {"-", {}},
        {"Save Character\u2026", QKeySequence::Save},
        {"-", {}},
        {"Page &Setup\u2026", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)},
        {"Print KMR Form 2\u2026", QKeySequence::Print},
        {"&Quit", QKeySequence(Qt::CTRL | Qt::Key_Q)}}},
      {"&Edit",
       {{"&Undo", QKeySequence::Undo},
        {"-", {}},
        {"Cu&t", QKeySequence::Cut},
        {"&Copy", QKeySequence::Copy},
        {"&Paste", QKeySequence::Paste},
        {"&Delete", {}},
        {"-", {}},
        {"Select &All", QKeySequence::SelectAll}}},
      {"View", {{"Show Log", {}}, {"Show Ranks", {}}, {"Show Skills", {}}}},
      {"&Help", {{"About Quorvant", {}}, {"-", {}}}},
  };
  for (const auto& [title, items] : menus) {
    QMenu* menu = window.menuBar()->addMenu(title);
    for (const Item& item : items) {
      if (QString(item.text) == "-") {
        menu->addSeparator();
      } else {
        QAction* a = menu->addAction(QString::fromUtf8(item.text));
        a->setShortcut(item.shortcut);
        a->setShortcutContext(Qt::ApplicationShortcut);
      }
    }
  }
}
#endif

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s start-time-ns\n", argv[0]);
    return 2;
  }
  const qint64 start = std::strtoll(argv[1], nullptr, 10);
  int args = 1;
#ifdef QUORVANT_PROBE_PROGRAM
  quorvant::App app(args, argv);
  quorvant::Instance instance;
  const QStringList files = quorvant::NamedFiles();
  if (quorvant::BecomeTheRunningOne(app, instance, files) != quorvant::Start::Run) return 1;
  const qint64 windows = NowNs();
  quorvant::OpenWindows(app, files);
  // The teardown is no part of start-up, and the character database stays as it is.
  std::_Exit(ReportShown(::Main(), start, windows));
#else
  QApplication app(args, argv);
  const qint64 windows = NowNs();
  QMainWindow window;
#if defined(QUORVANT_PROBE_MENUS)
  AddTheFourMenus(window);
#endif
  window.resize(600, 518);
  window.show();
  std::_Exit(ReportShown(&window, start, windows));
#endif
}
