// The widget of the data grid: columns in display order, current row and selection in both
// directions, editing through the grid's events, check-box and drop-down cells, mouse
// events, key handling and the new-row line. Events are sent to the widgets directly.
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridView.h"
#include "platform/grid/GridTwips.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Columns by creation number: 1 print mark (check box), 2 name, 3 course (drop-down),
// 4 club (drop-down), 5 year.
class GridViewTest : public ::testing::Test {
protected:
    // Row 3 has an empty check box and empty drop-down cells; the view is shown and pending events
    // are run before table is read, so geometry and sections exist for the tests.
    void SetUp() override {
        grid.AddColumn("checkdruck", "Druck", 600, 2, true, GridColumn::CheckBox);
        grid.AddColumn("namevorname", "Name", 3000);
        grid.AddColumn("strecke", "Strecke", 1200, 0, true, GridColumn::CourseList);
        grid.AddColumn("vereinort", "Verein", 3000, 0, true, GridColumn::ClubList);
        grid.AddColumn("jahr", "Jahrgang", 900);
        // Each row is tab-separated text in column creation order.
        grid.AddRow("Falsch\tMeier, Hans\t10/m\tSV Nord\t1980");
        grid.AddRow("Wahr\tSchulz, Eva\t5/w\tTV Süd\t1991");
        grid.AddRow("\tBrandt, Ole\t\t\t2001");
        grid.AddRow("Falsch\tArndt, Ida\t10/w\tSV Nord\t1975");
        view = std::make_unique<DataGridView>(&grid);
        view->resize(900, 400);
        view->show();
        QApplication::processEvents();
        table = view->table();
    }

    // The grid is the view's model: converts a row and column counted from 1 into the model's
    // index counted from 0.
    QModelIndex cell(int row, int column) const { return grid.index(row - 1, column - 1); }
    // Viewport coordinates of the cell's centre; it only lands on the cell while the cell is
    // scrolled into view.
    QPoint centre(int row, int column) const { return table->visualRect(cell(row, column)).center(); }

    // Sends one event directly to the viewport; the held buttons are the pressed button except on
    // release, where none is held.
    void mouse(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {}) {
        QMouseEvent event(type, pos, table->viewport()->mapToGlobal(pos), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), modifiers);
        QApplication::sendEvent(table->viewport(), &event);
    }
    void click(int row, int column, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {}) {
        const QPoint pos = centre(row, column);
        mouse(QEvent::MouseButtonPress, pos, button, modifiers);
        mouse(QEvent::MouseButtonRelease, pos, button, modifiers);
    }
    // The sequence Qt delivers for a double click: press, release, double-click, release.
    void doubleClick(int row, int column) {
        const QPoint pos = centre(row, column);
        mouse(QEvent::MouseButtonPress, pos, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, pos, Qt::LeftButton);
        mouse(QEvent::MouseButtonDblClick, pos, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, pos, Qt::LeftButton);
    }
    // A key press and release; an editor commits Enter only after the key was handled,
    // so pending events run afterwards.
    static void key(QWidget* target, int key, const QString& text = QString()) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &release);
        QApplication::processEvents();
    }
    // Only a visible editor counts, so an editor that exists as a child but is hidden gives
    // nullptr.
    QLineEdit* textEditor() const {
        for (auto* edit : table->viewport()->findChildren<QLineEdit*>("cellEditor"))
            if (edit->isVisible()) return edit;
        return nullptr;
    }
    QComboBox* comboEditor() const {
        for (auto* combo : table->viewport()->findChildren<QComboBox*>("cellDropDown"))
            if (combo->isVisible()) return combo;
        return nullptr;
    }
    bool editing() const { return textEditor() || comboEditor(); }
    // A width in twips as the view shows it: 15 twips a pixel for a font whose letters
    // average 6 pixels, fewer for a wider one (the test font is wider).
    int pixels(int twips) const {
        const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
        // The mean advance of the 52 letters; with a mean of 7.5 pixels the factor is 1.25, so
        // 4500 twips show as 4500 × 1.25 / 15 = 375 pixels, while a mean under 6 keeps the factor
        // at 1.
        const double letter = QFontMetricsF(table->font()).horizontalAdvance(letters) / 52.0;
        return int(std::lround(twips * qMax(1.0, letter / 6.0) / 15.0));
    }
    // Starts editing a cell as the user does, on a selected row.
    void startEdit(int row, int column) {
        // The single click first makes the row current and selected, as startEdit's comment
        // requires.
        click(row, column);
        doubleClick(row, column);
    }

    // Declared before view, so the grid is destroyed after it, as members are destroyed in reverse
    // order.
    DataGrid grid;
    std::unique_ptr<DataGridView> view;
    QTableView* table = nullptr;
};

} // namespace

