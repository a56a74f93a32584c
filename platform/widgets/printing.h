#pragma once
// Drawing a printed page in points, whatever the printer's resolution: the form code draws on a
// PageCanvas; QPainterCanvas puts it on a printer (or any paint device), RecordedPage keeps a
// page whole until it is put on one, and PrintPage puts it on the printer the dialog gave.

#include <QFont>
#include <QPainter>
#include <QString>
#include <functional>
#include <vector>

class QPaintDevice;
class QPrinter;

namespace platform {

class PageCanvas {
 public:
  virtual ~PageCanvas() = default;
  // The drawing area in points.
  virtual double Width() const = 0;
  virtual double Height() const = 0;
  virtual void SetForeColor(QColor c) = 0;
  virtual void FillRect(double x, double y, double w, double h) = 0;
  // Outlines the rectangle with the pen inside its edges.
  virtual void DrawRect(double x, double y, double w, double h) = 0;
  virtual void SetPenSize(double width, double height) = 0;
  virtual void SetFont(const QString& name, int size, bool bold, bool italic) = 0;
  // Draws text on one line with the left end of its baseline at (x, y).
  virtual void DrawString(const QString& text, double x, double y) = 0;
};

// A canvas over a QPainter on a device, scaled so that one unit is one point (1/72 inch).
class QPainterCanvas : public PageCanvas {
 public:
  // area: the drawing area in device pixels (a printer's page rectangle).
  QPainterCanvas(QPainter& painter, QPaintDevice& device);
  double Width() const override { return width_; }
  double Height() const override { return height_; }
  void SetForeColor(QColor c) override { color_ = c; }
  void FillRect(double x, double y, double w, double h) override;
  void DrawRect(double x, double y, double w, double h) override;
  void SetPenSize(double width, double height) override;
  void SetFont(const QString& name, int size, bool bold, bool italic) override;
  void DrawString(const QString& text, double x, double y) override;

 private:
  QPainter& p_;
  double width_, height_;
  QColor color_ = Qt::black;
  double penW_ = 1, penH_ = 1;
};

// A page drawn ahead of the printer: every call is kept, and Replay draws them all on a real
// canvas. A page whose drawing fails midway is then never begun on the printer.
class RecordedPage : public PageCanvas {
 public:
  RecordedPage(double width, double height) : width_(width), height_(height) {}
  double Width() const override { return width_; }
  double Height() const override { return height_; }
  void SetForeColor(QColor c) override;
  void FillRect(double x, double y, double w, double h) override;
  void DrawRect(double x, double y, double w, double h) override;
  void SetPenSize(double width, double height) override;
  void SetFont(const QString& name, int size, bool bold, bool italic) override;
  void DrawString(const QString& text, double x, double y) override;
  void Replay(PageCanvas& canvas) const;

 private:
  double width_, height_;
  std::vector<std::function<void(PageCanvas&)>> calls_;
};

// The size in points of the page a device draws, as QPainterCanvas sees it.
QSizeF PageSizeInPoints(const QPaintDevice& device);

// What went wrong when a page could not be printed.
struct PrintFailure {
  QString pdfFile;      // the PDF file that the print was to make; empty for a printer
  QString reason;       // why that file was not written, in the system's words
  bool opened = false;  // the printer began the page (and could not finish it)
};

// Puts the page on the printer that the printer dialog gave. A PDF file is made in memory and then
// written whole in place of the file at its path (platform/core/file_write.h): the printer never
// opens the file itself, so a print that fails keeps the file that was there. A printer that can't
// begin or finish the page is a failure too: false, and failure says what went wrong.
bool PrintPage(QPrinter& printer, const RecordedPage& page, PrintFailure& failure);

}  // namespace platform
