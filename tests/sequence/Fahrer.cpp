#include "Fahrer.h"
#include "Hilfen.h"

#include "app/Startup.h"
#include "app/Verdrahtung.h"
#include "database/FormAnmeldung.h"
#include "frame/AppExit.h"
#include "frame/FormZarvento.h"
#include "frame/FormZarventoCommandBar.h"
#include "frame/ProgramState.h"
#include "platform/Cp1252.h"
#include "platform/DocumentPrinter.h"
#include "platform/Printers.h"
#include "platform/Shell.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridView.h"
#include "support/Fenstersystem.h"
#include "race/FormZeitError.h"
#include "record/Läuferdatensatz.h"
#include "timing/Zeitnahmezustand.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

#include <algorithm>
#include <deque>

// A printer queue that prints nothing: every job reaches "the printer" on the next turn of the
// event loop, or fails when the driver says the printer is out; the jobs that reached it are
// recorded by their titles.
class StandInDrucker : public DocumentPrinter {
public:
    StandInDrucker(bool& fällt, QStringList& gedruckt) : fällt_(fällt), gedruckt_(gedruckt) {}
    quint64 print(const QString&, const QString& printer, const QString& title, Done done) override {
        const quint64 nummer = ++nummer_;
        offen_ += 1;
        const bool ok = !fällt_;
        QTimer::singleShot(0, this, [this, ok, printer, title, done] {
            offen_ -= 1;
            if (ok) gedruckt_ << title;
            if (done) done({ok, ok ? QString() : QStringLiteral("Der Drucker ist aus."), printer, title});
        });
        return nummer;
    }
    int pendingJobs() const override { return offen_; }

private:
    bool& fällt_;
    QStringList& gedruckt_;
    quint64 nummer_ = 0;
    int offen_ = 0;
};

namespace {

class ZweiDrucker : public Printers {
public:
    QStringList names() override { return {QStringLiteral("Drucker Eins"), QStringLiteral("Drucker Zwei")}; }
    QString defaultPrinter() override { return QStringLiteral("Drucker Eins"); }
    bool setDefaultPrinter(const QString&) override { return false; }
};

// Nothing of the desktop: no program is found or started.
class OhneDesktop : public Shell {
public:
    void openDocument(const QString&) override {}
    QString findProgram(const QString&) override { return {}; }
    bool startProgram(const QString&, const QStringList&, qint64*) override { return false; }
};

// Names where no "Name, Vorname" is the beginning of another, so that a registration finds
// exactly its runner.
const char* const nachnamen[] = {"Brandt", "Hoffmann", "Krüger",  "Wagner", "Schäfer", "Neumann",
                                 "Zimmermann", "Schmidt", "Koch", "Becker", "Fischer", "Weber",
                                 "Meyer", "Schulz", "Richter", "Klein", "Wolf", "Schröder"};
const char* const vornamen[] = {"Lukas", "Anna", "Jonas", "Lea", "Tim", "Sophie", "Felix", "Eva", "Peter"};
const char* const vereine[] = {"TSV Morlingen", "LG Weißach", "SV Nord", ""};
const char* const strecken[] = {"10/m", "10/w", "5/m", "5/w"};
// Clubs typed into cells: one long enough that keys out of order show.
const char* const neueVereine[] = {"TSV Morlingen", "LG Weißach", "Laufgemeinschaft Nordstadt-Süd", ""};

}  // namespace

using namespace ablauf;

