#pragma once
// The platform's own accessible interfaces, for the controls that assistive technology would
// otherwise misread or could change behind the program's back: radio members and check boxes,
// display-only fields and text areas, popups, labels, placards, and the commands of menus. A press
// through the accessibility interface is answered before it runs.

class QWidget;

namespace platform {

// Installs the factory of those interfaces once; every such control calls it when it is made, and
// the menus before they are shown, so that the factory stands after the application's own and is
// asked first.
void InstallAccessibleInterfaces();

// Ties control to the control whose words say what it is (a label, or the option beside a
// popup): to assistive technology control is labelled by it and it is the label of control, and
// a control with no words of its own (a page's placard) is named by them. A label's buddy is tied
// so already; this is for what a buddy can't be: a label, a placard, or a popup beside an option.
void SetLabelledBy(QWidget* control, QWidget* label);
// Tells assistive technology that the name of each control that label names has changed with its
// text.
void TellLabelChanged(QWidget* label);

}  // namespace platform
