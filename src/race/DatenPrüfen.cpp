#include "race/DatenPrüfen.h"

#include "frame/BusyScope.h"
#include "frame/FormZarvento.h"
#include "frame/Numbers.h"
#include "frame/ProgramState.h"
#include "frame/Progress.h"
#include "frame/TextUtil.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridSort.h"
#include "race/Vornamen.h"
#include "record/Läuferdatensatz.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>

#include <array>
#include <cmath>
#include <algorithm>
#include <exception>
#include <stdexcept>
#include <limits>

namespace {

// One main race as pass 3 compares it: its distance part and its bib range.
struct Hauptlaufbereich {
    bool belegt = false;  // the course box holds more than blanks
    QString distanz;      // the course copy without "km"
    double von = 0;
    double bis = 0;
};

const QString& vornameText() {
    static const QString t = QStringLiteral("Vorname passt nicht zum Geschlecht in Anmeldung");
    return t;
}

// The plain text of a bib's value: digits for a whole number, otherwise the decimal form with
// the program's comma; 0 gives the empty text.
QString bibText(double wert) {
    if (wert == 0)
        return QString();
    if (std::abs(wert) < 1e15 && wert == std::floor(wert))
        return QString::number(qint64(wert));
    return QString::number(wert, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

// The text without leading and trailing blanks, without a copy.
QStringView ohneBlanks(QStringView text) {
    while (!text.isEmpty() && text.front() == u' ')
        text = text.sliced(1);
    while (!text.isEmpty() && text.back() == u' ')
        text.chop(1);
    return text;
}

// The distance part of a course: the text before the first "/" (all of it without "/"),
// without blanks around it.
QStringView distanzTeil(QStringView strecke) {
    const qsizetype schräg = strecke.indexOf(u'/');
    return ohneBlanks(schräg >= 0 ? strecke.left(schräg) : strecke);
}

// Two time cells hold the same time: the same text, or two spellings of one time ("0:40:00",
// "0:40:00,0"), which the sort by time puts side by side.
bool gleicheZeit(QStringView a, QStringView b) {
    if (a == b)
        return true;
    double x = 0;
    double y = 0;
    return gridsort::timeSeconds(a, x) && gridsort::timeSeconds(b, y) && x == y;
}

class Prüfung {
public:
    explicit Prüfung(FormZarvento& f) : f_(f), grid_(*f.Grid1), vn_(*f.sevGridVN) {}

    void passFehlerLeeren();
    void passVornamenfehlerLeeren();
    void passStreckenbereich();
    void passStartnummern();
    void passNamen();
    void passZeitenUndJahrgang();
    void passVornamen();

    qint32 anzahl() const { return anzahl_; }
    void sortierenNachFehlern() { sortieren(QStringLiteral("fehler,startnummer")); }
    void sortierenNachStartnummer() { sortieren(QStringLiteral("startnummer")); }

private:
    // A grid without the runner columns (no database yet) has nothing to sort.
    void sortieren(const QString& schlüssel) {
        if (grid_.Cols() > 0)
            grid_.Sort(schlüssel, 1);
    }

    // Runs one pass over n rows: its start text into panel 3, then per row the work and, at
    // every 50th row, the running text and pending events.
    template <typename Arbeit>
    void durchlauf(int n, const char* start, const char* label, const char* ende, Arbeit arbeit) {
        f_.setStatusfeld(3, QString::fromUtf8(start));
        const QString vorn = QString::fromUtf8(label);
        const QString hinten = QString::fromUtf8(ende);
        for (int i = 1; i <= n; ++i) {
            arbeit(i);
            if (i % 50 == 0) {
                f_.setStatusfeld(3, vorn + QString::number(Progress::percent(i, n)) + hinten);
                pumpEvents();
            }
        }
    }

    // Appends the next numbered text to the row's fehler and turns the row red.
    void melden(int zeile, const QString& text, const QString& nachNummer = QString()) {
        if (anzahl_ == std::numeric_limits<qint32>::max())
            throw std::overflow_error("Überlauf der Fehleranzahl");
        ++anzahl_;
        G().Fehleranzahl = qint16(std::min<qint32>(anzahl_, std::numeric_limits<qint16>::max()));
        const QString neu = text + Fehlernummer(anzahl_) + nachNummer;
        const QString alt = grid_.Cell(zeile, Sp::fehler);
        grid_.setCell(zeile, Sp::fehler, alt.isEmpty() ? neu : alt + QStringLiteral(", ") + neu);
        grid_.setForeColor(zeile, FarbeFehler);
    }
    // A pair: the later row first, then the row above.
    void paarMelden(int zeile, const QString& text) {
        melden(zeile, text);
        melden(zeile - 1, text);
    }

    FormZarvento& f_;
    DataGrid& grid_;
    DataGrid& vn_;
    qint32 anzahl_ = 0;
};

void Prüfung::passFehlerLeeren() {
    durchlauf(grid_.Rows(), "Fehlerbeschreibung : 0% gelöscht  ", "Fehlerbeschreibung : ", "% gelöscht  ", [&](int i) {
        if (!grid_.CellRef(i, Sp::fehler).isEmpty()) {
            grid_.setCell(i, Sp::fehler, QString());
            grid_.setForeColor(i, FarbeSchwarz);
        }
    });
}

void Prüfung::passVornamenfehlerLeeren() {
    const int fehler = vn_.ColumnNumber(QStringLiteral("Fehler"));
    durchlauf(vn_.Rows(), "Fehler Vorname : 0% gelöscht  ", "Fehler Vorname: ", "% gelöscht  ", [&](int i) {
        if (!vn_.Cell(i, fehler).isEmpty()) {
            vn_.setCell(i, fehler, QString());
            vn_.setForeColor(i, FarbeSchwarz);
        }
    });
}

void Prüfung::passStreckenbereich() {
    std::array<Hauptlaufbereich, 4> läufe;
    for (int k = 1; k <= 4; ++k) {
        Hauptlaufbereich& l = läufe[size_t(k - 1)];
        l.belegt = !BlanksEntfernt(f_.txtHauptlauf[size_t(k)]->text()).isEmpty();
        l.distanz = f_.txtHauptlaufStrecke[size_t(k)]->text().remove(QStringLiteral("km"), Qt::CaseSensitive);
        l.von = ZahlWert(f_.txtHauptlaufFestVonStartnummer[size_t(k)]->text());
        l.bis = ZahlWert(f_.txtHauptlaufBisStartnummer[size_t(k)]->text());
    }
    const QString text = QStringLiteral("Startnummer zu Strecke ");
    const QString ohneStrecke = QStringLiteral("ohne Strecke ");
    durchlauf(grid_.Rows(), "Startnummer-Strecke: 0% geprüft  ", "Startnummer-Strecke: ", "% geprüft  ", [&](int i) {
        const QStringView strecke = grid_.CellRef(i, Sp::strecke);
        // A course without a distance ("/w", "5-M") gets no place in any view; say so, since
        // nothing else shows why that runner is missing from the placings. An empty course is
        // left to the other passes, as a row with nothing in it is.
        if (!strecke.isEmpty() && OhneDistanz(strecke))
            melden(i, ohneStrecke);
        if (strecke == QLatin1String("/m") || strecke == QLatin1String("/w"))
            return;
        const double bib = Zellenzahl(grid_.CellRef(i, Sp::startnummer));
        if (!(bib > 0))
            return;
        const QStringView distanz = distanzTeil(strecke);
        for (const Hauptlaufbereich& l : läufe) {
            if (!l.belegt || l.distanz != distanz)
                continue;
            if (!(l.von <= bib && bib <= l.bis))
                melden(i, text);
            return;  // only the first race of this distance counts
        }
    });
}

void Prüfung::passStartnummern() {
    sortieren(QStringLiteral("startnummer"));
    const QString text = QStringLiteral("fehlerhafte Startnummer ");
    durchlauf(grid_.Rows(), "Startnummern: 0% geprüft  ", "Startnummern: ", "% geprüft  ", [&](int i) {
        grid_.setCell(i, Sp::startnummer, bibText(Zellenzahl(grid_.CellRef(i, Sp::startnummer))));
        if (i > 1) {
            const QStringView vorher = grid_.CellRef(i - 1, Sp::startnummer);
            if (vorher == grid_.CellRef(i, Sp::startnummer) && Zellenzahl(vorher) > 0)
                paarMelden(i, text);
        }
    });
}

void Prüfung::passNamen() {
    sortieren(QStringLiteral("namevorname"));
    const QString text = QStringLiteral("identischer Name ");
    durchlauf(grid_.Rows(), "Namen: 0% geprüft  ", "Namen: ", "% geprüft  ", [&](int i) {
        if (grid_.CellRef(i, Sp::namevorname).contains(QLatin1String(",,")))
            grid_.setCell(i, Sp::namevorname,
                          grid_.CellRef(i, Sp::namevorname).toString().replace(QStringLiteral(",,"), QStringLiteral(",")));
        if (i > 1) {
            const QStringView vorher = grid_.CellRef(i - 1, Sp::namevorname);
            if (!ohneBlanks(vorher).isEmpty() && vorher == grid_.CellRef(i, Sp::namevorname))
                paarMelden(i, text);
        }
    });
}

void Prüfung::passZeitenUndJahrgang() {
    sortieren(QStringLiteral("zeit"));
    const QString identisch = QStringLiteral("identische Zeitangabe ");
    const QString über59 = QStringLiteral("Zeitangabe > 59 min,sec");
    const QString ohneText = QStringLiteral("ohne Zeitangabe ");
    const QString jahrgang = QStringLiteral("Jahrgang nicht definiert ");
    const qint32 bezugsjahr = G().Bezugsjahr;
    durchlauf(grid_.Rows(), "Zeiten: 0% geprüft  ", "Zeiten: ", "% geprüft  ", [&](int i) {
        const QStringView zeit = grid_.CellRef(i, Sp::zeit);
        const QStringView getrimmt = ohneBlanks(zeit);
        const bool ohne = getrimmt == QLatin1String("ohne");
        if (i > 1) {
            const QStringView vorher = grid_.CellRef(i - 1, Sp::zeit);
            if (!ohneBlanks(vorher).isEmpty() && gleicheZeit(vorher, zeit) && !ohne)
                paarMelden(i, identisch);
        }
        // Minutes and seconds are read as the fields between ":", so a two-digit hour is read
        // right as well.
        if (!getrimmt.isEmpty() && MinutenOderSekundenÜber59(zeit))
            melden(i, über59);
        if (ohne)
            melden(i, ohneText, QStringLiteral(" "));
        const qint32 jahr = GeburtsjahrAus(grid_.CellRef(i, Sp::jahr));
        if (jahr < 1900 || jahr > bezugsjahr)
            melden(i, jahrgang);
    });
}

void Prüfung::passVornamen() {
    sortieren(QStringLiteral("namevorname"));
    VornamenSpaltenAnlegen(vn_);
    const int typSpalte = vn_.ColumnNumber(QStringLiteral("Typ"));
    const int vornameSpalte = vn_.ColumnNumber(QStringLiteral("Vorname"));
    const int fehlerSpalte = vn_.ColumnNumber(QStringLiteral("Fehler"));
    const QString ohneVorname = QStringLiteral("Name ohne Vorname?");
    const QString passtNicht = vornameText() + QLatin1Char(' ');
    ModulGlobalState& g = G();
    durchlauf(grid_.Rows(), "Typ: 0% geprüft  ", "Typ: ", "% geprüft  ", [&](int i) {
        const QString name = grid_.Cell(i, Sp::namevorname);  // kept over the question below
        const qsizetype komma = name.indexOf(u',');
        if (komma < 0) {
            melden(i, ohneVorname);
            return;
        }
        const QStringView strecke = grid_.CellRef(i, Sp::strecke);
        const QChar geschlecht = strecke.isEmpty() ? QChar() : strecke.back();
        if (geschlecht != u'm' && geschlecht != u'w')
            return;
        // The first name is the second part of the name at ",", without "(Walker)".
        const qsizetype ende = name.indexOf(u',', komma + 1);
        QString vorname = ohneBlanks(QStringView(name).sliced(komma + 1, (ende < 0 ? name.size() : ende) - komma - 1))
                              .toString();
        if (vorname.contains(QLatin1String("(Walker)")))
            vorname = ohneBlanks(vorname.remove(QStringLiteral("(Walker)"))).toString();
        const QString geschlechtText(geschlecht);
        const int fund = vn_.FindRow(vorname, vornameSpalte, 1, true);
        if (fund > 0) {
            if (vn_.CellRef(fund, typSpalte) != geschlechtText) {
                melden(i, passtNicht);
                vn_.setCell(fund, fehlerSpalte, vornameText());
            }
            return;
        }
        bool lernen = g.VornamenNachfrageAus;
        if (!lernen) {
            const QString frage = QStringLiteral("AK: ") + geschlechtText + QStringLiteral(", Vorname: ") + vorname +
                                  QStringLiteral(", Name: ") + name + QStringLiteral(",Zeile: ") + QString::number(i) +
                                  QStringLiteral(" nicht gefunden! Vorname speichern?");
            QApplication::setOverrideCursor(Qt::ArrowCursor);
            bool angekreuzt = false;
            const int antwort = Dialogs::instance().MsgBoxWithCheck(
                frage, MsgStyle::YesNo + MsgStyle::Question, QStringLiteral("Zuordnung Vornamen"),
                QStringLiteral("Meldungen Speichern überspringen?"), angekreuzt);
            QApplication::restoreOverrideCursor();
            g.VornamenNachfrageAus = angekreuzt;
            lernen = antwort == MsgAnswer::Yes;
        }
        if (lernen)
            vn_.AddRow(geschlechtText + QLatin1Char('\t') + vorname);
    });
}

}  // namespace

QString Fehlernummer(qint32 nummer) {
    return QStringLiteral("%1").arg(nummer, 4, 10, QLatin1Char('0'));
}

void DatenPrüfen(FormZarvento& f, void (*zeilenfarbeZurücksetzen)(FormZarvento&)) {
    if (zeilenfarbeZurücksetzen)
        zeilenfarbeZurücksetzen(f);
    ModulGlobalState& g = G();
    {
        BusyScope busy(f);
        f.setStatusfeld(3, QString());
        f.setStatusfeld(4, QString());
        g.VornamenNachfrageAus = false;
        g.Fehleranzahl = 0;
        Prüfung prüfung(f);
        try {
            prüfung.passFehlerLeeren();
            prüfung.passVornamenfehlerLeeren();
            prüfung.passStreckenbereich();
            prüfung.passStartnummern();
            prüfung.passNamen();
            prüfung.passZeitenUndJahrgang();
            prüfung.passVornamen();
        } catch (const std::exception& e) {
            // What was written stays; the window is unlocked by the scope.
            f.xpFrameBitteWarten->hide();
            f.setStatusfeld(3, QString());
            QApplication::setOverrideCursor(Qt::ArrowCursor);
            // 6 is the number the program has always given an overflow; other failures have none.
            const int nummer = dynamic_cast<const std::overflow_error*>(&e) ? 6 : 0;
            MsgBox(QStringLiteral("Err Datenprüfung: ") + QString::number(nummer) + QStringLiteral(", ") +
                       QString::fromUtf8(e.what()),
                   MsgStyle::OkOnly + MsgStyle::Information, QStringLiteral("Zarvento-Info"));
            QApplication::restoreOverrideCursor();
            f.setStatusfeld(4, QStringLiteral("sortiert nach ") + g.SortiertNach + QStringLiteral("  "));
            return;
        }

        f.setStatusfeld(3, QStringLiteral("Prüfung beendet...  "));
        f.xpFrameBitteWarten->hide();
        f.setStatusfeld(3, QString());
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        pumpEventsNow();
        const qint32 anzahl = prüfung.anzahl();
        if (anzahl > 0) {
            MsgBox(QStringLiteral("Bei der Prüfung der Daten sind ") + QString::number(anzahl) +
                       QStringLiteral(" Fehler aufgetreten!   \nBitte prüfen Sie Ihre Daten!"),
                   MsgStyle::OkOnly + MsgStyle::Exclamation, QStringLiteral("Zarvento"));
            prüfung.sortierenNachFehlern();
            g.SortiertNach = QStringLiteral("Fehler");
            f.sevGridVN->Sort(QStringLiteral("Fehler"), 1);
            f.sevGridVN->setCurrentRow(1);
        } else {
            MsgBox(QStringLiteral("Glückwunsch! Es wurden keine Fehler gefunden!"),
                   MsgStyle::OkOnly + MsgStyle::Exclamation, QStringLiteral("Zarvento"));
            prüfung.sortierenNachStartnummer();
            g.SortiertNach = QStringLiteral("Startnummer");
        }
        QApplication::restoreOverrideCursor();
    }
    f.setStatusfeld(4, QStringLiteral("sortiert nach ") + g.SortiertNach + QStringLiteral("  "));
}
