// Page setup and the printed record form, drawn on a recording canvas in points, and the print
// put on a printer or written whole as a PDF file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPaintEngine>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <functional>
#include <tuple>

#include "files/file_module.h"
#include "files/record_form.h"
#include "main_window/main.h"
#include "platform/core/database.h"
#include "platform/widgets/window.h"
#include "rules/module1.h"
#include "shell/app.h"
#include "tests/support/hands.h"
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
  // 612 by 792 points is 8.5 by 11 inches at 72 points to the inch, so the expected coordinates
  // below hold for a page of that size.
  double Width() const override { return 612; }
  double Height() const override { return 792; }
  void SetForeColor(QColor) override {}
  // Only the number of fills is kept. Their areas, and the colours passed to SetForeColor, are
  // dropped, so no test here can check them.
  void FillRect(double, double, double, double) override { ++fills; }
  void DrawRect(double x, double y, double w, double h) override {
    rects.push_back({x, y, w, h, pen});
  }
  // Drawing state is copied into each record when the box or text is drawn, so a later pen or font
  // change leaves earlier records as they were.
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
  // Matches the whole string and returns the first hit in drawing order, or null. The pointer goes
  // into texts, so drawing more text may invalidate it.
  const Text* find(const QString& t) const {
    for (const Text& x : texts)
      if (x.text == t) return &x;
    return nullptr;
  }
  int fills = 0;

 private:
  // A box drawn before the first SetPenSize call is recorded with this width.
  double pen = 1;
  QString font;
  int size = 0;
  bool bold = false, italic = false;
};

using testing_support::ReadFile;
using testing_support::WriteFile;

// A whole PDF: its header first and its end-of-file mark last.
bool WholePdf(const QByteArray& bytes) {
  return bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF");
}

class RecordFormTest : public testing_support::WindowTest {
 protected:
  void TearDown() override {
    delete App()->PrintSetup;
    App()->PrintSetup = nullptr;
    App()->PrintSettings.clear();
    WindowTest::TearDown();
  }
  // Prints through File > Print into a PDF file at path.
  void PrintTo(const QString& path) {
    seams.printAnswers.push_back(path);
    EXPECT_TRUE(App()->HandleMenuItem("FilePrintMenuItem"));
  }
  // The six characteristic digits in the header, Strength first.
  void ShowDigits(const char* digits) {
    platform::TextField* const fields[] = {main->StrText, main->DexText, main->EndText,
                                           main->IntText, main->EduText, main->SocText};
    for (int i = 0; i < 6; ++i) fields[i]->setText(QString(QChar(digits[i])));
  }
  // The files in the test's folder, hidden ones too: a print leaves nothing beside its file.
  QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
};

TEST_F(RecordFormTest, LabelsHeadingsAndBoxesStandWhereTheFormPutsThem) {
  RecordingCanvas c;
  RecordForm::Draw(c);
  EXPECT_EQ(c.fills, 1);
  // Stops the test on a wrong count, because boxes 0 and 23 are indexed next.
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
    // Ends the whole test at the first missing text, since t is dereferenced below.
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
  ShowDigits("789ABC");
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
  // No value stands for a dialog that was cancelled. The landscape setup accepted before must
  // survive it.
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
  // The character after "/Page" may vary, so four forms are summed. Requiring one of them keeps
  // the "/Type /Pages" tree node out of the count.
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
    // Taken before the base class handles the call, because setup is a mutable reference and could
    // hold the answer afterwards.
    seeds.push_back({setup.SetupString, setup.layout.isValid()});
    return Scripted::PageSetupDialog(setup);
  }
};