TEST_F(GridViewTest, HeaderFollowsDisplayOrderVisibilityAndWidths) {
    QHeaderView* header = table->horizontalHeader();
    // Moving column 5 to the first position puts its logical section 4 at visual 0 and pushes
    // column 1 to visual 1; column 4 hidden is section 3.
    grid.setColumnPosition(5, 1);
    grid.setColumnVisible(4, false);
    grid.setColumnWidth(2, 4500);
    EXPECT_EQ(header->visualIndex(4), 0);
    EXPECT_EQ(header->visualIndex(0), 1);
    EXPECT_TRUE(header->isSectionHidden(3));
    EXPECT_EQ(header->sectionSize(1), pixels(4500));
    // 600 twips, unless the caption needs more.
    EXPECT_EQ(header->sectionSize(0), qMax(pixels(600), header->sectionSizeHint(0)));
    // headerData takes the section counted from 0, so section 4 is column 5's caption.
    EXPECT_EQ(grid.headerData(4, Qt::Horizontal).toString(), "Jahrgang");

    // A width the user drags is kept by the grid in twips, and shown again as dragged.
    header->resizeSection(2, 120);
    // The dragged width in twips; converting it back gives the dragged pixels, and setting another
    // width and then this one again shows 120 pixels once more.
    const int dragged = grid.Column(3).width;
    EXPECT_EQ(pixels(dragged), 120);
    grid.setColumnWidth(3, 1200);
    grid.setColumnWidth(3, dragged);
    EXPECT_EQ(header->sectionSize(2), 120);

    // Columns built anew (the model starts over) are shown in the grid's order again.
    grid.ClearRows(true);
    grid.AddColumn("a", "A", 750);
    // The fifth argument false leaves the column's section hidden.
    grid.AddColumn("b", "B", 1500, 0, false);
    grid.AddColumn("c", "C", 300);
    // Column c moved first: logical section 2 at visual 0.
    grid.setColumnPosition(3, 1);
    ASSERT_EQ(header->count(), 3);
    EXPECT_EQ(header->logicalIndex(0), 2);
    EXPECT_TRUE(header->isSectionHidden(1));
    EXPECT_EQ(header->sectionSize(0), pixels(750));
    EXPECT_EQ(header->sectionSize(2), pixels(300));
}

TEST_F(GridViewTest, WidthsFollowTheFontAndKeepTheirProportions) {
    QHeaderView* header = table->horizontalHeader();
    grid.setColumnWidth(2, 6000);
    grid.setColumnWidth(4, 3000);
    // 6000 twips against 3000: the name section is twice the club section, within one pixel of
    // rounding.
    const int name = header->sectionSize(1), club = header->sectionSize(3);
    EXPECT_GT(name, 6000 / 15);  // the test font is wider than the one the widths were made for
    EXPECT_NEAR(name, 2 * club, 1);

    // A font twice as large shows the columns twice as wide; the twips stay.
    QFont big = view->font();
    big.setPointSizeF(big.pointSizeF() * 2);
    view->setFont(big);
    QApplication::processEvents();
    // Doubling the point size doubles the sections within 5 percent; the widths in twips stay as
    // they were.
    EXPECT_NEAR(header->sectionSize(1), 2 * name, name / 20);
    EXPECT_NEAR(header->sectionSize(3), 2 * club, club / 20);
    EXPECT_EQ(grid.Column(2).width, 6000);
    EXPECT_EQ(grid.Column(4).width, 3000);

    // A font smaller than that one keeps 15 twips a pixel: cell margins do not shrink.
    QFont small = view->font();
    small.setPixelSize(6);
    view->setFont(small);
    QApplication::processEvents();
    // 6000 twips at 15 twips a pixel: 400 pixels.
    EXPECT_EQ(header->sectionSize(1), 400);
}

TEST_F(GridViewTest, NoCaptionIsCutAtItsColumnsWidth) {
    QHeaderView* header = table->horizontalHeader();
    grid.setColumnCaption(5, "Jahrgang der Läuferin");
    grid.setColumnWidth(5, 300);
    // The width the caption needs, which here is more than 300 twips give; the section is widened
    // to it.
    const int nötig = header->sectionSizeHint(4);
    ASSERT_GT(nötig, pixels(300));
    EXPECT_EQ(header->sectionSize(4), nötig);
    EXPECT_EQ(grid.Column(5).width, 300);  // the grid keeps its width
    // A width wider than the caption is kept as it is.
    grid.setColumnWidth(5, 6000);
    EXPECT_EQ(header->sectionSize(4), pixels(6000));
}

