// Editing the runner grid as the user does it, through the real grid widget: a new row typed
// into the new-row line, an edit answered No and Cancel, a refused edit, three rows deleted;
// each committed row carries the row check's marks afterwards.
#include "Grid1Fixture.h"

#include "database/Vereinsliste.h"
#include "support/Fenstersystem.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QAction>
#include <QSignalSpy>

using namespace grid1test;

namespace {

// Four runners, shown in the real grid widget; row 1 is Meier, 1980, SV Nord, and row 3 is Arndt,
// Ida.
class Bearbeiten : public Grid1Fixture {
protected:
    void SetUp() override {
        Grid1Fixture::SetUp();
        zeile({{"startnummer", "3"}, {"strecke", "10/m"}, {"namevorname", "Meier, Hans"}, {"jahr", "1980"}, {"vereinort", "SV Nord"}});
        zeile({{"startnummer", "205"}, {"strecke", "5/w"}, {"namevorname", "Schulz, Eva"}, {"jahr", "1991"}});
        zeile({{"startnummer", "7"}, {"strecke", "10/w"}, {"namevorname", "Arndt, Ida"}, {"jahr", "1975"}});
        zeile({{"startnummer", "8"}, {"strecke", "10/m"}, {"namevorname", "Brandt, Ole"}, {"jahr", "2001"}});
        zeigen();
    }
    // Looks among the viewport's line edits named "cellEditor" for a visible one. Null means no
    // cell is being edited.
    QLineEdit* zelleneditor() const {
        for (auto* e : tabelle()->viewport()->findChildren<QLineEdit*>("cellEditor"))
            if (e->isVisible()) return e;
        return nullptr;
    }
    // Opens the cell with a double click and types over its text; the open editor, or null.
    QLineEdit* überschreiben(int r, int spalte, const QString& text) {
        doppelklick(r, spalte);
        QLineEdit* editor = zelleneditor();
        if (editor) {
            editor->selectAll();
            tippen(editor, text);
        }
        return editor;
    }
};

} // namespace

