#include "platform/widgets/controls.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleHints>
#include <QTextCursor>
#include <algorithm>

#include "platform/core/actions.h"
#include "platform/widgets/accessible.h"
#include "platform/widgets/focus.h"
#include "platform/widgets/waiting.h"
#include "platform/widgets/window.h"

namespace platform {

QString ShownText(const QString& text) {
  QString t = text;
  t.replace("\r\n", "\n");
  t.replace('\r', '\n');
  return t;
}

static QWidget* contentOf(QWidget* w) {
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
    if (p->property("quorvantContent").toBool() || p->isWindow()) return p;
  }
  return nullptr;
}

void Place(QWidget* w, int left, int top, int width, int height) {
  QWidget* content = contentOf(w);
  QPoint origin(0, 0);
  if (content && w->parentWidget() != content)
    origin = w->parentWidget()->mapTo(content, QPoint(0, 0));
  w->setGeometry(left - origin.x(), top - origin.y(), width, height);
}

void NameControl(QWidget* w, const QString& name, int index) {
  if (index < 0) {
    w->setObjectName(name);
  } else {
    w->setObjectName(name + "_" + QString::number(index));
    w->setProperty("Index", index);
  }
}

void SetTextSize(QWidget* w, int points) {
  // Windows are laid out in points drawn one to a pixel, so a text size is one too.
  QFont f = w->font();
  f.setPixelSize(points);
  w->setFont(f);
}

void SetSmallFont(QWidget* w) {
  // Sized so that lines stand 13 points apart, as the pages' tables are laid out.
  // The small texts were laid out for a narrower face: take a condensed one where there is one.
  QFont f = w->font();
  f.setPixelSize(11);
  f.setStretch(QFont::SemiCondensed);
  w->setFont(f);
}

void SetBold(QWidget* w, bool bold) {
  QFont f = w->font();
  f.setBold(bold);
  w->setFont(f);
}

static Qt::Alignment alignmentOf(int align) {
  switch (align) {
    case 1:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    case 2:
      return Qt::AlignRight | Qt::AlignVCenter;
    default:
      return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

bool Acts(const QWidget* control) {
  if (Quitting()) return false;
  const QWidget* window = control->window();
  if (control != window && !control->isVisibleTo(window)) return false;
  const QWidget* awaited = AwaitedWindow();
  return !awaited || awaited == window;
}

namespace {

// The last press a push or radio button took, by the events' own clock. The platform reports the
// second press of a double click as a double click; a press that comes as close to the last one in
// time and place (the platform did not pair them) is taken as one as well.
bool lastPressValid = false;
quint64 lastPressTime = 0;
QPointF lastPressAt;

// Whether a press is the first of a click, to be handled; the second press of a double click is
// taken and does nothing. A first press becomes the last press.
bool firstPress(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return true;
  const QStyleHints* hints = QGuiApplication::styleHints();
  const QPointF at = e->globalPosition();
  if (lastPressValid && e->timestamp() >= lastPressTime &&
      e->timestamp() - lastPressTime < quint64(hints->mouseDoubleClickInterval()) &&
      (at - lastPressAt).manhattanLength() <= hints->mouseDoubleClickDistance()) {
    // A third press is a click of its own.
    lastPressValid = false;
    e->accept();
    return false;
  }
  lastPressValid = true;
  lastPressTime = e->timestamp();
  lastPressAt = at;
  return true;
}

// The platform's second press of a double click: the first press already made the step (the
// second may land on another control, after the first changed the page or closed a sheet). A
// third press is a click of its own.
void takeDoubleClick(QMouseEvent* e) {
  lastPressValid = false;
  e->accept();
}

}  // namespace

// ---- Label ---------------------------------------------------------------------------------

Label::Label(QWidget* parent) : QLabel(parent) {
  InstallAccessibleInterfaces();
  setTextFormat(Qt::PlainText);
}

void Label::SetText(const QString& text) {
  text_ = text;
  setText(ShownText(text));
  TellLabelChanged(this);
}

void Label::SetTextAlign(int align) {
  Qt::Alignment a = alignmentOf(align);
  if (wordWrap()) a = (a & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
  setAlignment(a);
}

// ---- TextField -----------------------------------------------------------------------------

TextField::TextField(QWidget* parent) : QLineEdit(parent) {
  InstallAccessibleInterfaces();
}

void TextField::SetDisplayOnly() {
  setReadOnly(true);
  setFrame(false);
  // No inner margin, and the text shown from its start: the one-digit fields are barely wider
  // than their digit, and a line edit scrolls to keep its cursor, at the end, in view. Only while
  // it is read-only: a field that takes typing keeps its cursor where the user types.
  setTextMargins(-2, 0, -2, 0);
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (isReadOnly()) setCursorPosition(0);
  });
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_MacShowFocusRect, false);
  QPalette p = palette();
  p.setColor(QPalette::Base, Qt::white);
  p.setColor(QPalette::Text, Qt::black);
  setPalette(p);
}

