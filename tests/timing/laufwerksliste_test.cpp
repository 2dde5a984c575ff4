// The two drive boxes of the backup: their lists are asked for anew each time they open, so a
// stick plugged in after the start appears, and the drive chosen stays chosen.
#include "zeitnahme_testhilfe.h"

#include "platform/grid/GridColumn.h"
#include "platform/grid/GridDelegates.h"

#include <QComboBox>
#include <QStorageInfo>

using namespace zeitnahmetest;

namespace {

QStringList einträge(const QComboBox* box) {
    QStringList l;
    for (int i = 0; i < box->count(); ++i) l << box->itemText(i);
    return l;
}

class Laufwerksliste : public ZeitnahmeTest {};

} // namespace

TEST_F(Laufwerksliste, TheListIsBuiltAnewWhenItOpens) {
    DropDownList jetzt;
    Drive1_ListeAktualisieren(jetzt);
    ASSERT_FALSE(jetzt.items.isEmpty()) << "no writable volume here";
    for (const QString& l : jetzt.items) EXPECT_TRUE(QStorageInfo(l).isValid()) << l.toStdString();
    for (QComboBox* box : {f->Drive1, f->Drive2}) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_EQ(einträge(box), jetzt.items);
        EXPECT_FALSE(box->isEditable());
        // What the box held at the start is stale by the time the user opens it: a drive that
        // is gone no longer shows, the drives mounted now do.
        box->clear();
        box->addItem(QStringLiteral("/media/abgezogen"));
        box->setCurrentIndex(-1);
        box->showPopup();
        QApplication::processEvents();
        EXPECT_EQ(einträge(box), jetzt.items);
        box->hidePopup();
        // The choice shown survives the next opening.
        box->setCurrentIndex(box->count() - 1);
        const QString gewählt = box->currentText();
        box->showPopup();
        box->hidePopup();
        EXPECT_EQ(box->currentText(), gewählt);
    }
}

// A drive chosen in the second box is shown in the first too, also a stick plugged in after the
// first box's list was last asked for.
TEST_F(Laufwerksliste, TheDriveChosenInTheSecondBoxIsShownInTheFirst) {
    DropDownList jetzt;
    Drive1_ListeAktualisieren(jetzt);
    ASSERT_FALSE(jetzt.items.isEmpty()) << "no writable volume here";
    const QString stick = jetzt.items.last();
    // The first box still holds the list of a moment when the stick was not there.
    f->Drive1->clear();
    f->Drive1->addItem(QStringLiteral("/media/abgezogen"));
    f->Drive1->setCurrentIndex(0);
    f->Drive2->showPopup();
    f->Drive2->setCurrentIndex(f->Drive2->findText(stick));
    f->Drive2->hidePopup();
    emit f->Drive2->activated(f->Drive2->currentIndex());  // as a click on the entry does
    EXPECT_EQ(f->txtZeitnahmeLWSicherung->text(), stick);
    EXPECT_EQ(f->Drive1->currentText(), stick);
}