TEST_F(RecordFormTest, PageSetupStartsFromThePlatformDefaultsThenFromTheSetupAcceptedLast) {
  // The recorder stands in for the test's seams until the end of the test.
  struct Reinstall {
    platform::Seams* seams;
    // Runs even when an ASSERT returns early. Being declared before recorder, reinstall is
    // destroyed after it, so the fixture's seams are installed last.
    ~Reinstall() { platform::InstallSeams(seams); }
  } reinstall{&seams};
  SeedRecorder recorder;
  // One answer per dialog: accept A4, cancel, accept Legal.
  recorder.pageSetupAnswers = {QString("page=A4;orientation=landscape"), std::nullopt,
                               QString("page=Legal;orientation=portrait")};
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(App()->HandleMenuItem("FilePageSetupMenuItem"));
  ASSERT_EQ(recorder.seeds.size(), 3u);
  // The first dialog gets no layout of its own, so it shows the platform's defaults.
  EXPECT_EQ(recorder.seeds[0].setupString, "");
  EXPECT_FALSE(recorder.seeds[0].layoutGiven);
  // The second dialog sees A4 because it was just accepted, the third because the cancel between
  // them changed nothing.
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
      {"printer dialog",
       [](platform::Seams& s, QWidget* w) { s.PrinterDialog(w, nullptr, "form.pdf"); }},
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

// A print to a PDF file that can't be written whole, as onto a full disk, keeps the file that was
// there byte for byte and says so once, naming the file; the printer never empties it as it
// begins. The print runs in a child process that may write only 1 KiB to a file; with SIGXFSZ
// ignored, the write past it fails with EFBIG. Without the limit the same print puts a whole PDF
// in the file's place.
TEST_F(RecordFormTest, APdfThatCannotBeWrittenWholeKeepsTheFileThatWasThere) {
  main->NameText->setText("Ilsa Varn");
  const QString pdf = dir.filePath("form.pdf");
  const QByteArray old = QByteArray("The form printed last week.\n").repeated(100);
  WriteFile(pdf, old);
  const QStringList before = Files();
  // The databases' first check writes more than the limit; a running program has made it long
  // before.
  Module1::RequireDatabases();

  const QByteArray shown = testing_support::InChildWritingAtMost(
      1024, seams, [&] { PrintTo(pdf); }, true);
  EXPECT_EQ(shown, "The PDF file \"form.pdf\" could not be saved: File too large.\nbeeps 0");
  EXPECT_EQ(ReadFile(pdf), old);
  EXPECT_EQ(Files(), before);

  PrintTo(pdf);
  const QByteArray written = ReadFile(pdf);
  EXPECT_TRUE(WholePdf(written)) << written.left(16).toStdString();
  EXPECT_GT(written.size(), 1024);
  EXPECT_TRUE(seams.messages.empty());
  EXPECT_EQ(Files(), before);
}

// A PDF file in a folder that can't hold it: one message naming the file with the system's reason,
// and no file made.
TEST_F(RecordFormTest, APdfThatCannotBeMadeIsToldOnceWithTheReason) {
  WriteFile(dir.filePath("plain"), "not a folder");
  const struct {
    const char* path;
    const char* message;
  } cases[] = {
      {"plain/inside.pdf", "The PDF file \"inside.pdf\" could not be saved: Not a directory."},
      {"missing/folder.pdf",
       "The PDF file \"folder.pdf\" could not be saved: No such file or directory."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    seams.messages.clear();
    PrintTo(dir.filePath(c.path));
    EXPECT_EQ(seams.messages, std::vector<QString>{c.message});
    EXPECT_FALSE(QFile::exists(dir.filePath(c.path)));
  }
  EXPECT_EQ(ReadFile(dir.filePath("plain")), "not a folder");
  EXPECT_EQ(seams.beeps, 0);
}

// A printer that paints nowhere, and may refuse to begin or to finish the page.
class RefusingEngine : public QPaintEngine {
 public:
  RefusingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begins = true, ends = true;
  int texts = 0;
  bool begin(QPaintDevice*) override { return begins; }
  bool end() override { return ends; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  using QPaintEngine::drawRects;
  void drawRects(const QRectF*, int) override {}
  void drawPath(const QPainterPath&) override {}
  void drawTextItem(const QPointF&, const QTextItem&) override { ++texts; }
  Type type() const override { return QPaintEngine::User; }
};

class RefusingPrinter : public QPrinter {
 public:
  explicit RefusingPrinter(RefusingEngine& engine) : QPrinter(HighResolution), engine_(engine) {}
  QPaintEngine* paintEngine() const override { return &engine_; }

 private:
  RefusingEngine& engine_;
};

class RefusingPrinterSeams : public testing_support::Scripted {
 public:
  RefusingEngine engine;
  std::unique_ptr<QPrinter> PrinterDialog(QWidget*, const platform::PrinterSetup*,
                                          const QString&) override {
    return std::make_unique<RefusingPrinter>(engine);
  }
};

// A printer that can't begin the page, or can't finish it, is told once: the print is no
// success when the page never went out.
TEST_F(RecordFormTest, APrinterThatCannotBeginOrFinishThePageIsToldOnce) {
  struct Reinstall {
    platform::Seams* seams;
    ~Reinstall() { platform::InstallSeams(seams); }
  } reinstall{&seams};
  const struct {
    bool begins, ends;
    const char* message;  // none: printed
    bool drawn;
  } cases[] = {
      {true, true, nullptr, true},
      {false, true, "The printer could not be opened.", false},
      {true, false, "The form could not be printed.", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message ? c.message : "printed");
    RefusingPrinterSeams printer;
    printer.engine.begins = c.begins;
    printer.engine.ends = c.ends;
    EXPECT_TRUE(App()->HandleMenuItem("FilePrintMenuItem"));
    EXPECT_EQ(printer.messages,
              c.message ? std::vector<QString>{c.message} : std::vector<QString>{});
    EXPECT_EQ(printer.engine.texts > 0, c.drawn);
  }
  EXPECT_EQ(Files(), QStringList({"chardata.rsd", "staticdata.rsd"}));
}

// The printer dialog proposes the character's name, as the save suggests it, as a PDF in the
// Documents folder; the digits are those the form prints, from the header.
TEST_F(RecordFormTest, ThePdfProposedIsNamedAsTheSaveSuggestsInTheDocumentsFolder) {
  testing_support::TemporaryHome home;
  ShowDigits("789ABC");
  const struct {
    const char* name;
    const char* line;
    const char* file;
  } cases[] = {
      {"Ilsa Varn", "Sector", "Ilsa Varn.pdf"},
      {"Dr. I. Varn", "", "Dr. I. Varn.pdf"},
      {"", "Sector", "Sector Line Character 789ABC.pdf"},
      {"", "Free Trader", "Free Trader Character 789ABC.pdf"},
      {"", "", "Merchant Character 789ABC.pdf"},
      {"a/b", "", "a_b.pdf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    main->NameText->setText(c.name);
    main->LineText->setText(c.line);
    seams.printFiles.clear();
    seams.printAnswers.push_back("");
    EXPECT_TRUE(App()->HandleMenuItem("FilePrintMenuItem"));
    EXPECT_EQ(seams.printFiles, std::vector<QString>{platform::DocumentsFolder() + "/" + c.file});
  }
  EXPECT_EQ(platform::DocumentsFolder(), QDir(home.home.path()).absoluteFilePath("Documents"));
  EXPECT_TRUE(seams.messages.empty());
}

// The real printer dialog: "Print to File (PDF)" chosen (the last of its printers, and the one
// printer where none is set up) and Return write the form whole to the file that the dialog
// proposed, also where the dialog starts on a printer.
TEST_F(RecordFormTest, ThePrinterDialogWritesTheProposedPdf) {
  testing_support::TemporaryHome home;
  main->NameText->setText("Ilsa Varn");
  platform::QtSeams qt;
  QString proposed;
  testing_support::ModalHand hand({[&](QWidget* modal) {
    auto* dialog = qobject_cast<QPrintDialog*>(modal);
    auto* printers = modal->findChild<QComboBox*>("printers");
    if (!dialog || !printers) return false;
    proposed = dialog->printer()->outputFileName();
    if (printers->currentIndex() != printers->count() - 1) QTest::keyClick(printers, Qt::Key_End);
    EXPECT_EQ(printers->currentText(), "Print to File (PDF)");
    testing_support::PressKey(dialog, Qt::Key_Return);
    return true;
  }});
  platform::InstallSeams(&qt);
  EXPECT_TRUE(App()->HandleMenuItem("FilePrintMenuItem"));
  platform::InstallSeams(&seams);
  EXPECT_EQ(hand.Left(), 0u);
  const QString expected = platform::DocumentsFolder() + "/Ilsa Varn.pdf";
  EXPECT_EQ(proposed, expected);
  EXPECT_TRUE(WholePdf(ReadFile(expected)));
  EXPECT_TRUE(seams.messages.empty());
}

}  // namespace
