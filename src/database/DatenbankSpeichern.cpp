#include "database/DatenbankSpeichern.h"

#include "database/Schlusszeile.h"
#include "frame/BusyScope.h"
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
constexpr int ArtCsvAlteVersion = 2;
constexpr int ArtExcel = 3;
constexpr int ArtZarvento = 4;
constexpr int ArtVorgaben = 5;

QString dateiname(const QString& pfad) {
    return pfad.mid(pfad.lastIndexOf(QLatin1Char('/')) + 1);
}

QString ordner(const QString& pfad) {
    const int schnitt = pfad.lastIndexOf(QLatin1Char('/'));
    return schnitt < 0 ? QString() : pfad.left(schnitt + 1);
}

void nichtGespeichert(FormZarvento& f, const QString& pfad) {
    f.setStatusfeld(2, QStringLiteral("Datei ") + dateiname(pfad) + QStringLiteral(" nicht gespeichert  "));
}

void schreibfehlerMelden(FormZarvento& f, const QString& pfad, const QString& fehler) {
    nichtGespeichert(f, pfad);
    MsgBox(QStringLiteral("Die Datenbank konnte nicht gespeichert werden")
               + (fehler.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + fehler)
               + QStringLiteral("\nEine vorhandene Datei ") + pfad + QStringLiteral(" ist unverändert."),
           MsgStyle::OkOnly + MsgStyle::Critical, QStringLiteral("Zarvento"));
}

bool überschreibenFragen(const QString& pfad) {
    return MsgBox(QStringLiteral("Sollen die Datei ") + pfad + QStringLiteral(" überschrieben werden?   "),
                  MsgStyle::YesNo + MsgStyle::Question, QStringLiteral("Zarvento"))
           == MsgAnswer::Yes;
}

// The writer's own overwrite question. Not asked when the save dialog has already had the
// user's consent, nor for kind 1 while automatic saving is on. False: answered No.
bool überschreibenErlaubt(FormZarvento& f, const QString& pfad, bool fragen, bool überschreibenBestätigt) {
    if (überschreibenBestätigt || !fragen || !DateiVorhanden(pfad))
        return true;
    if (überschreibenFragen(pfad))
        return true;
    nichtGespeichert(f, pfad);
    return false;
}

// Kinds 1 and 2 always end in ".csv" (the dialog has already fitted the extension; a quick save
// of a file opened under another name gets it here).
QString& csvEndungErgänzt() {
    QString& pfad = G().DatenbankDatei;
    if (pfad.right(4).toLower() != QStringLiteral(".csv"))
        pfad += QStringLiteral(".csv");
    return pfad;
}

// A race settings file whose name the database cannot hold in its closing line is not loaded
// with the database; the user learns it when saving (once per database file and run, since
// the automatic save writes after every entry), not by missing settings when reading.
void laufdateiUnbenanntMelden(const QString& datenbank, const QString& laufdatei) {
    static QString zuletztGemeldet;
    if (zuletztGemeldet == datenbank)
        return;
    zuletztGemeldet = datenbank;
    MsgBox(QStringLiteral("Die Datenbank ") + datenbank + QStringLiteral(" wurde gespeichert, die Laufeinstellungen in ")
               + laufdatei
               + QStringLiteral(" auch. Ihr Name lässt sich aber nicht in der Datenbank vermerken (er enthält Zeichen, "
                                "die dort nicht stehen können), darum werden sie beim Öffnen der Datenbank "
                                "nicht mitgeladen. Laden Sie sie mit \"Lauf laden (*.ini)\", oder speichern Sie die "
                                "Datenbank unter einem anderen Namen."),
           MsgStyle::OkOnly + MsgStyle::Exclamation, QStringLiteral("Zarvento"));
}

