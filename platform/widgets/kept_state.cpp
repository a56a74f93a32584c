#include "platform/widgets/kept_state.h"

#include <QApplication>
#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "platform/widgets/controls.h"
#include "platform/widgets/window.h"

namespace platform {

namespace {

struct Kept {
  // Values first, then enabled and hidden flags, then the pages: a page set last shows the
  // controls as they were.
  std::vector<std::function<void()>> values, flags, pages;
  // Each array with its window, which it goes with.
  std::map<RadioArray*, QPointer<QWidget>> arrays;
  std::vector<QPointer<QWidget>> windows;
};

template <class W>
QPointer<W> guard(W* w) {
  return QPointer<W>(w);
}

// A popup's or a list box's rows and the row chosen, put back with its change event blocked.
template <class List>
std::function<void()> keepRows(List* list) {
  const auto rowsOf = [](List* l) {
    QStringList rows;
    for (int i = 0; i < l->ListCount(); ++i) rows << l->List(i);
    return rows;
  };
  return [g = guard(list), rowsOf, rows = rowsOf(list), row = list->ListIndex()] {
    if (!g) return;
    const QStringList now = rowsOf(g.data());
    if (now == rows && g->ListIndex() == row) return;
    QSignalBlocker block(g.data());
    if (now != rows) {
      g->clear();
      g->addItems(rows);
    }
    g->SetListIndex(row);
  };
}

void keepControl(QWidget* w, Kept& k) {
  if (auto* f = dynamic_cast<TextField*>(w)) {
    k.values.push_back([g = guard(f), text = f->text()] {
      if (!g || g->text() == text) return;
      g->setText(text);
      if (g->isReadOnly()) g->setCursorPosition(0);
    });
  } else if (auto* a = dynamic_cast<TextArea*>(w)) {
    k.values.push_back([g = guard(a), text = a->Text(), bold = a->BoldRanges(),
                        scrolled = a->verticalScrollBar()->value()] {
      if (!g || (g->Text() == text && g->BoldRanges() == bold)) return;
      g->SetText(text);
      for (const auto& [start, length] : bold) g->SetBold(start, length);
      g->verticalScrollBar()->setValue(scrolled);
    });
  } else if (auto* r = dynamic_cast<RadioButton*>(w)) {
    k.arrays.emplace(r->Array(), r->window());
    k.values.push_back([g = guard(r), on = r->isChecked()] {
      if (!g || g->isChecked() == on) return;
      QSignalBlocker block(g.data());
      g->setChecked(on);
    });
  } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
    k.values.push_back([g = guard(c), on = c->isChecked()] {
      if (!g || g->isChecked() == on) return;
      QSignalBlocker block(g.data());
      g->setChecked(on);
    });
  } else if (auto* p = dynamic_cast<PopupMenu*>(w)) {
    // Blocked, its change event doesn't run; the list shows the row chosen again.
    k.values.push_back(keepRows(p));
  } else if (auto* l = dynamic_cast<ListBox*>(w)) {
    k.values.push_back(keepRows(l));
  } else if (auto* lb = dynamic_cast<Label*>(w)) {
    k.values.push_back([g = guard(lb), text = lb->Text()] {
      if (g && g->Text() != text) g->SetText(text);
    });
  } else if (auto* pp = dynamic_cast<PagePanel*>(w)) {
    k.pages.push_back([g = guard(pp), page = pp->currentIndex()] {
      if (!g || g->currentIndex() == page) return;
      QSignalBlocker block(g.data());
      g->setCurrentIndex(page);
    });
  }
  // The program's own controls, named as it names them: the parts Qt builds inside a control
  // and the pages, which their panel shows and hides, keep to their own rules.
  const QString name = w->objectName();
  if (name.isEmpty() || name.startsWith("qt_") || qobject_cast<QStackedWidget*>(w->parentWidget()))
    return;
  k.flags.push_back(
      [g = guard(w), off = w->testAttribute(Qt::WA_ForceDisabled), hidden = w->isHidden()] {
        if (!g) return;
        if (g->isHidden() != hidden) g->setHidden(hidden);
        if (g->testAttribute(Qt::WA_ForceDisabled) != off) g->setEnabled(!off);
      });
}

}  // namespace

std::function<void()> KeepWindows() {
  auto k = std::make_shared<Kept>();
  for (QWidget* top : QApplication::topLevelWidgets()) {
    auto* window = dynamic_cast<Window*>(top);
    if (!window) continue;
    k->windows.emplace_back(window);
    for (QWidget* w : window->Content()->findChildren<QWidget*>()) keepControl(w, *k);
  }
  return [k] {
    // A window that the action built (the log, with the first line logged) had no lines before
    // it: its text areas go back to the empty text they were built with.
    for (QWidget* top : QApplication::topLevelWidgets()) {
      auto* window = dynamic_cast<Window*>(top);
      if (!window || std::find(k->windows.begin(), k->windows.end(), window) != k->windows.end())
        continue;
      for (TextArea* a : window->Content()->findChildren<TextArea*>()) a->SetText("");
    }
    for (const auto& put : k->values) put();
    for (const auto& put : k->flags) put();
    for (const auto& put : k->pages) put();
    // The members were set with their signals blocked: the Tab stop follows them now.
    for (const auto& [array, window] : k->arrays)
      if (window) array->UpdateTabStops();
  };
}

}  // namespace platform
