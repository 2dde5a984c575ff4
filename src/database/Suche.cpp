/*
 * The search boxes over Grid1: the name box finds a prefix in the name column, the bib box finds a
 * number in the bib column. Hits go through TrefferZeigen. The shared Zeilenzähler holds the last
 * find, and AnmeldungZeile and AnmeldungGefunden hold the last name hit. Enter in the name box
 * uses AnmeldungGefunden: with a hit it edits that row's course; without one it starts a new row
 * holding the typed name. An event filter delivers the name box's focus and the bib box's clicks,
 * which the widgets do not signal.
 */
#include "database/Suche.h"

#include "database/DatenbankSpeichern.h"
#include "frame/FormZarvento.h"
#include "frame/Numbers.h"
#include "frame/ProgramState.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/grid/DataGrid.h"
#include "race/Zeilenprüfung.h"
#include "record/Läuferdatensatz.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int Namensspalte = Sp::namevorname;
constexpr int Startnummernspalte = Sp::startnummer;

void zeigerNormal() {
    // Override cursors stack, and each one set needs its own restore, so the loop empties the
    // stack.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

// Focus and clicks of the two search boxes, which their widgets report only as events.
class Suchboxereignisse : public QObject {
public:
    explicit Suchboxereignisse(FormZarvento& f) : QObject(&f), f_(f) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == f_.txtSucheName && event->type() == QEvent::FocusIn) {
            // Focus coming back from a message box, a menu or another window is no return
            // to the box: the save it starts could otherwise ask again and again.
            const Qt::FocusReason grund = static_cast<QFocusEvent*>(event)->reason();
            if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason)
                txtSucheName_GotFocus(f_);
        } else if (watched == f_.txtSucheStartnummer && event->type() == QEvent::MouseButtonPress) {
            txtSucheStartnummer_Click(f_);
        }
        // Returning false lets the boxes handle every event as usual.
        return false;
    }

private:
    FormZarvento& f_;
};

} // namespace

void TrefferZeigen(DataGrid& grid, int zeile) {
    // A hit in row 10 gets top row 7, showing three rows above it; hits in rows 1 to 4 keep top
    // row 1.
    grid.setTopRow(qMax(1, zeile - 3));
    grid.setCurrentRow(zeile);
}

void txtSucheName_Change(FormZarvento& f) {
    const InputOrderScope inOrder;  // the loop run below repaints; keys typed on wait
    DataGrid& grid = *f.Grid1;
    f.CheckNoHighlight->setChecked(true);
    G().AnmeldungGefunden = false;
    grid.setSelForeColor(FarbeSchwarz);
    // The "*" is appended for FindRow's pattern in the name column; a result below 1 counts as no
    // hit.
    G().Zeilenzähler = grid.FindRow(f.txtSucheName->text() + QLatin1Char('*'), Namensspalte);
    if (G().Zeilenzähler >= 1) {
        TrefferZeigen(grid, G().Zeilenzähler);
        G().AnmeldungZeile = G().Zeilenzähler;
        G().AnmeldungGefunden = true;
    } else if (G().AnmeldungZeile >= 1) {
        // Before any hit the remembered row is 0: the grid stays where it is.
        TrefferZeigen(grid, G().AnmeldungZeile);
    }
    zeigerNormal();
    pumpEvents();
}

void txtSucheName_KeyPress(FormZarvento& f, int& taste) {
    // What is typed after Enter belongs into the new row's cell, which has the focus only
    // when this handler ends.
    const InputOrderScope inOrder;
    // 13 is Enter, which verbindeSuche passes on returnPressed.
    if (taste == 13) {
        DataGrid& grid = *f.Grid1;
        if (G().AnmeldungGefunden) {
            grid.EditCell(grid.CurrentRow(), Sp::strecke);
        } else {
            // Setting the key to 0 consumes it. The new row starts at the course cell with the
            // typed name filled in, and the box text is selected so that the next typing replaces
            // it.
            taste = 0;
            grid.BeginNewRow(QStringLiteral("strecke"));
            grid.setNewRowCell(Sp::namevorname, f.txtSucheName->text());
            f.txtSucheName->setSelection(0, int(f.txtSucheName->text().size()));
        }
    }
    pumpEvents();
}

