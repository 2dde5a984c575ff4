// Tab 1 "Zarvento" of the main window: the runner grid, the choice lists above it, the view
// options, the frames "Daten allgemein", "Protokoll oder Liste zum Lauf" and "Urkunde Lauf",
// and the wait frame "Bitte Warten!".
#include "frame/FormZarvento.h"

#include "frame/FormZarventoBuild.h"
#include "frame/FormZarventoBusyIndicator.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace zbuild;

namespace {

// The output frames have the small room the window's design gives them: a smaller font
// and low buttons make their captions fit.
void compact(QWidget* frame) {
    // Scaling the frame's own font reaches every child that has not set its own font. For example,
    // 9 pt becomes 7.65 pt.
    QFont f = frame->font();
    f.setPointSizeF(f.pointSizeF() * 0.85);
    frame->setFont(f);
    // findChildren searches recursively, so buttons and boxes inside nested layouts of the frame
    // also get the fixed 19-pixel height. Widgets created after this call are not affected.
    for (QPushButton* b : frame->findChildren<QPushButton*>())
        b->setFixedHeight(19);
    for (QLineEdit* e : frame->findChildren<QLineEdit*>())
        e->setFixedHeight(19);
}

} // namespace

// ---- fixed lists --------------------------------------------------------------------------

const QStringList& FormZarvento::LaufSortierungNachEinträge() {
    // A separator is an ordinary 48-dash text entry in the list, not a QComboBox separator, so it
    // can be selected like any other entry.
    static const QString sep(48, QLatin1Char('-'));
    // The list is a function-local static, built once on first use. The returned reference stays
    // valid for the rest of the program.
    static const QStringList entries = {
        QStringLiteral("Platz Morlinger Parklauf"),
        QStringLiteral("Platz Gesamtsieger"),
        QStringLiteral("Platz Walker"),
        sep,
        QStringLiteral("Platz Pyramidenlauf"),
        QStringLiteral("Platz Walker"),
        sep,
        QStringLiteral("Platz Strecke(m/w)/AK/Zeit"),
        QStringLiteral("Platz Strecke(m/w)/Zeit"),
        QStringLiteral("Platz Strecke/Zeit"),
        QStringLiteral("Platz Strecke(m/w)/Jahr/Zeit"),
        QStringLiteral("Platz Strecke/Jahr/Zeit"),
        QStringLiteral("Platz Duathlon/Endzeit"),
        QStringLiteral("Platz Duathlon(m/w)/Endzeit"),
        sep,
        QStringLiteral("Name,Vorname"),
        QStringLiteral("Name/Startnummer"),
        QStringLiteral("Strecke/Name"),
        QStringLiteral("Jahr/Zeit"),
        QStringLiteral("Strecke(m/w)/Startnummer"),
        QStringLiteral("Strecke(m/w)/AK/Name"),
        QStringLiteral("Strecke/Startnummer"),
        QStringLiteral("Verein/Name"),
        QStringLiteral("Verein/Startnummer"),
        QStringLiteral("Verein/Zeit"),
        sep,
        QStringLiteral("Bike"),
        QStringLiteral("Run"),
        QStringLiteral("Endzeit"),
        sep,
        QStringLiteral("Startnummer"),
        QStringLiteral("Zeit"),
        QStringLiteral("Druckmarkierung"),
        QStringLiteral("Fehler"),
    };
    return entries;
}

const QStringList& FormZarvento::LaufDatenEntfernenEinträge() {
    // "..." comes first and matches the placeholder that buildRunnerTab passes to choiceCombo.
    static const QStringList entries = {
        QStringLiteral("..."),
        QStringLiteral("AK, Platzierung"),
        QStringLiteral("Bike-Zeit"),
        QStringLiteral("Endzeit"),
        QStringLiteral("Fehler"),
        QStringLiteral("Jahr"),
        QStringLiteral("Lauf"),
        QStringLiteral("Markierung Hintergrund 1.Platz"),
        QStringLiteral("Markierung für drucken"),
        QStringLiteral("Markierung schon gedruckt"),
        QStringLiteral("Name"),
        QStringLiteral("nur Strecke, m/w bleibt"),
        QStringLiteral("ohne Startnummer"),
        QStringLiteral("Platz"),
        QStringLiteral("Run-Zeit"),
        QStringLiteral("Startnummer"),
        QStringLiteral("Strecke"),
        QStringLiteral("Verein"),
        QStringLiteral("Zeile ohne Startnummer"),
        QStringLiteral("Zeit"),
    };
    return entries;
}

