// Page setup and the printed record form, drawn on a recording canvas in points.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <functional>
#include <tuple>

#include "files/file_module.h"
#include "files/record_form.h"
#include "main_window/main.h"
#include "platform/core/database.h"
#include "rules/module1.h"
#include "shell/app.h"
#include "tests/support/window_fixture.h"

namespace {

// Records every text with its position and font, and every outlined box with its pen.
class RecordingCanvas : public platform::PageCanvas {
 public:
  struct Text {
    QString text;
    double x, y;
    int size;
    bool bold, italic;
    QString font;
  };
  struct Rect {
    double x, y, w, h, pen;
  };
  std::vector<Text> texts;
  std::vector<Rect> rects;
  double Width() const override { return 612; }
  double Height() const override { return 792; }
  void SetForeColor(QColor) override {}
  void FillRect(double, double, double, double) override { ++fills; }
  void DrawRect(double x, double y, double w, double h) override {
    rects.push_back({x, y, w, h, pen});
  }
  void SetPenSize(double w, double) override { pen = w; }
  void SetFont(const QString& name, int s, bool b, bool i) override {
    font = name;
    size = s;
    bold = b;
    italic = i;
  }
  void DrawString(const QString& t, double x, double y) override {
    texts.push_back({t, x, y, size, bold, italic, font});
  }
  const Text* find(const QString& t) const {
    for (const Text& x : texts)
      if (x.text == t) return &x;
    return nullptr;
  }
  int fills = 0;

