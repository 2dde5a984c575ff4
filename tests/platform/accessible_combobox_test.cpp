// A combo box answers a screen reader's question for its name with its caption (the accessible
// name, else its label's text), and its value, list and actions as before.
#include "platform/AccessibleComboBox.h"
#include "platform/QtDialogs.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Test window: a label and a combo box in a vertical layout, with the items "PDF" and "Laser" and
// "Laser" current. The constructor installs the accessible combo-box names first, so they are in
// place before any test queries the box's interface.
struct Fenster {
    QWidget w;
    // Both widgets are children of w, so w's destruction deletes them and the raw pointers need no
    // cleanup.
    QLabel* label = new QLabel(QStringLiteral("Drucker für Urkunde"), &w);
    QComboBox* box = new QComboBox(&w);
    Fenster() {
        installAccessibleComboBoxNames();
        auto* v = new QVBoxLayout(&w);
        v->addWidget(label);
        v->addWidget(box);
        box->addItems({QStringLiteral("PDF"), QStringLiteral("Laser")});
        box->setCurrentIndex(1);
    }
    QAccessibleInterface* zugang() const { return QAccessible::queryAccessibleInterface(box); }
};

} // namespace

// An accessible name becomes the Name, while Value stays the text of the current item and the role
// stays ComboBox.
TEST(AccessibleComboBox, NamedByItsAccessibleNameNotByItsValue) {
    Fenster f;
    f.box->setAccessibleName(QStringLiteral("Sortierung manuell:"));
    ASSERT_NE(f.zugang(), nullptr);
    EXPECT_EQ(f.zugang()->text(QAccessible::Name), QStringLiteral("Sortierung manuell:"));
    EXPECT_EQ(f.zugang()->text(QAccessible::Value), QStringLiteral("Laser"));
    EXPECT_EQ(f.zugang()->role(), QAccessible::ComboBox);
}

// Without an accessible name, the buddy label's text names the box. Value still follows the
// current index when it changes to 0.
TEST(AccessibleComboBox, WithoutANameTheBuddyLabelNamesIt) {
    Fenster f;
    f.label->setBuddy(f.box);
    EXPECT_EQ(f.zugang()->text(QAccessible::Name), QStringLiteral("Drucker für Urkunde"));
    f.box->setCurrentIndex(0);
    EXPECT_EQ(f.zugang()->text(QAccessible::Value), QStringLiteral("PDF"));
}

// An editable box reports the typed text as its Value, even text that is not one of its items. It
// has two children: the list at index 0 and the line edit at index 1, and indexOfChild maps the
// line edit back to 1.
TEST(AccessibleComboBox, AnEditableBoxGivesItsTypedTextAsValueAndItsLineEditAsChild) {
    Fenster f;
    f.box->setEditable(true);
    f.box->setAccessibleName(QStringLiteral("Verein"));
    f.box->lineEdit()->setText(QStringLiteral("SV Nord"));
    EXPECT_EQ(f.zugang()->text(QAccessible::Name), QStringLiteral("Verein"));
    EXPECT_EQ(f.zugang()->text(QAccessible::Value), QStringLiteral("SV Nord"));
    EXPECT_TRUE(f.zugang()->state().editable);
    ASSERT_EQ(f.zugang()->childCount(), 2);
    EXPECT_EQ(f.zugang()->child(1)->object(), f.box->lineEdit());
    EXPECT_EQ(f.zugang()->indexOfChild(f.zugang()->child(1)), 1);
}

// The window is shown so that the popup list can become visible. The list is the only child, at
// index 0. The menu action opens the popup and sets the expanded state, and the press action
// closes it again.
TEST(AccessibleComboBox, ItsListIsAChildAndTheMenuActionOpensAndClosesIt) {
    Fenster f;
    f.w.show();
    ASSERT_EQ(f.zugang()->childCount(), 1);
    QAccessibleInterface* liste = f.zugang()->child(0);
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(liste->object(), f.box->view());
    EXPECT_EQ(f.zugang()->indexOfChild(liste), 0);
    QAccessibleActionInterface* aktionen = f.zugang()->actionInterface();
    ASSERT_NE(aktionen, nullptr);
    EXPECT_TRUE(aktionen->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    EXPECT_FALSE(f.zugang()->state().expanded);
    aktionen->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_TRUE(f.box->view()->isVisible());
    EXPECT_TRUE(f.zugang()->state().expanded);
    aktionen->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(f.box->view()->isVisible());
}

// The text interface exposes the current entry: "Laser" has 5 characters, and an end offset of -1
// reads to the end, just like the character count does. The popup view's selection follows the
// current index, and index -1 gives empty text and no selected item.
TEST(AccessibleComboBox, TheEntryShownIsItsTextAndTheListsSelectedItem) {
    Fenster f;
    f.box->setAccessibleName(QStringLiteral("Sicherungslaufwerk ändern in:"));
    QAccessibleTextInterface* text = f.zugang()->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), 5);
    EXPECT_EQ(text->text(0, -1), QStringLiteral("Laser"));
    EXPECT_EQ(text->text(0, text->characterCount()), QStringLiteral("Laser"));
    QAccessibleInterface* liste = f.zugang()->child(0);
    ASSERT_NE(liste, nullptr);
    // Reads the popup view's selection: the text of the one selected item, or "(n gewählt)"
    // whenever not exactly one is selected, so an empty selection shows as "(0 gewählt)".
    auto gewählt = [&] {
        const QModelIndexList l = f.box->view()->selectionModel()->selectedIndexes();
        return l.size() == 1 ? l.first().data().toString() : QStringLiteral("(%1 gewählt)").arg(l.size());
    };
    EXPECT_EQ(gewählt(), QStringLiteral("Laser"));
    // A choice made later, by the user or the program, follows.
    f.box->setCurrentIndex(0);
    EXPECT_EQ(text->text(0, -1), QStringLiteral("PDF"));
    EXPECT_EQ(gewählt(), QStringLiteral("PDF"));
    f.box->setCurrentIndex(-1);
    EXPECT_EQ(text->characterCount(), 0);
    EXPECT_EQ(gewählt(), QStringLiteral("(0 gewählt)"));
}

// The non-native dialog builds its boxes as Qt children with the object names fileTypeCombo,
// fileTypeLabel and lookInCombo. After DateidialogBoxenBeschriften, the type box is named by its
// label and its text is the first filter, and the look-in box gets a non-empty name.
TEST(AccessibleComboBox, TheFileDialogsBoxesAreNamedByTheirLabels) {
    installAccessibleComboBoxNames();
    QFileDialog dialog(nullptr, QStringLiteral("Datenbank öffnen"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setNameFilters({QStringLiteral("CSV-Läuferdatei (*.csv)"), QStringLiteral("Alle Dateien (*)")});
    DateidialogBoxenBeschriften(dialog);
    auto* typ = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("fileTypeLabel"));
    ASSERT_TRUE(typ && label);
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(typ);
    // The label text may carry '&' mnemonic markers, which the accessible name leaves out, so they
    // are removed before comparing.
    EXPECT_EQ(zugang->text(QAccessible::Name), label->text().remove(QLatin1Char('&')));
    EXPECT_FALSE(zugang->text(QAccessible::Name).isEmpty());
    ASSERT_NE(zugang->textInterface(), nullptr);
    EXPECT_EQ(zugang->textInterface()->text(0, -1), QStringLiteral("CSV-Läuferdatei (*.csv)"));
    auto* ordner = dialog.findChild<QComboBox*>(QStringLiteral("lookInCombo"));
    ASSERT_NE(ordner, nullptr);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(ordner)->text(QAccessible::Name).isEmpty());
}
