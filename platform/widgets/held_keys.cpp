#include "platform/widgets/held_keys.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <cstring>
#include <map>

namespace platform {

namespace {

// The key releases that the X server sent, by key code and time, also those that Qt drops: a
// release sent to a window that has gone (a box closed by the key's own press, before its
// release came) reaches no widget, and the key would seem held.
class XKeyReleases : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    // The X protocol's key event: its type (the top bit says it was sent by a client), the key
    // code, a sequence number, then the server's time in ms.
    const auto* bytes = static_cast<const unsigned char*>(message);
    constexpr unsigned char kKeyRelease = 3;
    if ((bytes[0] & 0x7f) != kKeyRelease) return false;
    quint32 time = 0;
    std::memcpy(&time, bytes + 4, sizeof time);
    released_[bytes[1]] = time;
    return false;
  }
  // The time of the server's last release of the key with this code since the key's last press,
  // if any; each press takes the record, so that a release counts for the press after it alone.
  bool TakeRelease(quint32 code, quint64& at) {
    const auto it = released_.find(code);
    if (it == released_.end()) return false;
    at = it->second;
    released_.erase(it);
    return true;
  }

 private:
  std::map<quint32, quint64> released_;
};

// A held Return, Enter or Space is one press, however X reports its repeats: flagged as repeats;
// when the program is busy, unflagged, as a release and a press of one time (or nearly); or,
// under detectable auto-repeat, as presses that no release parts. A key counts as held from its
// press to a release that no press follows at once; a press of a held key is dropped,
// wherever the focus went meanwhile (the first press may have opened or closed a sheet). Space
// typed into a text field is text, and repeats there.
class HeldKeyGuard : public QObject {
 public:
  // The filter takes itself off the application when it goes.
  explicit HeldKeyGuard(QObject* parent) : QObject(parent) {
    QCoreApplication::instance()->installNativeEventFilter(&releases_);
  }

  bool eventFilter(QObject* receiver, QEvent* e) override {
    if (e->type() == QEvent::ApplicationDeactivate) {
      // The keyboard went to another program: the releases of what was held go there.
      keys_.clear();
      return false;
    }
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    return guarded(receiver, k->key()) && repeat(k);
  }

 private:
  struct Key {
    bool held = false;
    quint64 pressed = 0;   // the time of its last press
    bool dropped = false;  // whether that press was a repeat
    quint64 released = 0;  // the time of its last release
    quint64 seen = 0;      // the time of its last release that Qt delivered, a repeat's included
  };
  // Repeats follow one another by the auto-repeat's delay and rate, well within this; a held key
  // whose release never came (the program was left while it was held) presses again after it.
  static constexpr quint64 kReleaseLost = 2500;
  // A repeat's release and press carry one time, or a few ms apart when the server was busy
  // between them; no hand presses a key again so soon after letting it go.
  static constexpr quint64 kRepeatGap = 10;

  static bool guarded(QObject* receiver, int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
    if (key != Qt::Key_Space) return false;
    QObject* target = receiver;
    if (auto* w = qobject_cast<QWindow*>(receiver)) target = w->focusObject();
    auto* widget = qobject_cast<QWidget*>(target);
    return !(widget && widget->testAttribute(Qt::WA_InputMethodEnabled));
  }

  // Whether e is a repeat of a held key. An event goes to the window first, then to its focus
  // widget and on to the widgets that contain it: each time it is judged as the first time. An
  // event made without a time (0) is told by its flag alone.
  bool repeat(const QKeyEvent* e) {
    const quint64 t = e->timestamp();
    Key& k = keys_[e->key()];
    if (e->type() == QEvent::KeyRelease && t != 0) k.seen = t;
    if (e->isAutoRepeat()) return true;
    if (t == 0) return false;
    if (e->type() == QEvent::KeyRelease) {
      k.held = false;
      k.released = t;
      return false;
    }
    if (k.held && t == k.pressed) return k.dropped;
    // Released where Qt didn't see it: the press is a new one unless it follows at once.
    quint64 at = 0;
    if (releases_.TakeRelease(e->nativeScanCode(), at) && k.held && at >= k.pressed &&
        at != k.seen) {
      k.held = false;
      k.released = at;
    }
    const bool again = k.held ? t >= k.pressed && t - k.pressed < kReleaseLost
                              : t >= k.released && t - k.released <= kRepeatGap;
    k = {true, t, again, k.released, k.seen};
    return again;
  }

  std::map<int, Key> keys_;
  XKeyReleases releases_;
};

}  // namespace

void InstallHeldKeyGuard() {
  static HeldKeyGuard* guard = [] {
    auto* g = new HeldKeyGuard(qApp);
    qApp->installEventFilter(g);
    return g;
  }();
  (void)guard;
}

}  // namespace platform