void txtSucheName_GotFocus(FormZarvento& f) {
    // Saves only when automatic saving is checked; the event filter has already dropped focus
    // coming back from popups and other windows.
    if (f.CheckAutomSpeichernDatenbank->isChecked())
        DatenbankSpeichern(f);
}

void cmdNächsterDatensatzName_Click(FormZarvento& f) {
    DataGrid& grid = *f.Grid1;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The search starts at the row after the current one, so repeated clicks step through the
    // matches.
    G().Zeilenzähler = grid.FindRow(f.txtSucheName->text() + QLatin1Char('*'), Namensspalte, grid.CurrentRow() + 1);
    if (G().Zeilenzähler >= 1) {
        TrefferZeigen(grid, G().Zeilenzähler);
    } else {
        zeigerNormal();
        MsgBox(QStringLiteral("Kein weiterer Eintrag gefunden!"), MsgStyle::OkOnly + MsgStyle::Information,
               QStringLiteral("Zarvento"));
    }
    zeigerNormal();
    pumpEvents();
}

void txtSucheStartnummer_Change(FormZarvento& f) {
    const InputOrderScope inOrder;
    DataGrid& grid = *f.Grid1;
    f.CheckNoHighlight->setChecked(true);
    grid.setSelForeColor(FarbeSchwarz);
    // The bib text goes to FindRow as typed, without a "*".
    G().Zeilenzähler = grid.FindRow(f.txtSucheStartnummer->text(), Startnummernspalte);
    if (G().Zeilenzähler >= 1) {
        TrefferZeigen(grid, G().Zeilenzähler);
    } else if (grid.Rows() >= 1) {
        // The first row becomes current, but the grid stays where the user had scrolled it.
        const int oben = grid.TopRow();
        grid.setCurrentRow(1);
        grid.setTopRow(oben);
    }
    pumpEvents();
}

void txtSucheStartnummer_Click(FormZarvento& f) { f.txtSucheStartnummer->clear(); }

QString StartnummerPlusEins(const QString& box) { return ZahlAlsText(ZahlWert(box) + 1); }

QString StartnummerMinusEins(const QString& box) {
    const double wert = ZahlWert(box);
    // The number never goes below 1: "1" stays "1" and the box text comes back unchanged.
    return wert > 1 ? ZahlAlsText(wert - 1) : box;
}

void cmdNächsterDatensatzSNr_Click(FormZarvento& f) {
    f.txtSucheStartnummer->setText(StartnummerPlusEins(f.txtSucheStartnummer->text()));
    pumpEvents();
}

void cmdVorherDatensatzSNr_Click(FormZarvento& f) {
    const QString neu = StartnummerMinusEins(f.txtSucheStartnummer->text());
    // Unchanged text is not set again, so no textChanged search runs when the number is already at
    // 1.
    if (neu != f.txtSucheStartnummer->text())
        f.txtSucheStartnummer->setText(neu);
    pumpEvents();
}

void verbindeSuche(FormZarvento& f) {
    FormZarvento* w = &f;
    QObject::connect(f.txtSucheName, &QLineEdit::textChanged, &f, [w] { txtSucheName_Change(*w); });
    QObject::connect(f.txtSucheName, &QLineEdit::returnPressed, &f, [w] {
        int taste = 13;
        txtSucheName_KeyPress(*w, taste);
    });
    QObject::connect(f.cmdNächsterDatensatzName, &QPushButton::clicked, &f, [w] { cmdNächsterDatensatzName_Click(*w); });
    QObject::connect(f.txtSucheStartnummer, &QLineEdit::textChanged, &f, [w] { txtSucheStartnummer_Change(*w); });
    // Enter in the bib box clears it, as a click does.
    QObject::connect(f.txtSucheStartnummer, &QLineEdit::returnPressed, &f, [w] { txtSucheStartnummer_Click(*w); });
    QObject::connect(f.cmdNächsterDatensatzSNr, &QPushButton::clicked, &f, [w] { cmdNächsterDatensatzSNr_Click(*w); });
    QObject::connect(f.cmdVorherDatensatzSNr, &QPushButton::clicked, &f, [w] { cmdVorherDatensatzSNr_Click(*w); });
    // The filter has f as its parent, so it lives as long as the window; one filter serves both
    // boxes.
    auto* filter = new Suchboxereignisse(f);
    f.txtSucheName->installEventFilter(filter);
    f.txtSucheStartnummer->installEventFilter(filter);
}
