// Tab 3 "Voreinstellungen und Info's" of the main window, inner tab "Voreinstellungen": the
// race definition (age classes of the main races, event type, courses, bib ranges, global
// age classes, reference year, race data) and the runner counts.
#include "frame/FormZarvento.h"

#include "frame/FormZarventoBuild.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridView.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace zbuild;

// Builds the built-in age-class list once, on the first call, in a function-local static that C++
// initialises exactly once, and hands every caller a reference to that same list.
const QStringList& FormZarvento::EingebauteAltersklassen() {
    static const QStringList classes = [] {
        // Six fixed labels, followed below by the twelve ages 30, 35 … 85, give 18 labels per
        // gender.
        QStringList labels = {QStringLiteral("11"), QStringLiteral("12/13"), QStringLiteral("14/15"),
                              QStringLiteral("16/17"), QStringLiteral("18/19"), QStringLiteral("20")};
        for (int age = 30; age <= 85; age += 5)
            labels.append(QString::number(age));
        // Gender is the outer loop, so all 18 'M' entries come first and the 18 'W' entries
        // follow: "M11", "M12/13", … "M85", then "W11" … "W85", 36 strings in all.
        QStringList all;
        for (const QChar gender : {QLatin1Char('M'), QLatin1Char('W')})
            for (const QString& l : labels)
                all.append(gender + l);
        return all;
    }();
    return classes;
}

// One shared static string; buildSettingsPresets writes it, plus a trailing newline, into
// txtDefGlobalAK as the starting definition.
const QString& FormZarvento::StandardGlobaleAKDefinition() {
    // Twenty entries separated by "; ", each an age range, an underscore and the label for that
    // range, from "06-09_06/09" up to "90-99_90".
    static const QString text = QStringLiteral(
        "06-09_06/09; 10-11_10/11; 12-13_12/13; 14-15_14/15; 16-17_16/17; 18-19_18/19; 20-29_20; 30-34_30; "
        "35-39_35; 40-44_40; 45-49_45; 50-54_50; 55-59_55; 60-64_60; 65-69_65; 70-74_70; 75-79_75; 80-84_80; "
        "85-89_85; 90-99_90");
    return text;
}

void FormZarvento::buildSettingsTab(QWidget* page) {
    // The inner tab widget is a child of page; the three pages are created without a parent, and
    // addTab reparents each one to sevTabStrip3.
    sevTabStrip3 = new QTabWidget(page);
    sevTabStrip3->setObjectName(QStringLiteral("sevTabStrip3"));
    sevTabStrip3->setAccessibleName(QStringLiteral("sevTabStrip3"));
    const char* const names[] = {"Voreinstellungen", "sonstiges", "Vornamen"};
    QWidget* pages[3];
    // Page i gets the object name sevTabStrip3Page1 to sevTabStrip3Page3, counted from 1, and the
    // caption names[i].
    for (int i = 0; i < 3; ++i) {
        pages[i] = new QWidget;
        pages[i]->setObjectName(QStringLiteral("sevTabStrip3Page%1").arg(i + 1));
        sevTabStrip3->addTab(pages[i], QString::fromUtf8(names[i]));
    }
    // The pages must exist before these builders run, because each builder lays out its widgets
    // inside the page passed to it.
    buildSettingsPresets(pages[0]);
    buildSettingsOther(pages[1]);
    buildFirstNames(pages[2]);
    // The window is designed with the second inner tab shown.
    sevTabStrip3->setCurrentIndex(1);

    // The two club lists serve only as lists; the window never shows them.
    for (int i = 0; i < 2; ++i) {
        // The combos are children of the outer page, not of an inner tab, and are hidden right
        // after creation, so they take no room in any layout.
        auto* c = new QComboBox(page);
        c->setObjectName(indexed("ComboVereinsdaten", i));
        c->setAccessibleName(i == 0 ? QStringLiteral("Vereinsliste roh") : QStringLiteral("Vereinsliste"));
        c->hide();
        // Slots 0 and 1 of ComboVereinsdaten are filled: "Vereinsliste roh" goes to index 0 and
        // "Vereinsliste" to index 1.
        ComboVereinsdaten[size_t(i)] = c;
    }
}