Fahrer::Fahrer(quint32 seed) : uhr_(QDateTime(QDate(2026, 6, 13), QTime(9, 30, 0))) {
    alteHeimat_ = qgetenv("ZARVENTO_HOME");
    qputenv("ZARVENTO_HOME", ordner_.path().toLocal8Bit());
    // A start that finds the work folder unusable goes on without one, and what it writes there
    // then lands in the current folder: the sequence's own.
    alterOrdner_ = QDir::currentPath();
    QDir::setCurrent(ordner_.path());
    // The program folder as a fresh installation has it: what the program ships with.
    const QString ressourcen = QStringLiteral(ZARVENTO_RESSOURCEN);
    QDirIterator it(ressourcen, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString quelle = it.next();
        const QString ziel = ordner_.path() + QLatin1Char('/') + QDir(ressourcen).relativeFilePath(quelle);
        QDir().mkpath(QFileInfo(ziel).path());
        QFile::copy(quelle, ziel);
    }
    QDir().mkpath(ordner_.path() + QStringLiteral("/stick"));
    QDir().mkpath(ordner_.path() + QStringLiteral("/daten"));
    QDir().mkpath(ordner_.path() + QStringLiteral("/bin"));
    QFile soffice(ordner_.path() + QStringLiteral("/bin/soffice"));
    soffice.open(QIODevice::WriteOnly);
    soffice.close();

    // The runner database of the seed.
    QRandomGenerator zufall(seed);
    // The cases placing and print marks must meet, from a generator of their own, so that the
    // names, bibs and courses a seed gives stay as they were: walkers, the course without a
    // distance (race 3, "km"), equal times, rows marked for printing.
    QRandomGenerator fälle(seed ^ 0x9e3779b9u);
    const int anzahl = 8 + int(zufall.bounded(10));
    int nummern[3] = {0, 0, 0};  // next bib of each course
    QStringList benutzt;
    QByteArray bytes;
    for (int i = 0; i < anzahl; ++i) {
        QString name;
        do {
            // One draw after the other: the order of a sum's operands is the compiler's choice.
            const int n = int(zufall.bounded(int(std::size(nachnamen))));
            const int v = int(zufall.bounded(int(std::size(vornamen))));
            name = QString::fromUtf8(nachnamen[n]) + QStringLiteral(", ") + QString::fromUtf8(vornamen[v]);
        } while (benutzt.contains(name));
        benutzt << name;
        const int s = int(zufall.bounded(4));
        QString bib = QString::number((s < 2 ? 1 : 201) + nummern[s < 2 ? 0 : 1]++);
        QString strecke = QString::fromLatin1(strecken[s]);
        const QString jahr = QString::number(1950 + zufall.bounded(60));
        const QString verein = QString::fromUtf8(vereine[zufall.bounded(int(std::size(vereine)))]);
        const bool walker = fälle.bounded(5) == 0;
        const bool ohneDistanz = fälle.bounded(8) == 0;
        const bool markiert = fälle.bounded(4) == 0;
        const int zeitWahl = int(fälle.bounded(5));  // three times, so that some are equal; or none
        if (ohneDistanz) {
            strecke = strecke.mid(strecke.indexOf(QLatin1Char('/')));
            bib = QString::number(401 + nummern[2]++);
        }
        const QString ja = QStringLiteral("Wahr"), nein = QStringLiteral("Falsch");
        const QStringList felder = {markiert ? ja : nein, {}, bib, strecke, name, jahr, verein,
                                    zeitWahl < 3 ? QStringLiteral("0:2%1:30").arg(zeitWahl) : QString(),
                                    {}, {}, {}, {}, {}, nein, walker ? ja : nein,
                                    {}, {}, {}, {}, {}};
        cp1252::encodeAppend(felder.join(QLatin1Char('\t')) + QStringLiteral("\r\n"), bytes);
        läufer_.insert(name, {bib, false});
    }
    datenbankDatei_ = ordner_.path() + QStringLiteral("/daten/Lauf.csv");
    QFile db(datenbankDatei_);
    db.open(QIODevice::WriteOnly);
    db.write(bytes);
    db.close();
    gespeichert_ = läufer_;

    alteUhr_ = Clock::install(&uhr_);
    alteDialoge_ = Dialogs::install(&antworten_);
    drucker_ = std::make_unique<ZweiDrucker>();
    alteDrucker_ = Printers::install(drucker_.get());
    druckwarteschlange_ = std::make_unique<StandInDrucker>(druckerFällt_, gedruckteTitel_);
    alteWarteschlange_ = DocumentPrinter::install(druckwarteschlange_.get());
    shell_ = std::make_unique<OhneDesktop>();
    alteShell_ = Shell::install(shell_.get());
    AppExit::install([](int) {});

    fensterStarten();
    datenbankÖffnen(datenbankDatei_);
}

Fahrer::~Fahrer() {
    fensterBeenden();
    Shell::install(alteShell_);
    DocumentPrinter::install(alteWarteschlange_);
    Printers::install(alteDrucker_);
    Dialogs::install(alteDialoge_);
    Clock::install(alteUhr_);
    AppExit::install({});
    qputenv("ZARVENTO_HOME", alteHeimat_);
    QDir::setCurrent(alterOrdner_);
}

void Fahrer::fensterStarten() {
    ProgrammzustandZurücksetzen();
    f_ = std::make_unique<FormZarvento>();
    HandlerVerbinden(*f_);
    Form_Load(*f_);
    laufEinrichten();
    f_->resize(1400, 950);
    f_->show();
    QApplication::setActiveWindow(f_.get());
    (void)QTest::qWaitForWindowExposed(f_.get(), 2000);
    warten();
}

// The end of the program as a kill would leave it: windows gone, files as they are.
void Fahrer::fensterBeenden() {
    if (FormAnmeldung* a = FormAnmeldungGeladen()) delete a;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != f_.get() && !w->parent()) w->deleteLater();
    f_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ZN().schreiber.Vergessen();
    ZN().bezugGesetzt = false;
    ZN().zeitdateiMeldung.clear();
    ZN().sicherungsMeldung.clear();
    ProgrammzustandZurücksetzen();
}

// The race as the results team sets it up: two courses with their bib ranges, entry of
// registrations on, no automatic saving, the capture in the work folder, the backup on a stick.
void Fahrer::laufEinrichten() {
    FormZarvento& f = *f_;
    const char* läufe[][3] = {{"10km", "1", "200"}, {"5km", "201", "400"}, {"km", "401", "600"}};
    for (size_t k = 1; k <= 3; ++k) {
        f.txtHauptlauf[k]->setText(QString::fromLatin1(läufe[k - 1][0]));
        f.txtHauptlaufFestVonStartnummer[k]->setText(QString::fromLatin1(läufe[k - 1][1]));
        f.txtHauptlaufBisStartnummer[k]->setText(QString::fromLatin1(läufe[k - 1][2]));
        f.txtHauptlaufVonStartnummer[k]->setText(QStringLiteral("0"));
    }
    for (size_t k = 4; k <= 4; ++k) {
        f.txtHauptlauf[k]->clear();
        f.txtHauptlaufFestVonStartnummer[k]->clear();
        f.txtHauptlaufBisStartnummer[k]->clear();
        f.txtHauptlaufVonStartnummer[k]->clear();
    }
    f.CheckAutoHinzufuegen->setChecked(true);
    f.CheckAutoStartnummer->setChecked(false);
    f.CheckAutomSpeichernDatenbank->setChecked(false);
    f.CheckAddNewSpeichern->setChecked(false);
    f.CheckUpdateSpeichern->setChecked(false);
    f.CheckPrüfungAK->setChecked(true);
    f.CheckPrüfungMWzuordnen->setChecked(true);
    const QString heim = ordner_.path();
    f.txtVorlageErgebnisliste->setText(heim + QStringLiteral("/druckvorlage/VorlageErgebnisliste.rtf"));
    f.txtVorlageUrkunde->setText(heim + QStringLiteral("/druckvorlage/VorlageUrkunde.rtf"));
    f.txtVorlageUrkundeGesamtsieger->setText(heim + QStringLiteral("/druckvorlage/VorlageUrkundeGesamtSieger.rtf"));
    f.txtWinWord->setText(heim + QStringLiteral("/bin/soffice"));
    // The capture file stays where the race keeps it, also when a start finds the work folder
    // unusable.
    f.txtZeitnahmeDatei->setText(arbeitsordner() + QStringLiteral("/lauf.erg"));
    f.txtZeitnahmeLWSicherung->setText(heim + QStringLiteral("/stick"));
}

