// Makes the desktop icon, a 64 by 64 PNG, from the logo picture: icon themes take no JPEG.
#include <QCoreApplication>
#include <QImage>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: quorvant_make_icon logo.jpg icon.png\n");
    return 2;
  }
  QImage logo(QString::fromLocal8Bit(argv[1]));
  if (logo.isNull()) {
    std::fprintf(stderr, "quorvant_make_icon: cannot read %s\n", argv[1]);
    return 1;
  }
  QImage icon = logo.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  if (!icon.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::fprintf(stderr, "quorvant_make_icon: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
