#pragma once
// Controls with the behaviour the program's windows expect: positions in window coordinates,
// carriage-return texts, radio arrays that code can turn off, change events that also fire when
// code selects a row, a page panel whose setter always runs its entry step, a log text area.

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/files.h"

namespace platform {

// Converts a text whose lines are separated by carriage returns into one Qt shows as lines.
QString ShownText(const QString& text);

// Puts w at (left, top) of its window's content area, whatever container it lies in.
void Place(QWidget* w, int left, int top, int width, int height);

// Names a control as the program names it; an array member is "Name_i" with property "Index".
void NameControl(QWidget* w, const QString& name, int index = -1);

// Whether a user's action on control may act now: its page or placard shows, no sheet or dialog
// other than its own window waits for an answer, and no Quit is under way. A control on a page
// that is not shown can still be reached through the accessibility interface.
bool Acts(const QWidget* control);

// Font helpers: a text size in points, the system's small font, bold.
void SetTextSize(QWidget* w, int points);
void SetSmallFont(QWidget* w);
void SetBold(QWidget* w, bool bold = true);

class Label : public QLabel {
 public:
  explicit Label(QWidget* parent);
  QString Text() const { return text_; }
  void SetText(const QString& text);
  void SetMultiline(bool on) { setWordWrap(on); }
  // Left 0, centre 1, right 2.
  void SetTextAlign(int align);

 private:
  QString text_;
};

// A single-line field. To assistive technology a read-only field is read-only text that takes no
// edit.
class TextField : public QLineEdit {
 public:
  explicit TextField(QWidget* parent);
  // The header style: read-only, no border, no focus, the text shown from its start.
  void SetDisplayOnly();
  void SetTextAlign(int align);
};

// A push button whose one click is one step: the second press of a double click does nothing,
// also when the first press moved on to a page whose button stands at the same place.
class PushButton : public QPushButton {
 public:
  explicit PushButton(QWidget* parent);
  std::function<void()> Action;
  // The default button is the one the Return key presses (in its window).
  void SetDefaultButton(bool on);
  bool IsDefaultButton() const { return default_; }

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  bool default_ = false;
};

// A check box; its Action runs for every click, also one made through the accessibility
// interface.
class CheckBox : public QCheckBox {
 public:
  explicit CheckBox(QWidget* parent);
  bool Value() const { return isChecked(); }
  void SetValue(bool v) { setChecked(v); }
  std::function<void()> Action;

 protected:
  void nextCheckState() override;
};

class RadioArray;

// A radio button that belongs to an array: clicking turns it on and its array's others off, and
// runs the array's Action with the member; code may turn any member on or off. To assistive
// technology it is a radio button whose every action is that click. With the focus, Space clicks
// it and the arrow keys click the array's next or previous member that can be chosen.
class RadioButton : public QRadioButton {
 public:
  RadioButton(QWidget* parent, RadioArray* array, int index);
  const int Index;
  bool Value() const { return isChecked(); }
  void SetValue(bool v);
  RadioArray* Array() const { return array_; }

 protected:
  // The second press of a double click does nothing, as on a push button.
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void nextCheckState() override;
  void keyPressEvent(QKeyEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool event(QEvent* e) override;

 private:
  RadioArray* array_;
};

// An array is one Tab stop: the member that is on, or the first that can be chosen when none
// is (disabled and hidden members can't). Members follow one another in reading order (by rows,
// then from left to right), for the arrow keys and for that first member.
class RadioArray {
 public:
  explicit RadioArray(QString name) : name_(std::move(name)) {}
  const QString& name() const { return name_; }
  RadioButton* Add(QWidget* parent, int index);
  // The member whose Index is i, or null.
  RadioButton* operator()(int i) const;
  int Count() const { return static_cast<int>(members_.size()); }
  // Runs for every member clicked by the user (not for SetValue).
  std::function<void(RadioButton*)> Action;
  // Makes every member a Tab stop of its own (before the members are added).
  void SetEveryMemberATabStop() { everyMemberStops_ = true; }
  // The members in reading order.
  std::vector<RadioButton*> InReadingOrder() const;
  // Chooses the Tab stop again; members call it when they change, and the builder once it has
  // placed a member (a hidden widget gets no move event).
  void UpdateTabStops();
  // Whether the Tab key stops at b, by the rule above (also before UpdateTabStops has run for
  // a change under way).
  bool IsTabStop(const RadioButton* b) const;