void Fahrer::warten(int ms) {
    QCoreApplication::processEvents();
    if (ms > 0) QTest::qWait(ms);
}

void Fahrer::klicken(QWidget* w) {
    if (!w || !w->isVisible() || !w->isEnabled()) return;
    // A check box or radio button reacts to its box and caption, not to empty space beside them.
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
    else
        QTest::mouseClick(w, Qt::LeftButton);
    warten();
}

// The text comes in one burst of keys, as fast typing or a barcode reader gives it, after a
// short pause of the hands (no event is handled meanwhile): a handler that runs the event loop
// for its repaint, at most every few tens of milliseconds, then does so at the first key, with
// the rest of the burst still queued.
void Fahrer::stoß(QWidget* w, const QString& text) {
    warten();
    QThread::msleep(60);
    fenstersystem::tippen(w, text);
}

void Fahrer::tippen(QWidget* w, const QString& text) {
    if (!w || !w->isVisible() || !w->isEnabled()) return;
    if (w->window()->focusWidget() != w) w->setFocus(Qt::OtherFocusReason);
    stoß(w, text);
    warten();
}

// A full work folder as the operating system shows it: the folder cannot be written (a file
// stands where it was); and back.
void Fahrer::platteUmschalten() {
    const QString ordner = arbeitsordner();
    const QString weg = ordner + QStringLiteral("_weg");
    if (!platteVoll_) {
        if (!QDir().rename(ordner, weg)) return;
        QFile platzhalter(ordner);
        platzhalter.open(QIODevice::WriteOnly);
        platteVoll_ = true;
    } else {
        QFile::remove(ordner);
        QDir().rename(weg, ordner);
        platteVoll_ = false;
    }
}

QString Fahrer::arbeitsordner() const { return ordner_.path() + QStringLiteral("/temp"); }

QString Fahrer::notfallDatei() const { return ordner_.path() + QStringLiteral("/stick/notfall_lauf.erg"); }

// The program ends, by its own "Ende" or by a kill (no shutdown, the files as they are), and
// starts again with the database last saved.
void Fahrer::neuStarten(bool hart) {
    QString pfad;
    if (!hart) {
        tabWählen(0);
        pfad = datenbankSpeichernUnter();
        antworten_.regel(QStringLiteral("vor dem Beenden gesichert"), MsgAnswer::No);
        antworten_.regel(QStringLiteral("wirklich beendet"), MsgAnswer::Yes);
        antworten_.regel(QStringLiteral("?"), MsgAnswer::Yes);
        f_->close();
        warten();
    }
    fensterBeenden();
    // What the next start finds: the database last saved and the capture files on disk.
    läufer_ = gespeichert_;
    anmeldung_ = {};
    letzteVorläufige_ = 9000;
    antworten_.neueAktion();
    // A full disk keeps its folders: the program starts with its work folder there, and only its
    // writes fail. (A start without the folder at all is another fault, not this one.)
    const bool voll = platteVoll_;
    if (voll) platteUmschalten();
    fensterStarten();
    if (voll) platteUmschalten();
    datenbankÖffnen(pfad.isEmpty() ? datenbankDatei_ : pfad);
}

int Fahrer::zeitnahmeTab() const {
    for (int i = 0; i < f_->sevTabStrip1->count(); ++i)
        if (f_->sevTabStrip1->tabText(i).contains(QStringLiteral("Zeitnahme"))) return i;
    return 1;
}

void Fahrer::aktivieren(QWidget* fenster) {
    if (!fenster || !fenster->isVisible() || QApplication::activeWindow() == fenster) return;
    fenster->activateWindow();
    (void)QTest::qWaitForWindowActive(fenster, 500);
    warten();
}

// The user turns to the main window and its tab.
void Fahrer::tabWählen(int index) {
    aktivieren(f_.get());
    QTabWidget* tabs = f_->sevTabStrip1;
    if (tabs->currentIndex() == index || !tabs->isEnabled() || !tabs->isTabEnabled(index)) return;
    QTabBar* leiste = tabs->tabBar();
    QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(index).center());
    warten();
}

