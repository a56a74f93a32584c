#include "platform/widgets/accessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QTextCursor>
#include <QVariant>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "platform/widgets/controls.h"

namespace platform {

namespace {

// Runs f on the object's thread once the event loop has it: the reader's call is answered first,
// so that an action that waits for a person (a sheet, a box, a dialog) doesn't keep it waiting.
// Nothing runs when the object is gone by then.
template <class F>
void afterTheAnswer(QObject* object, F f) {
  QMetaObject::invokeMethod(object, std::move(f), Qt::QueuedConnection);
}

// A caption as it is spoken: its mnemonic marks gone, a doubled one read as one '&'.
QString spoken(QString caption) {
  static const QRegularExpression mark("&(?!&)");
  return caption.remove(mark);
}

// The property that holds the control whose words say what a control is (SetLabelledBy).
const char* const kLabelledBy = "quorvantLabelledBy";

QWidget* labelledBy(const QWidget* w) {
  return w->property(kLabelledBy).value<QPointer<QWidget>>().data();
}

// The controls of label's window that SetLabelledBy tied to it.
QList<QWidget*> labelledWith(const QWidget* label) {
  QList<QWidget*> found;
  for (QWidget* w : label->window()->findChildren<QWidget*>())
    if (labelledBy(w) == label) found << w;
  return found;
}

using Relations = QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>;

void addRelation(Relations& found, QWidget* other, QAccessible::Relation relation) {
  QAccessibleInterface* iface = other ? QAccessible::queryAccessibleInterface(other) : nullptr;
  if (!iface) return;
  const bool listed = std::any_of(found.begin(), found.end(), [&](const auto& r) {
    return r.first == iface && r.second == relation;
  });
  if (!listed) found.append({iface, relation});
}

// The relations that SetLabelledBy ties w into, added to those found.
void addTies(Relations& found, QWidget* w, QAccessible::Relation match) {
  if (match & QAccessible::Label) addRelation(found, labelledBy(w), QAccessible::Label);
  if (match & QAccessible::Labelled)
    for (QWidget* control : labelledWith(w)) addRelation(found, control, QAccessible::Labelled);
}

// Radio members and check boxes to assistive technology: a radio member presents the radio-button
// role (its array is exclusive, though Qt's own exclusivity is off so that code can turn members
// off), and every action on either is the user's click, so the array's others go off and the
// handler runs once, after the press is answered. (Qt's push buttons already click after it.)
class AccessibleChoice : public QAccessibleWidget {
 public:
  AccessibleChoice(QAbstractButton* button, QAccessible::Role role)
      : QAccessibleWidget(button, role) {}

  // Named by its own caption: a member of a group box would otherwise take the box's title, and
  // the members of one array could not be told apart.
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return QAccessibleWidget::text(t);
    const QString s = widget()->accessibleName();
    return s.isEmpty() ? spoken(button()->text()) : s;
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    s.checked = button()->isChecked();
    s.pressed = button()->isDown();
    return s;
  }
  // The weapon sheets' option is the label of the popup beside it.
  Relations relations(QAccessible::Relation match) const override {
    Relations found = QAccessibleWidget::relations(match);
    addTies(found, widget(), match);
    return found;
  }
  QStringList actionNames() const override {
    QStringList names;
    if (widget()->isEnabled()) names << pressAction() << toggleAction();
    return names + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& name) override {
    if (name == pressAction() || name == toggleAction())
      afterTheAnswer(button(), [b = button()] { b->click(); });
    else
      QAccessibleWidget::doAction(name);
  }

 private:
  QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

// A text that the user can read and select but not change, to assistive technology: it is
// read-only and never editable, and it has no editable-text interface, so that a screen reader
// can't write into a field that the career rules read back.
class AccessibleReadOnlyText : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit AccessibleReadOnlyText(QWidget* w) : QAccessibleWidget(w, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.editable = false;
    s.selectableText = true;
    return s;
  }
  // Named by its label (or an accessible name), else by its help tag: the UPP's digits have only
  // their tags to tell them apart.
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return shown();
    QString s = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && s.isEmpty()) s = widget()->toolTip();
    return s;
  }
  // Neither the value nor anything else is written from outside.
  void setText(QAccessible::Text, const QString&) override {}

  QString text(int startOffset, int endOffset) const override {
    const QString all = shown();
    startOffset = std::clamp<int>(startOffset, 0, all.size());
    endOffset = endOffset < 0 ? all.size() : std::clamp<int>(endOffset, startOffset, all.size());
    return all.mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return shown().size(); }
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    // One run without attributes of its own.
    *startOffset = offset < 0 || offset > characterCount() ? -1 : 0;
    *endOffset = *startOffset < 0 ? -1 : characterCount();
    return QString();
  }

 protected:
  virtual QString shown() const = 0;
};