TEST_F(GridViewTest, ClickMakesRowCurrentAndSelectedInGrid) {
    int rowChanges = 0;
    // A single click must raise RowChange once.
    grid.RowChange = [&](int) { ++rowChanges; };
    click(2, 2);
    EXPECT_EQ(grid.CurrentRow(), 2);
    EXPECT_EQ(grid.CurrentColumn(), 2);
    EXPECT_TRUE(grid.RowSelected(2));
    EXPECT_EQ(grid.SelCount(), 1);
    EXPECT_EQ(rowChanges, 1);

    // Ctrl+click adds a row; the current row follows the click.
    click(4, 5, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(grid.CurrentRow(), 4);
    EXPECT_EQ(grid.SelCount(), 2);
    // SelRow counts from 0 over the selected rows, here in ascending order: rows 2 and 4.
    EXPECT_EQ(grid.SelRow(0), 2);
    EXPECT_EQ(grid.SelRow(1), 4);
    EXPECT_EQ(table->selectionModel()->selectedRows().size(), 2);

    // A plain click selects that row alone.
    click(1, 2);
    EXPECT_EQ(grid.CurrentRow(), 1);
    EXPECT_EQ(grid.SelCount(), 1);
    EXPECT_TRUE(grid.RowSelected(1));
}

TEST_F(GridViewTest, GridCurrentRowSelectionAndTopRowShowInView) {
    // The grid's row 3 is view row 2, current and the only selected row.
    grid.setCurrentRow(3);
    EXPECT_EQ(table->currentIndex().row(), 2);
    EXPECT_TRUE(table->selectionModel()->isRowSelected(2, QModelIndex()));
    EXPECT_EQ(table->selectionModel()->selectedRows().size(), 1);

    // Selecting row 1 in the grid selects view row 0; clearing the selection leaves the current
    // row at 3.
    grid.setRowSelected(1, true);
    EXPECT_TRUE(table->selectionModel()->isRowSelected(0, QModelIndex()));
    grid.clearSelection();
    EXPECT_TRUE(table->selectionModel()->selectedRows().isEmpty());
    EXPECT_EQ(grid.CurrentRow(), 3);

    // The current record stays selected and current when the grid sorts.
    grid.setCurrentRow(1);  // Meier
    // By name the order is Arndt, Brandt, Meier, Schulz, so Meier moves from row 1 to row 3 and
    // the current row follows the record.
    grid.Sort("namevorname");
    EXPECT_EQ(grid.Cell(grid.CurrentRow(), 2), "Meier, Hans");
    EXPECT_EQ(table->currentIndex().row(), grid.CurrentRow() - 1);
    EXPECT_TRUE(table->selectionModel()->isRowSelected(grid.CurrentRow() - 1, QModelIndex()));

    // 64 rows, so the table can scroll; top row 30 in the grid is view row 29.
    for (int i = 0; i < 60; ++i) grid.AddRow(QString("\tL%1").arg(i));
    grid.setTopRow(30);
    QApplication::processEvents();
    EXPECT_EQ(table->rowAt(0), 29);
    // Scrolling by the user is reported back.
    table->scrollToTop();
    QApplication::processEvents();
    EXPECT_EQ(grid.TopRow(), 1);
}

TEST_F(GridViewTest, DeletingRowsKeepsViewAndGridTogether) {
    click(2, 2);
    click(3, 2, Qt::LeftButton, Qt::ControlModifier);
    ASSERT_EQ(grid.SelCount(), 2);
    // DeleteRows removes the selected rows and returns their count: 4 rows become 2, and no
    // selection is left.
    EXPECT_EQ(grid.DeleteRows(), 2);
    EXPECT_EQ(table->model()->rowCount(), 2);
    EXPECT_EQ(grid.SelCount(), 0);
    EXPECT_TRUE(table->selectionModel()->selectedRows().isEmpty());
    EXPECT_EQ(table->currentIndex().row(), grid.CurrentRow() - 1);
}

TEST_F(GridViewTest, BeforeEditCancelOpensNoEditor) {
    int asked = 0;
    grid.BeforeEdit = [&](int row, int column, bool& cancel) {
        ++asked;
        EXPECT_EQ(row, 2);
        EXPECT_EQ(column, 2);
        cancel = true;
    };
    startEdit(2, 2);
    // The test only needs at least one call from the click and double click.
    EXPECT_GE(asked, 1);
    EXPECT_FALSE(editing());
    EXPECT_EQ(textEditor(), nullptr);
    EXPECT_EQ(grid.EditState(), 0);

    // F2 and typing ask as well.
    asked = 0;
    // After startEdit, row 2 is current, so F2 and the typed key also ask for row 2, column 2, as
    // the handler checks.
    key(table, Qt::Key_F2);
    key(table, Qt::Key_X, "x");
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(editing());

    // Without the refusal the editor opens with the cell's text.
    grid.BeforeEdit = nullptr;
    key(table, Qt::Key_F2);
    ASSERT_TRUE(editing());
    ASSERT_NE(textEditor(), nullptr);
    EXPECT_EQ(textEditor()->text(), "Schulz, Eva");
    // EditState is 1 while an editor is open, 0 otherwise.
    EXPECT_EQ(grid.EditState(), 1);
}

TEST_F(GridViewTest, NoEditorWhileInputDisabledOrColumnLocked) {
    // With input off neither the text editor opens nor a click toggles the box; a locked column
    // refuses the editor too.
    grid.setInputEnabled(false);
    startEdit(1, 2);
    EXPECT_FALSE(editing());
    click(1, 1);  // the box stays as it is
    EXPECT_EQ(grid.Cell(1, 1), "Falsch");
    grid.setInputEnabled(true);
    grid.setColumnLocked(5, true);
    startEdit(1, 5);
    EXPECT_FALSE(editing());
    EXPECT_EQ(grid.EditState(), 0);
}

TEST_F(GridViewTest, CommittedEditStoresTextAndRaisesAfterUpdate) {
    QList<QStringList> updates;
    // Collects row, column and new text for each stored edit.
    grid.AfterUpdate = [&](int row, int column, const QString& text) {
        updates.append({QString::number(row), QString::number(column), text});
    };
    startEdit(1, 2);
    ASSERT_NE(textEditor(), nullptr);
    textEditor()->setText("Meier, Hanna");
    key(textEditor(), Qt::Key_Return, "\r");
    EXPECT_EQ(grid.Cell(1, 2), "Meier, Hanna");
    ASSERT_EQ(updates.size(), 1);
    EXPECT_EQ(updates[0], (QStringList{"1", "2", "Meier, Hanna"}));
    EXPECT_FALSE(editing());
    EXPECT_EQ(grid.EditState(), 0);

    // Escape ends the edit without storing.
    startEdit(1, 2);
    ASSERT_NE(textEditor(), nullptr);
    textEditor()->setText("verworfen");
    key(textEditor(), Qt::Key_Escape);
    EXPECT_EQ(grid.Cell(1, 2), "Meier, Hanna");
    EXPECT_EQ(grid.EditState(), 0);
    EXPECT_EQ(updates.size(), 1);
}

TEST_F(GridViewTest, ViewClosedWhileEditingEndsTheEdit) {
    int updates = 0;
    grid.AfterUpdate = [&](int, int, const QString&) { ++updates; };
    startEdit(1, 2);
    ASSERT_NE(textEditor(), nullptr);
    textEditor()->setText("halb getippt");
    // Destroying the view while an editor is open ends the edit: the typed text is dropped and
    // AfterUpdate is not raised.
    view.reset();
    QApplication::processEvents();
    EXPECT_EQ(grid.EditState(), 0);
    EXPECT_EQ(grid.Cell(1, 2), "Meier, Hans");
    EXPECT_EQ(updates, 0);
}

TEST_F(GridViewTest, BeforeUpdateAnswersRejectAndKeepEditing) {
    // Answers in order: the first Enter gets 2, the second 1, and every later call 0 once the list
    // is empty.
    QList<int> answers{2, 1};
    QStringList asked;
    grid.BeforeUpdate = [&](int, int, const QString& text, int& answer) {
        asked << text;
        answer = answers.isEmpty() ? 0 : answers.takeFirst();
    };
    startEdit(2, 5);
    ASSERT_NE(textEditor(), nullptr);
    textEditor()->setText("1992");
    key(textEditor(), Qt::Key_Return, "\r");
    // Answer 2: nothing stored, the editor stays open with the typed text.
    EXPECT_EQ(grid.Cell(2, 5), "1991");
    ASSERT_TRUE(editing());
    ASSERT_NE(textEditor(), nullptr);
    EXPECT_EQ(textEditor()->text(), "1992");
    EXPECT_EQ(grid.EditState(), 1);

    // Answer 1: the old text stays and the edit ends.
    key(textEditor(), Qt::Key_Return, "\r");
    EXPECT_EQ(grid.Cell(2, 5), "1991");
    EXPECT_FALSE(editing());
    EXPECT_EQ(grid.EditState(), 0);

    // Answer 0: stored.
    startEdit(2, 5);
    ASSERT_NE(textEditor(), nullptr);
    textEditor()->setText("1993");
    key(textEditor(), Qt::Key_Return, "\r");
    EXPECT_EQ(grid.Cell(2, 5), "1993");
    // The same typed text is asked twice, once per Enter, before the third edit asks for its own.
    EXPECT_EQ(asked, (QStringList{"1992", "1992", "1993"}));
}

TEST_F(GridViewTest, EnterTurnedIntoTabEditsTheNextCell) {
    // As the runner grid does in quick entry.
    grid.KeyPress = [&](int& code) {
        // Code 13 is Enter; zeroing it swallows the key, and sendTab moves the editor to the next
        // cell in display order.
        if (code == 13 && grid.EditState() == 1) {
            code = 0;
            view->sendTab();
        }
    };
    grid.setColumnPosition(5, 3);  // Druck, Name, Jahrgang, Strecke, Verein
    startEdit(3, 2);
    ASSERT_NE(textEditor(), nullptr);
    textEditor()->setText("Brandt, Ole Jan");
    key(textEditor(), Qt::Key_Return, "\r");
    EXPECT_EQ(grid.Cell(3, 2), "Brandt, Ole Jan");
    ASSERT_TRUE(editing());
    EXPECT_EQ(grid.EditState(), 1);
    // After Name comes Jahrgang in display order, and EditColumn reports its creation number 5.
    EXPECT_EQ(grid.EditRow(), 3);
    EXPECT_EQ(grid.EditColumn(), 5);
    ASSERT_NE(textEditor(), nullptr);
    EXPECT_EQ(textEditor()->text(), "2001");
}

TEST_F(GridViewTest, KeyPressCanSwallowOrReplaceTypedKeys) {
    QList<int> codes;
    grid.KeyPress = [&](int& code) {
        codes << code;
        // 0 swallows the key and another code replaces it: "x" is dropped, "a" becomes "b", "c"
        // stays, giving "bc"; Escape is reported as 27.
        if (code == 'x') code = 0;
        if (code == 'a') code = 'b';
    };
    startEdit(1, 2);
    QLineEdit* editor = textEditor();
    ASSERT_NE(editor, nullptr);
    // Cleared so the editor holds only the typed keys.
    editor->clear();
    key(editor, Qt::Key_X, "x");
    key(editor, Qt::Key_A, "a");
    key(editor, Qt::Key_C, "c");
    EXPECT_EQ(editor->text(), "bc");
    EXPECT_EQ(codes, (QList<int>{'x', 'a', 'c'}));
    key(editor, Qt::Key_Escape);
    EXPECT_EQ(codes.last(), 27);

    // Typing on the table raises the event once, and the typed key opens the editor with it.
    codes.clear();
    key(table, Qt::Key_Z, "z");
    EXPECT_EQ(codes, (QList<int>{'z'}));
    ASSERT_NE(textEditor(), nullptr);
    EXPECT_EQ(textEditor()->text(), "z");
}

TEST_F(GridViewTest, CheckBoxCellsToggleWahrAndFalsch) {
    // A click toggles the text between Wahr and Falsch without opening an editor.
    click(1, 1);
    EXPECT_EQ(grid.Cell(1, 1), "Wahr");
    click(1, 1);
    EXPECT_EQ(grid.Cell(1, 1), "Falsch");
    click(3, 1);  // an empty cell counts as unticked
    EXPECT_EQ(grid.Cell(3, 1), "Wahr");
    EXPECT_FALSE(editing());
    // The space key toggles the current row's box.
    table->setCurrentIndex(cell(2, 1));
    // Row 2 was Wahr, so the space key makes it Falsch.
    key(table, Qt::Key_Space, " ");
    EXPECT_EQ(grid.Cell(2, 1), "Falsch");
}

TEST_F(GridViewTest, DropDownEditorShowsWhatFillDropDownGave) {
    QList<int> filled;
    // Each opening passes an empty list; the handler fills the items, the visible count, whether
    // text can be typed and a width.
    grid.FillDropDown = [&](int column, DropDownList& list) {
        filled << column;
        EXPECT_TRUE(list.items.isEmpty());
        list.AddItem("");
        list.AddItem("10/m");
        list.AddItem("10/w");
        list.visibleItems = 10;
        list.editable = false;
        list.width = 1500;
    };
    startEdit(1, 3);
    QComboBox* combo = comboEditor();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(filled, (QList<int>{3}));
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(1), "10/m");
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(combo->maxVisibleItems(), 10);
    // The combo starts at the cell's own text, here item 1; Enter commits item 2, "10/w".
    EXPECT_EQ(combo->currentText(), "10/m");
    combo->setCurrentIndex(2);
    key(combo, Qt::Key_Return, "\r");
    EXPECT_EQ(grid.Cell(1, 3), "10/w");

    // Every opening asks for the list anew; a cell whose text the fixed list lacks keeps it.
    grid.setCell(2, 3, "Halbmarathon/w");
    startEdit(2, 3);
    ASSERT_NE(comboEditor(), nullptr);
    EXPECT_EQ(filled, (QList<int>{3, 3}));
    // "Halbmarathon/w" is not in the fixed list, and Enter keeps the cell's text as it was.
    key(comboEditor(), Qt::Key_Return, "\r");
    EXPECT_EQ(grid.Cell(2, 3), "Halbmarathon/w");

    // An editable list takes free text.
    grid.FillDropDown = [&](int column, DropDownList& list) {
        filled << column;
        list.AddItem("");
        list.AddItem("SV Nord");
    };
    startEdit(2, 4);
    combo = comboEditor();
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->isEditable());
    EXPECT_EQ(combo->currentText(), "TV Süd");
    combo->setEditText("LG Ost");
    key(combo, Qt::Key_Return, "\r");
    EXPECT_EQ(grid.Cell(2, 4), "LG Ost");
    EXPECT_EQ(filled.last(), 4);
}