void Fahrer::kopfKlicken(DataGridView* view, int spalte) {
    QTableView* t = view->table();
    QHeaderView* kopf = t->horizontalHeader();
    const int logisch = spalte - 1;
    if (!t->isVisible() || logisch >= kopf->count() || kopf->isSectionHidden(logisch)) return;
    if (t->model()->rowCount() > 0) t->scrollTo(t->model()->index(0, logisch));
    const int x = kopf->sectionViewportPosition(logisch) + kopf->sectionSize(logisch) / 2;
    if (x < 0 || x >= kopf->viewport()->width()) return;
    QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {}, QPoint(x, kopf->height() / 2));
    warten();
}

void Fahrer::zeileKlicken(DataGridView* view, int zeile, int spalte) {
    QTableView* t = view->table();
    if (!t->isVisible()) return;
    const QModelIndex index = t->model()->index(zeile - 1, spalte - 1);
    t->scrollTo(index);
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(index).center());
    warten();
}

// Double-click, replace the text, Return; false when no editor opened.
bool Fahrer::zelleTippen(DataGridView* view, int zeile, int spalte, const QString& text) {
    QTableView* t = view->table();
    if (!t->isVisible()) return false;
    const QModelIndex index = t->model()->index(zeile - 1, spalte - 1);
    t->scrollTo(index);
    const QPoint punkt = t->visualRect(index).center();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, punkt);
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, punkt);
    warten();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!editor || !t->isAncestorOf(editor)) return false;
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    tippen(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    warten();
    // In quick entry Return moves on to the next cell: that edit is left without a change.
    if (auto* weiter = qobject_cast<QLineEdit*>(QApplication::focusWidget()); weiter && t->isAncestorOf(weiter)) {
        QTest::keyClick(weiter, Qt::Key_Escape);
        warten();
    }
    return true;
}

QString Fahrer::läufer(int a) const {
    QStringList namen = läufer_.keys();
    if (namen.isEmpty()) return {};
    std::sort(namen.begin(), namen.end());
    return namen[a % namen.size()];
}

QString Fahrer::neuerName() {
    ++neuZähler_;
    return QStringLiteral("Zugang%1x, %2").arg(neuZähler_).arg(QString::fromUtf8(vornamen[neuZähler_ % std::size(vornamen)]));
}

bool Fahrer::zeitnahmeLäuft() const { return G().ZeitmessungLäuft; }

// The rows as a file holds them, in sorted order; an empty yes/no cell reads as "Falsch", and
// the row check's remark, the age class and the distance part are left out (the reader works
// them out anew; for a course without a distance, "/w", the row check keeps "/w" where the
// reader gives "").
QStringList Fahrer::zeilen() const {
    QStringList z;
    for (int r = 1; r <= f_->Grid1->Rows(); ++r) {
        QStringList zellen = f_->Grid1->RowText(r).split(QLatin1Char('\t'));
        for (int s : {Sp::checkdruck, Sp::gedruckt, Sp::walker})
            if (s - 1 < zellen.size() && zellen[s - 1].isEmpty()) zellen[s - 1] = QStringLiteral("Falsch");
        for (int s : {Sp::fehler, Sp::ak, Sp::nurstrecke})
            if (s - 1 < zellen.size()) zellen[s - 1].clear();
        z << zellen.join(QLatin1Char('\t'));
    }
    std::sort(z.begin(), z.end());
    return z;
}

// "speichern unter" into a new file of the working kind; the path when it was written.
QString Fahrer::datenbankSpeichernUnter() {
    QToolButton* knopf = f_->Coolbar2->Button(QStringLiteral("btnDbSpeichernUnter"));
    if (!knopf || !knopf->isEnabled() || f_->Grid1->Rows() == 0) return {};
    const QString pfad = ordner_.path() + QStringLiteral("/daten/Stand%1.csv").arg(++speicherZähler_);
    antworten_.datei(pfad, 1);
    antworten_.regel(QStringLiteral("überschrieben"), MsgAnswer::Yes);
    antworten_.regel(QStringLiteral("Überschreiben?"), MsgAnswer::Yes);
    klicken(knopf);
    if (!QFileInfo::exists(pfad)) return {};
    gespeichert_ = läufer_;
    datenbankDatei_ = pfad;
    return pfad;
}

void Fahrer::datenbankÖffnen(const QString& pfad) {
    QToolButton* knopf = f_->Coolbar2->Button(QStringLiteral("btnDbÖffnen"));
    if (!knopf || !knopf->isEnabled()) return;
    antworten_.datei(pfad, 1);
    antworten_.regel(QStringLiteral("vor dem Löschen gesichert"), MsgAnswer::No);
    antworten_.regel(QStringLiteral("wirklich geschlossen"), MsgAnswer::Yes);
    klicken(knopf);
}

void Fahrer::vorgefundeneDatei(bool einlesen) {
    antworten_.regel(QStringLiteral("wurde vorgefunden"), einlesen ? MsgAnswer::Yes : MsgAnswer::No);
}

QStringList Fahrer::ausführen(const Aktion& a) {
    antworten_.neueAktion();
    uhr_.advanceMs(1000);
    const bool nachKorrektur = nachKorrektur_;
    nachKorrektur_ = false;
    Erlaubt erlaubt;
    QStringList verletzt;
    const int gedrucktVorher = int(gedruckteTitel_.size());
    aktion(a, nachKorrektur, erlaubt, verletzt);
    antworten_.neueAktion();
    warten();
    // Certificates that reached the printer allow their runners' marks.
    for (int i = gedrucktVorher; i < gedruckteTitel_.size(); ++i) {
        const QStringList teile = gedruckteTitel_[i].split(QLatin1Char(' '));
        if (teile.size() >= 2 && teile[0] == QStringLiteral("Urkunde"))
            for (auto it = läufer_.begin(); it != läufer_.end(); ++it)
                if (it->startnummer == teile[1]) it->gedrucktErlaubt = true;
    }
    läuferPrüfen(erlaubt, verletzt);
    zeitnahmePrüfen(verletzt);
    druckPrüfen(verletzt);
    return verletzt;
}

