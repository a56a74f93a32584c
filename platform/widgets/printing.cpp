#include "platform/widgets/printing.h"

#include <QPaintDevice>

namespace platform {

QSizeF PageSizeInPoints(const QPaintDevice& device) {
  return QSizeF(device.width() * 72.0 / device.logicalDpiX(),
                device.height() * 72.0 / device.logicalDpiY());
}

QPainterCanvas::QPainterCanvas(QPainter& painter, QPaintDevice& device) : p_(painter) {
  p_.scale(device.logicalDpiX() / 72.0, device.logicalDpiY() / 72.0);
  const QSizeF size = PageSizeInPoints(device);
  width_ = size.width();
  height_ = size.height();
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

void RecordedPage::SetForeColor(QColor c) {
  calls_.push_back([c](PageCanvas& to) { to.SetForeColor(c); });
}

void RecordedPage::FillRect(double x, double y, double w, double h) {
  calls_.push_back([=](PageCanvas& to) { to.FillRect(x, y, w, h); });
}

void RecordedPage::DrawRect(double x, double y, double w, double h) {
  calls_.push_back([=](PageCanvas& to) { to.DrawRect(x, y, w, h); });
}

void RecordedPage::SetPenSize(double width, double height) {
  calls_.push_back([=](PageCanvas& to) { to.SetPenSize(width, height); });
}

void RecordedPage::SetFont(const QString& name, int size, bool bold, bool italic) {
  calls_.push_back([=](PageCanvas& to) { to.SetFont(name, size, bold, italic); });
}

void RecordedPage::DrawString(const QString& text, double x, double y) {
  calls_.push_back([=](PageCanvas& to) { to.DrawString(text, x, y); });
}

void RecordedPage::Replay(PageCanvas& canvas) const {
  for (const auto& call : calls_) call(canvas);
}

}  // namespace platform