const QStringList& FormZarvento::AuswahlDuatTriatlonEinträge() {
    // "..." comes first and matches the placeholder that buildRunnerTab passes to choiceCombo.
    static const QStringList entries = {
        QStringLiteral("..."),
        QStringLiteral("Run"),
        QStringLiteral("Duathlon Einzel"),
        QStringLiteral("Duathlon Team"),
        QStringLiteral("Duathlon offen"),
    };
    return entries;
}

// ---- the tab ------------------------------------------------------------------------------

void FormZarvento::buildRunnerTab(QWidget* page) {
    // The view takes the Grid1 member as it stands at this point, so Grid1 has to be set up before
    // buildRunnerTab runs.
    Grid1View = new DataGridView(Grid1, page);
    Grid1View->setObjectName(QStringLiteral("Grid1"));

    // The three choice lists above the grid. Each shows "..." until a choice is made.
    runnerTopStrip_ = new QWidget(page);
    runnerTopStrip_->setObjectName(QStringLiteral("Grid1Auswahl"));
    // Zero margins let the strip line up with the edges of the grid below it.
    auto* top = new QHBoxLayout(runnerTopStrip_);
    top->setContentsMargins(0, 0, 0, 0);
    AuswahlDuatTriatlon = choiceCombo(runnerTopStrip_, QStringLiteral("AuswahlDuatTriatlon"),
                                      AuswahlDuatTriatlonEinträge(), QStringLiteral("..."));
    // The Duathlon choice starts disabled; nothing in this file turns it on.
    AuswahlDuatTriatlon->setEnabled(false);
    LaufDatenEntfernen = choiceCombo(runnerTopStrip_, QStringLiteral("LaufDatenEntfernen"),
                                     LaufDatenEntfernenEinträge(), QStringLiteral("..."));
    LaufSortierungNach = choiceCombo(runnerTopStrip_, QStringLiteral("LaufSortierungNach"),
                                     LaufSortierungNachEinträge(), QStringLiteral("..."));
    // 34 is the number of entries in LaufSortierungNachEinträge, separators included, so the open
    // list can show all of them at once.
    LaufSortierungNach->setMaxVisibleItems(34);
    // Pairing each caption with its combo lets one loop lay out every label, combo and gap in the
    // same order.
    const struct {
        const char* caption;
        QComboBox* combo;
    } choices[] = {{"Definition Duathlon:", AuswahlDuatTriatlon},
                   {"Daten entfernen:", LaufDatenEntfernen},
                   {"Sortierung manuell:", LaufSortierungNach}};
    for (const auto& c : choices) {
        top->addWidget(labelFor(runnerTopStrip_, QString::fromUtf8(c.caption), c.combo));
        // Every combo gets stretch factor 1, so the three share the spare width of the strip
        // equally.
        top->addWidget(c.combo, 1);
        // The 12-pixel gap is also added after the last combo.
        top->addSpacing(12);
    }

    // The view options of the grid.
    runnerViewOptions_ = new QWidget(page);
    runnerViewOptions_->setObjectName(QStringLiteral("Grid1Ansicht"));
    auto* options = new QVBoxLayout(runnerViewOptions_);
    // The 8-pixel top margin keeps the first check box clear of whatever sits above the options
    // panel.
    options->setContentsMargins(0, 8, 0, 0);
    CheckAutoHinzufuegen = check(
        runnerViewOptions_, QStringLiteral("CheckAutoHinzufuegen"), QStringLiteral("vereinfachte Dateneingabe"),
        false,
        QStringLiteral("Die Spaltenanzeige wird für die Dateneingabe optimiert. Bei fehlenden Namen wird ein "
                       "neuer Datensatz erzeugt. Automatisches Hinzufügen der laufenden Startnummer."));
    CheckAutoStartnummer = check(
        runnerViewOptions_, QStringLiteral("CheckAutoStartnummer"), QStringLiteral("Startnummer automatisch"),
        false, QStringLiteral("Das automatisches Hinzufügen der laufenden Startnummer wird unterbunden."));
    // Like the Duathlon choice, this box starts disabled, and nothing here enables it.
    CheckAutoStartnummer->setEnabled(false);
    CheckNoHighlight = check(runnerViewOptions_, QStringLiteral("CheckNoHighlight"),
                             QStringLiteral("Datenzeile farbig markieren"), true,
                             QStringLiteral("soll die aktuelle Datenzeile sichtbar selektiert werden?"));
    CheckFarbeDatenzeile = check(runnerViewOptions_, QStringLiteral("CheckFarbeDatenzeile"),
                                 QStringLiteral("Zeilen der Datenbank farbig absetzen"), true);
    // The order of this list sets the top-to-bottom order of the check boxes.
    for (QCheckBox* c : {CheckAutoHinzufuegen, CheckAutoStartnummer, CheckNoHighlight, CheckFarbeDatenzeile})
        options->addWidget(c);
    options->setSpacing(2);
    // The trailing stretch holds the boxes at the top, with 2-pixel gaps, when the panel is taller
    // than its content.
    options->addStretch(1);

    // The output frames are built as children of sevFrame1, which must therefore already exist
    // when buildRunnerTab is called.
    buildRunnerFrames();

    // The wait frame lies over the grid and is shown only while a long operation runs.
    xpFrameBitteWarten = plainFrame(page, QStringLiteral("xpFrameBitteWarten"));
    xpFrameBitteWarten->setAccessibleName(QStringLiteral("Bitte Warten!"));
    xpFrameBitteWarten->setFrameShape(QFrame::Box);
    xpFrameBitteWarten->setFrameShadow(QFrame::Raised);
    xpFrameBitteWarten->setLineWidth(2);
    xpFrameBitteWarten->setAutoFillBackground(true);
    AniGif1 = new BusyIndicator(xpFrameBitteWarten);
    AniGif1->setObjectName(QStringLiteral("AniGif1"));
    // Positions are given in the window's design units, converted by WindowLayout::toPixels, and
    // are measured from the wait frame's top-left corner.
    AniGif1->move(WindowLayout::toPixels(360), WindowLayout::toPixels(300));
    auto* waitLabel = label(xpFrameBitteWarten, QStringLiteral("Bitte Warten!"),
                            QStringLiteral("lblBitteWarten"));
    QFont f = waitLabel->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    waitLabel->setFont(f);
    // The label starts 12 pixels right of the indicator and ends 6 pixels before design width
    // 3495. Its height equals the indicator's, so both share a top edge. For example, if
    // toPixels(360) gave 24 and SizePixels were 32, the label would start at x = 68.
    const int labelLeft = WindowLayout::toPixels(360) + BusyIndicator::SizePixels + 12;
    waitLabel->setGeometry(labelLeft, WindowLayout::toPixels(300),
                           WindowLayout::toPixels(3495) - labelLeft - 6, BusyIndicator::SizePixels);
    // The frame is hidden once fully built; it is only shown for the length of a long operation.
    xpFrameBitteWarten->hide();
}

