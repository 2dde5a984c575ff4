// Templates as a word processor saves them: the place of the list rows is found whatever the
// word processor wrote, a template without such a place is refused, and lists and certificates
// filled from templates really saved by LibreOffice read as text, not as RTF code.
#include "AusgabeFixture.h"
#include "support/Drucktest.h"

#include "output/Ergebnisliste.h"
#include "output/ErgebnislisteBefehle.h"
#include "output/Urkunde.h"
#include "output/UrkundeBefehle.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace ausgabetest;

namespace {

// ---- where the rows go ----------------------------------------------------------------------

struct Stellenfall {
    const char* name;
    const char* vorlage;
    const char* davor;  // the template text right before the rows; nullptr: no place
};

class ZeilenStelle : public ::testing::TestWithParam<Stellenfall> {};

TEST_P(ZeilenStelle, RowsGoAfterTheLastTableRowOrParagraphOfTheBody) {
    const Stellenfall& fall = GetParam();
    const QString vorlage = QString::fromLatin1(fall.vorlage);
    const qsizetype stelle = ListenzeilenStelle(vorlage);
    if (!fall.davor) {
        EXPECT_EQ(stelle, -1);
        return;
    }
    ASSERT_GE(stelle, 0);
    EXPECT_EQ(vorlage.left(stelle).toStdString(), fall.davor);
}

INSTANTIATE_TEST_SUITE_P(
    Fälle, ZeilenStelle,
    ::testing::Values(
        // The shipped form: the head row, then a small paragraph and the footnote.
        Stellenfall{"HeadRowOfTheShippedTemplate",
                    "{\\rtf1 {\\pard Titel\\par}\r\n\\trowd \\trhdr\\cellx500\r\n\\pard\\intbl Nr.\\cell\r\n\\row \r\n"
                    "{\\pard\\plain {\\fs4\\par }}\r\n{\\pard Ende\\par}}",
                    "{\\rtf1 {\\pard Titel\\par}\r\n\\trowd \\trhdr\\cellx500\r\n\\pard\\intbl Nr.\\cell\r\n\\row "},
        // LibreOffice: the row ends in "\cell\row\pard", the document in "\par }".
        Stellenfall{"LibreOfficeRow", "{\\rtf1\\ansi \\trowd\\cellx500\\pard\\intbl Nr.}\\cell\\row\\pard x\r\n\\par }",
                    "{\\rtf1\\ansi \\trowd\\cellx500\\pard\\intbl Nr.}\\cell\\row"},
        // Word: "{\row }" closes its group before the rows.
        Stellenfall{"RowInItsOwnGroup", "{\\rtf1 \\trowd\\cellx500 Nr.\\cell {\\row }\r\n\\pard\\par }",
                    "{\\rtf1 \\trowd\\cellx500 Nr.\\cell {\\row }"},
        Stellenfall{"LastOfSeveralTables", "{\\rtf1 a\\cell\\row b\\par c\\cell\\row\r\nd\\par}",
                    "{\\rtf1 a\\cell\\row b\\par c\\cell\\row"},
        // No table: after the last paragraph, its groups closed, the document's own not.
        Stellenfall{"LastParagraphWithoutTable", "{\\rtf1 {\\pard {\\b Titel\\par}}\r\n{\\pard Ende\\par}}",
                    "{\\rtf1 {\\pard {\\b Titel\\par}}\r\n{\\pard Ende\\par}"},
        Stellenfall{"TheOldMarkStillWorks", "{\\rtf1 {\\pard {Titel\\par }}}", "{\\rtf1 {\\pard {Titel\\par }}"},
        Stellenfall{"TextAfterTheLastParagraph", "{\\rtf1 a\\par b}", "{\\rtf1 a\\par "},
        // What header, footer and tables hold is no place in the body.
        Stellenfall{"ParagraphOnlyInTheFooter", "{\\rtf1{\\footer \\pard Seite\\par}Text}", nullptr},
        Stellenfall{"RowOnlyInTheHeader", "{\\rtf1{\\header \\trowd a\\cell\\row}Text\\par}",
                    "{\\rtf1{\\header \\trowd a\\cell\\row}Text\\par"},
        Stellenfall{"SkippableDestination", "{\\rtf1{\\*\\generator x\\par}Text}", nullptr},
        // Words that only look like it.
        Stellenfall{"EscapedBackslashIsText", "{\\rtf1 a\\\\row b\\\\par c}", nullptr},
        Stellenfall{"RowDefinitionIsNoRow", "{\\rtf1 \\trowd\\rowd x\\par}", "{\\rtf1 \\trowd\\rowd x\\par"},
        Stellenfall{"NoPlaceAtAll", "{\\rtf1{\\fonttbl{\\f3 Arial Narrow;}}{\\colortbl;\\red230\\green230\\blue230;}Ende}",
                    nullptr},
        Stellenfall{"NoRtfDocument", "Ergebnisliste\\par", nullptr},
        Stellenfall{"GroupsNeverClosed", "{\\rtf1 {\\pard Titel\\par", nullptr},
        Stellenfall{"Empty", "", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ErgebnislisteText, RowsContinueTheHeadRowsTable) {
    DataGrid g;
    SpaltenAnlegen(g);
    const int r = g.AddRow();
    g.setCell(r, Sp::namevorname, QStringLiteral("Meier, Hans"));
    Listenauftrag a;
    a.art = 3;
    const QString vorlage = QStringLiteral("{\\rtf1{\\fonttbl{\\f3 Arial Narrow;}}{\\colortbl;\\red230\\green230\\blue230;}"
                                           "\\trowd \\trhdr\\cellx500 Nr.\\cell\\row \r\n{\\fs4\\par }Ende}");
    const QByteArray out = ErgebnislisteErzeugen(vorlage, Listenkopf{}, g, a);
    const qsizetype kopf = out.indexOf("Nr.\\cell\\row \r\n\\trowd \\trrh255");
    ASSERT_GE(kopf, 0) << out.toStdString();
    EXPECT_LT(kopf, out.indexOf("Meier, Hans"));
    EXPECT_GT(out.indexOf("{\\fs4\\par }Ende}\r\n"), out.indexOf("Meier, Hans"));
    EXPECT_TRUE(out.startsWith("{\\rtf1"));
    // Without a place there is no list at all.
    EXPECT_TRUE(ErgebnislisteErzeugen(QStringLiteral("{\\rtf1 Ende}"), Listenkopf{}, g, a).isEmpty());
}

class VorlageOhneStelle : public AusgabeFixture {};

TEST_F(VorlageOhneStelle, IsRefusedWithItsNameAndNothingIsWrittenOrPrinted) {
    läuferAnlegen();
    const QString vorlage = pfad(QStringLiteral("Vorlage ohne Tabelle.rtf"));
    schreiben(QStringLiteral("Vorlage ohne Tabelle.rtf"), "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial Narrow;}}Nur Text}");
    f.txtVorlageErgebnisliste->setText(vorlage);
    f.OptErgebnisliste[3]->setChecked(true);
    dialoge->expectMsgBox(MsgAnswer::OK);
    cmdDruckenErgebnisliste_Click(f);
    ASSERT_EQ(dialoge->calls().size(), 1);
    EXPECT_TRUE(dialoge->lastCall().prompt.contains(vorlage)) << dialoge->lastCall().prompt.toStdString();
    EXPECT_TRUE(dialoge->lastCall().prompt.contains(QStringLiteral("keine Stelle für die Zeilen")));
    EXPECT_FALSE(DateiVorhanden(ErgebnislistePfad()));
    EXPECT_TRUE(druck.aufträge.empty());
    EXPECT_FALSE(G().ErgebnislisteDirektDrucken);
    EXPECT_TRUE(f.Coolbar1->isEnabled());
}

// ---- templates really saved by LibreOffice --------------------------------------------------

// Runs LibreOffice once in a profile of its own; false with the reason when it cannot.
bool libreOffice(const QStringList& argumente, const QString& ordner, QString* fehler) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("soffice"),
            QStringList{QStringLiteral("--headless"), QStringLiteral("--norestore"),
                        QStringLiteral("-env:UserInstallation=file://") + ordner + QStringLiteral("/profil")}
                + argumente);
    if (!p.waitForFinished(600000) || p.exitCode() != 0) {
        *fehler = QString::fromLocal8Bit(p.readAll());
        return false;
    }
    return true;
}

class VorlageAusLibreOffice : public AusgabeFixture {
protected:
    // The three shipped templates opened and saved as RTF by LibreOffice, once for the suite.
    static void SetUpTestSuite() {
        if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()) {
            grund = QStringLiteral("LibreOffice fehlt");
            return;
        }
        ordner = new QTemporaryDir;
        QStringList args{QStringLiteral("--convert-to"), QStringLiteral("rtf"), QStringLiteral("--outdir"),
                         ordner->path() + QStringLiteral("/lo")};
        for (const char* name : {"VorlageErgebnisliste.rtf", "VorlageUrkunde.rtf", "VorlageUrkundeGesamtSieger.rtf"})
            args << quellvorlage(QString::fromLatin1(name));
        if (!libreOffice(args, ordner->path(), &grund))
            grund = QStringLiteral("LibreOffice konnte die Vorlagen nicht speichern: ") + grund;
    }
    static void TearDownTestSuite() {
        delete ordner;
        ordner = nullptr;
    }
    void SetUp() override {
        AusgabeFixture::SetUp();
        if (!grund.isEmpty())
            DRUCKTEST_KANN_NICHT_LAUFEN(grund.toStdString());
        läuferAnlegen();
    }
    static QString gespeichert(const char* name) { return ordner->path() + QStringLiteral("/lo/") + QString::fromLatin1(name); }
    static QTemporaryDir* ordner;
    static QString grund;
};
QTemporaryDir* VorlageAusLibreOffice::ordner = nullptr;
QString VorlageAusLibreOffice::grund;

