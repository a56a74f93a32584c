#pragma once
// The platform's own accessible interfaces, for the controls that assistive technology would
// otherwise misread or could change behind the program's back: radio members and check boxes,
// display-only fields and text areas, popups, and the commands of menus. A press through the
// accessibility interface is answered before it runs.

namespace platform {

// Installs the factory of those interfaces once; every such control calls it when it is made, and
// the menus before they are shown, so that the factory stands after the application's own and is
// asked first.
void InstallAccessibleInterfaces();

}  // namespace platform
