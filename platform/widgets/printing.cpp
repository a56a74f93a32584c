#include "platform/widgets/printing.h"

#include <QPaintDevice>

namespace platform {

QPainterCanvas::QPainterCanvas(QPainter& painter, QPaintDevice& device) : p_(painter) {
  double sx = device.logicalDpiX() / 72.0, sy = device.logicalDpiY() / 72.0;
  p_.scale(sx, sy);
  width_ = device.width() / sx;
  height_ = device.height() / sy;
}

void QPainterCanvas::FillRect(double x, double y, double w, double h) {
  p_.fillRect(QRectF(x, y, w, h), color_);
}

void QPainterCanvas::DrawRect(double x, double y, double w, double h) {
  // Each edge is a band of the pen's width inside the rectangle.
  p_.fillRect(QRectF(x, y, w, penH_), color_);
  p_.fillRect(QRectF(x, y + h - penH_, w, penH_), color_);
  p_.fillRect(QRectF(x, y, penW_, h), color_);
  p_.fillRect(QRectF(x + w - penW_, y, penW_, h), color_);
}

void QPainterCanvas::SetPenSize(double width, double height) {
  penW_ = width;
  penH_ = height;
}

void QPainterCanvas::SetFont(const QString& name, int size, bool bold, bool italic) {
  QFont f(name);
  f.setStyleHint(QFont::SansSerif);
  // Sizes are in the canvas's own units, which are points.
  f.setPixelSize(size);
  f.setBold(bold);
  f.setItalic(italic);
  p_.setFont(f);
}

void QPainterCanvas::DrawString(const QString& text, double x, double y) {
  p_.setPen(color_);
  p_.drawText(QPointF(x, y), text);
}

}  // namespace platform