TEST_F(GridViewTest, MouseUpReportsButtonAndCreationNumberOfMovedColumns) {
    QList<QList<int>> ups;
    // Row, column by creation number and button: 2 for the right button and 1 for the left, as the
    // expectations show.
    grid.MouseUp = [&](int row, int column, int button) { ups.append({row, column, button}); };
    grid.setColumnPosition(5, 1);
    grid.setColumnPosition(4, 2);
    // logicalIndexAt takes a pixel position: at x = 1 lies section 4, that is column 5.
    ASSERT_EQ(table->horizontalHeader()->logicalIndexAt(1), 4);
    // The cell shown leftmost belongs to column 5.
    const QPoint leftmost(3, table->visualRect(cell(2, 5)).center().y());
    mouse(QEvent::MouseButtonPress, leftmost, Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, leftmost, Qt::RightButton);
    click(3, 4);
    ASSERT_EQ(ups.size(), 2);
    EXPECT_EQ(ups[0], (QList<int>{2, 5, 2}));
    EXPECT_EQ(ups[1], (QList<int>{3, 4, 1}));
}

TEST_F(GridViewTest, HeaderClickRaisesColumnClickAndSortsForTheUser) {
    QStringList events;
    grid.ColumnClick = [&](int column) { events << QString("click %1").arg(column); };
    grid.OrderChange = [&] { events << "order"; };
    grid.AfterSort = [&] { events << "sorted"; };
    QHeaderView* header = table->horizontalHeader();
    // Five pixels into section 1, column 2, at the header's vertical middle.
    const QPoint pos(header->sectionViewportPosition(1) + 5, header->height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, pos, header->viewport()->mapToGlobal(pos), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(header->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, pos, header->viewport()->mapToGlobal(pos), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(header->viewport(), &release);
    // ColumnClick names column 2 by creation number, then OrderChange and AfterSort follow in that
    // order, and the grid and the model both show the rows sorted by name.
    EXPECT_EQ(events, (QStringList{"click 2", "order", "sorted"}));
    EXPECT_EQ(grid.Cell(1, 2), "Arndt, Ida");
    EXPECT_EQ(table->model()->index(0, 1).data().toString(), "Arndt, Ida");
}

TEST_F(GridViewTest, CaptionAndSearchLine) {
    auto* caption = view->findChild<QLabel*>("captionLabel");
    auto* searchBar = view->findChild<QWidget*>("searchBar");
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(searchBar, nullptr);
    // Caption and search bar stay hidden until their texts are set; each text also becomes the
    // accessible name.
    EXPECT_FALSE(caption->isVisible());
    EXPECT_FALSE(searchBar->isVisible());

    grid.setCaption("Prüfung Vornamen");
    grid.setSearchCaption("suche:");
    EXPECT_TRUE(caption->isVisible());
    EXPECT_EQ(caption->text(), "Prüfung Vornamen");
    EXPECT_EQ(caption->accessibleName(), "Prüfung Vornamen");
    EXPECT_TRUE(searchBar->isVisible());
    EXPECT_EQ(view->findChild<QLabel*>("searchLabel")->text(), "suche:");
    EXPECT_EQ(view->searchLine()->accessibleName(), "suche:");

    // Typing searches: SearchChange names the search column.
    QList<int> columns;
    grid.setSearchColumn(2);
    grid.SearchChange = [&](int column) {
        columns << column;
        // Moves the current row to the first row whose cell begins with the typed text: after "Br"
        // that is Brandt, row 3, view row 2.
        grid.setCurrentRow(grid.FindRow(grid.SearchText() + "*", column));
    };
    key(view->searchLine(), Qt::Key_B, "B");
    key(view->searchLine(), Qt::Key_R, "r");
    EXPECT_EQ(grid.SearchText(), "Br");
    EXPECT_EQ(columns, (QList<int>{2, 2}));
    EXPECT_EQ(table->currentIndex().row(), 2);

    // A search text the program sets shows in the line.
    grid.setSearchText("Sch");
    EXPECT_EQ(view->searchLine()->text(), "Sch");
}

TEST_F(GridViewTest, SuspendedRedrawShowsEverythingOnResume) {
    // While locked, the added rows, moved and hidden columns and the current row do not reach the
    // view; unlocking shows all of them once events run.
    grid.LockUpdate(true);
    for (int i = 0; i < 5; ++i) grid.AddRow(QString("\tNeu %1").arg(i));
    grid.setColumnPosition(2, 1);
    grid.setColumnVisible(5, false);
    grid.setCurrentRow(7);
    EXPECT_EQ(table->model()->rowCount(), 4);  // the view waits
    grid.LockUpdate(false);
    QApplication::processEvents();
    EXPECT_EQ(table->model()->rowCount(), 9);
    EXPECT_EQ(table->horizontalHeader()->logicalIndex(0), 1);
    EXPECT_TRUE(table->horizontalHeader()->isSectionHidden(4));
    // Row 7 of the grid is view row 6, current and selected; the last new row "Neu 4" is model row
    // 8.
    EXPECT_EQ(table->currentIndex().row(), 6);
    EXPECT_TRUE(table->selectionModel()->isRowSelected(6, QModelIndex()));
    EXPECT_EQ(table->model()->index(8, 1).data().toString(), "Neu 4");
}

TEST_F(GridViewTest, ResizeIsReportedAndWidgetsAreNamed) {
    int resized = 0;
    grid.Resize = [&] { ++resized; };
    view->resize(700, 300);
    QApplication::processEvents();
    EXPECT_GE(resized, 1);

    view->setObjectName("Grid1");
    EXPECT_EQ(table->objectName(), "table");
    // The table's own object name is fixed; its accessible name follows the view's object name,
    // and its description the caption.
    EXPECT_EQ(table->accessibleName(), "Grid1");
    grid.setCaption("Läufer");
    EXPECT_EQ(table->accessibleName(), "Grid1");  // the control's name, whatever its caption
    EXPECT_EQ(table->accessibleDescription(), "Läufer");
    for (const char* name : {"captionLabel", "searchBar", "searchLabel", "searchEdit", "newRowLine"})
        EXPECT_NE(view->findChild<QWidget*>(name), nullptr) << name;
}

TEST_F(GridViewTest, SelectionColoursAndNoHighlight) {
    // Colours are read as 0xBBGGRR: the low byte is red, so 0x0000FF gives QColor(255, 0, 0).
    grid.setHighlightColor(0x00FF00);  // green
    grid.setSelForeColor(0x0000FF);    // red
    EXPECT_EQ(table->palette().color(QPalette::Active, QPalette::Highlight), QColor(0, 255, 0));
    EXPECT_EQ(table->palette().color(QPalette::Inactive, QPalette::Highlight), QColor(0, 255, 0));
    EXPECT_EQ(table->palette().color(QPalette::Active, QPalette::HighlightedText), QColor(255, 0, 0));

    grid.setCurrentRow(2);
    QApplication::processEvents();
    const QRect rect = table->visualRect(cell(2, 5));
    // A point near the right edge of the cell, away from its text, so the pixel read is the row's
    // background.
    const QPoint probe(rect.right() - 2, rect.center().y());
    auto colourAt = [&] { return table->viewport()->grab().toImage().pixelColor(probe); };
    EXPECT_EQ(colourAt(), QColor(0, 255, 0));
    // NoHighlight: the selected row looks like the others.
    grid.setNoHighlight(true);
    QApplication::processEvents();
    EXPECT_NE(colourAt(), QColor(0, 255, 0));
}

TEST_F(GridViewTest, AHugeCellIsShownFromItsBeginningAndKeptWhole) {
    // A name of 20 MB, as a broken file can give one.
    const QString huge(20'000'000, QChar('7'));
    grid.setCell(3, 2, huge);
    // The shown text is a beginning of the cell, between 1,000 and 10,000 units long.
    const QString shown = grid.data(cell(3, 2), Qt::DisplayRole).toString();
    ASSERT_LE(shown.size(), 10000);
    EXPECT_GE(shown.size(), 1000);
    EXPECT_TRUE(huge.startsWith(shown));
    // What the view measures and draws is that beginning; the cell stays whole for copying,
    // saving and editing.
    const int tenThousand = QFontMetrics(table->font()).horizontalAdvance(QString(10000, QChar('7')));
    QStyleOptionViewItem option;
    option.initFrom(table->viewport());
    EXPECT_LT(table->itemDelegateForIndex(cell(3, 2))->sizeHint(option, cell(3, 2)).width(), tenThousand);
    EXPECT_FALSE(table->viewport()->grab().isNull());
    grid.FitColumnWidth(2);
    // FitColumnWidth measures what is shown, so the fitted width stays under that bound.
    EXPECT_LT(gridtwips::toPixels(grid.Column(2).width, QApplication::font()), tenThousand);
    EXPECT_EQ(grid.Cell(3, 2), huge);
    EXPECT_EQ(grid.data(cell(3, 2), Qt::EditRole).toString(), huge);
    // RowText joins all five cells with tabs: empty box, the whole name, two empty drop-downs and
    // the year.
    EXPECT_EQ(grid.RowText(3), "\t" + huge + "\t\t\t2001");
}

TEST_F(GridViewTest, AShortenedCellIsCutBeforeASurrogatePairNeverInsideIt) {
    // A character outside the basic plane (two UTF-16 units) where the shown beginning of a
    // long cell ends: across the cut, just before and just after it.
    const QString pair = QString::fromUcs4(U"\U0001F3C3");
    const auto withPairAt = [&](qsizetype at, qsizetype size) {
        QString text(size, QChar('a'));
        text.replace(at, 2, pair);
        return text;
    };
    // 2,500 pairs make 5,000 units with high surrogates at even places; with "a" in front they
    // fall at odd places, and unit 3999 is a high surrogate, so the cut moves back to 3999.
    const QString pairs = pair.repeated(2500);
    const struct {
        const char* what;
        QString text;
        qsizetype shownSize;  // the longest beginning of at most 4,000 units that keeps pairs whole
    } cases[] = {
        {"high surrogate at 3999, low at 4000", withPairAt(3999, 5000), 3999},
        {"the same pair ending the cell", withPairAt(3999, 4001), 3999},
        {"pair just before the cut", withPairAt(3998, 5000), 4000},
        {"pair just after the cut", withPairAt(4000, 5000), 4000},
        {"pairs only, high surrogates at even places", pairs, 4000},
        {"pairs only, high surrogates at odd places", "a" + pairs, 3999},
        {"a cell of exactly 4,000 units ending in a pair", withPairAt(3998, 4000), 4000},
    };
    // The first unit of `text` that is half of no pair, or -1.
    const auto loneSurrogate = [](const QString& text) -> qsizetype {
        // A high surrogate must be followed by a low one and a low surrogate preceded by a high
        // one; otherwise that index is returned.
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i].isHighSurrogate() && (i + 1 == text.size() || !text[i + 1].isLowSurrogate()))
                return i;
            if (text[i].isLowSurrogate() && (i == 0 || !text[i - 1].isHighSurrogate()))
                return i;
        }
        return -1;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case replaces the same cell, and the cell must keep its whole text.
        grid.setCell(3, 2, c.text);
        const QString shown = grid.data(cell(3, 2), Qt::DisplayRole).toString();
        EXPECT_EQ(shown.size(), c.shownSize);
        EXPECT_TRUE(c.text.startsWith(shown));
        EXPECT_EQ(loneSurrogate(shown), -1);
        EXPECT_EQ(grid.Cell(3, 2), c.text);
    }
}