// A display-only field.
class AccessibleDisplayField : public AccessibleReadOnlyText {
 public:
  explicit AccessibleDisplayField(QLineEdit* f) : AccessibleReadOnlyText(f) {}

  void selection(int i, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    if (i != 0 || !field()->hasSelectedText()) return;
    *startOffset = field()->selectionStart();
    *endOffset = field()->selectionEnd();
  }
  int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
  void addSelection(int startOffset, int endOffset) override {
    setSelection(0, startOffset, endOffset);
  }
  void removeSelection(int) override { field()->deselect(); }
  void setSelection(int, int startOffset, int endOffset) override {
    field()->setSelection(startOffset, endOffset - startOffset);
  }
  int cursorPosition() const override { return field()->cursorPosition(); }
  void setCursorPosition(int position) override { field()->setCursorPosition(position); }
  QRect characterRect(int offset) const override {
    const QString all = shown();
    if (offset < 0 || offset >= all.size()) return QRect();
    // The field shows its text from its start, placed by its alignment.
    const QFontMetrics fm(field()->font());
    const QRect inside = field()->contentsRect().marginsRemoved(field()->textMargins());
    int x = inside.left();
    if (field()->alignment() & Qt::AlignHCenter)
      x += (inside.width() - fm.horizontalAdvance(all)) / 2;
    else if (field()->alignment() & Qt::AlignRight)
      x += inside.width() - fm.horizontalAdvance(all);
    x += fm.horizontalAdvance(all.left(offset));
    const QRect r(x, inside.top() + (inside.height() - fm.height()) / 2,
                  fm.horizontalAdvance(all.at(offset)), fm.height());
    return QRect(field()->mapToGlobal(r.topLeft()), r.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    const QPoint at = field()->mapFromGlobal(point);
    return field()->rect().contains(at) ? field()->cursorPositionAt(at) : -1;
  }
  void scrollToSubstring(int, int) override {}

 protected:
  QString shown() const override { return field()->text(); }

 private:
  QLineEdit* field() const { return static_cast<QLineEdit*>(widget()); }
};

// A read-only text area: the log, the descriptions.
class AccessibleTextArea : public AccessibleReadOnlyText {
 public:
  explicit AccessibleTextArea(QTextEdit* area) : AccessibleReadOnlyText(area) {}