TEST_F(VorlageAusLibreOffice, ListAndBothCertificatesReadAsTextNotAsRtfCode) {
    // The templates really went through LibreOffice: its marks, not ours.
    const QString listenvorlage = liesText(gespeichert("VorlageErgebnisliste.rtf"));
    ASSERT_TRUE(listenvorlage.contains(QStringLiteral("LibreOffice"))) << listenvorlage.left(400).toStdString();
    ASSERT_FALSE(listenvorlage.contains(QStringLiteral("\\par }}")));

    const QString aus = pfad(QStringLiteral("aus"));
    QDir().mkpath(aus);
    // The list, from the template as LibreOffice saved it.
    f.txtVorlageErgebnisliste->setText(gespeichert("VorlageErgebnisliste.rtf"));
    f.OptErgebnisliste[3]->setChecked(true);
    ASSERT_TRUE(cmdErzeugenErgebnisliste_Click(f));
    const QByteArray liste = dateiBytes(ErgebnislistePfad());
    ASSERT_TRUE(liste.startsWith("{\\rtf1"));
    ASSERT_TRUE(QFile::copy(ErgebnislistePfad(), aus + QStringLiteral("/liste.rtf")));
    // The certificate and the overall winner's of the winner, made for editing.
    f.OptUrkunde[1]->setChecked(true);
    f.CheckUrkundeDruckenPrüfung->setChecked(false);
    f.Grid1->setCurrentRow(1);
    f.txtVorlageUrkunde->setText(gespeichert("VorlageUrkunde.rtf"));
    f.txtVorlageUrkundeGesamtsieger->setText(gespeichert("VorlageUrkundeGesamtSieger.rtf"));
    dialoge->expectMsgBox(MsgAnswer::Yes);
    cmdErzeugenUrkunde_Click(f);
    ASSERT_TRUE(QFile::copy(UrkundePfad(), aus + QStringLiteral("/urkunde.rtf")));
    f.chkVorlageGesamtSieger->setChecked(true);
    dialoge->expectMsgBox(MsgAnswer::Yes).expectMsgBox(MsgAnswer::Yes);
    cmdErzeugenUrkunde_Click(f);
    ASSERT_TRUE(QFile::copy(UrkundePfad(), aus + QStringLiteral("/sieger.rtf")));
    // The finish line's certificate from the same template.
    QFile zieleinlauf(aus + QStringLiteral("/zieleinlauf.rtf"));
    ASSERT_TRUE(zieleinlauf.open(QIODevice::WriteOnly));
    zieleinlauf.write(ZieleinlaufUrkundeFüllen(liesText(gespeichert("VorlageUrkunde.rtf")), QStringLiteral("0:38:07,4")));
    zieleinlauf.close();

    // What a reader of the documents shows: LibreOffice's plain text of each.
    QString fehler;
    ASSERT_TRUE(libreOffice({QStringLiteral("--convert-to"), QStringLiteral("txt:Text (encoded):UTF8"),
                             QStringLiteral("--outdir"), aus + QStringLiteral("/txt"), aus + QStringLiteral("/liste.rtf"),
                             aus + QStringLiteral("/urkunde.rtf"), aus + QStringLiteral("/sieger.rtf"),
                             aus + QStringLiteral("/zieleinlauf.rtf")},
                            ordner->path(), &fehler))
        << fehler.toStdString();
    const auto text = [&](const char* name) {
        QFile t(aus + QStringLiteral("/txt/") + QString::fromLatin1(name));
        t.open(QIODevice::ReadOnly);
        return QString::fromUtf8(t.readAll());
    };
    for (const char* name : {"liste.txt", "urkunde.txt", "sieger.txt", "zieleinlauf.txt"}) {
        SCOPED_TRACE(name);
        const QString t = text(name);
        ASSERT_FALSE(t.isEmpty());
        // No RTF code and no placeholder reaches the paper.
        for (const char* code : {"rtf1", "trowd", "cellx", "\\pard", "\\cell", "\\lang", "\\fs", "#"})
            EXPECT_FALSE(t.contains(QString::fromLatin1(code))) << code << "\n" << t.toStdString();
    }
    const QString l = text("liste.txt");
    for (const char* wort : {"34.Morlinger Parklauf", "Name, Vorname", "Müller, Jürgen", "0:45:12,3", "LG Süd {Team}",
                             "Öztürk", "Ergebnisse ohne Gewähr"})
        EXPECT_TRUE(l.contains(QString::fromUtf8(wort))) << wort << "\n" << l.toStdString();
    // The rows follow the column head and come before the closing line.
    EXPECT_LT(l.indexOf(QStringLiteral("Name, Vorname")), l.indexOf(QStringLiteral("Müller, Jürgen")));
    EXPECT_LT(l.indexOf(QStringLiteral("Leer, Lena")), l.indexOf(QStringLiteral("Ergebnisse ohne Gewähr")));
    EXPECT_EQ(l.count(QStringLiteral("Müller, Jürgen")), 1);

    const QString u = text("urkunde.txt");
    for (const char* wort : {"Jürgen Müller", "LG Süd {Team}", "0:45:12,3", "M50", "10 km"})
        EXPECT_TRUE(u.contains(QString::fromUtf8(wort))) << wort << "\n" << u.toStdString();
    const QString s = text("sieger.txt");
    for (const char* wort : {"Jürgen Müller", "0:45:12,3", "Gesamtwertung"})
        EXPECT_TRUE(s.contains(QString::fromUtf8(wort))) << wort << "\n" << s.toStdString();
    const QString z = text("zieleinlauf.txt");
    EXPECT_TRUE(z.contains(QStringLiteral("0:38:07,4"))) << z.toStdString();
    EXPECT_FALSE(z.contains(QStringLiteral("Platz"))) << z.toStdString();
}

} // namespace