TEST_F(GridViewTest, NewRowLineCommitsViaCommitNewRow) {
    int inserted = 0;
    grid.AfterInsert = [&] { ++inserted; };
    QWidget* line = view->newRowLine();
    EXPECT_FALSE(line->isVisible());
    // The new-row line is hidden until BeginNewRow opens it; setNewRowCell fills a cell of the
    // open line by column key.
    grid.BeginNewRow("namevorname");
    grid.setNewRowCell("jahr", "1999");
    EXPECT_TRUE(line->isVisible());
    // Editors are looked up by creation number; each is named after its column's key and has the
    // caption as accessible name.
    auto* name = qobject_cast<QLineEdit*>(view->newRowEditor(2));
    auto* year = qobject_cast<QLineEdit*>(view->newRowEditor(5));
    ASSERT_NE(name, nullptr);
    ASSERT_NE(year, nullptr);
    EXPECT_EQ(year->text(), "1999");
    EXPECT_EQ(name->objectName(), "newRowCell_namevorname");
    EXPECT_EQ(name->accessibleName(), "Name");
    name->setText("Neu, Nina");
    auto* box = qobject_cast<QCheckBox*>(view->newRowEditor(1));
    ASSERT_NE(box, nullptr);
    // Ticking the box gives Wahr in the new row.
    box->click();

    // 0 means taken over: row 5 is added from the editors, AfterInsert is raised once, the new row
    // becomes current and the line is hidden.
    EXPECT_EQ(view->commitNewRow(), 0);
    ASSERT_EQ(grid.Rows(), 5);
    EXPECT_EQ(grid.RowText(5), "Wahr\tNeu, Nina\t\t\t1999");
    EXPECT_EQ(inserted, 1);
    EXPECT_EQ(grid.CurrentRow(), 5);
    EXPECT_EQ(table->currentIndex().row(), 4);
    EXPECT_FALSE(line->isVisible());

    // Answer 2 keeps the line open with what was typed.
    grid.BeforeInsert = [](int& answer) { answer = 2; };
    grid.BeginNewRow("namevorname");
    // The same editor serves the line when it opens again.
    name->setText("Noch, Offen");
    EXPECT_EQ(view->commitNewRow(), 2);
    EXPECT_TRUE(grid.NewRowOpen());
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(name->text(), "Noch, Offen");
    EXPECT_EQ(grid.Rows(), 5);
}

