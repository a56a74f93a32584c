// Makes the desktop icons: the program's emblem as PNGs with a transparent ground, one for each
// icon-theme size given, laid out as the hicolor theme wants them (SIZExSIZE/apps/quorvant.png).
#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#include "shell/emblem.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: quorvant_make_icon folder size...\n");
    return 2;
  }
  // Drawing needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QDir out(QString::fromLocal8Bit(argv[1]));
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    const QString folder = QString("%1x%1/apps").arg(size);
    const QString file = out.filePath(folder + "/quorvant.png");
    if (!out.mkpath(folder) || !quorvant::DrawEmblem(size).save(file, "PNG")) {
      std::fprintf(stderr, "quorvant_make_icon: cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
