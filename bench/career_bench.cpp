// What users wait for: Roll, and one assignment-year, driven through the real handlers on the
// offscreen platform with scripted dice. Reports the time per action and the database
// connections and commits each action makes.
//
// Run by hand: cmake -DQUORVANT_BENCH=ON, build quorvant_bench, run build/bench/quorvant_bench.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "files/startup.h"
#include "main_window/main.h"
#include "platform/database.h"
#include "platform/seams.h"
#include "rules/module1.h"
#include "shell/app.h"
#include "shell/log_window.h"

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

void report(benchmark::State& state, const platform::Database::Counters& before) {
  auto& after = platform::Database::counters();
  double n = static_cast<double>(state.iterations());
  state.counters["connections"] = (after.connections - before.connections) / n;
  state.counters["commits"] = (after.commits - before.commits) / n;
}

void BM_Roll(benchmark::State& state) {
  env();
  auto before = platform::Database::counters();
  for (auto _ : state) Main()->UPPButton->click();
  report(state, before);
}
BENCHMARK(BM_Roll)->Unit(benchmark::kMillisecond);

void BM_AssignmentYear(benchmark::State& state) {
  env();
  platform::Database::Counters spent;
  for (auto _ : state) {
    state.PauseTiming();
    // A hired Sector character at the start of a year of term 1.
    Main()->UPPButton->click();
    Main()->LineText->setText("Sector");
    Main()->DepartmentText->setText("Deck");
    Module1::SetTerm(1, 1);
    Module1::SaveInt("Rank", 1);
    auto before = platform::Database::counters();
    state.ResumeTiming();
    // One year: the draw, survival, exam, bonus; a skill page if the year gives one.
    Main()->PagePanel1->SetValue(5);
    if (Main()->PagePanel1->Value() == 8) {
      Main()->SkillRadioButton(0)->click();
      Main()->SkillButton->click();
    }
    state.PauseTiming();
    auto& after = platform::Database::counters();
    spent.connections += after.connections - before.connections;
    spent.commits += after.commits - before.commits;
    state.ResumeTiming();
  }
  state.counters["connections"] = spent.connections / static_cast<double>(state.iterations());
  state.counters["commits"] = spent.commits / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AssignmentYear)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  quorvant::App app(argc, argv);
  FileModule::StartUp(app, false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