TEST_F(GridViewTest, NewRowLineCellsGoThroughBeforeUpdateAndListsFillAtOpening) {
    QList<int> filled;
    grid.FillDropDown = [&](int column, DropDownList& list) {
        filled << column;
        list.AddItem("");
        list.AddItem(column == 3 ? "10/m" : "SV Nord");
    };
    QStringList asked;
    grid.BeforeUpdate = [&](int row, int, const QString& text, int& answer) {
        // Row 0 stands for the new-row line.
        EXPECT_EQ(row, 0);
        asked << text;
        answer = text == "nein" ? 1 : 0;
    };
    grid.BeginNewRow("strecke");
    // Both drop-down columns are filled as the line opens, column 3 before column 4.
    EXPECT_EQ(filled, (QList<int>{3, 4}));
    auto* course = qobject_cast<QComboBox*>(view->newRowEditor(3));
    ASSERT_NE(course, nullptr);
    ASSERT_EQ(course->count(), 2);
    course->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which QComboBox emits only on a user choice, so the
    // test emits it itself.
    emit course->activated(1);  // the user picks an entry
    EXPECT_EQ(grid.NewRowCell(3), "10/m");

    auto* year = qobject_cast<QLineEdit*>(view->newRowEditor(5));
    ASSERT_NE(year, nullptr);
    year->setText("nein");
    EXPECT_EQ(view->commitNewRow(), 0);
    // Only the picked course and the year are asked; the cells left empty are not.
    EXPECT_EQ(asked, (QStringList{"10/m", "nein"}));
    ASSERT_EQ(grid.Rows(), 5);
    EXPECT_EQ(grid.Cell(5, 3), "10/m");
    EXPECT_EQ(grid.Cell(5, 5), "");  // answer 1 kept the old text

    // Opening the line again shows it empty and builds the lists anew.
    grid.BeginNewRow("strecke");
    // The lists are built again on opening: two more calls.
    EXPECT_EQ(filled.size(), 4);
    EXPECT_EQ(course->currentText(), "");
    EXPECT_EQ(year->text(), "");
}

