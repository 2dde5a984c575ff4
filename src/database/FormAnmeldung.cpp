/*
 * Runs the registration window: a pasted e-mail is parsed into the left column, the runner grid is
 * searched for the name it gives, and the matching row's values fill the right column, differing
 * ones marked red. Each left box, its optional copy button and its right box form one row of a
 * table, and zeilen() lists the same rows in the same order for every loop that fills, clears or
 * compares them. The runner found is kept as a row identity in gefunden_ between the parse and
 * eintragen. eintragen either updates that row or adds a new one, then clears the window and shows
 * it again by timer.
 */
#include "database/FormAnmeldung.h"

#include "database/Anmeldemail.h"
#include "database/Grid1Ereignisse.h"
#include "database/Suche.h"
#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridView.h"
#include "race/Zeilenprüfung.h"
#include "record/Läuferdatensatz.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

// The one open window. QPointer turns null by itself when the dialog deletes itself on close,
// which is how btnAnmeldung_Click knows to make a new one.
QPointer<FormAnmeldung> geladen;

constexpr int Weiß = 0xFFFFFF;
constexpr int Rot = 0xFF;

// Stores the colour number in the property Hintergrund reads back, and paints the box red for Rot
// and white for any other number.
void hintergrundSetzen(QLineEdit* box, int farbe) {
    box->setProperty("hintergrund", farbe);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, farbe == Rot ? QColor(255, 0, 0) : QColor(255, 255, 255));
    box->setPalette(p);
}

QLineEdit* box(QWidget* eltern, const char* name) {
    auto* b = new QLineEdit(eltern);
    b->setObjectName(QString::fromUtf8(name));
    return b;
}