void TextField::SetTextAlign(int align) {
  setAlignment(alignmentOf(align));
}

// ---- PushButton ----------------------------------------------------------------------------

PushButton::PushButton(QWidget* parent) : QPushButton(parent) {
  setFocusPolicy(Qt::NoFocus);
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, this, [this] {
    const PressFocus focus(this);
    if (Action && Acts(this)) Dispatch(Action);
  });
}

void PushButton::SetDefaultButton(bool on) {
  default_ = on;
  setDefault(on);
}

void PushButton::mousePressEvent(QMouseEvent* e) {
  if (firstPress(e)) QPushButton::mousePressEvent(e);
}

void PushButton::mouseDoubleClickEvent(QMouseEvent* e) {
  takeDoubleClick(e);
}

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent) {
  InstallAccessibleInterfaces();
  connect(this, &QAbstractButton::clicked, this, [this] {
    const PressFocus focus(this);
    if (Action && Acts(this)) Dispatch(Action);
  });
}

void CheckBox::nextCheckState() {
  if (Acts(this)) QCheckBox::nextCheckState();
}

// ---- Radio arrays --------------------------------------------------------------------------

RadioButton::RadioButton(QWidget* parent, RadioArray* array, int index)
    : QRadioButton(parent), Index(index), array_(array) {
  InstallAccessibleInterfaces();
  setAutoExclusive(false);
  setFocusPolicy(Qt::NoFocus);
  NameControl(this, array->name(), index);
  connect(this, &QAbstractButton::clicked, this, [this] {
    const PressFocus focus(this);
    if (array_->Action && Acts(this)) Dispatch([this] { array_->Action(this); });
  });
  connect(this, &QAbstractButton::toggled, this, [this] { array_->UpdateTabStops(); });
}

void RadioButton::SetValue(bool v) {
  setChecked(v);
  if (v) array_->turnOthersOff(this);
}

void RadioButton::mousePressEvent(QMouseEvent* e) {
  if (firstPress(e)) QRadioButton::mousePressEvent(e);
}

void RadioButton::mouseDoubleClickEvent(QMouseEvent* e) {
  takeDoubleClick(e);
}

void RadioButton::nextCheckState() {
  // A click turns a member on, never off, like a radio group.
  if (Acts(this)) SetValue(true);
}

void RadioButton::keyPressEvent(QKeyEvent* e) {
  const bool plain = !(e->modifiers() & ~Qt::KeypadModifier);
  const int key = e->key();
  if (plain &&
      (key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down)) {
    e->accept();
    array_->moveFrom(this, key == Qt::Key_Right || key == Qt::Key_Down);
    return;
  }
  QRadioButton::keyPressEvent(e);
}

void RadioButton::changeEvent(QEvent* e) {
  QRadioButton::changeEvent(e);
  if (e->type() == QEvent::EnabledChange) array_->UpdateTabStops();
}

bool RadioButton::event(QEvent* e) {
  const bool result = QRadioButton::event(e);
  // Placing a member changes the reading order; showing or hiding it, whether it can be chosen.
  if (e->type() == QEvent::Move || e->type() == QEvent::ShowToParent ||
      e->type() == QEvent::HideToParent)
    array_->UpdateTabStops();
  return result;
}

RadioButton* RadioArray::Add(QWidget* parent, int index) {
  auto* b = new RadioButton(parent, this, index);
  members_.push_back(b);
  UpdateTabStops();
  return b;
}

