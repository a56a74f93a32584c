// A start-up probe for the benchmark: starts as a user's start does and prints the nanoseconds
// from the steady-clock time given as its argument to its window's first paint. Built twice:
// as the program (its own start, linked as the program is) and as an empty 600 by 518 window
// linked with Qt Widgets alone.
#include <QApplication>
#include <QElapsedTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#ifdef QUORVANT_PROBE_PROGRAM
#include "app/program.h"
#include "main_window/main.h"
#else
#include <QMainWindow>
#endif

namespace {

qint64 NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Waits for the window's first paint, then prints the nanoseconds since startNs.
int ReportShown(QWidget* window, qint64 startNs) {
  struct FirstPaint : QObject {
    bool painted = false;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) painted = true;
      return false;
    }
  } watch;
  window->installEventFilter(&watch);
  QElapsedTimer limit;
  limit.start();
  while (!watch.painted && limit.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  const qint64 spent = NowNs() - startNs;
  window->removeEventFilter(&watch);
  if (!watch.painted) return 1;
  std::printf("%lld\n", static_cast<long long>(spent));
  std::fflush(stdout);
  return 0;
}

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
  platform::LocalServer server;
  if (!quorvant::StartProgram(app, server)) return 1;
  // The teardown is no part of start-up, and the character database stays as it is.
  std::_Exit(ReportShown(::Main(), start));
#else
  QApplication app(args, argv);
  QMainWindow window;
  window.resize(600, 518);
  window.show();
  std::_Exit(ReportShown(&window, start));
#endif
}
