#include "platform/widgets/printing.h"

#include <QBuffer>
#include <QPaintDevice>
#include <QPdfWriter>
#include <QPrinter>

#include "platform/core/file_write.h"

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

namespace {

// Begins, draws and finishes the page on device; false when the device refuses to begin or to
// finish it (opened then tells which).
bool PaintPage(QPaintDevice& device, const RecordedPage& page, bool& opened) {
  QPainter painter;
  opened = painter.begin(&device);
  if (!opened) return false;
  QPainterCanvas canvas(painter, device);
  page.Replay(canvas);
  return painter.end();
}

}  // namespace

bool PrintPage(QPrinter& printer, const RecordedPage& page, PrintFailure& failure) {
  failure = PrintFailure{};
  if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty()) {
    // A printer writes no file of its own: one that it still named would be cut short at begin.
    if (printer.outputFormat() == QPrinter::NativeFormat && !printer.outputFileName().isEmpty())
      printer.setOutputFileName(QString());
    return PaintPage(printer, page, failure.opened);
  }
  // The PDF engine reports success whatever became of its file, and empties the file as it
  // begins: the document is made in memory, with the printer's page and resolution, and only
  // then put in the file's place.
  failure.pdfFile = printer.outputFileName();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&buffer);
    pdf.setPdfVersion(printer.pdfVersion());
    pdf.setTitle(printer.docName());
    pdf.setCreator(printer.creator());
    pdf.setResolution(printer.resolution());
    pdf.setPageLayout(printer.pageLayout());
    if (!PaintPage(pdf, page, failure.opened)) {
      failure.reason = QStringLiteral("the page could not be made");
      return false;
    }
  }
  return WriteFileWhole(failure.pdfFile, bytes, failure.reason);
}

}  // namespace platform
