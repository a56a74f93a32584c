#include "shell/about_box.h"

#include "shell/app.h"

namespace quorvant {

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
  AboutTitle = new platform::Label(w);
  platform::NameControl(AboutTitle, "AboutTitle");
  platform::SetTextSize(AboutTitle, 18);
  platform::SetBold(AboutTitle);
  platform::Place(AboutTitle, 96, 14, 150, 23);
  AboutTitle->SetText("Quorvant");

  AboutInfo = new platform::Label(w);
  platform::NameControl(AboutInfo, "AboutInfo");
  platform::Place(AboutInfo, 96, 49, 312, 132);
  AboutInfo->SetMultiline(true);
  AboutInfo->SetTextAlign(0);
  AboutInfo->SetText(kCredits);

  AboutVersion = new platform::TextField(w);
  platform::NameControl(AboutVersion, "AboutVersion");
  platform::Place(AboutVersion, 254, 19, 154, 22);
  AboutVersion->setFrame(false);
  // A text to read, not an input: the window opens without a cursor in it.
  AboutVersion->setFocusPolicy(Qt::NoFocus);
  AboutVersion->setAttribute(Qt::WA_MacShowFocusRect, false);
  QPalette p = AboutVersion->palette();
  p.setColor(QPalette::Base, QColor(0xED, 0xED, 0xED));
  AboutVersion->setPalette(p);

  AboutLogo = new platform::ImageWell(w);
  platform::NameControl(AboutLogo, "AboutLogo");
  AboutLogo->SetImage(DuvessaLines_shadow_64());
  platform::Place(AboutLogo, 20, 14, 64, 64);
}

void AboutBox::AboutInfo_Open() {
  AboutVersion->setText("Version " + QString::number(QUORVANT_VERSION_MAJOR) + "." +
                        QString::number(QUORVANT_VERSION_MINOR));
}

}  // namespace quorvant

quorvant::AboutBox* AboutBox() {
  return platform::SingleInstance(quorvant::theAboutBox);
}
