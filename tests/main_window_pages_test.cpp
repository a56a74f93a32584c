// The career pages as the window builds them: every control where its page's design puts it,
// with its texts and states, on the right placard, and no career step run by the building.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QRegularExpression>
#include <QSet>

#include "main_window/main.h"
#include "main_window/select_skill_dialog.h"
#include "main_window/weapon_sheets.h"
#include "rules/module1.h"
#include "shell/app.h"
#include "shell/log_window.h"
#include "tests/support/window_fixture.h"

namespace {

using MainWindowPagesTest = testing_support::WindowTest;

// Says which platform class a table row's control must be; isKind turns it into a cast. The names
// stay unscoped so that rows of kPages can write Placard or Label bare, which is why the classes
// of the same name below carry their platform:: prefix. A new kind needs a case in isKind as well.
enum Kind { Placard, Label, Button, Check, Radio, Image };

// One row of a page's design. style holds the words of the design that differ from the
// defaults: hidden, disabled, on, default, bold, small, centred, right, multi, tab. A radio
// array is one Tab stop, its member that is on or else its first: that member says tab; so
// does page 6's check box, for the keyboard's sake.
struct Row {
  // Number handed to PagePanel1->Page and the key of both maps in the first test. The table
  // follows creation order, so these numbers don't rise steadily: 4 comes before 3, 7 comes last,
  // and no row has 5.
  int page;
  // The object name findChild looks for, so it must be unique in the window. A radio array's
  // member is its array's name, an underscore and its index, as in EnlistRadioButton_0.
  const char* name;
  Kind kind;
  // Measured from the corner of the window's Content, not from the placard the control lies on.
  // CollegeCheckBox at 200, 252 on a placard at 18, 220 therefore sits 182 across and 32 down
  // within its parent.
  int left, top, width, height;
  // Lines are parted by \r, and the comparison is exact, blank lines included. Placards and images
  // give an empty string, because the test reads a text from labels and buttons alone.
  const char* text;
  // Words parted by spaces, each checked both ways: a word that is there demands the state, and
  // one left out demands its absence. Spelling must match the word the test asks for, since a word
  // it doesn't know goes unnoticed.
  const char* style;
};

// In creation order, page by page (0, 1, 2, 4, 3, 6, 8, 9, 10, 11, 7).
const Row kPages[] = {
    {0, "CollegePlacard", Placard, 18, 220, 566, 279, "", "hidden"},
    {0, "CollegeLabel", Label, 48, 220, 504, 20, "College Pre-enlistment Option", "centred"},
    {0, "CollegeLabel1", Label, 200, 284, 62, 64, "Admission\rSuccess\rEducation\rHonors",
     "small multi"},
    {0, "CollegeButton", Button, 498, 464, 74, 20, "Continue", "default"},
    {0, "CollegeLabel2", Label, 264, 284, 29, 64, "9+\r7+\r1D-2\r10+", "small right multi"},
    {0, "CollegeLabel3", Label, 301, 284, 97, 64,
     "DM +2 if Edu 9+\rDM +2 if Int 8+\rDM +1 if Int 9+\rDM +1 if Edu 10+", "small multi"},
    {0, "CollegeCheckBox", Check, 200, 252, 202, 20, "Attempt college enrollment?", "tab"},

    {1, "EnlistPlacard", Placard, 19, 220, 566, 279, "", ""},
    {1, "EnlistSeLabel", Label, 130, 281, 80, 20, "Enlistment 8+", "small"},
    {1, "EnlistMCLabel", Label, 40, 281, 80, 20, "Enlistment 9+", "small"},
    {1, "EnlistRadioButton_1", Radio, 122, 252, 85, 20, "Sector", ""},
    {1, "EnlistRadioButton_0", Radio, 32, 252, 85, 20, "MegaCorp", "on tab"},
    {1, "EnlistLabel", Label, 156, 220, 293, 20, "Select Merchant Line for Enlistment Attempt",
     "centred"},
    {1, "EnlistButton", Button, 499, 464, 74, 20, "Continue", "disabled default"},
    {1, "EnlistRadioButton_2", Radio, 212, 252, 85, 20, "SubSector", ""},
    {1, "EnlistSSLabel", Label, 220, 281, 80, 20, "Enlistment 7+", "small"},
    {1, "EnlistDMLabel", Label, 169, 313, 267, 41,
     "DM +1 if Str 7+, DM +2 if Int 6+\r\rEnlistment automatic if honors graduate",
     "small centred multi"},
    {1, "EnlistRadioButton_3", Radio, 302, 252, 85, 20, "Interface", ""},
    {1, "EnlistRadioButton_4", Radio, 392, 252, 85, 20, "Fledgling", ""},
    {1, "EnlistRadioButton_5", Radio, 482, 252, 95, 20, "Free Trader", ""},
    {1, "EnlistILabel", Label, 310, 281, 80, 20, "Enlistment 7+", "small"},
    {1, "EnlistFLabel", Label, 400, 281, 80, 20, "Enlistment 7+", "small"},
    {1, "EnlistFTLabel", Label, 490, 281, 80, 20, "Enlistment 7+", "small"},

    {2, "AcademyPlacard", Placard, 19, 220, 566, 279, "", ""},
    {2, "AcademyLabel", Label, 49, 220, 504, 20, "Merchant Academy Pre-enlistment Option",
     "centred"},
    {2, "AcademyLabel1", Label, 201, 284, 62, 64, "Admission\rSuccess\rEducation\rHonors",
     "small multi"},
    {2, "AcademyButton", Button, 499, 464, 74, 20, "Continue", "default"},
    {2, "AcademyLabel2", Label, 265, 284, 29, 64, "9+\r9+\r1D-3\r9+", "small right multi"},
    {2, "AcademyLabel3", Label, 302, 284, 97, 64,
     "DM +2 if Edu 10+\rDM +2 if Int 8+\rDM +1 if Int 9+\rDM +1 if Int 9+", "small multi"},
    {2, "AcademyCheckBox", Check, 194, 252, 213, 20, "Attempt academy enrollment?", "tab"},

    {4, "HonorsPlacard", Placard, 19, 220, 566, 279, "", ""},
    {4, "OfficeHonorsLabel", Label, 102, 220, 400, 20,
     "Select Department Assignment (Academy Honors Graduates)", "centred"},
    {4, "HonorsRadioButton_0", Radio, 168, 252, 96, 20, "Deck", "tab"},
    {4, "HonorsButton", Button, 499, 464, 74, 20, "Continue", "disabled default"},
    {4, "HonorsRadioButton_1", Radio, 274, 252, 96, 20, "Engineering", ""},
    {4, "HonorsRadioButton_2", Radio, 380, 252, 96, 20, "Purser", ""},

    {3, "AssignmentConfirmPlacard", Placard, 19, 220, 566, 279, "", ""},
    {3, "AssignmentConfirmLabel", Label, 118, 220, 369, 20,
     "Assignment Confirmation for Free Trader Owner/Captains", "centred"},
    {3, "AssignmentConfirmButton", Button, 499, 464, 74, 20, "Continue", "default"},
    {3, "AssignmentConfirmCheckBox", Check, 167, 252, 270, 20,
     "Accept Exploratory Trade Assignment?", "tab"},

    {6, "O4DMPlacard", Placard, 19, 220, 566, 279, "", ""},
    {6, "O4DMLabel", Label, 167, 220, 268, 20, "Select Assignment Option (DM)", "centred"},
    {6, "O4DMButton", Button, 499, 464, 74, 20, "Continue", "default"},
    {6, "O4DMRollLabel", Label, 156, 275, 25, 170, "Roll\r2\r3\r4\r5\r6\r7\r8\r9\r10\r11\r12\r13",
     "bold small centred multi"},
    {6, "O4DMLargeLabel", Label, 193, 252, 76, 20, "Large Lines", ""},
    {6, "O4DMSmallLabel", Label, 338, 252, 76, 20, "Small Lines", ""},
    {6, "O4DMLargeLabel1", Label, 193, 275, 135, 170,
     "\rTransfer Down\rRoute\rRoute\rRoute\rRoute\rRoute\rRoute\rCharter\rSpeculative Trade\r"
     "Exploratory Trade\rSpecial Duty\rSpecial Duty",
     "small multi"},
    {6, "O4DMSmallLabel1", Label, 338, 275, 105, 170,
     "\rTransfer Down\rRoute\rRoute\rRoute\rRoute\rCharter\rSpeculative Trade\rSpeculative "
     "Trade\rExploratory Trade\rExploratory Trade\rSpecial Duty\rTransfer Up",
     "small multi"},
    {6, "O4DMCheckBox", Check, 238, 457, 127, 20, "+1 DM if rank O4+", "small tab"},

    {8, "SkillPlacard", Placard, 19, 220, 566, 279, "", ""},
    {8, "SkillLabel", Label, 167, 220, 268, 20, "Select Skill Table", "centred"},
    {8, "SkillButton", Button, 499, 464, 74, 20, "Continue", "default"},
    {8, "SkillRollLabel", Label, 27, 275, 42, 209, "Roll\r1\r2\r3\r4\r5\r6\r\r\r\r1\r2\r3\r4\r5\r6",
     "bold small centred multi"},
    {8, "SkillLabel0", Label, 85, 288, 80, 78,
     "Brawling\rCarousing\rGambling\rTrader\r+1 Edu\rCarousing", "small multi"},
    {8, "SkillLabel1", Label, 190, 288, 90, 78,
     "Gambling\rBlade Combat\rVacc Suit\rZero-G Combat\rCommunications\rJack-o-T", "small multi"},
    {8, "SkillLabel5", Label, 310, 406, 80, 78,
     "Brawling\rVehicle\rShips Boat\rGun Combat\rLiaison\rLiaison", "small multi"},
    {8, "SkillLabel4", Label, 190, 406, 80, 78,
     "Streetwise\rBroker\rTrader\rLiaison\rAdministration\rLegal", "small multi"},
    {8, "SkillRadioButton_0", Radio, 65, 252, 100, 30, "Merchant Life", "bold small tab"},
    {8, "SkillRadioButton_1", Radio, 170, 252, 110, 30, "Shipboard Life", "bold small"},
    {8, "SkillRadioButton_5", Radio, 290, 370, 90, 30, "Officer Skills", "bold small"},
    {8, "SkillRadioButton_4", Radio, 170, 370, 115, 30, "Mercantile Skills", "bold small"},
    {8, "SkillRadioButton_7", Radio, 415, 252, 120, 30, "Department Skills", "bold small"},
    {8, "SkillLabel7", Label, 436, 275, 95, 91, "\rForward Observer\rZero-G Combat\rCommunications",
     "small multi"},
    {8, "SkillRadioButton_3", Radio, 65, 369, 100, 30, "Master Skills", "bold small"},
    {8, "SkillLabel3", Label, 85, 405, 80, 78,
     "Administration\rComputer\rNavigation\rPilot\rLeader\rBribery", "small multi"},
    {8, "SkillRadioButton_2", Radio, 290, 252, 115, 30, "Planetbound Life", "bold small"},
    {8, "SkillLabel2", Label, 310, 288, 80, 78,
     "Gun Combat\rStreetwise\rVacc Suit\rVacc Suit\rGun Combat\rBrawling", "small multi"},
    {8, "SkillRadioButton_6", Radio, 415, 370, 100, 30, "Medical Skills", "bold small"},
    {8, "SkillLabel6", Label, 435, 406, 54, 78,
     "Steward\rMedical\rMedical\rMedical\rComputer\rMedical", "small multi"},

    {9, "FTSkillPlacard", Placard, 19, 220, 566, 279, "", ""},
    {9, "FTSkillLabel", Label, 167, 220, 268, 20, "Select Skill Table", "centred"},
    {9, "FTSkillButton", Button, 499, 464, 74, 20, "Continue", "default"},
    {9, "FTSkillRollLabel", Label, 27, 275, 42, 209,
     "Roll\r1\r2\r3\r4\r5\r6\r\r\r\r1\r2\r3\r4\r5\r6", "bold small centred multi"},
    {9, "FTSkillLabel0", Label, 85, 288, 80, 78,
     "Brawling\rCarousing\rGambling\rTrader\r+1 Edu\rCarousing", "small multi"},
    {9, "FTSkillLabel1", Label, 200, 288, 90, 78,
     "Gambling\rBlade Combat\rVacc Suit\rZero-G Combat\rCommunications\rJack-o-T", "small multi"},
    {9, "FTSkillLabel2", Label, 325, 288, 80, 78,
     "Brawling\rVehicle\rShips Boat\rGun Combat\rLiaison\rLiaison", "small multi"},
    {9, "FTSkillLabel3", Label, 430, 288, 80, 78,
     "Streetwise\rBroker\rTrader\rLiaison\rAdministration\rLegal", "small multi"},
    {9, "FTSkillRadioButton_0", Radio, 65, 252, 100, 30, "Merchant Life", "bold small tab"},
    {9, "FTSkillRadioButton_1", Radio, 180, 252, 110, 30, "Shipboard Life", "bold small"},
    {9, "FTSkillRadioButton_2", Radio, 305, 252, 90, 30, "Officer Skills", "bold small"},
    {9, "FTSkillRadioButton_3", Radio, 410, 252, 115, 30, "Mercantile Skills", "bold small"},
    {9, "FTSkillRadioButton_5", Radio, 200, 370, 130, 30, "Free Trader Service", "bold small"},
    {9, "FTSkillLabel5", Label, 220, 406, 80, 78,
     "Steward\rTrader\rBroker\rAdministration\rGunnery\rLeader", "small multi"},
    {9, "FTSkillRadioButton_4", Radio, 65, 370, 115, 30, "Free Trader Life", "bold small"},
    {9, "FTSkillLabel4", Label, 85, 406, 80, 78,
     "+1 Dex\rBrawling\rStreetwise\rForgery\rBribery\rLegal", "small multi"},
    {9, "FTSkillRadioButton_6", Radio, 350, 370, 140, 30, "Free Trader Business", "bold small"},
    {9, "FTSkillLabel6", Label, 370, 406, 65, 78,
     "Engineering\rNavigation\rSteward\rLegal\rPilot\rBroker", "small multi"},

    {10, "ReenlistPlacard", Placard, 19, 220, 566, 279, "", ""},
    {10, "ReenlistLabel", Label, 167, 220, 270, 20, "Select Reenlistment Option", "centred"},
    {10, "ReenlistRadioButton_0", Radio, 167, 252, 168, 20, "Attempt Reenlistment", "tab"},
    {10, "ReenlistRadioButton_1", Radio, 352, 252, 94, 20, "Muster Out", ""},
    {10, "ReenlistButton", Button, 499, 464, 74, 20, "Continue", "disabled default"},

    {11, "MusterPlacard", Placard, 19, 220, 566, 279, "", ""},
    {11, "MusterLabel", Label, 167, 220, 270, 20, "Select Mustering Out Table", "centred"},
    {11, "MusterRadioButton_0", Radio, 188, 283, 126, 20, "Material Benefits", "tab"},
    {11, "MusterRadioButton_1", Radio, 325, 283, 133, 20, "Cash Allowances", ""},
    {11, "MusterMLabel", Label, 208, 303, 89, 105, "\rZembrin's Aid", "small multi"},
    {11, "MusterCLabel", Label, 334, 303, 50, 105,
     "\r20000\r20000\r30000\r30000\r50000\r50000\r100000", "small right multi"},
    {11, "MusterButton", Button, 499, 464, 74, 20, "Continue", "disabled default"},
    {11, "MusterRollLabel", Label, 155, 304, 25, 133,
     "Roll\r1\r2\r3\r4\r5\r6\r7\r\rDM:", "bold small centred multi"},
    {11, "MusterTRLabel", Label, 127, 252, 145, 20, "Total Rolls Remaining:", ""},
    {11, "MusterCRLabel", Label, 315, 252, 142, 20, "Cash Rolls Remaining:", ""},
    {11, "MusterTotalLabel", Label, 272, 252, 17, 20, "8", "bold"},
    {11, "MusterCashLabel", Label, 459, 252, 17, 20, "3", "bold"},
    {11, "MusterDMCLabel", Label, 345, 421, 102, 31, "+1 DM if character has Gambling skill",
     "small multi"},
    {11, "MusterDMMLabel", Label, 208, 421, 105, 31, "+1 DM if rank O5+", "small multi"},

    {7, "FinalPlacard", Placard, 19, 220, 566, 279, "", ""},
    {7, "FinalLabel", Label, 162, 220, 280, 20, "Completed Character Generation Sequence",
     "centred"},
    {7, "FinalLogo", Image, 268, 327, 64, 64, "", ""},
};

// The cast's pointer turns into the bool: null, and so false, when the control is of another
// class. A class derived from the expected one passes too. The caller has already made sure that w
// is not null.
bool isKind(QWidget* w, Kind kind) {
  // Left without a default, so that a compiler which warns about unhandled enumerators can point
  // here when Kind grows.
  switch (kind) {
    case Placard:
      return dynamic_cast<platform::Placard*>(w);
    case Label:
      return dynamic_cast<platform::Label*>(w);
    case Button:
      return dynamic_cast<platform::PushButton*>(w);
    case Check:
      return dynamic_cast<platform::CheckBox*>(w);
    case Radio:
      return dynamic_cast<platform::RadioButton*>(w);
    case Image:
      return dynamic_cast<platform::ImageWell*>(w);
  }
  // Reached only with a value outside the enumerators, as every case returns; without it the
  // function could run off its end.
  return false;
}

// Goes through the table once, checking each control against its row and noting parents and order
// on the way, then compares whole pages and the radio arrays. It counts on each page's placard row
// coming before the rows of the controls on it.
TEST_F(MainWindowPagesTest, EveryPageControlFollowsItsDesign) {
  QMap<int, QStringList> onPlacard;  // each page's controls in the order the table gives them
  // Filled by the Placard rows and read by the rows after them to check parents; its keys then
  // drive the order check below.
  QMap<int, QWidget*> placards;
  for (const Row& r : kPages) {
    // Adds the row's name to every failure in this pass, since the expectations below are the same
    // lines for all rows.
    SCOPED_TRACE(r.name);
    auto* w = main->findChild<QWidget*>(r.name);
    // An ASSERT, because everything after it dereferences w: a control that isn't found ends the
    // whole test here, and the remaining rows go unchecked.
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(isKind(w, r.kind));
    // Adds up the offsets of all parents between the control and Content, which must be one of its
    // ancestors. For CollegeCheckBox that is 182 + 18 = 200 across and 32 + 220 = 252 down, as its
    // row says, if the page itself starts at Content's corner.
    QPoint at = w->mapTo(main->Content(), QPoint(0, 0));
    EXPECT_EQ(QRect(at, w->size()), QRect(r.left, r.top, r.width, r.height));

    // SkipEmptyParts turns an empty style into an empty list, so such a row expects every default.
    const QStringList style = QString(r.style).split(' ', Qt::SkipEmptyParts);
    // Compares whole list entries, not parts of a string, so "on" is never found inside a longer
    // word.
    auto has = [&](const char* word) { return style.contains(word); };
    // isHidden looks at the control's own state. CollegeLabel counts as not hidden although its
    // placard is; isVisible would be false for both and could not tell them apart.
    EXPECT_EQ(w->isHidden(), has("hidden"));
    // A disabled parent disables its children in Qt, so this also shows that the placard and page
    // around an enabled control are enabled.
    EXPECT_EQ(w->isEnabled(), !has("disabled"));
    EXPECT_EQ(w->font().bold(), has("bold"));
    // Small means smaller than the application's font for this class of widget. No point size is
    // fixed here, so the check holds whatever default font the platform has.
    EXPECT_EQ(w->font().pointSizeF() < QApplication::font(w).pointSizeF(), has("small"));
    // A focus policy is a set of bits, and StrongFocus contains TabFocus; masking accepts each
    // policy that lets Tab in. The Continue buttons' rows have no tab, so those must refuse it.
    EXPECT_EQ(bool(w->focusPolicy() & Qt::TabFocus), has("tab"));

    // Stays null for placards and images; a null QString equals "", which is what their rows give.
    QString text;
    if (auto* l = dynamic_cast<platform::Label*>(w)) {
      text = l->Text();
      // Left is the default with no word of its own, so a label that is neither centred nor right
      // must be left-aligned.
      Qt::Alignment align = has("centred") ? Qt::AlignHCenter
                            : has("right") ? Qt::AlignRight
                                           : Qt::AlignLeft;
      // alignment() also carries the vertical flags; the mask drops them so that the horizontal
      // part alone is compared.
      EXPECT_EQ(l->alignment() & Qt::AlignHorizontal_Mask, align);
      // multi stands for word wrap, not for a \r in the text: MusterDMCLabel's sentence has no \r
      // but must wrap within its 102 pixels.
      EXPECT_EQ(l->wordWrap(), has("multi"));
    }
    // Takes in push buttons, check boxes and radio buttons alike. All of them are asked about
    // "on", which a single row, EnlistRadioButton_0, carries.
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      text = b->text();
      EXPECT_EQ(b->isChecked(), has("on"));
    }
    if (auto* b = dynamic_cast<platform::PushButton*>(w)) {
      EXPECT_EQ(b->IsDefaultButton(), has("default"));
    }
    EXPECT_EQ(text, r.text);

    // A placard lies on its page, every other control on its page's placard.
    if (r.kind == Placard) {
      // Must be noted before the page's other rows come up, as they look for their parent here.
      placards[r.page] = w;
      EXPECT_EQ(w->parentWidget(), main->PagePanel1->Page(r.page));
    } else {
      // value() gives null for a page with no placard noted yet, so a control row placed too early
      // fails here instead of adding an empty entry to the map.
      EXPECT_EQ(w->parentWidget(), placards.value(r.page));
      onPlacard[r.page] << r.name;
    }
  }
  // Within a page the controls were made in the table's order (the arrays' members out of
  // index order among them).
  for (auto it = placards.begin(); it != placards.end(); ++it) {
    // Qt keeps children in the order they were added, but raise() and lower() move a widget within
    // that list. Either call on one of these controls would therefore upset the comparison, as
    // would creating them in another order.
    QStringList made;
    for (QWidget* c : it.value()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      made << c->objectName();
    // The direct children must match the rows exactly: a child with no row, even an unnamed one,
    // makes the lists differ.
    EXPECT_EQ(made, onPlacard.value(it.key())) << "page " << it.key();
  }

  // The arrays hand out their members by index, each member carrying it.
  const std::pair<const platform::RadioArray*, int> arrays[] = {
      {&main->EnlistRadioButton, 6},   {&main->HonorsRadioButton, 3},
      {&main->SkillRadioButton, 8},    {&main->FTSkillRadioButton, 7},
      {&main->ReenlistRadioButton, 2}, {&main->MusterRadioButton, 2}};
  // The counts are written out instead of taken from the array, so that a lost or surplus member
  // shows up.
  for (const auto& [array, count] : arrays) {
    EXPECT_EQ(array->Count(), count) << array->name().toStdString();
    for (int i = 0; i < count; ++i) {
      platform::RadioButton* b = (*array)(i);
      // Guards the dereferences below; a gap in an array ends the test.
      ASSERT_NE(b, nullptr) << array->name().toStdString() << " " << i;
      EXPECT_EQ(b->Index, i);
      EXPECT_EQ(b->objectName(), array->name() + "_" + QString::number(i));
      // A property that doesn't exist reads as 0 and would pass for member 0. Each array has at
      // least two members, so member 1 would give it away.
      EXPECT_EQ(b->property("Index").toInt(), i);
    }
  }

  // The logo comes from the resources folder when it holds one.
  const QPixmap* logo = DuvessaLines_shadow_64();
  // DuvessaLines_shadow_64 gives null when there is no image, and then the control must be empty
  // as well. The test thus holds with and without the picture.
  EXPECT_EQ(main->FinalLogo->pixmap().isNull(), logo == nullptr);
}

TEST_F(MainWindowPagesTest, TheWindowHasItsControlsWithHandlersAttachedAndNoneRun) {
  // The design's controls: the header's 30 and the pages' 109. The panel's own pages are
  // containers, not controls.
  QSet<QString> names;
  // Counted beside the set because a set swallows duplicates: two controls sharing a name would
  // leave this at 139 but the set at 138.
  int named = 0;
  // Anchored at both ends, so "Page_3" is passed over while a name such as "PagePanel1" is not.
  static const QRegularExpression page("^Page_\\d+$");
  for (QWidget* w : main->Content()->findChildren<QWidget*>()) {
    // Unnamed widgets and those whose names start with qt_, the prefix Qt gives its own inner
    // parts, are not controls of the design.
    if (w->objectName().isEmpty() || w->objectName().startsWith("qt_") ||
        page.match(w->objectName()).hasMatch())
      continue;
    ++named;
    names << w->objectName();
  }
  // 30 + 109. A control added to a page changes this number, the one below it and the row count,
  // and needs its row in kPages.
  EXPECT_EQ(named, 139);
  EXPECT_EQ(names.size(), 139);
  EXPECT_EQ(std::size(kPages), 109u);

  // Every control with a handler has it, attached once its design stood.
  for (platform::PushButton* b :
       {main->CollegeButton, main->EnlistButton, main->AcademyButton, main->HonorsButton,
        main->AssignmentConfirmButton, main->O4DMButton, main->SkillButton, main->FTSkillButton,
        main->ReenlistButton, main->MusterButton})
    EXPECT_TRUE(bool(b->Action)) << b->objectName().toStdString();
  // A radio array holds one Action for all its members, so the array is asked and not its buttons.
  for (const platform::RadioArray* a :
       {&main->EnlistRadioButton, &main->HonorsRadioButton, &main->SkillRadioButton,
        &main->FTSkillRadioButton, &main->ReenlistRadioButton, &main->MusterRadioButton})
    EXPECT_TRUE(bool(a->Action)) << a->name().toStdString();

  // Building ran no entry step and no Action: page 0 with its placard hidden, page 1's Continue
  // still disabled though "MegaCorp" is on, the counters untouched, nothing logged.
  EXPECT_EQ(main->PagePanel1->Value(), 0);
  EXPECT_TRUE(main->CollegePlacard->isHidden());
  EXPECT_TRUE(main->EnlistRadioButton(0)->Value());
  EXPECT_FALSE(main->EnlistButton->isEnabled());
  // The 8 and 3 that MusterTotalLabel and MusterCashLabel show at this point are the design's
  // texts, not these counters.
  EXPECT_EQ(main->TotalRolls, 0);
  EXPECT_EQ(main->CashRolls, 0);
  // Looks through the windows that exist, hidden ones included. With no log window among them the
  // loop expects nothing.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* log = dynamic_cast<quorvant::Log*>(w)) {
      EXPECT_EQ(log->LogTextArea->Text(), "");
    }
  }
}