 private:
  double pen = 1;
  QString font;
  int size = 0;
  bool bold = false, italic = false;
};

class RecordFormTest : public testing_support::WindowTest {
 protected:
  void TearDown() override {
    delete App()->PrintSetup;
    App()->PrintSetup = nullptr;
    App()->PrintSettings.clear();
    WindowTest::TearDown();
  }
};

TEST_F(RecordFormTest, LabelsHeadingsAndBoxesStandWhereTheFormPutsThem) {
  RecordingCanvas c;
  RecordForm::Draw(c);
  EXPECT_EQ(c.fills, 1);
  ASSERT_EQ(c.rects.size(), 25u);
  EXPECT_EQ(c.rects[0].pen, 4);
  EXPECT_EQ(QRectF(c.rects[0].x, c.rects[0].y, c.rects[0].w, c.rects[0].h),
            QRectF(60, 60, 353, 460));
  EXPECT_EQ(c.rects[23].x, 326);
  EXPECT_EQ(c.rects[23].pen, 1);
  struct Case {
    const char* text;
    double x, y;
    int size;
    bool bold;
  };
  const Case cases[] = {
      {"PERSONAL DATA AND HISTORY", 68, 77, 12, true},
      {"1. Date of Preparation", 339, 70, 7, false},
      {"SERVICE HISTORY", 68, 122, 12, true},
      {"11. ROTC?", 372, 136, 7, false},
      {"INVENTORY", 68, 444, 12, true},
      {"20. Cash", 328, 435, 7, false},
      {"21. Material Benefits", 65, 458, 7, false},
      {"KMR Form 2-Quorvant", 60, 532, 12, true},
      {"Personal Data and History", 264, 532, 12, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    const RecordingCanvas::Text* t = c.find(k.text);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(QPointF(t->x, t->y), QPointF(k.x, k.y));
    EXPECT_EQ(t->size, k.size);
    EXPECT_EQ(t->bold, k.bold);
    EXPECT_FALSE(t->italic);
    EXPECT_EQ(t->font, "Helvetica");
  }
}

TEST_F(RecordFormTest, ValuesAndSortedListsFillTheirColumns) {
  main->NameText->setText("Ilsa Varn");
  for (auto [f, v] : {std::pair{main->StrText, "7"},
                      {main->DexText, "8"},
                      {main->EndText, "9"},
                      {main->IntText, "A"},
                      {main->EduText, "B"},
                      {main->SocText, "C"}})
    f->setText(v);
  main->LineText->setText("Free Trader");
  main->RankText->setText("Captain");
  testing_support::ExecSql(charDb(),
                           "UPDATE Characteristics SET Value=500 WHERE Attribute='Cash';"
                           "UPDATE Booleans SET Value=1 WHERE Attribute='College';");
  // Ten skills stored out of order, one longer than 24 characters.
  QString skills;
  for (int i = 9; i >= 0; --i) skills += QString("INSERT INTO Skills VALUES('Skill%1',1);").arg(i);
  skills += "INSERT INTO Skills VALUES('Aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa',2);";
  testing_support::ExecSql(charDb(), skills);
  for (int i = 0; i < 5; ++i)
    testing_support::ExecSql(charDb(),
                             QString("INSERT INTO SpecialAssignments VALUES('Duty%1',1)").arg(i));
  RecordingCanvas c;
  RecordForm::Draw(c);
  struct Case {
    QString text;
    double x, y;
    int size;
  };
  const Case cases[] = {
      {"Ilsa Varn", 72, 101, 11},  {"789ABC", 288, 101, 11},
      {"A", 384, 101, 11},         {"Captain", 68, 147, 11},
      {"Free Trade", 68, 170, 11}, {"Cr500", 339, 446, 11},
      {"Duty0-1", 75, 193, 11},    {"Duty3-1", 75, 232, 11},
      {"Duty4-1", 225, 193, 11},   {"Aaaaaaaaaaaaaaaaaaaaaaaa-2", 75, 331, 9},
      {"Skill8-1", 185, 331, 9},   {"Skill9-1", 185, 342, 9},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text.toStdString());
    const RecordingCanvas::Text* t = c.find(k.text);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(QPointF(t->x, t->y), QPointF(k.x, k.y));
    EXPECT_EQ(t->size, k.size);
    EXPECT_TRUE(t->italic);
    EXPECT_FALSE(t->bold);
  }
  // Academy, College, Honors.
  ASSERT_NE(c.find("Yes"), nullptr);
  EXPECT_EQ(c.find("Yes")->x, 271);
}

// Print draws the form ahead of the printer and replays it there: the replay draws every text, box,
// font and pen of the form, in the form's order.
TEST_F(RecordFormTest, TheFormDrawnAheadIsReplayedWhole) {
  main->NameText->setText("Ilsa Varn");
  testing_support::ExecSql(charDb(), "INSERT INTO Skills VALUES('Pilot',2)");
  RecordingCanvas direct;
  RecordForm::Draw(direct);
  platform::RecordedPage page(direct.Width(), direct.Height());
  RecordForm::Draw(page);
  RecordingCanvas replayed;
  page.Replay(replayed);
  ASSERT_EQ(replayed.texts.size(), direct.texts.size());
  for (size_t i = 0; i < direct.texts.size(); ++i) {
    const RecordingCanvas::Text &a = direct.texts[i], &b = replayed.texts[i];
    EXPECT_EQ(std::tie(a.text, a.x, a.y, a.size, a.bold, a.italic, a.font),
              std::tie(b.text, b.x, b.y, b.size, b.bold, b.italic, b.font));
  }
  ASSERT_EQ(replayed.rects.size(), direct.rects.size());
  for (size_t i = 0; i < direct.rects.size(); ++i) {
    const RecordingCanvas::Rect &a = direct.rects[i], &b = replayed.rects[i];
    EXPECT_EQ(std::tie(a.x, a.y, a.w, a.h, a.pen), std::tie(b.x, b.y, b.w, b.h, b.pen));
  }
  EXPECT_EQ(replayed.fills, direct.fills);
  EXPECT_NE(direct.find("Pilot-2"), nullptr);
}

TEST_F(RecordFormTest, PageSetupIsKeptForTheRunAndUsedByPrint) {
  seams.pageSetupAnswers.push_back(QString("page=A4;orientation=landscape"));
  EXPECT_TRUE(App()->HandleMenuItem("FilePageSetupMenuItem"));
  EXPECT_EQ(App()->PrintSettings, "page=A4;orientation=landscape");
  seams.pageSetupAnswers.push_back(std::nullopt);
  EXPECT_TRUE(App()->HandleMenuItem("FilePageSetupMenuItem"));
  ASSERT_NE(App()->PrintSetup, nullptr);
  EXPECT_EQ(App()->PrintSetup->layout.orientation(), QPageLayout::Landscape);

  QString pdf = dir.filePath("form.pdf");
  seams.printAnswers.push_back(pdf);
  EXPECT_TRUE(App()->HandleMenuItem("FilePrintMenuItem"));
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray bytes = f.readAll();
  EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                bytes.count("/Type /Page>>") + bytes.count("/Type /Page "),
            1);
  EXPECT_TRUE(seams.messages.empty());
}

// Records the setup each page setup dialog is seeded with.
class SeedRecorder : public testing_support::Scripted {
 public:
  struct Seed {
    QString setupString;
    bool layoutGiven;
  };
  std::vector<Seed> seeds;
  bool PageSetupDialog(platform::PrinterSetup& setup) override {
    seeds.push_back({setup.SetupString, setup.layout.isValid()});
    return Scripted::PageSetupDialog(setup);
  }
};

