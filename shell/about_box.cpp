#include "shell/about_box.h"

#include "platform/widgets/builders.h"
#include "shell/app.h"

namespace quorvant {

using namespace platform::build;

// A QPointer turns null by itself when the window is destroyed, so it never dangles.
static QPointer<AboutBox> theAboutBox;

// Lines separated by carriage returns.
static const char* const kCredits =
    "Zembrin Merchant Service character generator\r"
    "\r"
    "Written by the Quorvant developers, 2026.\r"
    "All rights reserved.\r"
    "\r"
    "Zembrin and its Merchant Service rules are\r"
    "the property of Halvard Tabletop,\r"
    "copyright 2021-2026.";

AboutBox::AboutBox() : FloatingWindow(false) {
  Layout();
  CreateControls();
  // The label's Open event, once every control exists.
  AboutInfo_Open();
}

void AboutBox::Layout() {
  setWindowTitle("About Quorvant");
  SetContentSize(428, 201, true);
  CenterOnScreen();
}

void AboutBox::CreateControls() {
  _CreateControls0();
}

void AboutBox::_CreateControls0() {
  QWidget* w = Content();
  AboutTitle = bold(label(w, "AboutTitle", 96, 14, 150, 23, "Quorvant"));
  platform::SetTextSize(AboutTitle, 18);

  AboutInfo = label(w, "AboutInfo", 96, 49, 312, 132, kCredits, 0, true);
  // The credits take the focus, so that the keys (Escape among them) reach the window and a
  // reader speaks them; they can be selected and copied, never changed.
  AboutInfo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  AboutInfo->setFocusPolicy(Qt::StrongFocus);

  AboutVersion = control<platform::TextField>(w, "AboutVersion", 254, 19, 154, 22);
  AboutVersion->setFrame(false);
  // A text to read, not an input: the window opens without a cursor in it.
  AboutVersion->setFocusPolicy(Qt::NoFocus);
  AboutVersion->setAttribute(Qt::WA_MacShowFocusRect, false);
  QPalette p = AboutVersion->palette();
  p.setColor(QPalette::Base, QColor(0xED, 0xED, 0xED));
  AboutVersion->setPalette(p);
  AboutVersion->setAccessibleName("Version");

  AboutLogo = control<platform::ImageWell>(w, "AboutLogo", 20, 14, 64, 64);
  AboutLogo->SetImage(DuvessaLines_shadow_64());
  AboutLogo->setAccessibleName("Duvessa Lines logo");
}

void AboutBox::AboutInfo_Open() {
  // Major 2 and minor 5, for example, would show as "Version 2.5".
  AboutVersion->setText("Version " + QString::number(QUORVANT_VERSION_MAJOR) + "." +
                        QString::number(QUORVANT_VERSION_MINOR));
}

}  // namespace quorvant

// Outside the namespace this function has the class's name, so the type is written with its
// quorvant:: prefix.
quorvant::AboutBox* AboutBox() {
  return platform::SingleInstance(quorvant::theAboutBox);
}