TEST_F(GridViewTest, NewRowLineEnterInLastCellTakesTheRowOver) {
    grid.BeginNewRow("namevorname");
    auto* name = qobject_cast<QLineEdit*>(view->newRowEditor(2));
    ASSERT_NE(name, nullptr);
    name->setText("Enter, Emil");
    // Enter in a cell moves to the next one; Enter in the last shown cell, column 5, takes the row
    // over.
    key(name, Qt::Key_Return, "\r");  // to the next cell
    EXPECT_TRUE(grid.NewRowOpen());
    EXPECT_EQ(grid.NewRowCell(2), "Enter, Emil");
    key(view->newRowEditor(5), Qt::Key_Return, "\r");  // the last cell shown
    EXPECT_FALSE(grid.NewRowOpen());
    ASSERT_EQ(grid.Rows(), 5);
    EXPECT_EQ(grid.Cell(5, 2), "Enter, Emil");
}

TEST(GridViewFocusTest, NewRowLineCommitsWhenTheFocusLeavesTheGrid) {
    DataGrid grid;
    grid.AddColumn("name", "Name", 3000);
    grid.AddColumn("club", "Verein", 3000, 0, true, GridColumn::ClubList);
    grid.AddRow("Alt\tSV");
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* view = new DataGridView(&grid);
    auto* outside = new QLineEdit;
    layout->addWidget(view);
    layout->addWidget(outside);
    window.resize(600, 400);
    window.show();
    // Focus changes only take effect in the active window, so it is made active before the editors
    // are focused.
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();

    grid.BeginNewRow("name");
    auto* name = qobject_cast<QLineEdit*>(view->newRowEditor(1));
    ASSERT_NE(name, nullptr);
    // BeginNewRow puts the focus into the editor of the column it names.
    ASSERT_EQ(QApplication::focusWidget(), name);
    name->setText("Fokus, Fritz");
    // Moving within the grid takes nothing over.
    view->newRowEditor(2)->setFocus();
    EXPECT_TRUE(grid.NewRowOpen());
    EXPECT_EQ(grid.NewRowCell(1), "Fokus, Fritz");
    view->table()->setFocus();
    EXPECT_TRUE(grid.NewRowOpen());

    // The focus leaving the grid takes the row over; the club stays empty, hence the trailing tab.
    outside->setFocus();
    EXPECT_FALSE(grid.NewRowOpen());
    ASSERT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.RowText(2), "Fokus, Fritz\t");
}

// Windows create their grids before the views; as children they are destroyed first.
TEST(GridViewLifetime, ViewSurvivesItsGridBeingDestroyedFirst) {
    auto* grid = new DataGrid;
    grid->AddColumn(QStringLiteral("a"), QStringLiteral("A"));
    grid->AddRow(QStringLiteral("x"));
    auto* view = new DataGridView(grid);
    view->show();
    // The grid goes first; the view must not use it afterwards, and the test passes if deleting
    // both does not crash.
    delete grid;
    delete view;
    SUCCEED();
}