void FormZarvento::buildRunnerFrames() {
    // "Daten allgemein": searching, adding and removing rows, walkers, print marks, clipboard.
    sevFrame4 = frame(sevFrame1, QStringLiteral("sevFrame4"), QStringLiteral("Daten allgemein"));
    {
        // Passing the frame to the QGridLayout constructor installs the layout on it, so no
        // setLayout call is needed.
        auto* g = new QGridLayout(sevFrame4);
        g->setContentsMargins(6, 2, 6, 4);
        g->setHorizontalSpacing(4);
        g->setVerticalSpacing(2);
        txtSucheName = lineEdit(sevFrame4, QStringLiteral("txtSucheName"), QString(),
                                QStringLiteral("Eingabe zu suchender Name"));
        cmdNächsterDatensatzName = button(sevFrame4, QStringLiteral("cmdNächsterDatensatzName"),
                                          QStringLiteral("nächste Datensatz"),
                                          QStringLiteral("Anzeige nächster zum Namen passender Datensatz"));
        txtSucheStartnummer = lineEdit(sevFrame4, QStringLiteral("txtSucheStartnummer"), QString(),
                                       QStringLiteral("Eingabe zu suchende Startnummer"));
        cmdNächsterDatensatzSNr = button(sevFrame4, QStringLiteral("cmdNächsterDatensatzSNr"),
                                         QStringLiteral("+"), QStringLiteral("Startnummer +1"));
        cmdVorherDatensatzSNr = button(sevFrame4, QStringLiteral("cmdVorherDatensatzSNr"),
                                       QStringLiteral("-"), QStringLiteral("Startnummer -1"));
        // Fixed widths keep the +/- buttons narrow, leaving the stretch of the bib row to the
        // search box.
        for (QPushButton* b : {cmdNächsterDatensatzSNr, cmdVorherDatensatzSNr})
            b->setFixedWidth(28);
        chkClipboard = check(sevFrame4, QStringLiteral("chkClipboard"), QStringLiteral("Text aus Zwischenablage"),
                             false, QStringLiteral("Zwischenablage zur Suche benutzen?"));
        cmdDatensatzHinzufügen = button(sevFrame4, QStringLiteral("cmdDatensatzHinzufügen"),
                                        QStringLiteral("Anmeldung hinzufügen"),
                                        QStringLiteral("Datensatz hinzufügen"));
        cmdDatensatzLöschen = button(sevFrame4, QStringLiteral("cmdDatensatzLöschen"),
                                     QStringLiteral("Datensatz löschen"), QStringLiteral("Datensatz löschen"));
        cmdAnmeldungEntfernen = button(sevFrame4, QStringLiteral("cmdAnmeldungEntfernen"),
                                       QStringLiteral("Anmeldung entfernen"),
                                       QStringLiteral("lösche Startnummer und Lauf aus Datenzeile"));
        cmdWalker = button(sevFrame4, QStringLiteral("cmdWalker"), QStringLiteral("Anmeldung als Walker"));
        cmdLäufer = button(sevFrame4, QStringLiteral("cmdLäufer"), QStringLiteral("Anmeldung als Läufer"));
        cmdDruckmarkierung = button(sevFrame4, QStringLiteral("cmdDruckmarkierung"), QStringLiteral("selektiert"),
                                    QStringLiteral("Druckmarkierung der selektierten Zeilen"));
        cmdPlatzEinBisDrei = button(sevFrame4, QStringLiteral("cmdPlatzEinBisDrei"), QStringLiteral("Hauptläufe"),
                                    QStringLiteral("Druckmarkierung 1. bis 3. Platz des definierten Hauptlaufes"));

        // Row layout: 0 is the name search, 1 the bib search with the clipboard box, 2 adding and
        // removing, 3 walker/runner and print marks. Columns 1 and 2 stretch equally.
        g->addWidget(labelFor(sevFrame4, QStringLiteral("Name ?"), txtSucheName), 0, 0);
        g->addWidget(txtSucheName, 0, 1, 1, 2);
        g->addWidget(cmdNächsterDatensatzName, 0, 3);
        g->addWidget(labelFor(sevFrame4, QStringLiteral("Startnummer ?"), txtSucheStartnummer), 1, 0);
        // The bib box and its two step buttons share one nested row, so together they span the
        // same columns 1–2 as the name box above.
        auto* bib = new QHBoxLayout;
        bib->setSpacing(2);
        bib->addWidget(txtSucheStartnummer, 1);
        bib->addWidget(cmdNächsterDatensatzSNr);
        bib->addWidget(cmdVorherDatensatzSNr);
        g->addLayout(bib, 1, 1, 1, 2);
        g->addWidget(chkClipboard, 1, 3);
        g->addWidget(cmdDatensatzHinzufügen, 2, 0, 1, 2);
        g->addWidget(cmdDatensatzLöschen, 2, 2);
        g->addWidget(cmdAnmeldungEntfernen, 2, 3);
        g->addWidget(cmdWalker, 3, 0, 1, 2);
        g->addWidget(cmdLäufer, 3, 2);
        auto* marks = new QHBoxLayout;
        marks->setSpacing(2);
        marks->addWidget(cmdDruckmarkierung);
        marks->addWidget(cmdPlatzEinBisDrei);
        g->addLayout(marks, 3, 3);
        g->setColumnStretch(1, 1);
        g->setColumnStretch(2, 1);
    }

    // "Protokoll oder Liste zum Lauf": the list kinds and the list commands.
    sevFrame5 = frame(sevFrame1, QStringLiteral("sevFrame5"), QStringLiteral("Protokoll oder Liste zum Lauf"));
    {
        auto* g = new QGridLayout(sevFrame5);
        g->setContentsMargins(6, 2, 6, 4);
        g->setHorizontalSpacing(4);
        g->setVerticalSpacing(0);
        // The kind numbers skip 6. The loop stores each radio by its kind number, not its
        // position, so OptErgebnisliste[6] is not filled here.
        const struct {
            int index;
            const char* caption;
            const char* tip;
        } kinds[] = {
            {1, "nur Zeit", "Ergebnisliste nur von Datenzeilen mit Zeiten erzeugen"},
            {2, "nur Startnummer", "Ergebnisliste nur von Datenzeilen mit Startnummern erzeugen"},
            {3, "alle", "Ergebnisliste von allen Datenzeilen erzeugen"},
            {4, "zum Druck markiert", "Ergebnisliste von mit Häkchen markierten Datenzeilen erzeugen"},
            {5, "nur Platz 1-3", "Ergebnisliste von Platz 1-3 der definierten Hauptläufe erzeugen"},
            {7, "nur Strecke", ""},
            {8, "nur Walker", "nur für Walker"},
        };
        g->addWidget(label(sevFrame5, QStringLiteral("Auswahl Ausgabe:")), 0, 0, 1, 2);
        // n counts placed radios and drives the grid position; k.index only names the radio and
        // picks its array slot.
        int n = 0;
        for (const auto& k : kinds) {
            QRadioButton* r = radio(sevFrame5, indexed("OptErgebnisliste", k.index),
                                    QString::fromUtf8(k.caption), QString::fromUtf8(k.tip));
            OptErgebnisliste[size_t(k.index)] = r;
            // The fourth kind has the second column's empty row beside it.
            g->addWidget(r, 1 + n % 4, n / 4, 1, n == 3 ? 2 : 1);
            ++n;
        }
        cmdErzeugenErgebnisliste = button(sevFrame5, QStringLiteral("cmdErzeugenErgebnisliste"),
                                          QStringLiteral("Liste erstellen"),
                                          QStringLiteral("Liste erzeugen und editieren"));
        cmdDruckenErgebnisliste = button(
            sevFrame5, QStringLiteral("cmdDruckenErgebnisliste"), QStringLiteral("Sofortdruck"),
            QStringLiteral("Direktausdruck der Liste. Die Dateierweiterung <*.rtf> MUSS mit einer Anwendung "
                           "verknüpft sein, welche diesen Dokumententyp auch ausdrucken kann."));
        cmdErzeugeAnmeldeliste = button(sevFrame5, QStringLiteral("cmdErzeugeAnmeldeliste"),
                                        QStringLiteral("Anmeldeliste"),
                                        QStringLiteral("Online-Anmeldeliste erzeugen und editieren"));
        auto* cmds = new QHBoxLayout;
        cmds->setSpacing(2);
        cmds->addWidget(cmdErzeugenErgebnisliste);
        cmds->addWidget(cmdDruckenErgebnisliste);
        cmds->addWidget(cmdErzeugeAnmeldeliste);
        // The commands sit in row 5, under both radio columns, and the stretch on row 6 pushes
        // everything up.
        g->addLayout(cmds, 5, 0, 1, 2);
        g->setRowStretch(6, 1);
    }

    // "Urkunde Lauf": which certificates, the bib box and the certificate commands.
    sevFrame6 = frame(sevFrame1, QStringLiteral("sevFrame6"), QStringLiteral("Urkunde Lauf"));
    {
        auto* g = new QGridLayout(sevFrame6);
        g->setContentsMargins(6, 2, 6, 4);
        g->setHorizontalSpacing(4);
        g->setVerticalSpacing(0);
        const struct {
            const char* caption;
            const char* tip;
        } choices[] = {
            {"selektierte Zeile", "Urkunde(n) von selektierter Datenzeile(n) erzeugen"},
            {"zum Druck markiert", "Urkunde(n) von mit Häkchen markierten Datenzeile(n) erzeugen"},
            {"Startnummer", "Urkunde von ausgewählter Startnummer erzeugen"},
        };
        g->addWidget(label(sevFrame6, QStringLiteral("Ausdruck Urkunde über:")), 0, 0, 1, 3);
        // Slots 1–3 are filled, with choices[k - 1] mapping the 1-based slot to the 0-based table;
        // slot 0 is not set here.
        for (int k = 1; k <= 3; ++k) {
            OptUrkunde[size_t(k)] = radio(sevFrame6, indexed("OptUrkunde", k),
                                          QString::fromUtf8(choices[k - 1].caption),
                                          QString::fromUtf8(choices[k - 1].tip));
        }
        g->addWidget(OptUrkunde[1], 1, 0, 1, 3);
        g->addWidget(OptUrkunde[2], 2, 0, 1, 3);
        // The third radio shares row 3 with the bib box in columns 1–2, so the bib box reads as
        // the value for that choice.
        g->addWidget(OptUrkunde[3], 3, 0);
        txtStartnummerDrucken = lineEdit(sevFrame6, QStringLiteral("txtStartnummerDrucken"));
        txtStartnummerDrucken->setAccessibleName(QStringLiteral("Startnummer"));
        cmdDruckenVorherige = button(sevFrame6, QStringLiteral("cmdDruckenVorherige"),
                                     QStringLiteral("Startnummer -1"));
        cmdDruckenNächste = button(sevFrame6, QStringLiteral("cmdDruckenNächste"),
                                   QStringLiteral("Startnummer +1"));
        g->addWidget(txtStartnummerDrucken, 3, 1, 1, 2);
        auto* steps = new QHBoxLayout;
        steps->setSpacing(2);
        steps->addWidget(cmdDruckenVorherige);
        steps->addWidget(cmdDruckenNächste);
        // The two step buttons span all three columns on their own row, below the bib box.
        g->addLayout(steps, 4, 0, 1, 3);
        chkVorlageGesamtSieger = check(sevFrame6, QStringLiteral("chkVorlageGesamtSieger"),
                                       QStringLiteral("Urkunde Gesamtsieger und Walker"), false);
        g->addWidget(chkVorlageGesamtSieger, 5, 0, 1, 3);
        cmdErzeugenUrkunde = button(sevFrame6, QStringLiteral("cmdErzeugenUrkunde"),
                                    QStringLiteral("Urkunde erstellen"),
                                    QStringLiteral("Urkunde erzeugen und editieren"));
        cmdSofortDruckenUrkunde = button(
            sevFrame6, QStringLiteral("cmdSofortDruckenUrkunde"), QStringLiteral("Sofortdruck"),
            QStringLiteral("Die Dateierweiterung <*.rtf> MUSS mit einer Anwendung verknüpft sein, welche diesen "
                           "Dokumententyp auch ausdrucken kann."));
        auto* cmds = new QHBoxLayout;
        cmds->setSpacing(2);
        cmds->addWidget(cmdErzeugenUrkunde);
        cmds->addWidget(cmdSofortDruckenUrkunde);
        g->addLayout(cmds, 6, 0, 1, 3);
        // Only column 1 stretches, so the bib box takes the spare width while the radio column
        // keeps its natural size.
        g->setColumnStretch(1, 1);
    }

    // This replaces the 6,2,6,4 margins set above for these two frames only; sevFrame4 keeps its
    // wider sides. It must run after the layouts exist, or layout() would be null.
    for (QGroupBox* f : {sevFrame5, sevFrame6})
        f->layout()->setContentsMargins(4, 2, 4, 4);
    // compact runs last so that findChildren sees every button and line edit already created in
    // the three frames.
    compact(sevFrame4);
    compact(sevFrame5);
    compact(sevFrame6);
}