TEST_F(RecordFormTest, PageSetupStartsFromThePlatformDefaultsThenFromTheSetupAcceptedLast) {
  // The recorder stands in for the test's seams until the end of the test.
  struct Reinstall {
    platform::Seams* seams;
    ~Reinstall() { platform::InstallSeams(seams); }
  } reinstall{&seams};
  SeedRecorder recorder;
  recorder.pageSetupAnswers = {QString("page=A4;orientation=landscape"), std::nullopt,
                               QString("page=Legal;orientation=portrait")};
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(App()->HandleMenuItem("FilePageSetupMenuItem"));
  ASSERT_EQ(recorder.seeds.size(), 3u);
  // The first dialog gets no layout of its own, so it shows the platform's defaults.
  EXPECT_EQ(recorder.seeds[0].setupString, "");
  EXPECT_FALSE(recorder.seeds[0].layoutGiven);
  for (int i : {1, 2}) {
    EXPECT_EQ(recorder.seeds[i].setupString, "page=A4;orientation=landscape");
    EXPECT_TRUE(recorder.seeds[i].layoutGiven);
  }
  EXPECT_EQ(App()->PrintSettings, "page=Legal;orientation=portrait");
  ASSERT_NE(App()->PrintSetup, nullptr);
  EXPECT_EQ(App()->PrintSetup->layout.pageSize().id(), QPageSize::Legal);
}

// Cancel in the printer dialog reads nothing of the character: the databases, checked before the
// dialog, are not opened again.
TEST_F(RecordFormTest, CancelledPrintReadsNothing) {
  Module1::RequireDatabases();
  const long connections = platform::Database::counters().connections;
  seams.printAnswers.push_back("");
  EXPECT_TRUE(App()->HandleMenuItem("FilePrintMenuItem"));
  EXPECT_EQ(platform::Database::counters().connections, connections);
  EXPECT_TRUE(seams.messages.empty());
}

// A store that fails while the form is drawn (a table gone after the databases' check) ends the
// job with the one message, the check's words on the table that went: no page is printed and no
// file is made at the chosen path.
TEST_F(RecordFormTest, AStoreThatFailsWhileDrawingPrintsNoPage) {
  main->NameText->setText("Ilsa Varn");
  Module1::RequireDatabases();
  // Read after the name, the UPP, the flags and the assignments: the page is half drawn.
  testing_support::ExecSql(charDb(), "DROP TABLE Skills");
  const QString pdf = dir.filePath("form.pdf");
  seams.printAnswers.push_back(pdf);
  EXPECT_TRUE(App()->HandleMenuItem("FilePrintMenuItem"));
  EXPECT_TRUE(seams.printAnswers.empty());
  ASSERT_EQ(seams.messages.size(), 1u);
  EXPECT_TRUE(seams.messages[0].contains("lacks the table Skills"))
      << seams.messages[0].toStdString();
  EXPECT_EQ(seams.beeps, 1);
  EXPECT_FALSE(QFile::exists(pdf));
}

// Each dialog and box of the Qt seams, closed by Escape, gives the keys back to the main window
// and to the control that had the focus: not every window manager does, nor does none at all.
TEST_F(RecordFormTest, EveryDialogAndBoxGivesTheKeysBackToTheControlThatHadThem) {
  struct Case {
    const char* name;
    std::function<void(platform::Seams&, QWidget*)> wait;
  };
  const platform::FileType type{"Character", ".qdx4", "", ""};
  const Case cases[] = {
      {"message box", [](platform::Seams& s, QWidget*) { s.MsgBox("A message"); }},
      {"open dialog",
       [&](platform::Seams& s, QWidget* w) { s.OpenFileDialog(w, "Open", type, dir.path()); }},
      {"save dialog",
       [&](platform::Seams& s, QWidget* w) {
         s.SaveFileDialog(w, "Save", type, dir.path(), "Untitled.qdx4");
       }},
      {"page setup",
       [](platform::Seams& s, QWidget*) {
         platform::PrinterSetup setup;
         s.PageSetupDialog(setup);
       }},
      {"printer dialog", [](platform::Seams& s, QWidget* w) { s.PrinterDialog(w, nullptr); }},
  };
  platform::QtSeams qt;
  main->PagePanel1->SetValue(1);
  main->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(main));
  platform::RadioButton* had = main->EnlistRadioButton(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    had->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), had);
    // Escape to the dialog's own focus, once it has the keys.
    QTimer escape;
    QObject::connect(&escape, &QTimer::timeout, [&escape] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (!dialog || QApplication::activeWindow() != dialog) return;
      escape.stop();
      QWidget* f = QApplication::focusWidget();
      QTest::keyClick(f ? f : dialog, Qt::Key_Escape);
    });
    escape.start(10);
    platform::InstallSeams(&qt);
    c.wait(platform::seams(), main);
    platform::InstallSeams(&seams);
    EXPECT_FALSE(escape.isActive()) << "the dialog never had the keys";
    EXPECT_TRUE(QTest::qWaitForWindowActive(main));
    EXPECT_EQ(QApplication::focusWidget(), had);
  }
}

}  // namespace
