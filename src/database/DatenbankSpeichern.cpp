#include "database/DatenbankSpeichern.h"

#include "frame/FileUtil.h"
#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "frame/Vorgaben.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/TextFile.h"
#include "platform/grid/DataGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>

namespace {

struct Dateiart {
    const char* name;
    const char* endung;
};

constexpr Dateiart Dateiarten[] = {
    {"CSV-Läuferdatei (*.csv)", ".csv"},
    {"CSV-alte Version (*.csv)", ".csv"},
    {"Excel-Datei (*.xls)", ".xls"},
    {"Zarvento (*.zvt)", ".zvt"},
    {"Voreinstellung Zarvento/Vornamen (*.ini)", ".ini"},
};
constexpr int ArtCsvLäuferdatei = 1;

QString dateiname(const QString& pfad) {
    return pfad.mid(pfad.lastIndexOf(QLatin1Char('/')) + 1);
}

QString ordner(const QString& pfad) {
    const int schnitt = pfad.lastIndexOf(QLatin1Char('/'));
    return schnitt < 0 ? QString() : pfad.left(schnitt + 1);
}

// Hourglass for the time of a write, back to the previous pointer on every way out.
class Sanduhr {
public:
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;
};

void nichtGespeichert(FormZarvento& f, const QString& pfad) {
    f.setStatusfeld(2, QStringLiteral("Datei ") + dateiname(pfad) + QStringLiteral(" nicht gespeichert  "));
}

// The kinds whose writers are still missing are refused with a message instead of writing nothing.
void artNichtSpeicherbar(int art) {
    const QString name = DatenbankDateiartName(art);
    MsgBox(QStringLiteral("Die Dateiart „") + (name.isEmpty() ? QString::number(art) : name)
               + QStringLiteral("“ kann noch nicht gespeichert werden. Bitte wählen Sie „")
               + DatenbankDateiartName(ArtCsvLäuferdatei) + QStringLiteral("“."),
           MsgStyle::OkOnly + MsgStyle::Exclamation, QStringLiteral("Zarvento"));
}

bool überschreibenFragen(const QString& pfad) {
    return MsgBox(QStringLiteral("Sollen die Datei ") + pfad + QStringLiteral(" überschrieben werden?   "),
                  MsgStyle::YesNo + MsgStyle::Question, QStringLiteral("Zarvento"))
           == MsgAnswer::Yes;
}

// Kind 1: the rows, the closing line and the race settings file beside it.
bool csvLäuferdateiSchreiben(FormZarvento& f, bool überschreibenBestätigt) {
    QString& pfad = G().DatenbankDatei;
    if (pfad.right(4).toLower() != QStringLiteral(".csv"))
        pfad += QStringLiteral(".csv");
    if (!überschreibenBestätigt && !f.CheckAutomSpeichernDatenbank->isChecked() && DateiVorhanden(pfad)
        && !überschreibenFragen(pfad)) {
        nichtGespeichert(f, pfad);
        return false;
    }

    const QString basis = DatenbankBasisname(pfad);
    QString fehler;
    if (!textfile::writeText(pfad, textfile::joinLines(CsvLäuferdateiZeilen(*f.Grid1, basis)), &fehler)) {
        nichtGespeichert(f, pfad);
        MsgBox(QStringLiteral("Die Datenbank konnte nicht gespeichert werden: ") + fehler
                   + QStringLiteral("\nEine vorhandene Datei ") + pfad + QStringLiteral(" ist unverändert."),
               MsgStyle::OkOnly + MsgStyle::Critical, QStringLiteral("Zarvento"));
        return false;
    }

    const QString laufdatei = ordner(pfad) + basis + QStringLiteral(".ini");
    if (!VorgabenSpeichern(f, laufdatei, basis, QString(), &fehler)) {
        MsgBox(QStringLiteral("Die Datenbank wurde gespeichert, die Laufeinstellungen ") + laufdatei
                   + QStringLiteral(" aber nicht: ") + fehler,
               MsgStyle::OkOnly + MsgStyle::Exclamation, QStringLiteral("Zarvento"));
    }
    return true;
}

} // namespace

const QString& DatenbankSpeichernFilter() {
    static const QString filter = [] {
        QString t;
        for (const Dateiart& a : Dateiarten) {
            const QString endung = QString::fromUtf8(a.endung);
            t += QString::fromUtf8(a.name) + QLatin1Char('|') + QLatin1Char('*') + endung + QLatin1Char('|');
        }
        return t;
    }();
    return filter;
}

QString DatenbankDateiartName(int art) {
    if (art < 1 || art > int(std::size(Dateiarten)))
        return {};
    return QString::fromUtf8(Dateiarten[art - 1].name);
}

QString DatenbankDateiartEndung(int art) {
    if (art < 1 || art > int(std::size(Dateiarten)))
        return {};
    return QString::fromUtf8(Dateiarten[art - 1].endung);
}

QString DatenbankBasisname(const QString& pfad) {
    const QString name = dateiname(pfad);
    const int punkt = name.indexOf(QLatin1Char('.'));
    return (punkt < 0 ? name : name.left(punkt)).trimmed();
}

QString DatenbankPfadMitEndung(const QString& pfad, int art) {
    const QString endung = DatenbankDateiartEndung(art);
    if (endung.isEmpty() || pfad.right(4).toLower() == endung)
        return pfad;
    const int nameAb = pfad.lastIndexOf(QLatin1Char('/')) + 1;
    const int punkt = pfad.lastIndexOf(QLatin1Char('.'));
    if (punkt >= nameAb)
        return pfad.left(punkt) + endung;
    return pfad + endung;
}

