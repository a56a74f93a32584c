/*
 * Paints the program's emblem and serves it as a QIcon. DrawEmblem builds one square picture from
 * back to front: shadow, ring, disc, star, smile. ProgramIcon wraps an engine that Qt asks for a
 * size; the engine calls DrawEmblem on the first request for that size and answers later ones from
 * its map.
 */
#include "shell/emblem.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <map>

namespace quorvant {

QImage DrawEmblem(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // From here on lengths are hundredths of the side: at size 64 the factor is 0.64, so the radius
  // 46 becomes 29.44 pixels.
  p.scale(size / 100.0, size / 100.0);
  p.setPen(Qt::NoPen);
  // A soft shadow below and to the right, as the logo has.
  for (int i = 0; i < 3; ++i) {
    // The radii 46, 45 and 44 overlap, so the shadow thins out towards its rim.
    p.setBrush(QColor(0, 0, 0, 28));
    p.drawEllipse(QPointF(51.5, 52.0), 46.0 - i, 46.0 - i);
  }
  const QColor ringDark(0x8f, 0x74, 0x47), ring(0xd4, 0xb8, 0x68), navy(0x15, 0x25, 0x58),
      gold(0xf0, 0xcf, 0x7a);
  p.setBrush(ringDark);
  p.drawEllipse(QPointF(50, 50), 46, 46);
  p.setBrush(ring);
  p.drawEllipse(QPointF(50, 50), 44.5, 44.5);
  p.setBrush(navy);
  p.drawEllipse(QPointF(50, 50), 40, 40);
  // The four-pointed star, its upright points a little longer.
  const QPointF c(50, 41);
  QPainterPath star;
  star.moveTo(c + QPointF(0, -25));
  star.quadTo(c + QPointF(2.5, -2.5), c + QPointF(24, 0));
  star.quadTo(c + QPointF(2.5, 2.5), c + QPointF(0, 25));
  star.quadTo(c + QPointF(-2.5, 2.5), c + QPointF(-24, 0));
  star.quadTo(c + QPointF(-2.5, -2.5), c + QPointF(0, -25));
  p.setBrush(gold);
  p.drawPath(star);
  // The smile below it.
  QPen smile(gold, 3.6, Qt::SolidLine, Qt::RoundCap);
  p.setPen(smile);
  p.setBrush(Qt::NoBrush);
  const double r = 35;
  // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: this one
  // runs from -138 to -42 degrees, even on both sides of the lowest point.
  p.drawArc(QRectF(50 - r, 34.5 - r, 2 * r, 2 * r), -138 * 16, 96 * 16);
  return image;
}

namespace {

// Draws each size the desktop asks for once; nothing is drawn before a window needs its icon.
class EmblemEngine : public QIconEngine {
 public:
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
    painter->drawImage(rect, Drawn(std::min(rect.width(), rect.height())));
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
    return QPixmap::fromImage(Drawn(std::min(size.width(), size.height())));
  }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    return {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
  }
  QIconEngine* clone() const override { return new EmblemEngine(*this); }
  QString key() const override { return "QuorvantEmblem"; }

 private:
  // A size of 0 or less is drawn as one pixel, since a null image would be drawn again at each
  // request.
  const QImage& Drawn(int size) {
    QImage& image = drawn_[size];
    if (image.isNull()) image = DrawEmblem(std::max(1, size));
    return image;
  }
  std::map<int, QImage> drawn_;
};

}  // namespace

QIcon ProgramIcon() {
  return QIcon(new EmblemEngine);
}

}  // namespace quorvant
