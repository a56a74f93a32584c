// Makes the desktop icons: the program's emblem as PNGs with a transparent ground, one per
// icon-theme size, laid out as the hicolor theme wants them (SIZExSIZE/apps/quorvant.png).
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "shell/emblem.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: quorvant_make_icon folder\n");
    return 2;
  }
  // Drawing needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QDir out(QString::fromLocal8Bit(argv[1]));
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    const QString folder = QString("%1x%1/apps").arg(size);
    const QString file = out.filePath(folder + "/quorvant.png");
    if (!out.mkpath(folder) || !quorvant::DrawEmblem(size).save(file, "PNG")) {
      std::fprintf(stderr, "quorvant_make_icon: cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
