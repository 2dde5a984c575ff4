// A main window for the output tests: the runner columns, a fixed clock, scripted dialogs, the
// program's own templates, printers that record the default switch, a shell that records what
// it opens and a print queue that records its jobs (and finishes them when told).
#pragma once

#include "frame/StartFixture.h"

#include "frame/FormZarvento.h"
#include "frame/FileUtil.h"
#include "frame/ProgramState.h"
#include "frame/modDateifunktionen.h"
#include "output/Ausgabe.h"
#include "output/Platzierungsdienste.h"
#include "platform/Cp1252.h"
#include "platform/DocumentPrinter.h"
#include "platform/grid/DataGrid.h"
#include "record/Läuferdatensatz.h"
#include "support/AufzeichnendeShell.h"

#include "frame/FormZarventoCommandBar.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>

#include <vector>

namespace ausgabetest {

inline QString quellvorlage(const QString& name) {
    return QStringLiteral(ZARVENTO_SOURCE_DIR) + QStringLiteral("/resources/druckvorlage/") + name;
}
inline QString golden(const QString& name) {
    return QStringLiteral(ZARVENTO_FIXTURES) + QStringLiteral("/output/") + name;
}

// Printers whose switch is recorded; the names are installed queues.
class AufzeichnendeDrucker : public Printers {
public:
    QStringList names() override { return namen; }
    QString defaultPrinter() override { return standard; }
    bool setDefaultPrinter(const QString& name) override {
        umgeschaltet << name;
        if (!namen.contains(name))
            return false;
        standard = name;
        return true;
    }
    QStringList namen{QStringLiteral("Laser Büro"), QStringLiteral("Etiketten")};
    QString standard = QStringLiteral("Etiketten");
    QStringList umgeschaltet;
};

// A print queue that records every job with a copy of its document; jobs end when the test
// says so.
class AufzeichnenderDruck : public DocumentPrinter {
public:
    struct Auftrag {
        QString drucker;
        QString titel;
        QByteArray dokument;
        Done done;
    };
    quint64 print(const QString& pfad, const QString& drucker, const QString& titel, Done done) override {
        QFile f(pfad);
        f.open(QIODevice::ReadOnly);
        aufträge.push_back({drucker, titel, f.readAll(), std::move(done)});
        return aufträge.size();
    }
    int pendingJobs() const override { return offen; }
    // Ends job i (from 0) as printed or failed.
    void beenden(size_t i, bool ok, const QString& fehler = QString()) {
        Result r;
        r.ok = ok;
        r.error = fehler;
        r.printer = aufträge[i].drucker;
        r.title = aufträge[i].titel;
        if (aufträge[i].done)
            aufträge[i].done(r);
    }
    std::vector<Auftrag> aufträge;
    int offen = 0;
};

class AusgabeFixture : public starttest::StartFixture {
protected:
    void SetUp() override {
        StartFixture::SetUp();
        Printers::install(&aufzeichnendeDrucker);
        Shell::install(&aufzeichnendeShell);
        vorherigerDruck = DocumentPrinter::install(&druck);
        Platzierung() = Platzierungsdienste{};
        Grid1SpaltenAnlegen(f);
        QDir().mkpath(pfad(QStringLiteral("temp")));
        G().Arbeitsordner = pfad(QStringLiteral("temp/"));
        G().DruckerEins = QStringLiteral("Laser Büro");
        G().DruckerZwei = QStringLiteral("Etiketten");
        f.DruckerStandard->setText(QStringLiteral("Etiketten"));
        f.txtVorlageErgebnisliste->setText(quellvorlage(QStringLiteral("VorlageErgebnisliste.rtf")));
        f.txtVorlageUrkunde->setText(quellvorlage(QStringLiteral("VorlageUrkunde.rtf")));
        f.txtVorlageUrkundeGesamtsieger->setText(quellvorlage(QStringLiteral("VorlageUrkundeGesamtSieger.rtf")));
        f.txtWinWord->setText(QStringLiteral("/usr/bin/textverarbeitung"));
        f.txtNameLauf->setText(QStringLiteral("34.Morlinger Parklauf"));
        G().Laufdateiname = QStringLiteral("34.Morlinger_Parklauf");
        f.txtVerein->setText(QStringLiteral("TSV Morlingen {Leichtathletik}"));
        f.txtLaufAm->setText(QStringLiteral("Sonntag, 16.03.2031"));
        f.txtCup->setText(QStringLiteral("Kreislaufcup 2031"));
        f.txtVereinInternet->setText(QStringLiteral("www.tsv-morlingen.de"));
        f.txtVereinEmail->setText(QStringLiteral("lauf@tsv-morlingen.de"));
        G().SortiertNach = QStringLiteral("Strecke-AK-Zeit");
        verbindeAusgabeHandler(f);
    }
    void TearDown() override {
        DocumentPrinter::install(vorherigerDruck);
        Platzierung() = Platzierungsdienste{};
        StartFixture::TearDown();
    }