  QAccessible::State state() const override {
    QAccessible::State s = AccessibleReadOnlyText::state();
    s.multiLine = true;
    return s;
  }
  void selection(int i, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    const QTextCursor c = area()->textCursor();
    if (i != 0 || !c.hasSelection()) return;
    *startOffset = c.selectionStart();
    *endOffset = c.selectionEnd();
  }
  int selectionCount() const override { return area()->textCursor().hasSelection() ? 1 : 0; }
  void addSelection(int startOffset, int endOffset) override {
    setSelection(0, startOffset, endOffset);
  }
  void removeSelection(int) override {
    QTextCursor c = area()->textCursor();
    c.clearSelection();
    area()->setTextCursor(c);
  }
  void setSelection(int, int startOffset, int endOffset) override {
    QTextCursor c = cursorAt(startOffset);
    c.setPosition(clamped(endOffset), QTextCursor::KeepAnchor);
    area()->setTextCursor(c);
  }
  int cursorPosition() const override { return area()->textCursor().position(); }
  void setCursorPosition(int position) override { area()->setTextCursor(cursorAt(position)); }
  QRect characterRect(int offset) const override {
    if (offset < 0 || offset >= characterCount()) return QRect();
    QRect r = area()->cursorRect(cursorAt(offset));
    QTextCursor next = cursorAt(offset);
    next.movePosition(QTextCursor::NextCharacter);
    const QRect after = area()->cursorRect(next);
    if (after.top() == r.top() && after.left() > r.left()) r.setRight(after.left());
    return QRect(area()->viewport()->mapToGlobal(r.topLeft()), r.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    const QPoint at = area()->viewport()->mapFromGlobal(point);
    return area()->viewport()->rect().contains(at) ? area()->cursorForPosition(at).position() : -1;
  }
  void scrollToSubstring(int startIndex, int) override {
    setCursorPosition(startIndex);
    area()->ensureCursorVisible();
  }

 protected:
  QString shown() const override { return area()->toPlainText(); }

 private:
  QTextEdit* area() const { return static_cast<QTextEdit*>(widget()); }
  int clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }
  QTextCursor cursorAt(int offset) const {
    QTextCursor c(area()->document());
    c.setPosition(clamped(offset));
    return c;
  }
};

// A popup menu to assistive technology, as toolkits' combo boxes present one: named by the row it
// shows, labelled by its label, its one child the list of rows, and its action opening and closing
// that list. Without a row shown it is named by its label (or its own name or help tag), and that
// name is its description as well.
class AccessiblePopup : public QAccessibleWidget {
 public:
  explicit AccessiblePopup(PopupMenu* p) : QAccessibleWidget(p, QAccessible::ComboBox) {}

  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 ? QAccessible::queryAccessibleInterface(popup()->view()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && child->object() == popup()->view() ? 0 : -1;
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return popup()->Text();
    if (t == QAccessible::Name) return popup()->Text().isEmpty() ? ownName() : popup()->Text();
    QString s = QAccessibleWidget::text(t);
    if (t == QAccessible::Description && s.isEmpty() && labels().isEmpty() && !labelledBy(widget()))
      s = ownName();
    return s;
  }
  void setText(QAccessible::Text, const QString&) override {}
  Relations relations(QAccessible::Relation match) const override {
    Relations found = QAccessibleWidget::relations(match);
    if (match & QAccessible::Label)
      for (QLabel* label : labels()) addRelation(found, label, QAccessible::Label);
    addTies(found, widget(), match);
    return found;
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = popup()->view()->isVisible();
    s.collapsed = !s.expanded;
    return s;
  }
  QStringList actionNames() const override {
    QStringList names;
    if (widget()->isEnabled()) names << showMenuAction() << pressAction();
    return names;
  }
  void doAction(const QString& name) override {
    if (name != showMenuAction() && name != pressAction()) return;
    if (popup()->view()->isVisible())
      popup()->hidePopup();
    else if (Acts(popup()))
      popup()->showPopup();
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  PopupMenu* popup() const { return static_cast<PopupMenu*>(widget()); }
  // The labels whose buddy it is, wherever in the window they lie.
  QList<QLabel*> labels() const {
    QList<QLabel*> found;
    for (QLabel* label : widget()->window()->findChildren<QLabel*>())
      if (label->buddy() == widget()) found << label;
    return found;
  }
  // By its label (or an accessible name), else by its help tag.
  QString ownName() const {
    const QString s = QAccessibleWidget::text(QAccessible::Name);
    return s.isEmpty() ? widget()->toolTip() : s;
  }
};

// A label to assistive technology, as Qt presents one (static text named by its text, the label
// of its buddy), with the ties of SetLabelledBy: a counter is labelled by its caption, a heading
// is the label of its page's placard.
class AccessibleLabel : public QAccessibleWidget {
 public:
  explicit AccessibleLabel(QLabel* l) : QAccessibleWidget(l, QAccessible::StaticText) {}

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return QAccessibleWidget::text(t);
    const QString s = widget()->accessibleName();
    if (!s.isEmpty()) return s;
    return label()->buddy() ? spoken(label()->text()) : label()->text();
  }
  Relations relations(QAccessible::Relation match) const override {
    Relations found = QAccessibleWidget::relations(match);
    if (match & QAccessible::Labelled) addRelation(found, label()->buddy(), QAccessible::Labelled);
    addTies(found, widget(), match);
    return found;
  }

 private:
  QLabel* label() const { return static_cast<QLabel*>(widget()); }
};

// A page's placard to assistive technology: the group of the page's controls, named by the
// page's heading.
class AccessiblePlacard : public QAccessibleWidget {
 public:
  explicit AccessiblePlacard(QWidget* w) : QAccessibleWidget(w, QAccessible::Grouping) {}

