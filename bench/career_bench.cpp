// What users wait for, driven through the real handlers with scripted dice: start-up to a shown
// main window (beside empty windows of the same size, with the program's four menus and bare),
// Roll, one assignment-year, and Save and Open of a long career's file. Reports the time per
// action and the database connections and commits each action makes.
//
// Run by hand: cmake -DQUORVANT_BENCH=ON, build quorvant_bench, run build/bench/quorvant_bench.
// Windows go to the offscreen platform unless QT_QPA_PLATFORM names another (xcb under Xvfb).
#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>

#include "app/startup.h"
#include "files/file_module.h"
#include "main_window/main.h"
#include "platform/core/actions.h"
#include "platform/core/database.h"
#include "rules/module1.h"
#include "rules/ui.h"
#include "shell/app.h"
#include "shell/log_window.h"
#include "tests/support/scripted_seams.h"

namespace {

// Dice that never run out: a fixed cycle that keeps a career alive and busy.
class CyclingDice : public platform::ScriptedSeams {
 public:
  int RollDie() override {
    static const int cycle[] = {4, 5, 3, 6, 2, 5, 4, 6, 3, 5};
    return cycle[next_++ % 10];
  }
  void ShowModalWithin(QDialog* sheet, QWidget*) override {
    // Any sheet: press its default button.
    for (auto* b : sheet->findChildren<QPushButton*>())
      if (b->isDefault()) b->click();
  }
  void MsgBox(const QString& text) override {
    if (refusalExpected)
      ++refusals;
    else
      std::fprintf(stderr, "quorvant_bench: unexpected message: %s\n", qPrintable(text));
  }
  // Set while a file that the loader refuses is opened.
  bool refusalExpected = false;
  int refusals = 0;