 private:
  friend class RadioButton;
  RadioButton* stop() const;
  void turnOthersOff(RadioButton* on);
  // Clicks the member after (or before) from that can be chosen; from itself when it is the only
  // one and still off.
  void moveFrom(RadioButton* from, bool forward);
  QString name_;
  std::vector<RadioButton*> members_;
  bool everyMemberStops_ = false;
};

class PopupMenu : public QComboBox {
 public:
  explicit PopupMenu(QWidget* parent);
  std::function<void()> Change;
  void AddRow(const QString& text);
  void DeleteAllRows();
  int ListIndex() const { return currentIndex(); }
  // Selects row i; the change event runs when the selection changes. Within an action, a failure
  // of the change event is thrown from here, once Qt has returned.
  void SetListIndex(int i);
  QString Text() const { return currentIndex() < 0 ? QString() : currentText(); }
  int ListCount() const { return count(); }
  QString List(int i) const { return itemText(i); }
  void hidePopup() override;

 private:
  // The list's selection shows the row chosen, so that assistive technology reads it as chosen.
  void ShowSelectionInList();
  void TakeSelectionFromList();
  void TellTheName();
  bool showingSelection_ = false;
};

class ListBox : public QListWidget {
 public:
  explicit ListBox(QWidget* parent);
  std::function<void()> Change;
  void AddRow(const QString& text);
  void DeleteAllRows();
  int ListIndex() const { return currentRow(); }
  // Selects row i; the change event runs when the selection changes.
  void SetListIndex(int i);
  QString Text() const;
  int ListCount() const { return count(); }
  QString List(int i) const;

 protected:
  void focusInEvent(QFocusEvent* e) override;
};

// A read-only text area whose own text (lines ending in EndOfLine) is the truth; the widget shows
// it, with bold ranges. Assistive technology can read and select it, never edit it.
class TextArea : public QTextEdit {
 public:
  explicit TextArea(QWidget* parent);
  QString Text() const { return text_; }
  void SetText(const QString& text);
  void AppendText(const QString& text);
  // Sets the characters [start, start + length) of the text in bold.
  void SetBold(int start, int length);
  // The ranges set in bold since the text was last set, in their order.
  const std::vector<std::pair<int, int>>& BoldRanges() const { return bold_; }
  void ScrollToEnd();

 private:
  QString text_;
  std::vector<std::pair<int, int>> bold_;
};

// A flat panel that groups a page's controls; hiding it hides them.
class Placard : public QFrame {
 public:
  explicit Placard(QWidget* parent);
};

class GroupBox : public QGroupBox {
 public:
  explicit GroupBox(QWidget* parent);
};

// A straight line between two points of the window, drawn with a pen of the given width.
class LineControl : public QWidget {
 public:
  explicit LineControl(QWidget* parent);
  void SetPoints(int x1, int y1, int x2, int y2, int width = 1);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QPoint a_, b_;
  int width_ = 1;
};

class ImageWell : public QLabel {
 public:
  explicit ImageWell(QWidget* parent);
  void SetImage(const QPixmap* picture);
};

// Numbered pages of which one shows. Setting the page always runs Change, also when that page
// already shows, before the setter returns; the focus then goes to the page's first stop
// (platform/widgets/focus.h), or to the stand-in when the page has none. It goes there straight,
// once the last page that the entry steps set shows: a screen reader hears that one control,
// never the stand-in, the page or a control on the way.
class PagePanel : public QStackedWidget {
 public:
  PagePanel(QWidget* parent, int pages);
  std::function<void()> Change;
  int Value() const { return currentIndex(); }
  void SetValue(int page);
  QWidget* Page(int i) const { return widget(i); }
  void SetFocusWhenNoStop(QWidget* w) { standIn_ = w; }
  QWidget* FocusWhenNoStop() const { return standIn_; }
  // Whether a page of a panel in w's window is being set, its entry steps running: the focus
  // waits where it was (on a control now hidden or disabled, maybe) until the page change
  // places it.
  static bool Changing(const QWidget* w);

 private:
  // Shows page without moving the focus.
  void showPage(int page);
  QPointer<QWidget> standIn_;
};

}  // namespace platform