  QString text(QAccessible::Text t) const override {
    QString s = QAccessibleWidget::text(t);
    if (t != QAccessible::Name || !s.isEmpty()) return s;
    QWidget* heading = labelledBy(widget());
    QAccessibleInterface* iface =
        heading ? QAccessible::queryAccessibleInterface(heading) : nullptr;
    return iface ? iface->text(QAccessible::Name) : s;
  }
  Relations relations(QAccessible::Relation match) const override {
    Relations found = QAccessibleWidget::relations(match);
    addTies(found, widget(), match);
    return found;
  }
};

// A command of a menu to assistive technology, as Qt presents one, but its press runs the command
// after the press is answered: Open, Save, Page Setup and Print wait in their dialogs.
class AccessibleMenuItem : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  explicit AccessibleMenuItem(QAction* action) : action_(action) {}

  bool isValid() const override { return action_ && menu(); }
  QObject* object() const override { return action_; }
  QWindow* window() const override {
    QMenu* m = menu();
    return m && m->window() ? m->window()->windowHandle() : nullptr;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                             : nullptr;
  }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(menu());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessible::Role role() const override { return QAccessible::MenuItem; }
  QString text(QAccessible::Text t) const override {
    if (!action_) return QString();
    if (t == QAccessible::Name) return spoken(action_->text());
    if (t == QAccessible::Accelerator) return keys();
    return QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    QMenu* m = menu();
    if (!m) return QRect();
    const QRect r = m->actionGeometry(action_);
    return QRect(m->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    QMenu* m = menu();
    s.invisible = !m || !m->isVisible() || !action_->isVisible();
    s.focusable = true;
    s.focused = m && m->activeAction() == action_;
    s.disabled = !action_->isEnabled();
    s.checkable = action_->isCheckable();
    s.checked = action_->isChecked();
    return s;
  }

  QStringList actionNames() const override {
    return action_ && action_->isEnabled() ? QStringList{pressAction()} : QStringList{};
  }
  void doAction(const QString& name) override {
    if (name != pressAction() || !action_ || !action_->isEnabled()) return;
    afterTheAnswer(action_, [a = action_] {
      if (a && a->isEnabled()) a->trigger();
    });
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    if (name != pressAction() || keys().isEmpty()) return {};
    return {keys()};
  }

 private:
  QMenu* menu() const {
    if (!action_) return nullptr;
    for (QObject* o : action_->associatedObjects())
      if (auto* m = qobject_cast<QMenu*>(o)) return m;
    return nullptr;
  }
  // The shortcut, else the mnemonic.
  QString keys() const {
    if (!action_) return QString();
    QKeySequence k = action_->shortcut();
    if (k.isEmpty()) k = QKeySequence::mnemonic(action_->text());
    return k.toString(QKeySequence::NativeText);
  }
  QPointer<QAction> action_;
};

QAccessibleInterface* choiceInterface(const QString&, QObject* object) {
  if (auto* r = dynamic_cast<RadioButton*>(object))
    return new AccessibleChoice(r, QAccessible::RadioButton);
  if (auto* c = dynamic_cast<CheckBox*>(object))
    return new AccessibleChoice(c, QAccessible::CheckBox);
  if (auto* f = dynamic_cast<TextField*>(object); f && f->isReadOnly())
    return new AccessibleDisplayField(f);
  if (auto* a = dynamic_cast<TextArea*>(object)) return new AccessibleTextArea(a);
  if (auto* p = dynamic_cast<PopupMenu*>(object)) return new AccessiblePopup(p);
  if (auto* l = dynamic_cast<Label*>(object)) return new AccessibleLabel(l);
  if (auto* p = dynamic_cast<Placard*>(object)) return new AccessiblePlacard(p);
  // A command of a menu; a submenu's own item (in the menu bar) stays Qt's.
  if (auto* a = qobject_cast<QAction*>(object); a && !a->menu() && !a->isSeparator()) {
    for (QObject* o : a->associatedObjects())
      if (qobject_cast<QMenu*>(o)) return new AccessibleMenuItem(a);
  }
  return nullptr;
}

}  // namespace

void SetLabelledBy(QWidget* control, QWidget* label) {
  control->setProperty(kLabelledBy, QVariant::fromValue(QPointer<QWidget>(label)));
}

void TellLabelChanged(QWidget* label) {
  if (!QAccessible::isActive()) return;
  // Of the controls tied to it, only a placard takes its name from it.
  for (QWidget* control : labelledWith(label)) {
    if (!dynamic_cast<Placard*>(control) || !control->accessibleName().isEmpty()) continue;
    QAccessibleEvent renamed(control, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
  }
}

void InstallAccessibleInterfaces() {
  static const bool installed = [] {
    QAccessible::installFactory(choiceInterface);
    return true;
  }();
  (void)installed;
}

}  // namespace platform
