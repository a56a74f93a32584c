// Makes the README's pictures from the program itself: the real windows, rendered on the
// offscreen platform, after a career played through the real buttons with dice from a fixed
// cycle. Writes main-window.png (a new character, on the college page) and career-page.png (a
// skill page in the middle of a career, with the career log beside it) into the folder given.
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cstdio>

#include "app/startup.h"
#include "main_window/main.h"
#include "rules/module1.h"
#include "shell/app.h"
#include "shell/log_window.h"
#include "tests/support/scripted_seams.h"

namespace {

class CyclingDice : public platform::ScriptedSeams {
 public:
  int RollDie() override {
    static const int cycle[] = {4, 5, 3, 6, 2, 5, 4, 6, 3, 5, 6, 4};
    return cycle[next_++ % 12];
  }
  void MsgBox(const QString&) override {}
  void ShowModalWithin(QDialog* sheet, QWidget*) override {
    for (auto* r : sheet->findChildren<QRadioButton*>()) {
      if (r->isEnabled()) {
        r->click();
        break;
      }
    }
    for (auto* b : sheet->findChildren<QPushButton*>())
      if (b->isDefault()) b->click();
  }

 private:
  unsigned next_ = 0;
};

// Makes the choice a page asks for (its first open radio button) and presses its Continue.
void Answer(quorvant::Main* m) {
  QWidget* page = m->PagePanel1->Page(m->PagePanel1->Value());
  bool chosen = false;
  for (auto* r : page->findChildren<QRadioButton*>()) chosen = chosen || r->isChecked();
  if (!chosen) {
    for (auto* r : page->findChildren<QRadioButton*>()) {
      if (r->isEnabled() && r->isVisibleTo(page)) {
        r->click();
        break;
      }
    }
  }
  for (auto* b : page->findChildren<platform::PushButton*>()) {
    if (b->IsDefaultButton() && b->isEnabled() && b->isVisibleTo(page)) {
      b->click();
      return;
    }
  }
  // No Continue: the career is over (death or the final page); start another.
  m->UPPButton->click();
}

bool Write(const QPixmap& picture, const QString& path) {
  if (!picture.save(path, "PNG")) {
    std::fprintf(stderr, "make_screenshots: cannot write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

bool Save(QWidget* w, const QString& path) {
  QApplication::processEvents();
  return Write(w->grab(), path);
}

// The main window with the log drawer beside it, as they stand on the desktop.
bool SaveBeside(QWidget* main, QWidget* log, const QString& path) {
  QApplication::processEvents();
  const QPixmap left = main->grab(), right = log->grab();
  QPixmap both(left.width() + 8 + right.width(), std::max(left.height(), right.height()));
  both.fill(Qt::transparent);
  QPainter p(&both);
  p.drawPixmap(0, 0, left);
  p.drawPixmap(left.width() + 8, 0, right);
  p.end();
  return Write(both, path);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_screenshots folder\n");
    return 2;
  }
  quorvant::App app(argc, argv);
  // A caret that blinks would be caught on or off by the moment of the grab: held steady, every
  // run gives the same pictures.
  QApplication::setCursorFlashTime(0);
  const QDir out(QString::fromLocal8Bit(argv[1]));
  // Copies of the built databases: the pictures leave the user's character alone.
  QTemporaryDir dir;
  QFile::copy(QUORVANT_CHAR_TEMPLATE, dir.filePath("chardata.rsd"));
  QFile::copy(QUORVANT_BUILT_STATICDB, dir.filePath("staticdata.rsd"));
  QFile::setPermissions(dir.filePath("chardata.rsd"), QFile::ReadOwner | QFile::WriteOwner);
  CyclingDice dice;
  platform::InstallSeams(&dice);
  quorvant::_Startup(app, false);
  quorvant::Main* m = Main();
  Module1::chardbFile = dir.filePath("chardata.rsd");
  Module1::staticdbFile = dir.filePath("staticdata.rsd");

  m->NameText->setText("Ilsa Varkonen");
  m->UPPButton->click();
  if (!Save(m, out.filePath("main-window.png"))) return 1;

  // On to the third skill page of a career.
  int skillPages = 0;
  for (int step = 0; step < 500; ++step) {
    const int page = m->PagePanel1->Value();
    if ((page == 8 || page == 9) && ++skillPages == 3) break;
    Answer(m);
  }
  if (skillPages < 3) {
    std::fprintf(stderr, "make_screenshots: the career reached no skill page\n");
    return 1;
  }
  return SaveBeside(m, Log(), out.filePath("career-page.png")) ? 0 : 1;
}