    // One runner row: checkdruck, platz, startnummer, strecke, namevorname, jahr, vereinort,
    // zeit, ak, platzmw, platztotal; highlighted rows get the winner colour.
    int läufer(const char* checkdruck, const char* platz, const char* startnummer, const char* strecke,
               const char* name, const char* jahr, const char* verein, const char* zeit, const char* ak,
               const char* platzmw, const char* platztotal, bool hervorgehoben = false) {
        DataGrid& g = *f.Grid1;
        const int r = g.AddRow();
        const auto s = [&](int spalte, const char* text) { g.setCell(r, spalte, QString::fromUtf8(text)); };
        s(Sp::checkdruck, checkdruck);
        s(Sp::platz, platz);
        s(Sp::startnummer, startnummer);
        s(Sp::strecke, strecke);
        s(Sp::namevorname, name);
        s(Sp::jahr, jahr);
        s(Sp::vereinort, verein);
        s(Sp::zeit, zeit);
        s(Sp::ak, ak);
        s(Sp::platzmw, platzmw);
        s(Sp::platztotal, platztotal);
        g.setCell(r, Sp::nurstrecke, NurStreckeAus(QString::fromUtf8(strecke)));
        g.setCell(r, Sp::walker, WalkerTextAus(QString::fromUtf8(name)));
        g.setCell(r, Sp::gedruckt, BoolText(false));
        g.setBackColor(r, hervorgehoben ? FarbeHervorgehoben : FarbeKeine);
        return r;
    }

    // The fixture of every golden file: winners and plain rows, a name with "{", "\" and
    // umlauts, a character Windows-1252 lacks, a walker, a birth date, a runner without time.
    void läuferAnlegen() {
        läufer("Falsch", "1", "101", "10/m", "Müller, Jürgen", "1980", "LG Süd {Team}", "0:45:12,3", "M50", "1", "1", true);
        läufer("Wahr", "2", "102", "10/m", "Back\\slash {Björn}, Öskar", "1979", "Lauftreff Ärzte\\Süd", "0:45:59,5", "M50", "2", "2");
        läufer("Falsch", "1", "7", "5/w", "Öztürk, Şeyma", "01.02.1999", "ohne Verein", "0:25:59,5", "W30", "1", "1", true);
        läufer("Wahr", "1", "8", "5/m", "Kurz, Udo (Walker)", "1950", "Walkingfreunde", "0:40:00,0", "M80", "1", "2", true);
        läufer("Falsch", "", "0", "", "Leer, Lena", "2001", "", "ohne", "", "", "");
    }

    QString liesText(const QString& pfad) const { return cp1252::decode(dateiBytes(pfad)); }

    // Compares text with the golden file; ZARVENTO_GOLDEN_UPDATE=1 writes the golden file.
    void goldenVergleichen(const QByteArray& erzeugt, const QString& name) {
        const QString datei = golden(name);
        if (qEnvironmentVariableIsSet("ZARVENTO_GOLDEN_UPDATE")) {
            QFile out(datei);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(erzeugt);
        }
        const QByteArray erwartet = dateiBytes(datei);
        ASSERT_FALSE(erwartet.isEmpty()) << "Goldene Datei fehlt: " << datei.toStdString();
        EXPECT_EQ(cp1252::decode(erzeugt).toStdString(), cp1252::decode(erwartet).toStdString()) << name.toStdString();
    }

    AufzeichnendeDrucker aufzeichnendeDrucker;
    AufzeichnendeShell aufzeichnendeShell;
    AufzeichnenderDruck druck;
    DocumentPrinter* vorherigerDruck = nullptr;
    FormZarvento f;
};

} // namespace ausgabetest