TEST_F(Bearbeiten, NewRowTypedInIsTakenOverWithTheRowCheck) {
    // The spaces around the name show that the new row takes the name box's text trimmed.
    tippen(f.txtSucheName, QStringLiteral("  Neu, Nina "));
    QTest::mouseClick(f.cmdDatensatzHinzufügen, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(f.Grid1->NewRowOpen());
    EXPECT_EQ(f.Grid1->NewRowCell(Sp::namevorname), QStringLiteral("Neu, Nina"));  // the box, trimmed
    // The focus stands in the course cell of the new line: the user types the course there.
    ASSERT_EQ(fokus(), f.Grid1View->newRowEditor(Sp::strecke));
    tippen(fokus(), QStringLiteral("10/w"));
    inNeueZeileTippen(Sp::jahr, QStringLiteral("1990"));
    QWidget* verein = f.Grid1View->newRowEditor(Sp::vereinort);
    QTest::mouseClick(verein, Qt::LeftButton);
    tippen(fokus(), QStringLiteral("LG Süd"));
    // Leaving the grid takes the row over.
    QTest::mouseClick(f.txtSucheStartnummer, Qt::LeftButton);
    QApplication::processEvents();

    ASSERT_EQ(f.Grid1->Rows(), 5);
    EXPECT_FALSE(f.Grid1->NewRowOpen());
    EXPECT_EQ(f.Grid1->CurrentRow(), 5);
    EXPECT_EQ(zelle(5, Sp::namevorname), QStringLiteral("Neu, Nina"));
    EXPECT_EQ(zelle(5, Sp::strecke), QStringLiteral("10/w"));
    // The row check: course part, class with gender letter, and the mark of a course without bib.
    EXPECT_EQ(zelle(5, Sp::nurstrecke), QStringLiteral("10"));
    // Only the gender letter is checked, because the class number depends on the reference year.
    EXPECT_TRUE(zelle(5, Sp::ak).startsWith(QLatin1Char('W'))) << zelle(5, Sp::ak).toStdString();
    EXPECT_EQ(zelle(5, Sp::fehler), QStringLiteral("?Laufdaten"));
    EXPECT_EQ(f.Grid1->ForeColor(5), FarbeFehler);
    // The club went into the club list.
    EXPECT_TRUE(lesetest::comboEinträge(f.ComboVereinsdaten[1]).contains(QStringLiteral("LG Süd")));
    EXPECT_EQ(f.Statusfeld(3), QStringLiteral("Zeile 5 von 5 angewählt  "));
}

// Quick entry: with CheckAutoHinzufuegen on, the automatic bib is on too. Return in the name box
// opens a new row when no registration matches. Tabbing away commits it with the range's first
// bib, and the range's start box moves on by one.
TEST_F(Bearbeiten, QuickEntryGivesTheBibAndSendsTheFocusBackToTheNameBox) {
    f.CheckAutoHinzufuegen->setChecked(true);
    ASSERT_TRUE(f.CheckAutoStartnummer->isChecked());
    QTest::mouseClick(f.txtSucheName, Qt::LeftButton);
    tippen(f.txtSucheName, QStringLiteral("Neu, Nina"));
    // No registration matches the typed name, which is why Return opens a new row instead of
    // finding one.
    EXPECT_FALSE(G().AnmeldungGefunden);
    QTest::keyClick(f.txtSucheName, Qt::Key_Return);  // nobody of that name: a new row
    ASSERT_TRUE(f.Grid1->NewRowOpen());
    ASSERT_EQ(fokus(), f.Grid1View->newRowEditor(Sp::strecke));
    tippen(fokus(), QStringLiteral("5/w"));
    inNeueZeileTippen(Sp::jahr, QStringLiteral("1990"));
    // The user tabs out of the grid to the name box.
    f.txtSucheName->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();

    ASSERT_EQ(f.Grid1->Rows(), 5);
    EXPECT_EQ(zelle(5, Sp::startnummer), QStringLiteral("201"));  // first bib of the 5km range
    EXPECT_EQ(zelle(5, Sp::fehler), QString());
    EXPECT_EQ(f.Grid1->ForeColor(5), FarbeSchwarz);
    EXPECT_EQ(f.txtHauptlaufVonStartnummer[2]->text(), QStringLiteral("202"));
    EXPECT_EQ(fokus(), f.txtSucheName);
    // The name stays selected so the next name typed replaces it.
    EXPECT_EQ(f.txtSucheName->selectedText(), QStringLiteral("Neu, Nina"));  // the next name replaces it
}

// With CheckUpdateSpeichern on, each committed edit asks "Änderung … übernehmen?". No restores the
// old text. Cancel keeps the editor open with the typed text. Yes stores it and reruns the row
// check.
TEST_F(Bearbeiten, EditAnsweredNoKeepsTheOldTextCancelKeepsEditingYesStoresAndChecks) {
    f.CheckUpdateSpeichern->setChecked(true);
    klick(1, Sp::jahr);
    QLineEdit* editor = überschreiben(1, Sp::jahr, QStringLiteral("1950"));
    ASSERT_TRUE(editor);
    dialoge->expectMsgBox(MsgAnswer::No);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(dialoge->lastCall().prompt, QStringLiteral("Änderung '1950' übernehmen?"));
    EXPECT_EQ(zelle(1, Sp::jahr), QStringLiteral("1980"));

    editor = überschreiben(1, Sp::jahr, QStringLiteral("1950"));
    ASSERT_TRUE(editor);
    dialoge->expectMsgBox(MsgAnswer::Cancel);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    editor = zelleneditor();
    ASSERT_TRUE(editor) << "Cancel keeps the cell open";
    EXPECT_EQ(editor->text(), QStringLiteral("1950"));
    EXPECT_EQ(zelle(1, Sp::jahr), QStringLiteral("1980"));

    // The editor left open by Cancel is answered again; no new double click is needed.
    dialoge->expectMsgBox(MsgAnswer::Yes);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(zelle(1, Sp::jahr), QStringLiteral("1950"));
    EXPECT_EQ(zelle(1, Sp::ak), QStringLiteral("M80"));  // 81 years in 2031, class 80-84
    EXPECT_EQ(zelle(1, Sp::fehler), QString());
    // Each of the three Returns asked exactly once, so no scripted answer is left over.
    EXPECT_EQ(dialoge->pending(), 0);
}

TEST_F(Bearbeiten, EditOfARowThatIsNotSelectedIsRefused) {
    klick(2, Sp::jahr);
    // A Ctrl click on the current row deselects it while it stays current.
    klick(2, Sp::jahr, Qt::ControlModifier);  // the row is current but no longer selected
    ASSERT_FALSE(f.Grid1->RowSelected(2));
    // Editing is refused both through EditCell and through F2 while the row is not selected.
    EXPECT_FALSE(f.Grid1->EditCell(2, Sp::jahr));
    QTest::keyClick(tabelle(), Qt::Key_F2);
    EXPECT_EQ(zelleneditor(), nullptr);
    EXPECT_EQ(f.Grid1->EditState(), 0);
}

// Rows 1, 2 and 4 are selected with Ctrl clicks. The deletion question names the count of three.
TEST_F(Bearbeiten, ThreeSelectedRowsDeletedWithTheirQuestionAndProgress) {
    klick(1, Sp::namevorname);
    klick(2, Sp::namevorname, Qt::ControlModifier);
    klick(4, Sp::namevorname, Qt::ControlModifier);
    ASSERT_EQ(f.Grid1->SelCount(), 3);
    f.setStatusfeld(5, QStringLiteral("freie Startnummern"));

    dialoge->expectMsgBox(MsgAnswer::No);
    QTest::mouseClick(f.cmdDatensatzLöschen, Qt::LeftButton);
    EXPECT_EQ(dialoge->lastCall().prompt,
              QStringLiteral("Achtung!\nEs sind 3 Datensätze selektiert.\n\nAlle selektierten Datenzeilen löschen?   "));
    EXPECT_EQ(dialoge->lastCall().title, QStringLiteral("Löschen"));
    // Even when answered No, the button clears status field 5 and records the three marked rows.
    EXPECT_EQ(f.Grid1->Rows(), 4);
    EXPECT_EQ(f.Statusfeld(5), QString());
    EXPECT_EQ(G().MarkierteZeilen, 3);

    dialoge->expectMsgBox(MsgAnswer::Yes);
    QTest::mouseClick(f.cmdDatensatzLöschen, Qt::LeftButton);
    ASSERT_EQ(f.Grid1->Rows(), 1);
    // Arndt, the old row 3, is the one row not selected, so it is all that remains.
    EXPECT_EQ(zelle(1, Sp::namevorname), QStringLiteral("Arndt, Ida"));
    EXPECT_EQ(f.Statusfeld(3), QStringLiteral("100% gelöscht  "));

    // The only row of a grid is not deleted by the button.
    klick(1, Sp::namevorname);
    QTest::mouseClick(f.cmdDatensatzLöschen, Qt::LeftButton);
    EXPECT_EQ(f.Grid1->Rows(), 1);
}

TEST_F(Bearbeiten, OneRowDeletedNamesItsNumber) {
    klick(3, Sp::namevorname);
    dialoge->expectMsgBox(MsgAnswer::Yes);
    QTest::mouseClick(f.cmdDatensatzLöschen, Qt::LeftButton);
    // With a single selected row, the question names that row's number instead of a count.
    EXPECT_EQ(dialoge->lastCall().prompt, QStringLiteral("3. Datensatz löschen?   "));
    EXPECT_EQ(f.Grid1->Rows(), 3);
}

TEST(Grid1Antwort, MessageAnswersBecomeGridAnswers) {
    EXPECT_EQ(GridAntwortAus(MsgAnswer::Yes), 0);
    EXPECT_EQ(GridAntwortAus(MsgAnswer::No), 1);
    EXPECT_EQ(GridAntwortAus(MsgAnswer::Cancel), 2);
}

// With CheckAddNewSpeichern on, committing the new row asks "Neuen Datensatz übernehmen?". Cancel
// keeps the line open without a row. No discards the line. Yes adds the row. Each time
// commitNewRow returns the grid form of the answer.
TEST_F(Bearbeiten, NewRowQuestionAnswersDecideTheRow) {
    f.CheckAddNewSpeichern->setChecked(true);
    struct Fall { int antwort; int zeilen; bool offen; };
    for (const Fall fall : {Fall{MsgAnswer::Cancel, 4, true}, Fall{MsgAnswer::No, 4, false}}) {
        // The line is reopened only when the previous case closed it. After Cancel it is still
        // open, so the No case answers for the same line.
        if (!f.Grid1->NewRowOpen()) {
            f.txtSucheName->setText(QStringLiteral("Zoe, Zora"));
            cmdDatensatzHinzufügen_Click(f);
        }
        dialoge->expectMsgBox(fall.antwort);
        EXPECT_EQ(f.Grid1View->commitNewRow(), GridAntwortAus(fall.antwort));
        EXPECT_EQ(dialoge->lastCall().prompt, QStringLiteral("Neuen Datensatz übernehmen?"));
        EXPECT_EQ(f.Grid1->Rows(), fall.zeilen);
        EXPECT_EQ(f.Grid1->NewRowOpen(), fall.offen);
    }
    cmdDatensatzHinzufügen_Click(f);
    dialoge->expectMsgBox(MsgAnswer::Yes);
    EXPECT_EQ(f.Grid1View->commitNewRow(), 0);
    EXPECT_EQ(f.Grid1->Rows(), 5);
}

// A user sort by a header clears status field 4 and stores the column's caption as the sort. The
// sort box falls back to "...". The rows come out in name order, with Arndt first.
TEST_F(Bearbeiten, HeaderSortNamesTheColumnAndTheRowColourFollowsTheMark) {
    G().SortiertNach = QStringLiteral("Strecke-Zeit");
    f.setStatusfeld(4, QStringLiteral("sortiert nach Strecke-Zeit  "));
    f.Grid1->userSortByColumn(Sp::namevorname);
    EXPECT_EQ(f.Statusfeld(4), QString());
    EXPECT_EQ(G().SortiertNach, f.Grid1->Column(Sp::namevorname).caption);
    EXPECT_EQ(f.LaufSortierungNach->currentText(), QStringLiteral("..."));
    EXPECT_EQ(zelle(1, Sp::namevorname), QStringLiteral("Arndt, Ida"));

    // The selection's text colour follows the row's error mark: red for row 2, which has "?Zeit",
    // and black for row 3, which has none.
    f.Grid1->setCell(2, Sp::fehler, QStringLiteral("?Zeit"));
    f.Grid1->setCurrentRow(2);
    EXPECT_EQ(f.Grid1->SelForeColor(), FarbeFehler);
    f.Grid1->setCurrentRow(3);
    EXPECT_EQ(f.Grid1->SelForeColor(), FarbeSchwarz);
}

TEST_F(Bearbeiten, ExportErrorIsShown) {
    dialoge->expectMsgBox(MsgAnswer::OK);
    // An export of kind 7 fails, and the error box begins with the error text and "Row=0".
    EXPECT_FALSE(f.Grid1->ExportFile(pfad("x.txt"), 7));
    EXPECT_TRUE(dialoge->lastCall().prompt.startsWith(QStringLiteral("Fehler beim Exportieren der Daten!\nRow=0\n1, ")));
}

TEST_F(Bearbeiten, QuickEntryTurnsEnterIntoTabWhileEditing) {
    f.CheckAutoHinzufuegen->setChecked(true);
    // Automatic bibs are off, so only the Enter-to-Tab behaviour of quick entry is tested.
    f.CheckAutoStartnummer->setChecked(false);
    klick(1, Sp::namevorname);
    QLineEdit* editor = überschreiben(1, Sp::namevorname, QStringLiteral("Meier,Heinz"));
    ASSERT_TRUE(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    // Stored and checked ("," becomes ", "), and the edit goes on in the next cell.
    EXPECT_EQ(zelle(1, Sp::namevorname), QStringLiteral("Meier, Heinz"));
    // After Return, the edit stays open and has moved to the year cell of the same row.
    EXPECT_EQ(f.Grid1->EditState(), 1);
    EXPECT_EQ(f.Grid1->EditRow(), 1);
    EXPECT_EQ(f.Grid1->EditColumn(), int(Sp::jahr));
}

// A right click on row 2's club cell marks Grid1 as the menu's grid, stores the column number in
// Tag, and shows the menu.
TEST_F(Bearbeiten, RightClickOpensTheMenuForTheClickedColumn) {
    klick(2, Sp::namevorname);
    QTest::mouseClick(tabelle()->viewport(), Qt::RightButton, {}, mitte(2, Sp::vereinort));
    QApplication::processEvents();
    EXPECT_EQ(G().KontextmenüGrid, QStringLiteral("Grid1"));
    EXPECT_EQ(f.Grid1->Tag(), QString::number(Sp::vereinort));
    EXPECT_TRUE(f.MenuPopUp->isVisible());
    // The menu is hidden first, and the action is then run directly through trigger.
    f.MenuPopUp->hide();
    f.mnuPopUp[0]->trigger();  // "Zelle bearbeiten"
    QApplication::processEvents();
    EXPECT_EQ(f.Grid1->EditRow(), 2);
    EXPECT_EQ(f.Grid1->EditColumn(), int(Sp::vereinort));
    // Running the menu item clears the record of which grid opened the menu.
    EXPECT_EQ(G().KontextmenüGrid, QString());
}

TEST_F(Bearbeiten, ResizingTheGridFitsItsDisplay) {
    // A resize of the view signals displayChanged exactly once and leaves the cells as they were.
    QSignalSpy angepasst(f.Grid1, &DataGrid::displayChanged);
    const QSize vorher = f.Grid1View->size();
    f.Grid1View->resize(vorher.width() - 120, vorher.height() - 80);
    QApplication::processEvents();
    EXPECT_EQ(angepasst.count(), 1);
    EXPECT_EQ(zelle(1, Sp::namevorname), QStringLiteral("Meier, Hans"));
}

TEST_F(Bearbeiten, GridAnpassenFitsTheDisplayAsAResizeDoes) {
    QSignalSpy angepasst(f.Grid1, &DataGrid::displayChanged);
    GridAnpassen(f);
    EXPECT_EQ(angepasst.count(), 1);
    EXPECT_EQ(f.Grid1->Rows(), 4);
}

// Grid1Aktion does nothing when no edit is open. With an edit open, it ends the edit without
// storing. The later Return on the table therefore finds the old year and no error mark.
TEST_F(Bearbeiten, Grid1AktionEndsAnOpenEditWithoutStoringIt) {
    Grid1Aktion(f);  // no edit open: nothing changes
    EXPECT_EQ(f.Grid1->EditState(), 0);
    klick(1, Sp::jahr);
    ASSERT_TRUE(überschreiben(1, Sp::jahr, QStringLiteral("1950")));
    ASSERT_EQ(f.Grid1->EditState(), 1);
    Grid1Aktion(f);
    EXPECT_EQ(f.Grid1->EditState(), 0);
    QTest::keyClick(tabelle(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(zelle(1, Sp::jahr), QStringLiteral("1980"));
    EXPECT_EQ(zelle(1, Sp::fehler), QString());
}

TEST_F(Bearbeiten, AnUntouchedNewRowLineClosesWithoutARowAndTheClickElsewhereTakesEffect) {
    f.CheckAutoHinzufuegen->setChecked(true);  // quick entry: "Startnummer automatisch" can be clicked
    ASSERT_TRUE(f.CheckAutoStartnummer->isEnabled());
    const bool automatisch = f.CheckAutoStartnummer->isChecked();
    // CheckAddNewSpeichern is on, so a row taken over would have been asked about.
    f.CheckAddNewSpeichern->setChecked(true);  // a row taken over would be asked about
    f.txtSucheName->clear();
    f.cmdDatensatzHinzufügen->click();
    ASSERT_TRUE(f.Grid1->NewRowOpen());
    // Nothing typed, then a click elsewhere, as the window system delivers it.
    QCheckBox* box = f.CheckAutoStartnummer;
    ASSERT_TRUE(fenstersystem::klicken(box, QPoint(8, box->height() / 2)));  // on its tick box
    EXPECT_FALSE(f.Grid1->NewRowOpen());
    EXPECT_FALSE(f.Grid1View->newRowLine()->isVisible());
    // The untouched line adds no row. The same click still toggles the check box, so it reached
    // its target.
    EXPECT_EQ(f.Grid1->Rows(), 4);
    EXPECT_NE(f.CheckAutoStartnummer->isChecked(), automatisch);
}

// A row typed into the new-row line and then menu item 5 chosen with the mouse. The typed row is
// committed first, with its row check, and a fresh, empty new-row line opens.
TEST_F(Bearbeiten, NewRowFromTheContextMenuTakesTheTypedRowOverFirst) {
    QTest::mouseClick(f.cmdDatensatzHinzufügen, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(f.Grid1->NewRowOpen());
    tippen(fokus(), QStringLiteral("10/w"));
    inNeueZeileTippen(Sp::namevorname, QStringLiteral("Halb, Getippt"));
    inNeueZeileTippen(Sp::jahr, QStringLiteral("1977"));
    // Right click into the grid, then the menu's last item with the mouse.
    QTest::mouseClick(tabelle()->viewport(), Qt::RightButton, {}, mitte(2, Sp::namevorname));
    QApplication::processEvents();
    ASSERT_TRUE(f.MenuPopUp->isVisible());
    QTest::mouseClick(f.MenuPopUp, Qt::LeftButton, {}, f.MenuPopUp->actionGeometry(f.mnuPopUp[5]).center());
    QApplication::processEvents();

    ASSERT_EQ(f.Grid1->Rows(), 5);
    EXPECT_EQ(zelle(5, Sp::namevorname), QStringLiteral("Halb, Getippt"));
    EXPECT_EQ(zelle(5, Sp::strecke), QStringLiteral("10/w"));
    EXPECT_EQ(zelle(5, Sp::jahr), QStringLiteral("1977"));
    EXPECT_EQ(zelle(5, Sp::nurstrecke), QStringLiteral("10"));  // with its row check
    // And a fresh new-row line is open for the next runner.
    EXPECT_TRUE(f.Grid1->NewRowOpen());
    EXPECT_EQ(f.Grid1->NewRowCell(Sp::jahr), QString());
}

// Item 4 is a real separator with empty text, and no menu action shows a literal "-".
TEST_F(Bearbeiten, ContextMenuShowsItsSeparatorAsALineOnly) {
    EXPECT_TRUE(f.mnuPopUp[4]->isSeparator());
    EXPECT_EQ(f.mnuPopUp[4]->text(), QString());
    for (QAction* a : f.MenuPopUp->actions())
        EXPECT_NE(a->text(), QStringLiteral("-"));
}

// For course, club and year, the first key typed on the table opens the editor, and the rest goes
// to the focused widget. Return then stores the typed text in place of the old one.
TEST_F(Bearbeiten, AKeyTypedIntoACourseOrClubCellReplacesItsText) {
    struct Fall {
        int spalte;
        const char* getippt;
        const char* erwartet;
    };
    const Fall fälle[] = {{Sp::strecke, "10/w", "10/w"}, {Sp::vereinort, "SC Neu", "SC Neu"}, {Sp::jahr, "1990", "1990"}};
    for (const Fall& fall : fälle) {
        SCOPED_TRACE(fall.spalte);
        klick(1, fall.spalte);
        ASSERT_EQ(f.Grid1->CurrentRow(), 1);
        // The first key opens the editor; the rest goes to whatever has the focus then.
        const QString text = QString::fromUtf8(fall.getippt);
        tippen(tabelle(), text.left(1));
        ASSERT_EQ(f.Grid1->EditState(), 1);
        tippen(fokus(), text.mid(1));
        QTest::keyClick(fokus(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(zelle(1, fall.spalte), QString::fromUtf8(fall.erwartet));
    }
    // The row check sees the course as typed.
    EXPECT_EQ(zelle(1, Sp::nurstrecke), QStringLiteral("10"));
}