namespace {

// Whether the user can choose b: enabled and not hidden of its own (its page may be hidden).
bool choosable(const RadioButton* b) {
  return b->isEnabled() && !b->isHidden();
}

}  // namespace

std::vector<RadioButton*> RadioArray::InReadingOrder() const {
  auto at = [](const RadioButton* b) { return b->mapTo(b->window(), QPoint(0, 0)); };
  std::vector<RadioButton*> byTop = members_;
  std::stable_sort(byTop.begin(), byTop.end(),
                   [&](RadioButton* a, RadioButton* b) { return at(a).y() < at(b).y(); });
  // A member begins a new row when its top lies below the middle of the row's first member.
  std::vector<std::pair<int, RadioButton*>> rows;
  int row = -1, rowMiddle = 0;
  for (RadioButton* b : byTop) {
    if (row < 0 || at(b).y() >= rowMiddle) {
      ++row;
      rowMiddle = at(b).y() + b->height() / 2;
    }
    rows.emplace_back(row, b);
  }
  std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : at(a.second).x() < at(b.second).x();
  });
  std::vector<RadioButton*> order;
  for (const auto& r : rows) order.push_back(r.second);
  return order;
}

RadioButton* RadioArray::stop() const {
  for (RadioButton* b : members_)
    if (b->isChecked() && choosable(b)) return b;
  for (RadioButton* b : InReadingOrder())
    if (choosable(b)) return b;
  return nullptr;
}

bool RadioArray::IsTabStop(const RadioButton* b) const {
  if (!choosable(b)) return false;
  return everyMemberStops_ || b == stop();
}

void RadioArray::UpdateTabStops() {
  if (everyMemberStops_) {
    for (RadioButton* b : members_) b->setFocusPolicy(Qt::TabFocus);
    return;
  }
  RadioButton* stop = this->stop();
  bool focusInArray = false;
  for (RadioButton* b : members_) {
    b->setFocusPolicy(b == stop ? Qt::TabFocus : Qt::NoFocus);
    focusInArray = focusInArray || b->hasFocus();
  }
  // The focus follows the member turned on, as in any radio group; a press or a page change
  // under way places it itself, at its end.
  if (focusInArray && stop && !stop->hasFocus() && stop->isChecked() && !FocusWaits(stop))
    stop->setFocus(Qt::OtherFocusReason);
}

void RadioArray::moveFrom(RadioButton* from, bool forward) {
  if (!Acts(from)) return;
  const std::vector<RadioButton*> order = InReadingOrder();
  const int n = static_cast<int>(order.size());
  const int at = static_cast<int>(std::find(order.begin(), order.end(), from) - order.begin());
  RadioButton* target = nullptr;
  for (int step = 1; step < n && !target; ++step) {
    RadioButton* b = order[((forward ? at + step : at - step) % n + n) % n];
    if (choosable(b)) target = b;
  }
  if (!target) {
    if (from->isChecked()) return;
    target = from;
  }
  // As a click: the member takes the focus with the press, then is clicked.
  target->setFocus(Qt::OtherFocusReason);
  target->click();
}

RadioButton* RadioArray::operator()(int i) const {
  for (RadioButton* b : members_)
    if (b->Index == i) return b;
  return nullptr;
}

void RadioArray::turnOthersOff(RadioButton* on) {
  for (RadioButton* b : members_)
    if (b != on) b->setChecked(false);
}

// ---- PopupMenu and ListBox -----------------------------------------------------------------

PopupMenu::PopupMenu(QWidget* parent) : QComboBox(parent) {
  InstallAccessibleInterfaces();
  setFocusPolicy(Qt::NoFocus);
  connect(this, &QComboBox::currentIndexChanged, this, [this] {
    ShowSelectionInList();
    if (Change) Dispatch(Change);
  });
  // Assistive technology chooses a row by selecting it in the list, which by itself only
  // highlights it: while the list isn't open, that selection is the choice; in the open list it
  // becomes the list's current row, which Return takes (the user's own arrows and clicks move
  // both at once and commit there).
  connect(view()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { TakeSelectionFromList(); });
}