void FormZarvento::buildSettingsPresets(QWidget* page) {
    // Outer three-column grid; the frames built below are placed into it only at the end of this
    // method, once all of them exist.
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(6, 6, 6, 6);

    // Age classes of main races 1 to 3: the same 36 built-in entries in each list.
    sevFrame2 = frame(page, QStringLiteral("sevFrame2"),
                      QStringLiteral("Definition Altersklassen-Hauptläufe für Protokollausdruck"));
    {
        auto* g = new QGridLayout(sevFrame2);
        g->setHorizontalSpacing(4);
        g->setVerticalSpacing(2);
        // k runs from 1 to 3, and each race takes grid column k - 1, with its caption in row 0,
        // its list in row 1 and its two buttons in row 2.
        for (int k = 1; k <= 3; ++k) {
            const QString head = QStringLiteral("%1.Typ").arg(k);
            auto* list = new QListWidget(sevFrame2);
            list->setObjectName(indexed("Hauptlauf", k));
            for (const QString& ak : EingebauteAltersklassen()) {
                auto* item = new QListWidgetItem(ak, list);
                // OR-ing in ItemIsUserCheckable keeps the default flags and lets the user tick
                // each class; every item starts unchecked.
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
            }
            // Hauptlauf, cmdP and cmdM are indexed by k from 1, so element 0 of these arrays is
            // not filled here.
            Hauptlauf[size_t(k)] = list;
            cmdP[size_t(k)] = button(sevFrame2, indexed("cmdP", k), QStringLiteral("+"),
                                     QStringLiteral("alles auswählen"));
            cmdM[size_t(k)] = button(sevFrame2, indexed("cmdM", k), QStringLiteral("x"),
                                     QStringLiteral("alles löschen"));
            // The accessible names carry the race, e.g. "2.Typ alles löschen" for k = 2, so the
            // three identical "+" and "x" buttons can be told apart.
            cmdP[size_t(k)]->setAccessibleName(head + QStringLiteral(" alles auswählen"));
            cmdM[size_t(k)]->setAccessibleName(head + QStringLiteral(" alles löschen"));
            g->addWidget(labelFor(sevFrame2, head, list), 0, k - 1);
            g->addWidget(list, 1, k - 1);
            auto* buttons = new QHBoxLayout;
            buttons->setSpacing(2);
            buttons->addWidget(cmdP[size_t(k)]);
            buttons->addWidget(cmdM[size_t(k)]);
            g->addLayout(buttons, 2, k - 1);
        }
        cmdEditAK = button(sevFrame2, QStringLiteral("cmdEditAK"), QStringLiteral("edit"),
                           QStringLiteral("AK-Hauptläufe für Typ 1-3. Definition nur für Protokoll."));
        // The edit button in row 3 spans all three columns, and row 1, the lists, takes all the
        // extra height.
        g->addWidget(cmdEditAK, 3, 0, 1, 3);
        g->setRowStretch(1, 1);
    }

    // Event type, courses and the global age-class definition.
    sevFrame20 = frame(page, QStringLiteral("sevFrame20"), QStringLiteral("Definition Veranstaltung"));
    {
        auto* g = new QGridLayout(sevFrame20);
        g->setHorizontalSpacing(4);
        g->setVerticalSpacing(2);
        // These four are the only radio buttons in sevFrame20, so Qt's auto-exclusive behaviour
        // lets at most one be checked; none is checked here.
        OptHauptlauf10km = radio(sevFrame20, QStringLiteral("OptHauptlauf10km"), QStringLiteral("5/10km"));
        OptHauptlaufeigene = radio(sevFrame20, QStringLiteral("OptHauptlaufeigene"), QStringLiteral("eigener"));
        OptHauptlaufDuo = radio(sevFrame20, QStringLiteral("OptHauptlaufDuo"), QStringLiteral("Duathlon"));
        OptHauptlaufPyramidenlauf =
            radio(sevFrame20, QStringLiteral("OptHauptlaufPyramidenlauf"), QStringLiteral("Pyramide"));
        auto* presets = new QHBoxLayout;
        for (QRadioButton* r : {OptHauptlauf10km, OptHauptlaufeigene, OptHauptlaufDuo, OptHauptlaufPyramidenlauf})
            presets->addWidget(r);
        g->addLayout(presets, 0, 0, 1, 4);
        // Four course fields laid out in two columns: (k - 1) / 2 picks row 1 or 2, and (k - 1) %
        // 2 * 2 picks label column 0 or 2. So k = 1 goes to row 1 column 0, k = 2 to row 1 column
        // 2, k = 3 to row 2 column 0 and k = 4 to row 2 column 2, each edit one column right of
        // its label.
        for (int k = 1; k <= 4; ++k) {
            QLineEdit* e = lineEdit(sevFrame20, indexed("txtHauptlauf", k));
            txtHauptlauf[size_t(k)] = e;
            const int row = 1 + (k - 1) / 2;
            const int col = ((k - 1) % 2) * 2;
            g->addWidget(labelFor(sevFrame20, QStringLiteral("Typ %1:").arg(k), e), row, col);
            g->addWidget(e, row, col + 1);
        }
        CmdHauptlauf = button(sevFrame20, QStringLiteral("CmdHauptlauf"), QStringLiteral("x"),
                              QStringLiteral("entfernen aller AK"));
        CmdHauptlauf->setAccessibleName(QStringLiteral("entfernen aller AK"));
        CmdHauptlauf->setFixedWidth(28);
        // The clear button sits in column 4 and spans rows 1 and 2, beside all four course fields.
        g->addWidget(CmdHauptlauf, 1, 4, 2, 1);
        cmdGlobalAK = button(sevFrame20, QStringLiteral("cmdGlobalAK"), QStringLiteral("AK-Zuordnungen ändern"));
        g->addWidget(cmdGlobalAK, 3, 0, 1, 5);
        // The definition is locked until "AK-Zuordnungen ändern" unlocks it.
        txtDefGlobalAK = new QPlainTextEdit(sevFrame20);
        txtDefGlobalAK->setObjectName(QStringLiteral("txtDefGlobalAK"));
        txtDefGlobalAK->setAccessibleName(QStringLiteral("AK-Definition"));
        txtDefGlobalAK->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // The box holds the standard definition plus a newline, and disabling it keeps the user
        // from typing into it.
        txtDefGlobalAK->setPlainText(StandardGlobaleAKDefinition() + QLatin1Char('\n'));
        txtDefGlobalAK->setEnabled(false);
        txtDefGlobalAK->setMinimumHeight(48);
        g->addWidget(txtDefGlobalAK, 4, 0, 1, 5);
        // The view shows the model sevGridGlobalAK, is hidden and is never added to the layout, so
        // it takes no space in the frame.
        sevGridGlobalAKView = new DataGridView(sevGridGlobalAK, sevFrame20);
        sevGridGlobalAKView->setObjectName(QStringLiteral("sevGridGlobalAK"));
            sevGridGlobalAKView->hide();
        // Columns 1 and 3 hold the course edits and take the extra width; row 4, the definition
        // box, takes the extra height.
        g->setColumnStretch(1, 1);
        g->setColumnStretch(3, 1);
        g->setRowStretch(4, 1);
    }

    // Bib ranges of main races 1 to 4, beside the read-only copies of the course names.
    sevFrame16 = frame(page, QStringLiteral("sevFrame16"), QStringLiteral("Startnummervorgabe"));
    {
        auto* g = new QGridLayout(sevFrame16);
        g->setHorizontalSpacing(4);
        g->setVerticalSpacing(2);
        // One label spans columns 1 to 3; the spaces inside its text line the three captions up
        // over the three narrow fields.
        g->addWidget(label(sevFrame16, QStringLiteral("von        bis        frei ab")), 0, 1, 1, 3);
        // Entries 0 and 4 are empty so that index k matches the race: k = 1 gets 1 to 199, k = 2
        // gets 200 to 399, k = 3 gets 400 to 599 and k = 4 gets empty strings.
        const QStringList von = {QString(), QStringLiteral("1"), QStringLiteral("200"), QStringLiteral("400"), QString()};
        const QStringList bis = {QString(), QStringLiteral("199"), QStringLiteral("399"), QStringLiteral("599"),
                                 QString()};
        for (int k = 1; k <= 4; ++k) {
            const QString typ = QStringLiteral("Typ %1 ").arg(k);
            QLineEdit* course = lineEdit(sevFrame16, indexed("txtHauptlaufStrecke", k));
            // The course box is disabled, so it cannot be typed into on this frame.
            course->setEnabled(false);
            course->setAccessibleName(typ + QStringLiteral("Strecke"));
            QLineEdit* from = lineEdit(sevFrame16, indexed("txtHauptlaufFestVonStartnummer", k), von[k]);
            from->setAccessibleName(typ + QStringLiteral("von"));
            QLineEdit* to = lineEdit(sevFrame16, indexed("txtHauptlaufBisStartnummer", k), bis[k]);
            to->setAccessibleName(typ + QStringLiteral("bis"));
            // The "frei ab" field is given the same von[k] value as the "von" field.
            QLineEdit* free = lineEdit(sevFrame16, indexed("txtHauptlaufVonStartnummer", k), von[k]);
            free->setAccessibleName(typ + QStringLiteral("frei ab"));
            for (QLineEdit* e : {from, to, free})
                e->setFixedWidth(52);
            txtHauptlaufStrecke[size_t(k)] = course;
            txtHauptlaufFestVonStartnummer[size_t(k)] = from;
            txtHauptlaufBisStartnummer[size_t(k)] = to;
            txtHauptlaufVonStartnummer[size_t(k)] = free;
            // Row k holds race k: the course in column 0, which takes the extra width, and the
            // three 52-pixel fields in columns 1 to 3.
            g->addWidget(course, k, 0);
            g->addWidget(from, k, 1);
            g->addWidget(to, k, 2);
            g->addWidget(free, k, 3);
        }
        cmdStartnummerBerechnen = button(sevFrame16, QStringLiteral("cmdStartnummerBerechnen"),
                                         QStringLiteral("Startnummer"), QStringLiteral("aktuelle Startnummer ermitteln"));
        g->addWidget(cmdStartnummerBerechnen, 5, 0, 1, 4);
        g->setColumnStretch(0, 1);
    }

    // Reference year of the age classes (set to the current year at every start).
    sevFrame23 = frame(page, QStringLiteral("sevFrame23"), QStringLiteral("Bezugsjahr für die Altersklassenberechnung"));
    {
        auto* h = new QHBoxLayout(sevFrame23);
        // The year box gets an empty starting text; nothing in this method fills in a year.
        txtBezugsjahrAK = lineEdit(sevFrame23, QStringLiteral("txtBezugsjahrAK"), QString(),
                                   QStringLiteral("Das Bezugsjahr für die Altersklassenberechnung wird automatisch bei "
                                                  "Neustart auf das aktuelle Jahr gesetzt."));
        txtBezugsjahrAK->setFixedWidth(60);
        CmdAKNeuberechnung = button(sevFrame23, QStringLiteral("CmdAKNeuberechnung"), QStringLiteral("neu berechnen"),
                                    QStringLiteral("AK neu berechnen"));
        h->addWidget(labelFor(sevFrame23, QStringLiteral("Jahr AK:"), txtBezugsjahrAK));
        h->addWidget(txtBezugsjahrAK);
        h->addWidget(CmdAKNeuberechnung);
        h->addStretch(1);
    }

    // Race data for the lists.
    sevFrame3 = frame(page, QStringLiteral("sevFrame3"), QStringLiteral("Laufoptionen"));
    {
        auto* form = new QFormLayout(sevFrame3);
        form->setVerticalSpacing(3);
        // Each row pairs the address of a member pointer with its object name, caption and
        // starting text. The loop writes each created QLineEdit through that address, so the
        // member fields are set from this table.
        const struct {
            QLineEdit** box;
            const char* name;
            const char* caption;
            const char* text;
        } boxes[] = {
            {&txtNameLauf, "txtNameLauf", "Lauf Name:", "34.Morlinger Parklauf"},
            {&txtLaufAm, "txtLaufAm", "Lauf am:", ""},
            {&txtVerein, "txtVerein", "Verein:", ""},
            {&txtVereinEmail, "txtVereinEmail", "Verein E-Mail:", ""},
            {&txtVereinInternet, "txtVereinInternet", "Verein Internet:", ""},
            {&txtCup, "txtCup", "Cup:", ""},
        };
        for (const auto& b : boxes) {
            *b.box = lineEdit(sevFrame3, QString::fromUtf8(b.name), QString::fromUtf8(b.text));
            form->addRow(labelFor(sevFrame3, QString::fromUtf8(b.caption), *b.box), *b.box);
        }
    }

    // Runner counts per main race and gender.
    sevFrame22 = plainFrame(page, QStringLiteral("sevFrame22"));
    {
        // sevFrame22 only wraps sevFrame21, with zero margins, so the titled frame fills the
        // wrapper.
        auto* outer = new QVBoxLayout(sevFrame22);
        outer->setContentsMargins(0, 0, 0, 0);
        sevFrame21 = frame(sevFrame22, QStringLiteral("sevFrame21"), QStringLiteral("Anzahl Läufer"));
        outer->addWidget(sevFrame21);
        auto* g = new QGridLayout(sevFrame21);
        g->setHorizontalSpacing(4);
        g->setVerticalSpacing(2);
        // Every count box is read-only, 44 pixels wide and right-aligned, and gets the accessible
        // name passed in, so each box is named after its race and column.
        const auto count = [this](const char* name, const QString& accessible) {
            QLineEdit* e = lineEdit(sevFrame21, QString::fromUtf8(name));
            e->setReadOnly(true);
            e->setFixedWidth(44);
            e->setAlignment(Qt::AlignRight);
            e->setAccessibleName(accessible);
            return e;
        };
        g->addWidget(label(sevFrame21, QStringLiteral("männlich")), 0, 1);
        g->addWidget(label(sevFrame21, QStringLiteral("weiblich")), 0, 2);
        g->addWidget(label(sevFrame21, QStringLiteral("Summe")), 0, 3);
        // Element 0 of each array is nullptr, so index k picks race k; the loop over 1 to 4 never
        // touches element 0.
        QLineEdit** men[] = {nullptr, &Typ1M, &Typ2M, &Typ3M, &Typ4M};
        QLineEdit** women[] = {nullptr, &Typ1W, &Typ2W, &Typ3W, &Typ4W};
        QLineEdit** sums[] = {nullptr, &SummeTyp1, &SummeTyp2, &SummeTyp3, &SummeTyp4};
        // The names are built as QString and passed as const char* via toUtf8().constData(). The
        // temporary byte array lives until the end of each statement, which covers the count call
        // that reads it, so count must not keep that pointer.
        for (int k = 1; k <= 4; ++k) {
            const QString typ = QStringLiteral("Typ %1 ").arg(k);
            // The "km" labels, named lblHauptlaufStrecke1 to 4, sit right-aligned in column 0 of
            // row k.
            lblHauptlaufStrecke[size_t(k)] = label(sevFrame21, QStringLiteral("km"), indexed("lblHauptlaufStrecke", k));
            lblHauptlaufStrecke[size_t(k)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            *men[k] = count(QStringLiteral("Typ%1M").arg(k).toUtf8().constData(), typ + QStringLiteral("männlich"));
            *women[k] = count(QStringLiteral("Typ%1W").arg(k).toUtf8().constData(), typ + QStringLiteral("weiblich"));
            *sums[k] = count(QStringLiteral("SummeTyp%1").arg(k).toUtf8().constData(), typ + QStringLiteral("Summe"));
            g->addWidget(lblHauptlaufStrecke[size_t(k)], k, 0);
            g->addWidget(*men[k], k, 1);
            g->addWidget(*women[k], k, 2);
            g->addWidget(*sums[k], k, 3);
        }
        // The walker box is in row 5, column 2, with its label spanning columns 0 and 1,
        // right-aligned; the name with ä is a UTF-8 literal that count decodes with fromUtf8.
        LäuferWalker = count("LäuferWalker", QStringLiteral("Walker"));
        g->addWidget(labelFor(sevFrame21, QStringLiteral("Walker"), LäuferWalker), 5, 0, 1, 2, Qt::AlignRight);
        g->addWidget(LäuferWalker, 5, 2);
        LäuferSumme = count("LäuferSumme", QStringLiteral("Gesamtanzahl Teilnehmer"));
        // Widened from the 44 pixels set in count to 60, and it spans columns 2 and 3 of row 6.
        LäuferSumme->setFixedWidth(60);
        g->addWidget(labelFor(sevFrame21, QStringLiteral("Gesamtanzahl Teilnehmer"), LäuferSumme), 6, 0, 1, 2,
                     Qt::AlignRight);
        g->addWidget(LäuferSumme, 6, 2, 1, 2);
        cmdLäuferSumme = button(sevFrame21, QStringLiteral("cmdLäuferSumme"), QStringLiteral("berechnen"));
        g->addWidget(cmdLäuferSumme, 7, 0, 1, 4);
        g->setColumnStretch(0, 1);
    }

    // sevFrame2 fills column 0 over rows 0 to 2; column 1 stacks sevFrame20, sevFrame16 and
    // sevFrame23; column 2 has sevFrame3 on top and sevFrame22 over rows 1 and 2.
    grid->addWidget(sevFrame2, 0, 0, 3, 1);
    grid->addWidget(sevFrame20, 0, 1);
    grid->addWidget(sevFrame16, 1, 1);
    grid->addWidget(sevFrame23, 2, 1);
    grid->addWidget(sevFrame3, 0, 2);
    grid->addWidget(sevFrame22, 1, 2, 2, 1);
    // Extra width is shared 3 : 4 : 3 among the three columns.
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 4);
    grid->setColumnStretch(2, 3);
}
