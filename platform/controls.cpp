#include "platform/controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleHints>
#include <QTextCursor>

#include "platform/actions.h"
#include "platform/window.h"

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
  const QWidget* awaited = QApplication::activeModalWidget();
  if (!awaited) awaited = ShowingSheet();
  return !awaited || awaited == window;
}

namespace {

// Radio members and check boxes to assistive technology: a radio member presents the radio-button
// role (its array is exclusive, though Qt's own exclusivity is off so that code can turn members
// off), and every action on either is the user's click, so the array's others go off and the
// handler runs once.
class AccessibleChoice : public QAccessibleWidget {
 public:
  AccessibleChoice(QAbstractButton* button, QAccessible::Role role)
      : QAccessibleWidget(button, role) {}

  QString text(QAccessible::Text t) const override {
    QString s = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && s.isEmpty()) {
      s = button()->text();
      s.remove(QRegularExpression("&(?!&)"));
    }
    return s;
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    s.checked = button()->isChecked();
    s.pressed = button()->isDown();
    return s;
  }
  QStringList actionNames() const override {
    QStringList names;
    if (widget()->isEnabled()) names << pressAction() << toggleAction();
    return names + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& name) override {
    if (name == pressAction() || name == toggleAction())
      button()->click();
    else
      QAccessibleWidget::doAction(name);
  }

 private:
  QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* choiceInterface(const QString&, QObject* object) {
  if (auto* r = dynamic_cast<RadioButton*>(object))
    return new AccessibleChoice(r, QAccessible::RadioButton);
  if (auto* c = dynamic_cast<CheckBox*>(object))
    return new AccessibleChoice(c, QAccessible::CheckBox);
  return nullptr;
}

// Installed with the first control, after the application's own factories, so that it is asked
// first.
void installChoiceInterface() {
  static const bool installed = [] {
    QAccessible::installFactory(choiceInterface);
    return true;
  }();
  (void)installed;
}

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
  setTextFormat(Qt::PlainText);
}

void Label::SetText(const QString& text) {
  text_ = text;
  setText(ShownText(text));
}

void Label::SetTextAlign(int align) {
  Qt::Alignment a = alignmentOf(align);
  if (wordWrap()) a = (a & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
  setAlignment(a);
}

// ---- TextField -----------------------------------------------------------------------------

TextField::TextField(QWidget* parent) : QLineEdit(parent) {}

void TextField::SetDisplayOnly() {
  setReadOnly(true);
  setFrame(false);
  // No inner margin, and the text shown from its start: the one-digit fields are barely wider
  // than their digit, and a line edit scrolls to keep its cursor, at the end, in view.
  setTextMargins(-2, 0, -2, 0);
  connect(this, &QLineEdit::textChanged, this, [this] { setCursorPosition(0); });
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
  installChoiceInterface();
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (Action && Acts(this)) Dispatch(Action);
  });
}

void CheckBox::nextCheckState() {
  if (Acts(this)) QCheckBox::nextCheckState();
}

// ---- Radio arrays --------------------------------------------------------------------------

RadioButton::RadioButton(QWidget* parent, RadioArray* array, int index)
    : QRadioButton(parent), Index(index), array_(array) {
  installChoiceInterface();
  setAutoExclusive(false);
  setFocusPolicy(Qt::NoFocus);
  NameControl(this, array->name(), index);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (array_->Action && Acts(this)) Dispatch([this] { array_->Action(this); });
  });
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

RadioButton* RadioArray::Add(QWidget* parent, int index) {
  auto* b = new RadioButton(parent, this, index);
  members_.push_back(b);
  return b;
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
  setFocusPolicy(Qt::NoFocus);
  connect(this, &QComboBox::currentIndexChanged, this, [this] {
    if (Change) Dispatch(Change);
  });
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
}

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
  connect(this, &QListWidget::currentRowChanged, this, [this] {
    if (Change) Dispatch(Change);
  });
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
  setReadOnly(true);
  setAcceptRichText(false);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QTextEdit::WidgetWidth);
}

void TextArea::SetText(const QString& text) {
  text_ = text;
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

void PagePanel::SetValue(int page) {
  if (page < 0 || page >= count()) return;
  const int before = currentIndex();
  {
    QSignalBlocker block(this);
    setCurrentIndex(page);
  }
  try {
    if (Change) Change();
  } catch (...) {
    // An entry step that failed leaves the page that showed before it.
    QSignalBlocker block(this);
    setCurrentIndex(before);
    throw;
  }
}

}  // namespace platform