void PopupMenu::SetListIndex(int i) {
  setCurrentIndex(i);
  // Also when the change event is blocked.
  ShowSelectionInList();
  // A change event that failed ends the action here, past Qt's frames.
  RaiseWaitingFailure();
}

void PopupMenu::TellTheName() {
  // To assistive technology the popup is named by the row it shows.
  if (!QAccessible::isActive()) return;
  QAccessibleEvent renamed(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&renamed);
}

void PopupMenu::hidePopup() {
  QComboBox::hidePopup();
  // A row highlighted in the open list and then left (Escape) is not the choice.
  ShowSelectionInList();
}

void PopupMenu::ShowSelectionInList() {
  TellTheName();
  QItemSelectionModel* rows = view()->selectionModel();
  const QModelIndex current = model()->index(currentIndex(), modelColumn(), rootModelIndex());
  if (rows->isSelected(current) && rows->selectedIndexes().size() == 1) return;
  showingSelection_ = true;
  if (current.isValid())
    rows->select(current, QItemSelectionModel::ClearAndSelect);
  else
    rows->clearSelection();
  showingSelection_ = false;
}

void PopupMenu::TakeSelectionFromList() {
  if (showingSelection_) return;
  QItemSelectionModel* rows = view()->selectionModel();
  const QModelIndexList selected = rows->selectedIndexes();
  // A selection replaced in two steps (cleared, then a row selected) acts on the second.
  if (selected.size() != 1) return;
  if (view()->isVisible()) {
    if (rows->currentIndex() != selected.first())
      rows->setCurrentIndex(selected.first(), QItemSelectionModel::NoUpdate);
    return;
  }
  const int row = selected.first().row();
  if (row == currentIndex()) return;
  if (Acts(this))
    setCurrentIndex(row);
  else
    ShowSelectionInList();
}

void PopupMenu::AddRow(const QString& text) {
  // Adding keeps the selection as it was: a first row isn't selected by itself.
  QSignalBlocker block(this);
  int keep = currentIndex();
  addItem(text);
  setCurrentIndex(keep);
}

void PopupMenu::DeleteAllRows() {
  QSignalBlocker block(this);
  clear();
  setCurrentIndex(-1);
  ShowSelectionInList();
}

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
  connect(this, &QListWidget::currentRowChanged, this, [this] {
    if (Change) Dispatch(Change);
  });
  // Assistive technology chooses a row by selecting it, which by itself leaves the current row
  // (the one the program reads) as it was: the selection is the choice. A click or an arrow key
  // moves both at once and changes nothing more here.
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.size() != 1 || selected.first().row() == currentRow()) return;
    // A row the program refuses is unselected again, so that it can be chosen later.
    if (Acts(this))
      setCurrentRow(selected.first().row());
    else if (currentRow() >= 0)
      setCurrentRow(currentRow());
    else
      clearSelection();
  });
}

void ListBox::SetListIndex(int i) {
  setCurrentRow(i);
  RaiseWaitingFailure();
}

void ListBox::focusInEvent(QFocusEvent* e) {
  // The view makes its first row current when it gains focus; a list box selects only what the
  // user or the program picks.
  if (currentRow() >= 0) {
    QListWidget::focusInEvent(e);
    return;
  }
  QSignalBlocker block(this);
  QListWidget::focusInEvent(e);
  if (currentRow() >= 0) setCurrentRow(-1);
}

void ListBox::AddRow(const QString& text) {
  QSignalBlocker block(this);
  int keep = currentRow();
  addItem(text);
  setCurrentRow(keep);
}

void ListBox::DeleteAllRows() {
  QSignalBlocker block(this);
  clear();
  setCurrentRow(-1);
}

QString ListBox::Text() const {
  QListWidgetItem* it = currentItem();
  return it && currentRow() >= 0 ? it->text() : QString();
}

QString ListBox::List(int i) const {
  QListWidgetItem* it = item(i);
  return it ? it->text() : QString();
}

// ---- TextArea ------------------------------------------------------------------------------

TextArea::TextArea(QWidget* parent) : QTextEdit(parent) {
  InstallAccessibleInterfaces();
  setReadOnly(true);
  setAcceptRichText(false);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QTextEdit::WidgetWidth);
}

void TextArea::SetText(const QString& text) {
  text_ = text;
  bold_.clear();
  setPlainText(ShownText(text));
}