// What a screen reader speaks for the sheets, their popups and descriptions, each page's
// placard, page 11's counters and the logo, and the words each is labelled by (which are in turn
// the label of it).
TEST_F(MainWindowPagesTest, TheSheetsAndPagesSayWhatTheyAskWithTheWordsTheyAreLabelledBy) {
  // The function has the same name as the dialog's class, so the type is written with quorvant::
  // and the bare name is the call.
  quorvant::SelectSkillDialog* skill = SelectSkillDialog();
  quorvant::SelectBladeDialog* blade = SelectBladeDialog();
  quorvant::SelectGunDialog* gun = SelectGunDialog();
  struct Case {
    QWidget* control;
    const char* name;
    QWidget* label;  // null: labelled by nothing
  };
  // A label need not say what its control says: the popup is "Weapon" while the radio button that
  // labels it says "Select a weapon:". The two counters speak their own digits, and the words
  // beside them come through the relation.
  const Case cases[] = {
      {skill, "Select a skill", nullptr},
      {skill->SkillsPopupMenu, "Select an available skill:", skill->SkillsSelectLabel},
      {skill->SkillsTextArea, "Skill description:", skill->SkillsDescLabel},
      {blade, "Select a blade", nullptr},
      {blade->PopupMenu, "Weapon", blade->RadioButton(0)},
      {blade->TextArea, "Weapon description:", blade->DescLabel},
      {blade->RadioButton(0), "Select a weapon:", nullptr},
      {gun, "Select a gun", nullptr},
      {gun->PopupMenu, "Weapon", gun->RadioButton(0)},
      {gun->TextArea, "Weapon description:", gun->DescLabel},
      {main->CollegePlacard, "College Pre-enlistment Option", main->CollegeLabel},
      {main->EnlistPlacard, "Select Merchant Line for Enlistment Attempt", main->EnlistLabel},
      {main->AcademyPlacard, "Merchant Academy Pre-enlistment Option", main->AcademyLabel},
      {main->HonorsPlacard, "Select Department Assignment (Academy Honors Graduates)",
       main->OfficeHonorsLabel},
      {main->AssignmentConfirmPlacard, "Assignment Confirmation for Free Trader Owner/Captains",
       main->AssignmentConfirmLabel},
      {main->O4DMPlacard, "Select Assignment Option (DM)", main->O4DMLabel},
      {main->SkillPlacard, "Select Skill Table", main->SkillLabel},
      {main->FTSkillPlacard, "Select Skill Table", main->FTSkillLabel},
      {main->ReenlistPlacard, "Select Reenlistment Option", main->ReenlistLabel},
      {main->MusterPlacard, "Select Mustering Out Table", main->MusterLabel},
      {main->FinalPlacard, "Completed Character Generation Sequence", main->FinalLabel},
      {main->MusterTotalLabel, "8", main->MusterTRLabel},
      {main->MusterCashLabel, "3", main->MusterCRLabel},
      {main->FinalLogo, "Duvessa Lines logo", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control->objectName().toStdString());
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(c.control);
    EXPECT_EQ(iface->text(QAccessible::Name), c.name);
    QList<QObject*> labels;
    for (const auto& [other, relation] : iface->relations(QAccessible::Label))
      labels << other->object();
    // Equal lists, so a control must have exactly the one label given, or none; a second label
    // fails as well.
    EXPECT_EQ(labels, c.label ? QList<QObject*>{c.label} : QList<QObject*>{});
    if (!c.label) continue;
    QList<QObject*> labelled;
    for (const auto& [other, relation] :
         QAccessible::queryAccessibleInterface(c.label)->relations(QAccessible::Labelled))
      labelled << other->object();
    // The relation seen from the label's side. It asks for contains rather than equality, as one
    // label may serve several controls.
    EXPECT_TRUE(labelled.contains(c.control));
  }
  // A heading that changes renames its page: the promotion's skill page.
  main->SkillLabel->SetText("Select Promotion Skill Table");
  // Asked anew after SetText, so the placard's name must follow its heading and not be a copy
  // taken when the page was built.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(main->SkillPlacard)->text(QAccessible::Name),
            "Select Promotion Skill Table");
  // The design's titles and names stay.
  EXPECT_EQ(skill->windowTitle(), "Untitled");
  // The name spoken and the object name are separate: this sheet says "Select a blade" and is
  // still found as SelectBladeDialog.
  EXPECT_EQ(blade->objectName(), "SelectBladeDialog");
  // The casts give the list one element type, which the loop needs to deduce it from three
  // different classes.
  for (QWidget* sheet :
       {static_cast<QWidget*>(skill), static_cast<QWidget*>(blade), static_cast<QWidget*>(gun)})
    sheet->close();
}

}  // namespace