QString SicherungsZeitstempelText(const QDateTime& zeitpunkt) {
    return zeitpunkt.date().toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('_')
           + zeitpunkt.time().toString(QStringLiteral("HH.mm.ss"));
}

QString DatierteKopieName(const QString& pfad, const QDateTime& zeitpunkt) {
    const int punkt = pfad.lastIndexOf(QLatin1Char('.'));
    const QString endung = punkt < 0 ? QString() : pfad.mid(punkt + 1);
    const QString stamm = pfad + QLatin1Char('_') + SicherungsZeitstempelText(zeitpunkt);
    QString name = stamm + QLatin1Char('.') + endung;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = stamm + QLatin1Char('_') + QString::number(n) + QLatin1Char('.') + endung;
    return name;
}

QStringList CsvLäuferdateiZeilen(const DataGrid& grid, const QString& basisname) {
    QStringList zeilen;
    const int n = grid.Rows();
    zeilen.reserve(n + 1);
    for (int r = 1; r <= n; ++r)
        zeilen.append(grid.RowText(r));
    zeilen.append(QLatin1Char('#') + basisname + QStringLiteral(".ini#"));
    return zeilen;
}

bool DatenbankSpeichernUnter(FormZarvento& f, bool auchOhneZeilen) {
    if (f.Grid1->Rows() == 0 && !auchOhneZeilen)
        return false;
    CommonDialog& dialog = f.CommonDialogDatei;
    // A cancel puts back what was there before the command, also after a refusal that
    // showed the dialog again.
    const int bisherigerIndex = dialog.FilterIndex;
    const QString bisherigeDatei = G().DatenbankDatei;
    const auto zurücknehmen = [&] {
        dialog.FilterIndex = bisherigerIndex;
        G().DatenbankDatei = bisherigeDatei;
    };

    for (;;) {
        if (!G().DialogDateiVorgabe.isEmpty()) {
            dialog.InitDir = G().DialogDateiVorgabe;
            dialog.FileName = G().DialogDateiVorgabe;
        } else {
            dialog.FileName.clear();
        }
        dialog.DialogTitle = QStringLiteral("Datenbank speichern");
        dialog.Filter = DatenbankSpeichernFilter();
        dialog.FilterIndex = 1;
        if (!dialog.ShowSave()) {
            zurücknehmen();
            return false;
        }
        const QString gewählt = dialog.FileName;
        G().DatenbankDatei = gewählt;
        dialog.InitDir = gewählt;

        // The file that was loaded is replaced only when the settings allow it.
        const bool geladeneErlaubt = f.CheckDateiGeladenÜberschreiben->isChecked();
        if (!geladeneErlaubt && gewählt.trimmed() == G().GewählteDatei.trimmed()) {
            MsgBox(QStringLiteral("Datenbankdatei kann nicht überschrieben werden, bitte wählen Sie eine andere Datei!"),
                   MsgStyle::OkOnly + MsgStyle::Exclamation, QStringLiteral("Zarvento"));
            continue;
        }
        if (geladeneErlaubt && gewählt.trimmed() != G().GewählteDatei.trimmed())
            G().GewählteDatei = gewählt;

        const int art = dialog.FilterIndex;
        if (art != ArtCsvLäuferdatei) {
            artNichtSpeicherbar(art);
            continue;
        }

        G().DatenbankDatei = DatenbankPfadMitEndung(gewählt, art);
        const QString pfad = G().DatenbankDatei;
        bool bestätigt = false;
        if (DateiVorhanden(pfad)) {
            if (MsgBox(QStringLiteral("Datei ") + pfad + QStringLiteral(" schon vorhanden! Überschreiben?"),
                       MsgStyle::YesNo + MsgStyle::Question, QStringLiteral("Zarvento"))
                != MsgAnswer::Yes) {
                zurücknehmen();
                return false;
            }
            // The old content stays in the dated copy; the copy is made before the file is
            // replaced, so a failure never leaves the old name empty.
            const QDateTime jetzt = Clock::instance().Now();
            const QString kopie = DatierteKopieName(pfad, jetzt);
            QString fehler;
            if (!textfile::copyFile(pfad, kopie, &fehler)) {
                MsgBox(QStringLiteral("Die Sicherungskopie ") + kopie + QStringLiteral(" konnte nicht angelegt werden: ")
                           + fehler + QStringLiteral("\nDie Datenbank wurde nicht gespeichert."),
                       MsgStyle::OkOnly + MsgStyle::Exclamation, QStringLiteral("Zarvento"));
                zurücknehmen();
                return false;
            }
            G().SicherungsZeitstempel = SicherungsZeitstempelText(jetzt);
            bestätigt = true;
        }

        if (!DatenbankDateiSchreiben(f, bestätigt)) {
            zurücknehmen();
            return false;
        }
        f.setStatusfeld(2, QStringLiteral("Datei ") + dateiname(G().DatenbankDatei) + QStringLiteral(" gespeichert  "));
        return true;
    }
}

bool DatenbankDateiSchreiben(FormZarvento& f, bool überschreibenBestätigt) {
    bool geschrieben = false;
    {
        Sanduhr sanduhr;
        f.setStatusfeld(2, QStringLiteral("Bitte warten!  "));
        pumpEventsNow();
        const int art = f.CommonDialogDatei.FilterIndex;
        switch (art) {
        case ArtCsvLäuferdatei:
            geschrieben = csvLäuferdateiSchreiben(f, überschreibenBestätigt);
            break;
        default:
            artNichtSpeicherbar(art);
            nichtGespeichert(f, G().DatenbankDatei);
            break;
        }
        if (geschrieben)
            f.setStatusfeld(2, QStringLiteral("Datei ") + dateiname(G().DatenbankDatei) + QStringLiteral(" gespeichert  "));
    }
    pumpEventsNow();
    return geschrieben;
}