// Kind 1: the rows, the closing line and the race settings file beside it.
bool csvLäuferdateiSchreiben(FormZarvento& f, bool überschreibenBestätigt) {
    const QString pfad = csvEndungErgänzt();
    if (!überschreibenErlaubt(f, pfad, !f.CheckAutomSpeichernDatenbank->isChecked(), überschreibenBestätigt))
        return false;

    const QString basis = DatenbankBasisname(pfad);
    QString fehler;
    if (!textfile::writeText(pfad, textfile::joinLines(CsvLäuferdateiZeilen(*f.Grid1, basis)), &fehler)) {
        schreibfehlerMelden(f, pfad, fehler);
        return false;
    }

    const QString laufdatei = ordner(pfad) + basis + QStringLiteral(".ini");
    if (!VorgabenSpeichern(f, laufdatei, basis, QString(), &fehler)) {
        MsgBox(QStringLiteral("Die Datenbank wurde gespeichert, die Laufeinstellungen ") + laufdatei
                   + QStringLiteral(" aber nicht: ") + fehler,
               MsgStyle::OkOnly + MsgStyle::Exclamation, QStringLiteral("Zarvento"));
    } else if (SchlusszeileFür(basis + QStringLiteral(".ini")).isEmpty()) {
        laufdateiUnbenanntMelden(pfad, laufdatei);
    }
    return true;
}

// Kind 2: the five fields of the old layout, no closing line, no race settings file.
bool csvAlteVersionSchreiben(FormZarvento& f, bool überschreibenBestätigt) {
    const QString pfad = csvEndungErgänzt();
    if (!überschreibenErlaubt(f, pfad, true, überschreibenBestätigt))
        return false;
    QString fehler;
    if (!textfile::writeText(pfad, textfile::joinLines(CsvAlteVersionZeilen(*f.Grid1)), &fehler)) {
        schreibfehlerMelden(f, pfad, fehler);
        return false;
    }
    return true;
}

// Kind 3: the grid's spreadsheet export with the captions as header line.
bool excelDateiSchreiben(FormZarvento& f, bool überschreibenBestätigt) {
    const QString pfad = G().DatenbankDatei;
    if (!überschreibenErlaubt(f, pfad, true, überschreibenBestätigt))
        return false;
    if (!f.Grid1->ExportFile(pfad, 2, QString(), 2, 1)) {
        schreibfehlerMelden(f, pfad, QString());
        return false;
    }
    return true;
}

// Kind 4: the grid's own file, columns included.
bool zarventoDateiSchreiben(FormZarvento& f, bool überschreibenBestätigt) {
    const QString pfad = G().DatenbankDatei;
    if (!überschreibenErlaubt(f, pfad, true, überschreibenBestätigt))
        return false;
    if (!f.Grid1->SaveToFile(pfad)) {
        nichtGespeichert(f, pfad);
        MsgBox(QStringLiteral("Während des Speicherns ist ein Fehler aufgetreten!"), MsgStyle::OkOnly,
               QStringLiteral("Zarvento"));
        return false;
    }
    return true;
}