void Fahrer::aktion(const Aktion& a, bool nachKorrektur, Erlaubt& erlaubt, QStringList& verletzt) {
    FormZarvento& f = *f_;
    DataGrid& grid = *f.Grid1;
    const QString& art = a.art;

    if (art == QLatin1String("neue_zeile")) {
        tabWählen(0);
        if (!f.cmdDatensatzHinzufügen->isVisible() || !f.cmdDatensatzHinzufügen->isEnabled()) return;
        const QString name = neuerName();
        klicken(f.cmdDatensatzHinzufügen);
        if (!grid.NewRowOpen()) return;
        const struct {
            int spalte;
            QString text;
        } felder[] = {{Sp::strecke, QString::fromLatin1(strecken[a.a % 4])},
                      {Sp::namevorname, name},
                      {Sp::jahr, QString::number(1950 + a.b % 60)}};
        for (const auto& feld : felder) {
            QWidget* editor = f.Grid1View->newRowEditor(feld.spalte);
            if (auto* zeile = qobject_cast<QLineEdit*>(editor)) {
                QTest::mouseClick(zeile, Qt::LeftButton);
                zeile->selectAll();
                tippen(zeile, feld.text);
            } else {
                grid.setNewRowCell(feld.spalte, feld.text);
            }
        }
        // Leaving the grid for the name box takes the row over, with its question.
        antworten_.regel(QStringLiteral("übernehmen"), MsgAnswer::Yes);
        QTest::mouseClick(f.txtSucheStartnummer, Qt::LeftButton);
        warten();
        if (grid.NewRowOpen()) f.Grid1View->commitNewRow();
        erlaubt.erscheinen << name;
        erlaubt.müssen = true;
        namenNeu_ << name;
    } else if (art == QLatin1String("zelle_aendern")) {
        tabWählen(0);
        if (grid.Rows() == 0) return;
        const int r = a.a % grid.Rows() + 1;
        const bool jahr = a.b % 2 == 0;
        antworten_.regel(QStringLiteral("übernehmen"), MsgAnswer::Yes);
        const int spalte = jahr ? Sp::jahr : Sp::vereinort;
        const QString text = jahr ? QString::number(1950 + a.b % 60) : QString::fromUtf8(neueVereine[a.b / 2 % 4]);
        const QString name = ohneWalker(grid.Cell(r, Sp::namevorname));
        if (!zelleTippen(f.Grid1View, r, spalte, text)) {
            if (grid.EditCell(r, spalte)) grid.CommitEdit(text);
            return;
        }
        for (int z = 1; z <= grid.Rows(); ++z)
            if (ohneWalker(grid.Cell(z, Sp::namevorname)) == name && grid.Cell(z, spalte) != text) {
                verletzt << QStringLiteral("Tippen: \"%1\" in die Zelle von \"%2\" getippt, dort steht \"%3\"")
                                .arg(text, name, grid.Cell(z, spalte));
                break;
            }
    } else if (art == QLatin1String("zeile_loeschen")) {
        tabWählen(0);
        if (grid.Rows() < 2 || !f.cmdDatensatzLöschen->isVisible()) return;
        const int r = a.a % grid.Rows() + 1;
        zeileKlicken(f.Grid1View, r, Sp::namevorname);
        QSet<int> betroffen;
        if (grid.CurrentRow() >= 1) betroffen << grid.CurrentRow();
        for (int k = 0; k < grid.SelCount(); ++k) betroffen << grid.SelRow(k);
        const bool ja = a.b % 4 != 0;
        antworten_.regel(QStringLiteral("löschen?"), ja ? MsgAnswer::Yes : MsgAnswer::No);
        for (int z : betroffen) erlaubt.verschwinden << ohneWalker(grid.Cell(z, Sp::namevorname));
        klicken(f.cmdDatensatzLöschen);
        erlaubt.müssen = ja && f.cmdDatensatzLöschen->isEnabled();
        if (!ja) erlaubt.verschwinden.clear();
    } else if (art == QLatin1String("druck_markieren")) {
        tabWählen(0);
        if (grid.Rows() == 0) return;
        zeileKlicken(f.Grid1View, a.a % grid.Rows() + 1, Sp::checkdruck);
    } else if (art == QLatin1String("kopf_klick")) {
        tabWählen(0);
        const int spalten[] = {Sp::startnummer, Sp::namevorname, Sp::strecke, Sp::jahr, Sp::vereinort, Sp::zeit};
        kopfKlicken(f.Grid1View, spalten[a.a % 6]);
    } else if (art == QLatin1String("suche_name")) {
        tabWählen(0);
        if (!f.txtSucheName->isVisible() || !f.txtSucheName->isEnabled()) return;
        const QString name = läufer(a.a);
        QTest::mouseClick(f.txtSucheName, Qt::LeftButton);
        f.txtSucheName->selectAll();
        QTest::keyClick(f.txtSucheName, Qt::Key_Delete);
        tippen(f.txtSucheName, name.left(2 + a.b % 6));
    } else if (art == QLatin1String("suche_startnummer")) {
        tabWählen(0);
        if (!f.txtSucheStartnummer->isVisible() || !f.txtSucheStartnummer->isEnabled()) return;
        QTest::mouseClick(f.txtSucheStartnummer, Qt::LeftButton);
        f.txtSucheStartnummer->selectAll();
        QTest::keyClick(f.txtSucheStartnummer, Qt::Key_Delete);
        const QString name = läufer(a.a);
        tippen(f.txtSucheStartnummer, a.b % 5 == 0 ? QStringLiteral("999") : läufer_.value(name).startnummer);
    } else if (art == QLatin1String("anmeldung_einfuegen")) {
        // Registrations are entered in quick entry, which the user ticks first.
        tabWählen(0);
        if (!f.CheckAutoHinzufuegen->isChecked()) klicken(f.CheckAutoHinzufuegen);
        QToolButton* knopf = f.Coolbar2->Button(QStringLiteral("btnAnmeldung"));
        if (!knopf || !knopf->isEnabled()) return;
        klicken(knopf);
        FormAnmeldung* fenster = FormAnmeldungGeladen();
        if (!fenster) return;
        aktivieren(fenster);
        const bool bekannt = a.b % 2 == 0 && !läufer_.isEmpty();
        const QString voll = bekannt ? läufer(a.a) : neuerName();
        const QString nachname = voll.section(QStringLiteral(", "), 0, 0);
        const QString vorname = voll.section(QStringLiteral(", "), 1);
        const bool weiblich = a.a % 2 == 1;
        const QString mail = QStringLiteral("Name: %1\r\nVorname: %2\r\nGeburtsdatum: %3\r\nGeschlecht: %4\r\n"
                                            "Verein: %5\r\nWalker: nein\r\nStrecke: %6 km\r\n")
                                 .arg(nachname, vorname, QString::number(1950 + a.b % 60),
                                      weiblich ? QStringLiteral("weiblich") : QStringLiteral("männlich"),
                                      QString::fromUtf8(vereine[a.b % 4]), a.a % 3 == 0 ? QStringLiteral("5") : QStringLiteral("10"));
        QGuiApplication::clipboard()->setText(mail);
        // A ticked clipboard watch takes the copied text before the user pastes it (it looks every
        // 300 ms); waiting for it keeps a replay independent of the timer's phase.
        if (f.chkClipboard->isChecked()) warten(350);
        QPlainTextEdit* feld = fenster->Anmldg_EingabeMailText;
        feld->setFocus();
        QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(feld, Qt::Key_V, Qt::ControlModifier);
        warten();
        anmeldung_ = {true, voll, bekannt, false};
    } else if (art == QLatin1String("anmeldung_alles")) {
        FormAnmeldung* fenster = FormAnmeldungGeladen();
        if (!fenster || !fenster->isVisible()) return;
        aktivieren(fenster);
        klicken(fenster->cmdAllesÜbernehmen);
        if (anmeldung_.offen) anmeldung_.übernommen = true;
    } else if (art == QLatin1String("anmeldung_eintragen")) {
        FormAnmeldung* fenster = FormAnmeldungGeladen();
        if (!fenster || !fenster->isVisible()) return;
        aktivieren(fenster);
        antworten_.regel(QStringLiteral("übernehmen"), MsgAnswer::Yes);
        // A runner the registration found keeps who they are; one it did not find is added.
        if (anmeldung_.offen && !anmeldung_.gefunden && anmeldung_.übernommen) erlaubt.erscheinen << anmeldung_.name;
        klicken(fenster->cmdAnmeldung);
        if (fenster->Anmldg_EingabeMailText->toPlainText().isEmpty()) anmeldung_ = {};
        warten(300);  // the window comes back for the next registration
    } else if (art == QLatin1String("zwischenablage")) {
        tabWählen(0);
        if (!f.chkClipboard->isVisible() || !f.chkClipboard->isEnabled()) return;
        if (!f.chkClipboard->isChecked()) klicken(f.chkClipboard);
        const QString name = läufer(a.a);
        QGuiApplication::clipboard()->setText(a.b % 2 == 0 ? name : name.section(QStringLiteral(", "), 0, 0));
        warten(350);  // the watch looks every 300 ms
        if (a.b % 3 == 0) klicken(f.chkClipboard);
    } else if (art == QLatin1String("ansicht")) {
        tabWählen(0);
        QComboBox* box = f.LaufSortierungNach;
        if (!box->isVisible() || !box->isEnabled()) return;
        const QStringList& einträge = FormZarvento::LaufSortierungNachEinträge();
        const int i = a.a % int(einträge.size());
        const QString eintrag = einträge[i];
        if (eintrag.startsWith(QLatin1Char('-')) || eintrag.contains(QStringLiteral("Duathlon")) ||
            eintrag == QStringLiteral("Bike") || eintrag == QStringLiteral("Run") || eintrag == QStringLiteral("Endzeit"))
            return;
        antworten_.regel(QStringLiteral("?"), MsgAnswer::Yes);
        box->setCurrentIndex(i);
        emit box->activated(i);
        warten();
        const bool walkerGetrennt = eintrag == QStringLiteral("Platz Walker");
        if (!eintrag.startsWith(QStringLiteral("Platz Strecke(m/w)")) && !walkerGetrennt) return;
        plätzePrüfen(walkerGetrennt, verletzt);
        // Placing again changes no place of a runner with a time: equal times keep the order
        // they were given.
        QHash<QString, QString> plätze;
        for (int r = 1; r <= grid.Rows(); ++r)
            if (sekunden(grid.Cell(r, Sp::zeit)) >= 0) plätze.insert(grid.Cell(r, Sp::namevorname), grid.Cell(r, Sp::platzmw));
        box->setCurrentIndex(i);
        emit box->activated(i);
        warten();
        for (int r = 1; r <= grid.Rows(); ++r)
            if (plätze.contains(grid.Cell(r, Sp::namevorname)) &&
                plätze.value(grid.Cell(r, Sp::namevorname)) != grid.Cell(r, Sp::platzmw)) {
                verletzt << QStringLiteral("Plätze: \"%1\" hat beim zweiten Platzieren Platz %2 statt %3")
                                .arg(grid.Cell(r, Sp::namevorname), grid.Cell(r, Sp::platzmw),
                                     plätze.value(grid.Cell(r, Sp::namevorname)));
                break;
            }
    } else if (art == QLatin1String("daten_entfernen")) {
        tabWählen(0);
        QComboBox* box = f.LaufDatenEntfernen;
        if (!box->isVisible() || !box->isEnabled()) return;
        static const char* const erlaubteArten[] = {"AK, Platzierung", "Fehler", "Platz", "Zeit",
                                                    "Markierung für drucken", "Markierung schon gedruckt",
                                                    "Zeile ohne Startnummer"};
        const QString eintrag = QString::fromUtf8(erlaubteArten[a.a % std::size(erlaubteArten)]);
        const int i = int(FormZarvento::LaufDatenEntfernenEinträge().indexOf(eintrag));
        if (i < 0) return;
        antworten_.regel(QStringLiteral("Wirklich?"), MsgAnswer::Yes);
        antworten_.regel(QStringLiteral("löschen?"), MsgAnswer::Yes);
        if (eintrag == QStringLiteral("Zeile ohne Startnummer"))
            for (auto it = läufer_.cbegin(); it != läufer_.cend(); ++it)
                if (it->startnummer.trimmed().isEmpty()) erlaubt.verschwinden << it.key();
        box->setCurrentIndex(i);
        emit box->activated(i);
        warten();
    } else if (art == QLatin1String("speichern_oeffnen")) {
        tabWählen(0);
        const QStringList vorher = zeilen();
        const QString pfad = datenbankSpeichernUnter();
        if (pfad.isEmpty()) return;
        datenbankÖffnen(pfad);
        const QStringList nachher = zeilen();
        if (nachher != vorher) {
            int i = 0;
            while (i < std::min(vorher.size(), nachher.size()) && vorher[i] == nachher[i]) ++i;
            verletzt << QStringLiteral("Speichern und Öffnen: %1 Zeilen vorher, %2 nachher; erste Abweichung (sortiert) "
                                       "in Zeile %3: \"%4\" wurde \"%5\"")
                            .arg(vorher.size()).arg(nachher.size()).arg(i + 1)
                            .arg(vorher.value(i), nachher.value(i));
        }
    }
    // The actions of the timing tab: the user works in the main window.
    if (art.startsWith(QLatin1String("zeit")) || art == QLatin1String("einlauf")) aktivieren(f_.get());
    if (art == QLatin1String("zeitnahme_start")) {
        zeitnahmeStart(a, verletzt);
    } else if (art == QLatin1String("einlauf")) {
        einlaufAufnehmen(a, nachKorrektur, verletzt);
    } else if (art == QLatin1String("zeit_kopf_klick")) {
        if (!zeitnahmeLäuft()) return;
        kopfKlicken(f.GridZeiteingabeDatenbankView, a.a % 5 + 1);
    } else if (art.startsWith(QLatin1String("zeit_"))) {
        DataGrid& zeit = *f.GridZeiteingabeDatenbank;
        if (!zeitnahmeLäuft() || zeit.Rows() == 0) return;
        const int r = a.a % zeit.Rows() + 1;
        if (art == QLatin1String("zeit_einlauf_aendern")) {
            const char* const texte[] = {"", "2a", "-001", "0000", "0099"};
            const QString text = QString::fromLatin1(texte[a.b % 5]);
            if (zelleTippen(f.GridZeiteingabeDatenbankView, r, 1, text))
                nachKorrektur_ = true;
            else if (zeit.EditCell(r, 1))
                zeit.CommitEdit(text);
            return;
        }
        if (art == QLatin1String("zeit_startnummer_aendern")) {
            const QString bib = a.b % 4 == 0 ? QStringLiteral("555") : läufer_.value(läufer(a.b)).startnummer;
            nachKorrektur_ = zelleTippen(f.GridZeiteingabeDatenbankView, r, 2, bib);
            const bool getippt = nachKorrektur_ || (zeit.EditCell(r, 2) && zeit.CommitEdit(bib) == 0);
            // The model takes the bib the user typed, not what the grid made of it: a wrong bib
            // stored by the edit must show as a difference.
            if (getippt) einläufe_[r - 1] = bib;
            return;
        }
        zeileKlicken(f.GridZeiteingabeDatenbankView, r, 2);
        if (G().ZeiteingabeZeile != r) return;  // the click did not reach the row
        if (art == QLatin1String("zeit_einfuegen")) {
            const bool ja = a.b % 5 != 0;
            antworten_.regel(QStringLiteral("eingefügt werden"), ja ? MsgAnswer::Yes : MsgAnswer::No);
            klicken(f.GridZeiteingabeDatenbankZeileEinfügen);
            if (ja) einläufe_.insert(r - 1, QString());
            nachKorrektur_ = ja;
        } else if (art == QLatin1String("zeit_loeschen")) {
            const bool ja = a.b % 5 != 0;
            antworten_.regel(QStringLiteral("gelöscht werden"), ja ? MsgAnswer::Yes : MsgAnswer::No);
            klicken(f.GridZeiteingabeDatenbankZeileLöschen);
            if (ja) einläufe_.removeAt(r - 1);
            nachKorrektur_ = ja;
        } else if (art == QLatin1String("zeit_verschieben")) {
            antworten_.regel(QStringLiteral("?"), MsgAnswer::Yes);
            klicken(a.b % 2 == 0 ? f.GridZeiteingabeDatenbank1Startzeit : f.GridZeiteingabeDatenbank2Startzeit);
            nachKorrektur_ = true;
        }
    } else if (art == QLatin1String("zeitnahme_ende")) {
        zeitnahmeEnde(a, verletzt);
    } else if (art == QLatin1String("neustart") || art == QLatin1String("absturz")) {
        neuStarten(art == QLatin1String("absturz"));
    } else if (art == QLatin1String("platte_voll")) {
        platteUmschalten();
    } else if (art == QLatin1String("zeitimport")) {
        tabWählen(0);
        QAction* befehl = f.Coolbar1->MenuItem(QStringLiteral("btnZeitdatei"), QStringLiteral("btnZtZuordnen"));
        if (!befehl || !f.Coolbar1->isEnabled()) return;
        QString datei = ordner_.path() + QStringLiteral("/stick/lauf.erg");
        if (!QFileInfo::exists(datei)) datei = G().Arbeitsordner + QStringLiteral("lauf.erg.bak");
        if (!QFileInfo::exists(datei)) datei = G().Arbeitsordner + QStringLiteral("lauf.erg");
        antworten_.datei(datei);
        antworten_.regel(QStringLiteral("wirklich eingelesen"), MsgAnswer::Yes);
        antworten_.regel(QStringLiteral("?"), MsgAnswer::Yes);
        befehl->trigger();
        warten();
        // The problem list closes and goes away with "weiter".
        QList<QPointer<FormZeitError>> listen;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* liste = qobject_cast<FormZeitError*>(w); liste && liste->isVisible()) listen << liste;
        for (const QPointer<FormZeitError>& liste : listen)
            if (liste) klicken(liste->Command1);
    } else if (art == QLatin1String("drucken")) {
        tabWählen(0);
        druckerFällt_ = a.b % 3 == 0;
        antworten_.regel(QStringLiteral("?"), MsgAnswer::Yes);
        QHash<QString, QString> markiert;  // name -> bib of the rows marked for printing
        // Rows marked printed already (by a job that reached the printer, which druckPrüfen
        // holds to): a run over the marked rows skips them as printed and takes their marks.
        QSet<QString> schonGedruckt;
        for (int r = 1; r <= grid.Rows(); ++r) {
            if (grid.Cell(r, Sp::checkdruck) != QStringLiteral("Wahr")) continue;
            markiert.insert(ohneWalker(grid.Cell(r, Sp::namevorname)), grid.Cell(r, Sp::startnummer));
            if (grid.Cell(r, Sp::gedruckt) == QStringLiteral("Wahr")) schonGedruckt << ohneWalker(grid.Cell(r, Sp::namevorname));
        }
        const qsizetype gedrucktVorher = gedruckteTitel_.size();
        switch (a.a % 3) {
        case 0:
            klicken(f.OptUrkunde[3]);
            QTest::mouseClick(f.txtStartnummerDrucken, Qt::LeftButton);
            tippen(f.txtStartnummerDrucken, läufer_.value(läufer(a.b)).startnummer);
            klicken(f.cmdSofortDruckenUrkunde);
            break;
        case 1:
            klicken(f.OptUrkunde[2]);
            klicken(f.cmdSofortDruckenUrkunde);
            break;
        default:
            klicken(f.OptErgebnisliste[3]);
            klicken(f.cmdDruckenErgebnisliste);
            break;
        }
        for (int i = 0; i < 100 && druckwarteschlange_->pendingJobs() > 0; ++i) warten(5);
        druckerFällt_ = false;
        // A print mark goes only with a certificate that reached the printer, now or before.
        QSet<QString> gedruckt;
        for (qsizetype i = gedrucktVorher; i < gedruckteTitel_.size(); ++i)
            if (gedruckteTitel_[i].startsWith(QStringLiteral("Urkunde ")))
                gedruckt << gedruckteTitel_[i].section(QLatin1Char(' '), 1, 1);
        for (int r = 1; r <= grid.Rows(); ++r) {
            const QString name = ohneWalker(grid.Cell(r, Sp::namevorname));
            if (markiert.contains(name) && grid.Cell(r, Sp::checkdruck) != QStringLiteral("Wahr") &&
                !gedruckt.contains(markiert.value(name)) && !schonGedruckt.contains(name))
                verletzt << QStringLiteral("Druck: die Druckmarkierung von \"%1\" ist weg, keine Urkunde erreichte den Drucker")
                                .arg(name);
        }
    }
}