void TextArea::AppendText(const QString& text) {
  text_ += text;
  QTextCursor c(document());
  c.movePosition(QTextCursor::End);
  c.setCharFormat(QTextCharFormat());
  c.insertText(ShownText(text));
}

void TextArea::SetBold(int start, int length) {
  if (start < 0 || length <= 0) return;
  bold_.emplace_back(start, length);
  // The range counts in the text as set; the document shows a carriage return and line feed as
  // one line end, so both ends are mapped through the shown text.
  const int from = ShownText(text_.left(start)).size();
  const int to =
      std::min<int>(ShownText(text_.left(start + length)).size(), document()->characterCount() - 1);
  if (from >= to) return;
  QTextCursor c(document());
  c.setPosition(from);
  c.setPosition(to, QTextCursor::KeepAnchor);
  QTextCharFormat f;
  f.setFontWeight(QFont::Bold);
  c.mergeCharFormat(f);
}

void TextArea::ScrollToEnd() {
  // Lay the text out to its end first, so that the scroll bar knows the whole length.
  QTextCursor c = textCursor();
  c.movePosition(QTextCursor::End);
  setTextCursor(c);
  ensureCursorVisible();
  QScrollBar* bar = verticalScrollBar();
  bar->setValue(bar->maximum());
}

// ---- Containers, lines, images, pages ------------------------------------------------------

Placard::Placard(QWidget* parent) : QFrame(parent) {
  InstallAccessibleInterfaces();
  setFrameShape(QFrame::StyledPanel);
  setFrameShadow(QFrame::Plain);
}

GroupBox::GroupBox(QWidget* parent) : QGroupBox(parent) {}

LineControl::LineControl(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineControl::SetPoints(int x1, int y1, int x2, int y2, int width) {
  width_ = width;
  int left = std::min(x1, x2), top = std::min(y1, y2);
  int w = std::abs(x2 - x1) + width, h = std::abs(y2 - y1) + width;
  Place(this, left, top, w, h);
  a_ = QPoint(x1 - left, y1 - top);
  b_ = QPoint(x2 - left, y2 - top);
  update();
}

void LineControl::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(QPen(Qt::black, width_));
  p.drawLine(a_, b_);
}

ImageWell::ImageWell(QWidget* parent) : QLabel(parent) {
  setAlignment(Qt::AlignCenter);
}

void ImageWell::SetImage(const QPixmap* picture) {
  if (picture && !picture->isNull())
    setPixmap(*picture);
  else
    clear();
}

PagePanel::PagePanel(QWidget* parent, int pages) : QStackedWidget(parent) {
  for (int i = 0; i < pages; ++i) {
    auto* page = new QWidget(this);
    page->setObjectName(QString("Page_%1").arg(i));
    addWidget(page);
  }
}

namespace {

// The page changes under way, an entry step's nested in its page's, and their window.
int pageChanges = 0;
QPointer<QWidget> changing;

}  // namespace

bool PagePanel::Changing(const QWidget* w) {
  return pageChanges > 0 && w && changing == w->window();
}

void PagePanel::showPage(int page) {
  QSignalBlocker block(this);
  QWidget* next = widget(page);
  QWidget* shown = currentWidget();
  QWidget* focus = window()->focusWidget();
  // Qt's stack hands the focus on from the page it hides to the one it shows: to that page's
  // last focus, its first Tab stop or the page itself. The new page can't take it while disabled.
  const bool handedOn =
      next != shown && focus && shown && shown->isAncestorOf(focus) && next->isEnabled();
  if (handedOn) next->setEnabled(false);
  setCurrentIndex(page);
  if (handedOn) next->setEnabled(true);
}

void PagePanel::SetValue(int page) {
  if (page < 0 || page >= count()) return;
  const int before = currentIndex();
  if (pageChanges++ == 0) changing = window();
  showPage(page);
  try {
    if (Change) Change();
  } catch (...) {
    // An entry step that failed leaves the page that showed before it.
    showPage(before);
    if (--pageChanges == 0) FocusFirstStop(window());
    throw;
  }
  if (--pageChanges == 0) {
    FocusFirstStop(window());
    NotePageShown();
  }
}

}  // namespace platform