// Kind 5: the settings at the chosen path and the first-name list beside it as
// "<base>.vorname"; no question (the dialog asked when the file existed).
bool vorgabenDateiSchreiben(FormZarvento& f) {
    const QString pfad = G().DatenbankDatei;
    const QString basis = DatenbankBasisname(pfad);
    QString fehler;
    if (!VorgabenSpeichern(f, pfad, basis, ordner(pfad) + basis + QStringLiteral(".vorname"), &fehler)) {
        nichtGespeichert(f, pfad);
        SpeicherfehlerMelden(fehler);
        return false;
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

bool GeschützteDatei(const QString& gewählt, const QString& mitEndung) {
    const ModulGlobalState& g = G();
    for (const QString& geschützt : {g.GewählteDatei.trimmed(), g.GeladeneDatenbank.trimmed()}) {
        if (geschützt.isEmpty())
            continue;
        if (gewählt.trimmed() == geschützt || mitEndung.trimmed() == geschützt)
            return true;
    }
    return false;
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
    const QString schluss = SchlusszeileFür(basisname + QStringLiteral(".ini"));
    if (!schluss.isEmpty())
        zeilen.append(schluss);
    return zeilen;
}

QStringList CsvAlteVersionZeilen(const DataGrid& grid) {
    QStringList zeilen;
    const int n = grid.Rows();
    zeilen.reserve(n);
    // The fields are separated by ";": a ";" inside a cell (a pasted text) becomes "," so
    // that it cannot shift the fields of the line.
    auto feld = [&grid](int r, int c) {
        QString text = grid.Cell(r, c);
        return text.contains(QLatin1Char(';')) ? text.replace(QLatin1Char(';'), QLatin1Char(',')) : text;
    };
    for (int r = 1; r <= n; ++r) {
        QString zeile = feld(r, 3);
        for (int c = 4; c <= 7; ++c)
            zeile += QLatin1Char(';') + feld(r, c);
        zeilen.append(zeile);
    }
    return zeilen;
}

bool DatenbankSpeichern(FormZarvento& f) {
    if (f.Grid1->Rows() == 0)
        return false;
    ModulGlobalState& g = G();
    if (g.DatenbankDatei.right(4).toLower() != QStringLiteral(".csv"))
        g.DatenbankDirektSpeichern = false;
    if (g.DatenbankDatei.isEmpty())
        return DatenbankSpeichernUnter(f);
    if (g.DatenbankDirektSpeichern)
        return DatenbankDateiSchreiben(f);
    // Confirmed once in the dialog, written directly from then on; the flag stays set even
    // when the dialog is cancelled.
    g.DatenbankDirektSpeichern = true;
    return DatenbankSpeichernUnter(f);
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

        // The file that was loaded is replaced only when the settings allow it: the file last
        // chosen in an open dialog and the database whose rows the grid holds (a race file
        // loaded with it does not lift that), whether the name was typed with its extension
        // or without.
        const int art = dialog.FilterIndex;
        const QString pfad = DatenbankPfadMitEndung(gewählt, art);
        const bool geladeneErlaubt = f.CheckDateiGeladenÜberschreiben->isChecked();
        if (!geladeneErlaubt && GeschützteDatei(gewählt, pfad)) {
            MsgBox(QStringLiteral("Datenbankdatei kann nicht überschrieben werden, bitte wählen Sie eine andere Datei!"),
                   MsgStyle::OkOnly + MsgStyle::Exclamation, QStringLiteral("Zarvento"));
            continue;
        }
        if (geladeneErlaubt && gewählt.trimmed() != G().GewählteDatei.trimmed())
            G().GewählteDatei = gewählt;
        G().DatenbankDatei = pfad;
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
        // Allowed to replace the loaded file, the saved file counts as the loaded one.
        if (geladeneErlaubt)
            G().GeladeneDatenbank = G().DatenbankDatei;
        f.setStatusfeld(2, QStringLiteral("Datei ") + dateiname(G().DatenbankDatei) + QStringLiteral(" gespeichert  "));
        return true;
    }
}

bool DatenbankDateiSchreiben(FormZarvento& f, bool überschreibenBestätigt) {
    // The write lets events run; no command may start then (the automatic save and closing
    // the window call it outside any command). The bars keep their state.
    const OperationScope vorgang(f, OperationScope::None);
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
        case ArtCsvAlteVersion:
            geschrieben = csvAlteVersionSchreiben(f, überschreibenBestätigt);
            break;
        case ArtExcel:
            geschrieben = excelDateiSchreiben(f, überschreibenBestätigt);
            break;
        case ArtZarvento:
            geschrieben = zarventoDateiSchreiben(f, überschreibenBestätigt);
            break;
        case ArtVorgaben:
            geschrieben = vorgabenDateiSchreiben(f);
            break;
        default:
            // No such kind: nothing is written, and nothing is called saved.
            nichtGespeichert(f, G().DatenbankDatei);
            break;
        }
        if (geschrieben)
            f.setStatusfeld(2, QStringLiteral("Datei ") + dateiname(G().DatenbankDatei) + QStringLiteral(" gespeichert  "));
    }
    pumpEventsNow();
    return geschrieben;
}
