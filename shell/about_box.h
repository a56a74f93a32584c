#pragma once
// The About window: the program's name, version, logo and credits. It has no buttons; the user
// closes it with its close box.

#include <QPointer>

#include "platform/widgets/controls.h"
#include "shell/floating_window.h"

namespace quorvant {

class AboutBox : public FloatingWindow {
 public:
  AboutBox();
  platform::Label* AboutTitle;
  platform::Label* AboutInfo;
  platform::TextField* AboutVersion;
  platform::ImageWell* AboutLogo;

  // AboutInfo's Open event: fills in the version.
  void AboutInfo_Open();

 private:
  void Layout();
  void CreateControls();
  void _CreateControls0();
};

}  // namespace quorvant

// The About window; built when none is open.
quorvant::AboutBox* AboutBox();