// Auto-default is off so that Enter in a box of this dialog does not press a button.
QPushButton* knopf(QWidget* eltern, const char* name, const QString& text) {
    auto* b = new QPushButton(text, eltern);
    b->setObjectName(QString::fromUtf8(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

FormAnmeldung::FormAnmeldung(FormZarvento& hauptfenster)
    : QDialog(&hauptfenster), f_(hauptfenster) {
    setObjectName(QStringLiteral("FormAnmeldung"));
    setWindowTitle(QStringLiteral("Anmeldung"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    // Registered before the controls are built; btnAnmeldung_Click relies on it being set as soon
    // as the constructor has run.
    geladen = this;

    auto* g = new QGridLayout(this);
    auto* mailLabel = new QLabel(QStringLiteral("Anmeldung einfügen"), this);
    Anmldg_EingabeMailText = new QPlainTextEdit(this);
    Anmldg_EingabeMailText->setObjectName(QStringLiteral("Anmldg_EingabeMailText"));
    Anmldg_EingabeMailText->setLineWrapMode(QPlainTextEdit::NoWrap);
    mailLabel->setBuddy(Anmldg_EingabeMailText);
    cmdDatenLöschen = knopf(this, "cmdDatenLöschen", QStringLiteral("X"));
    g->addWidget(mailLabel, 0, 0);
    g->addWidget(Anmldg_EingabeMailText, 0, 1, 1, 3);
    g->addWidget(cmdDatenLöschen, 0, 4);
    lblHinweis = new QLabel(this);
    lblHinweis->setObjectName(QStringLiteral("lblHinweis"));
    g->addWidget(lblHinweis, 1, 1, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Daten aus externer Quelle"), this), 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Daten aus Datenbank"), this), 2, 3);

    // One entry per field row of the dialog: its caption, where to store the registration box, the
    // optional copy button and the database box, and their object names. The race row alone has no
    // copy button.
    const struct {
        const char* label;
        QLineEdit** anmeldung;
        const char* anmeldungName;
        QPushButton** kopieren;
        const char* kopierenName;
        QLineEdit** datenbank;
        const char* datenbankName;
    } reihen[] = {
        {"Laufveranstaltung", &Anmldg_Laufveranstaltung, "Anmldg_Laufveranstaltung", nullptr, nullptr,
         &DB_Laufveranstaltung, "DB_Laufveranstaltung"},
        {"Name", &Anmldg_Name, "Anmldg_Name", &cmd_Name, "cmd_Name", &DB_Name, "DB_Name"},
        {"Vorname", &Anmldg_Vorname, "Anmldg_Vorname", &cmd_Vorname, "cmd_Vorname", &DB_Vorname, "DB_Vorname"},
        {"Geburtsdatum", &Anmldg_Geburtsdatum, "Anmldg_Geburtsdatum", &cmd_Geburtsdatum, "cmd_Geburtsdatum",
         &DB_Geburtsdatum, "DB_Geburtsdatum"},
        {"Geschlecht", &Anmldg_Geschlecht, "Anmldg_Geschlecht", &cmd_Geschlecht, "cmd_Geschlecht", &DB_Geschlecht,
         "DB_Geschlecht"},
        {"Verein", &Anmldg_Verein, "Anmldg_Verein", &cmd_Verein, "cmd_Verein", &DB_Verein, "DB_Verein"},
        {"Walker", &Anmldg_Walker, "Anmldg_Walker", &cmd_Walker, "cmd_Walker", &DB_Walker, "DB_Walker"},
        {"Strecke", &Anmldg_Strecke, "Anmldg_Strecke", &cmd_Strecke, "cmd_Strecke", &DB_Strecke, "DB_Strecke"},
    };
    // Rows 0 to 2 hold the mail box, the hint and the two column headings, so the eight field rows
    // take rows 3 to 10.
    int r = 3;
    for (const auto& reihe : reihen) {
        auto* label = new QLabel(QString::fromUtf8(reihe.label), this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        *reihe.anmeldung = box(this, reihe.anmeldungName);
        *reihe.datenbank = box(this, reihe.datenbankName);
        (*reihe.datenbank)->setAccessibleName(QString::fromUtf8(reihe.label) + QStringLiteral(" (Datenbank)"));
        label->setBuddy(*reihe.anmeldung);
        g->addWidget(label, r, 0);
        g->addWidget(*reihe.anmeldung, r, 1);
        if (reihe.kopieren) {
            *reihe.kopieren = knopf(this, reihe.kopierenName, QStringLiteral(">"));
            (*reihe.kopieren)->setAccessibleName(QString::fromUtf8(reihe.label) + QStringLiteral(" übernehmen"));
            g->addWidget(*reihe.kopieren, r, 2);
        }
        g->addWidget(*reihe.datenbank, r, 3);
        ++r;
    }
    Anmldg_Mail = box(this, "Anmldg_Mail");
    Anmldg_Mail->hide();
    cmdAllesÜbernehmen = knopf(this, "cmdAllesÜbernehmen", QStringLiteral(">>>"));
    cmdAllesÜbernehmen->setToolTip(QStringLiteral("alle Daten übernehmen"));
    cmdAllesÜbernehmen->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // The >>> button spans the eight field rows, 3 to 10, in column 4.
    g->addWidget(cmdAllesÜbernehmen, 3, 4, 8, 1);
    cmdAnmeldung = knopf(this, "cmdAnmeldung", QStringLiteral("Daten in Datenbank übernehmen"));
    // After the loop r is 11, the row below the last field.
    g->addWidget(cmdAnmeldung, r, 0, 1, 5);
    // Tab from the last button wraps back to the mail box.
    setTabOrder(cmdAnmeldung, Anmldg_EingabeMailText);
    // Only database boxes with a copy button get the white mark. The race box never gets the
    // property, so Hintergrund reads 0 for it.
    for (const Zeile& z : zeilen())
        if (z.kopieren)
            hintergrundSetzen(z.datenbank, Weiß);

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    // Not single-shot by itself; Timer_Timer stops it at the first timeout.
    Timer->setInterval(250);

    connect(Anmldg_EingabeMailText, &QPlainTextEdit::textChanged, this, &FormAnmeldung::Anmldg_EingabeMailText_Change);
    connect(cmdDatenLöschen, &QPushButton::clicked, this, &FormAnmeldung::cmdDatenLöschen_Click);
    connect(cmdAllesÜbernehmen, &QPushButton::clicked, this, &FormAnmeldung::cmdAllesÜbernehmen_Click);
    connect(cmdAnmeldung, &QPushButton::clicked, this, &FormAnmeldung::cmdAnmeldung_Click);
    connect(Timer, &QTimer::timeout, this, &FormAnmeldung::Timer_Timer);
    for (const Zeile& z : zeilen()) {
        if (!z.kopieren)
            continue;
        QLineEdit* von = z.anmeldung;
        QLineEdit* nach = z.datenbank;
        // Each > button copies its own row's registration text into the database box. The lambda
        // holds the two box pointers, which are children of this dialog.
        connect(z.kopieren, &QPushButton::clicked, this, [von, nach] { nach->setText(von->text()); });
    }
    cmdAnmeldung->setFocus();
    // A fixed-size dialog: its client area of 9150 x 6990 twips, or what its controls need
    // when the font is larger.
    setFixedSize(sizeHint().expandedTo(QSize(9150 / 15, 6990 / 15)));
}

FormAnmeldung::~FormAnmeldung() = default;

// Must list the rows in the same order as the table in the constructor, and is only meaningful
// after the constructor has filled the pointers.
std::array<FormAnmeldung::Zeile, 8> FormAnmeldung::zeilen() const {
    return {{{Anmldg_Laufveranstaltung, nullptr, DB_Laufveranstaltung},
             {Anmldg_Name, cmd_Name, DB_Name},
             {Anmldg_Vorname, cmd_Vorname, DB_Vorname},
             {Anmldg_Geburtsdatum, cmd_Geburtsdatum, DB_Geburtsdatum},
             {Anmldg_Geschlecht, cmd_Geschlecht, DB_Geschlecht},
             {Anmldg_Verein, cmd_Verein, DB_Verein},
             {Anmldg_Walker, cmd_Walker, DB_Walker},
             {Anmldg_Strecke, cmd_Strecke, DB_Strecke}}};
}

// Reads the number hintergrundSetzen stored; a box that was never marked gives 0.
int FormAnmeldung::Hintergrund(const QLineEdit* box) { return box->property("hintergrund").toInt(); }

// Puts every copyable database box back to white before clearing both columns and the hidden mail
// box, so no red mark outlives the data it compared.
void FormAnmeldung::boxenLeeren() {
    for (const Zeile& z : zeilen()) {
        if (z.kopieren)
            hintergrundSetzen(z.datenbank, Weiß);
        z.anmeldung->clear();
        z.datenbank->clear();
    }
    Anmldg_Mail->clear();
}

// Runs at every change of the mail text, including the clearing done by cmdDatenLöschen_Click.
void FormAnmeldung::Anmldg_EingabeMailText_Change() {
    const InputOrderScope inOrder;  // keys typed on wait for the loop runs below
    // QPlainTextEdit returns line ends as LF only; they are turned into CR LF before the text is
    // read.
    const std::optional<Anmeldedaten> daten = AnmeldemailLesen(Anmldg_EingabeMailText->toPlainText().replace(
        QStringLiteral("\n"), QStringLiteral("\r\n")));
    // No registration means the boxes keep what they held. An empty text, as after
    // cmdDatenLöschen_Click, clears the hint; any other text shows the format hint.
    if (!daten) {
        lblHinweis->setText(Anmldg_EingabeMailText->toPlainText().isEmpty()
                                ? QString()
                                : QStringLiteral("Keine Anmeldung erkannt: erwartet werden Zeilen wie \"Name: Muster\"."));
        return;
    }
    boxenLeeren();
    Anmldg_Laufveranstaltung->setText(daten->laufveranstaltung);
    Anmldg_Name->setText(daten->name);
    Anmldg_Vorname->setText(daten->vorname);
    Anmldg_Geburtsdatum->setText(daten->geburtsdatum);
    Anmldg_Geschlecht->setText(daten->geschlecht);
    Anmldg_Verein->setText(daten->verein);
    Anmldg_Walker->setText(daten->walker);
    Anmldg_Strecke->setText(daten->strecke);
    Anmldg_Mail->setText(daten->email);
    // A registration with a key of 0 still fills the left column but shows the same hint.
    lblHinweis->setText(daten->schlüssel == 0
                            ? QStringLiteral("Keine Anmeldung erkannt: erwartet werden Zeilen wie \"Name: Muster\".")
                            : QString());
    // The found state is reset before the search, so a failed search leaves gefunden_ at 0 and
    // eintragen adds a new row.
    G().AnmeldungGefunden = false;
    gefunden_ = 0;
    DB_Laufveranstaltung->setText(Anmldg_Laufveranstaltung->text());

    DataGrid& grid = *f_.Grid1;
    grid.setSelForeColor(FarbeSchwarz);
    // Searches the namevorname column for "Name, Vorname" followed by '*', as Grid1_SearchChange
    // also appends '*'. For example, Muster and Max give "Muster, Max*". A result below 1 means no
    // row matched.
    const int zeile = grid.FindRow(Anmldg_Name->text() + QStringLiteral(", ") + Anmldg_Vorname->text()
                                       + QLatin1Char('*'),
                                   Sp::namevorname);
    // When nobody is found, the database column stays empty after boxenLeeren, and the row of an
    // earlier hit, if any, is shown again.
    if (zeile < 1) {
        if (G().AnmeldungZeile >= 1)
            TrefferZeigen(grid, G().AnmeldungZeile);
    } else {
        TrefferZeigen(grid, zeile);
        G().AnmeldungZeile = zeile;
        G().AnmeldungGefunden = true;
        // The identity is kept rather than the row number, because eintragen looks the row up
        // again by it.
        gefunden_ = grid.RowId(zeile);
        const NameTeile teile = NameTeileAus(grid.Cell(zeile, Sp::namevorname));
        DB_Name->setText(teile.name);
        DB_Vorname->setText(teile.vorname);
        DB_Geburtsdatum->setText(grid.Cell(zeile, Sp::jahr));
        // The gender is taken from the registration's own value, so the comparison below never
        // marks that box red.
        DB_Geschlecht->setText(Anmldg_Geschlecht->text());
        DB_Verein->setText(grid.Cell(zeile, Sp::vereinort));
        DB_Walker->setText(grid.Cell(zeile, Sp::walker));
        DB_Strecke->setText(grid.Cell(zeile, Sp::strecke));
        // Marks red every copyable row whose database text differs from the registration text by
        // exact string comparison; the race row is skipped.
        for (const Zeile& z : zeilen())
            if (z.kopieren && z.datenbank->text() != z.anmeldung->text())
                hintergrundSetzen(z.datenbank, Rot);
    }
    // Removes every stacked override cursor, not just one, before the window is shown.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    pumpEvents();
    pumpEvents();
    show();
    raise();
}

// Copies all eight rows, including the race row, which has no > button of its own.
void FormAnmeldung::cmdAllesÜbernehmen_Click() {
    for (const Zeile& z : zeilen())
        z.datenbank->setText(z.anmeldung->text());
}

void FormAnmeldung::cmdAnmeldung_Click() {
    // Both checks come before any grid change: without a name there is nothing to enter, and the
    // entry is only allowed in quick entry mode.
    if (DB_Name->text().isEmpty()) {
        MsgBox(QStringLiteral("Keine Daten ausgewählt!   "), MsgStyle::OkOnly + MsgStyle::Critical,
               QStringLiteral("Zarvento"));
        return;
    }
    if (!f_.CheckAutoHinzufuegen->isChecked()) {
        MsgBox(QStringLiteral("Nur bei der Auswahl der 'vereinfachten Dateneingabe' kann die Anmeldung durchgeführt "
                              "werden!   "),
               MsgStyle::OkOnly + MsgStyle::Critical, QStringLiteral("Zarvento"));
        return;
    }
    eintragen();
}

void FormAnmeldung::eintragen() {
    DataGrid& grid = *f_.Grid1;
    // The grid's name cell is built from the name, the first name and the walker value together.
    const QString namevorname = NamevornameAus(DB_Name->text(), DB_Vorname->text(), DB_Walker->text());
    if (gefunden_ != 0) {
        // The runner found is followed by identity: sorting, adding or deleting rows since the
        // parse must not send the entry to another runner.
        const int zeile = grid.RowOfId(gefunden_);
        // The row was deleted since the parse, so nothing is written.
        if (zeile < 1) {
            MsgBox(QStringLiteral("Der gefundene Datensatz ist nicht mehr vorhanden! Die Anmeldung wurde nicht "
                                  "übernommen.   "),
                   MsgStyle::OkOnly + MsgStyle::Critical, QStringLiteral("Zarvento"));
            return;
        }
        // The row may have moved, so its current number is stored for the next parse to show when
        // it finds nobody.
        G().AnmeldungZeile = zeile;
        grid.setCell(zeile, Sp::namevorname, namevorname);
        // The birth date box goes into the year column; the gender box is not written to the grid.
        grid.setCell(zeile, Sp::jahr, DB_Geburtsdatum->text());
        grid.setCell(zeile, Sp::vereinort, DB_Verein->text());
        grid.setCell(zeile, Sp::walker, DB_Walker->text());
        grid.setCell(zeile, Sp::strecke, DB_Strecke->text());
        // Prüfzeile tells PrüfungLaufdaten which row to check.
        G().Prüfzeile = zeile;
        PrüfungLaufdaten(f_);
    } else {
        // A new row the user was typing in the grid is taken over first, as leaving the grid
        // would; it must not be replaced unseen. When its question keeps it open, the
        // registration waits.
        if (!OffeneNeueZeileÜbernehmen(f_))
            return;
        // Opens the new row as cmdDatensatzHinzufügen_Click does, then fills it from the database
        // column.
        grid.BeginNewRow(QStringLiteral("strecke"));
        grid.setNewRowCell(Sp::strecke, DB_Strecke->text());
        grid.setNewRowCell(Sp::namevorname, namevorname);
        grid.setNewRowCell(Sp::jahr, DB_Geburtsdatum->text());
        grid.setNewRowCell(Sp::vereinort, DB_Verein->text());
        grid.setNewRowCell(Sp::walker, DB_Walker->text());
        // The focus goes to the main window's name box: the grid takes the row over as when
        // it loses the focus, with its question and the row check.
        f_.Grid1View->commitNewRow();
        f_.txtSucheName->setFocus();
    }
    // Clears the window and gefunden_, so a second click finds DB_Name empty and cannot enter the
    // same data again. Clearing the mail text runs the change handler with an empty text, which
    // clears the hint.
    cmdDatenLöschen_Click();
    // 250 ms later Timer_Timer shows and raises this window again, after the focus may have moved
    // to the main window.
    Timer->start();
}

void FormAnmeldung::cmdDatenLöschen_Click() {
    gefunden_ = 0;
    Anmldg_EingabeMailText->clear();
    boxenLeeren();
    lblHinweis->clear();
}

void FormAnmeldung::Timer_Timer() {
    // Stopped first so that the window comes forward only once per entry.
    Timer->stop();
    show();
    raise();
}

FormAnmeldung* FormAnmeldungGeladen() { return geladen; }

// The constructor sets geladen, so after the new it is not null here.
void btnAnmeldung_Click(FormZarvento& f) {
    if (!geladen)
        new FormAnmeldung(f);  // a child of the main window, deleted when closed
    geladen->show();
    geladen->raise();
    geladen->activateWindow();
}