 private:
  unsigned next_ = 0;
};

struct Env {
  QTemporaryDir dir;
  CyclingDice dice;
  Env() {
    QFile::copy(QUORVANT_CHAR_TEMPLATE, dir.filePath("chardata.rsd"));
    QFile::copy(QUORVANT_BUILT_STATICDB, dir.filePath("staticdata.rsd"));
    QFile::setPermissions(dir.filePath("chardata.rsd"), QFile::ReadOwner | QFile::WriteOwner);
    platform::InstallSeams(&dice);
    Main();
    Module1::chardbFile = dir.filePath("chardata.rsd");
    Module1::staticdbFile = dir.filePath("staticdata.rsd");
  }
};

Env& env() {
  static Env e;
  return e;
}

using Counters = platform::Database::Counters;

Counters Since(const Counters& before) {
  const Counters& now = platform::Database::counters();
  return {now.connections - before.connections, now.commits - before.commits};
}

void Report(benchmark::State& state, const Counters& spent) {
  const double n = static_cast<double>(state.iterations());
  state.counters["connections"] = spent.connections / n;
  state.counters["commits"] = spent.commits / n;
}

// Every benchmark runs as repetitions and reports their median with its spread (the standard
// deviation and the coefficient of variation) in place of one mean, so that one slow run shows
// as spread rather than as a different figure. The mean comes with them.
void Spread(benchmark::internal::Benchmark* b) {
  b->Repetitions(9)->ReportAggregatesOnly(true);
}

void BM_Roll(benchmark::State& state) {
  env();
  const Counters before = platform::Database::counters();
  for (auto _ : state) Main()->UPPButton->click();
  Report(state, Since(before));
}
BENCHMARK(BM_Roll)->Unit(benchmark::kMillisecond)->Apply(Spread);

// A hired Sector character at the start of the first year of term 1.
void NewCareer() {
  quorvant::Main* m = Main();
  m->UPPButton->click();
  m->LineText->setText("Sector");
  m->DepartmentText->setText("Deck");
  Module1::SetTerm(1, 1);
  Module1::SaveInt("Rank", 1);
  m->PagePanel1->setCurrentIndex(5);
}

// Answers the choices a year may ask for within it: the owner/captain's confirmation and the
// skill pages (the first table). Returns false when the page asks nothing.
bool AnswerPage() {
  quorvant::Main* m = Main();
  switch (m->PagePanel1->Value()) {
    case 3:
      m->AssignmentConfirmButton->click();
      return true;
    case 8:
      m->SkillRadioButton(0)->click();
      m->SkillButton->click();
      return true;
    case 9:
      m->FTSkillRadioButton(0)->click();
      m->FTSkillButton->click();
      return true;
    default:
      return false;
  }
}

// One assignment-year as one step of a career: from entering page 5 to the year's end, where
// the next year's term line is written and its page set. The next year's own entry step is
// not run here: it is the next step. Careers go on from year to year; one that ends (death,
// reenlistment, mustering out) is followed by a new one, outside the timed span.
void BM_AssignmentYear(benchmark::State& state) {
  env();
  quorvant::Main* m = Main();
  const auto change = m->PagePanel1->Change;
  bool yearEnded = false;
  const auto setField = Module1::ui().SetField;
  Module1::ui().SetField = [&](const QString& name, const QString& text) {
    // Only the end of a year (SetTerm) writes the term within a year's step.
    if (name == "TermText") yearEnded = true;
    setField(name, text);
  };
  m->PagePanel1->Change = [&] {
    // Reenlistment and the senior officer's option follow only the end of a year.
    const int page = m->PagePanel1->Value();
    if (page == 10 || page == 6) yearEnded = true;
    if (!yearEnded) change();
  };
  Counters spent;
  NewCareer();
  for (auto _ : state) {
    state.PauseTiming();
    // The senior officer's option stands before the year: take it without the DM.
    if (m->PagePanel1->Value() == 6) {
      yearEnded = false;
      m->O4DMCheckBox->SetValue(false);
      m->O4DMButton->click();
      yearEnded = true;
    }
    if (m->PagePanel1->Value() != 5) NewCareer();
    yearEnded = false;
    const Counters before = platform::Database::counters();
    state.ResumeTiming();

    // As a Continue press enters it: one action of the user.
    platform::Dispatch([m] { m->PagePanel1->SetValue(5); });
    while (!yearEnded && AnswerPage()) {
    }

    state.PauseTiming();
    const Counters year = Since(before);
    spent.connections += year.connections;
    spent.commits += year.commits;
    // A year that didn't end (death) ends the career.
    if (!yearEnded) m->PagePanel1->setCurrentIndex(7);
    state.ResumeTiming();
  }
  m->PagePanel1->Change = change;
  Module1::ui().SetField = setField;
  Report(state, spent);
}
BENCHMARK(BM_AssignmentYear)->Unit(benchmark::kMillisecond)->Apply(Spread);

// A long career: seven terms of years, skills, benefits and their log lines.
void LongCareer() {
  quorvant::Main* m = Main();
  m->UPPButton->click();
  m->NameText->setText("Ilsa Varkonen");
  m->LineText->setText("Sector");
  m->DepartmentText->setText("Deck");
  Module1::SaveInt("Rank", 1);
  for (int term = 1; term <= 7; ++term) {
    for (int year = 1; year <= 4; ++year) {
      Module1::SetTerm(term, year);
      Module1::AddToLog("Assigned to Route");
      Module1::AddSA("Route");
      const QString skill = QStringList{"Pilot", "Navigation", "Steward", "Legal"}[year - 1];
      Module1::AddSkill(skill);
      Module1::AddToLog(skill + " +1");
      Module1::AddToLog("Bonus awarded: CR1000");
    }
    Module1::AddBenefit("Low Passage");
    Module1::AddToLog("Low Passage");
  }
}

QString LongCareerFile() {
  static const QString file = [] {
    env();
    LongCareer();
    const QString path = env().dir.filePath("long career.qdx4");
    env().dice.saveAnswers.push_back(path);
    FileModule::SaveCharacter();
    return path;
  }();
  return file;
}

void BM_SaveLongCareer(benchmark::State& state) {
  const QString path = LongCareerFile();
  LongCareer();
  Counters spent;
  for (auto _ : state) {
    state.PauseTiming();
    env().dice.saveAnswers.push_back(path);
    const Counters before = platform::Database::counters();
    state.ResumeTiming();
    ::App()->HandleMenuItem("FileSaveMenuItem");
    state.PauseTiming();
    const Counters save = Since(before);
    spent.connections += save.connections;
    spent.commits += save.commits;
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
  Report(state, spent);
}
BENCHMARK(BM_SaveLongCareer)->Unit(benchmark::kMillisecond)->Apply(Spread);

void BM_OpenLongCareer(benchmark::State& state) {
  const QString path = LongCareerFile();
  const Counters before = platform::Database::counters();
  // As an open request runs it: one action of the user.
  for (auto _ : state) platform::Dispatch([&] { FileModule::DoOpen(path); });
  state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
  Report(state, Since(before));
}
BENCHMARK(BM_OpenLongCareer)->Unit(benchmark::kMillisecond)->Apply(Spread);

// The long career's file with its log replaced: one line of 200,000 characters without a space,
// which the loader refuses (its time is that of reading and checking the file), and the largest
// log the loader takes, as many lines as allowed, each as long as allowed and without a space.
QString FileWithLog(const char* name, const QByteArray& log) {
  const QString path = env().dir.filePath(name);
  QFile in(LongCareerFile());
  QFile out(path);
  if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) return {};
  QByteArray text = in.readAll();
  const qsizetype from = text.indexOf("<creation_log text=\"") + 20;
  out.write(text.replace(from, text.indexOf("\"/>", from) - from, log));
  return path;
}

void OpenLog(benchmark::State& state, const char* name, const QByteArray& log, bool refused) {
  const QString path = FileWithLog(name, log);
  env().dice.refusalExpected = refused;
  env().dice.refusals = 0;
  for (auto _ : state) FileModule::DoOpen(path);
  env().dice.refusalExpected = false;
  if (env().dice.refusals != (refused ? int(state.iterations()) : 0))
    state.SkipWithError("the file was not handled as expected");
  state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
}

void BM_OpenLongLogLine(benchmark::State& state) {
  OpenLog(state, "long line.qdx4", "Age=18&#10;" + QByteArray(200000, 'x') + "&#10;", true);
}
BENCHMARK(BM_OpenLongLogLine)->Unit(benchmark::kMillisecond)->Apply(Spread);

void BM_OpenLargestLog(benchmark::State& state) {
  QByteArray log;
  for (int i = 0; i < 2000; ++i) log += QByteArray(200, 'x') + "&#10;";
  OpenLog(state, "largest log.qdx4", log, false);
}
BENCHMARK(BM_OpenLargestLog)->Unit(benchmark::kMillisecond)->Apply(Spread);

// ---- Start-up --------------------------------------------------------------------------------

// Start-up is timed in fresh processes, as a user meets it: from just before the process is
// started to its window shown and painted. Each probe reports its own figure.
qint64 NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

struct StartUpTimes {
  double total = -1;   // seconds from just before the process starts to its window painted
  double window = -1;  // the part of it spent making the window
};

// Runs one probe and returns its figures (negative when it failed).
StartUpTimes StartUpOnce(const QString& probe, const QString& runtimeDir) {
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Its own runtime folder: the child must not hand over to a Quorvant that the user runs.
  environment.insert("XDG_RUNTIME_DIR", runtimeDir);
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  const qint64 start = NowNs();
  child.start(probe, {QString::number(start)});
  if (!child.waitForFinished(30000) || child.exitCode() != 0) return {};
  const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
  if (figures.size() != 2) return {};
  return {figures[0].toLongLong() / 1e9, figures[1].toLongLong() / 1e9};
}

// The three kinds of start in turns, so that a busy machine slows them alike. "ratio" is the
// program's start against the empty window with the same four menus, "ratio_bare" against the
// bare empty window. "window_ms" is the program's start-up proper (its menus and the designed
// main window, built, shown and painted with the fonts their texts need) and
// "ratio_less_window" the ratio once that part is replaced by the menu window's own: what the
// program costs around its designed window.
void BM_StartUp(benchmark::State& state) {
  QTemporaryDir runtime;
  QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  StartUpTimes main{0, 0}, menus{0, 0}, bare{0, 0};
  const auto add = [](StartUpTimes& sum, const StartUpTimes& one) {
    sum.total += one.total;
    sum.window += one.window;
  };
  for (auto _ : state) {
    const StartUpTimes b = StartUpOnce(QUORVANT_EMPTY_PROBE, runtime.path());
    const StartUpTimes e = StartUpOnce(QUORVANT_MENUS_PROBE, runtime.path());
    const StartUpTimes m = StartUpOnce(QUORVANT_STARTUP_PROBE, runtime.path());
    if (b.total < 0 || e.total < 0 || m.total < 0) {
      state.SkipWithError("a start-up probe failed");
      break;
    }
    add(bare, b);
    add(menus, e);
    add(main, m);
    state.SetIterationTime(m.total);
  }
  if (state.iterations() == 0 || menus.total <= 0 || bare.total <= 0) return;
  const double n = static_cast<double>(state.iterations());
  state.counters["menus_window_ms"] = menus.total / n * 1e3;
  state.counters["bare_window_ms"] = bare.total / n * 1e3;
  state.counters["ratio"] = main.total / menus.total;
  state.counters["ratio_bare"] = main.total / bare.total;
  state.counters["window_ms"] = main.window / n * 1e3;
  state.counters["ratio_less_window"] = (main.total - main.window + menus.window) / menus.total;
}
BENCHMARK(BM_StartUp)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Apply(Spread);

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  quorvant::App app(argc, argv);
  quorvant::_Startup(app, false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::_Exit(0);
}
