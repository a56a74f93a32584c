#pragma once
// Small builders for the windows' control tables: each makes a control on its container, names
// it, places it in window coordinates and applies its text.

#include <QStringList>
#include <initializer_list>

#include "platform/widgets/controls.h"

namespace platform::build {

template <class T>
T* control(QWidget* parent, const QString& name, int left, int top, int width, int height) {
  T* c = new T(parent);
  platform::NameControl(c, name);
  platform::Place(c, left, top, width, height);
  return c;
}

// align: 0 left, 1 centre, 2 right.
inline platform::Label* label(QWidget* parent, const QString& name, int left, int top, int width,
                              int height, const QString& text, int align = 0,
                              bool multiline = false) {
  auto* l = control<platform::Label>(parent, name, left, top, width, height);
  l->SetMultiline(multiline);
  l->SetText(text);
  l->SetTextAlign(align);
  return l;
}

inline platform::TextField* field(QWidget* parent, const QString& name, int left, int top,
                                  int width, int height, int align = 0, int textSize = 0) {
  auto* f = new platform::TextField(parent);
  if (textSize) platform::SetTextSize(f, textSize);
  platform::NameControl(f, name);
  platform::Place(f, left, top, width, height);
  f->SetDisplayOnly();
  f->SetTextAlign(align);
  return f;
}

// A field that takes typing: a plain line edit with its border and focus ring.
inline platform::TextField* editField(QWidget* parent, const QString& name, int left, int top,
                                      int width, int height) {
  auto* f = control<platform::TextField>(parent, name, left, top, width, height);
  f->setFocusPolicy(Qt::StrongFocus);
  return f;
}

inline platform::PushButton* button(QWidget* parent, const QString& name, int left, int top,
                                    int width, int height, const QString& text) {
  auto* b = control<platform::PushButton>(parent, name, left, top, width, height);
  b->setText(text);
  return b;
}

inline platform::CheckBox* checkBox(QWidget* parent, const QString& name, int left, int top,
                                    int width, int height, const QString& text) {
  auto* c = control<platform::CheckBox>(parent, name, left, top, width, height);
  c->setText(text);
  return c;
}

inline platform::RadioButton* radio(platform::RadioArray& array, QWidget* parent, int index,
                                    int left, int top, int width, int height, const QString& text,
                                    bool on = false) {
  platform::RadioButton* r = array.Add(parent, index);
  platform::Place(r, left, top, width, height);
  array.UpdateTabStops();
  r->setText(text);
  if (on) r->SetValue(true);
  return r;
}

// A push button that Return presses.
inline platform::PushButton* defaultButton(QWidget* parent, const QString& name, int left, int top,
                                           int width, int height, const QString& text) {
  platform::PushButton* b = button(parent, name, left, top, width, height, text);
  b->SetDefaultButton(true);
  return b;
}

// The lines of a multi-line text, joined by carriage returns as the labels keep them.
inline QString lines(std::initializer_list<const char*> parts) {
  QStringList list;
  for (const char* part : parts) list << QString::fromUtf8(part);
  return list.join(QChar('\r'));
}

// Styles that hand the control back, so that a table row stays one statement.
template <class T>
T* smallFont(T* c) {
  platform::SetSmallFont(c);
  return c;
}

template <class T>
T* bold(T* c) {
  platform::SetBold(c);
  return c;
}

template <class T>
T* tabStop(T* c) {
  c->setFocusPolicy(Qt::TabFocus);
  return c;
}

}  // namespace platform::build
