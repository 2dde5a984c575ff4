// The time import on files that are no capture file: random bytes, a line of 10 MB, 100,000
// lines of one field. None may crash or hang; the problem list says what was skipped, and
// where nothing matched the runner grid stays as it was.
#include "timing/zeitimport_testhilfe.h"

#include <QRandomGenerator>

using namespace zeitimporttest;

namespace {

class Fehlerhaft : public ZeitimportTest {
public:
    void SetUp() override {
        ZeitimportTest::SetUp();
        läuferAnlegen({{"1", "10/m", "Adler, Anton", "1980", "0:30:00", "M45"},
                       {"2", "10/w", "Berg, Berta", "1985", "", "W40"},
                       {"3", "5/m", "Castor, Carl", "1990", "", "M35"}});
        // Every mode that empties times first must find nothing to empty.
        setZeitimportOptionenAbfrage([] { return Zeitimportoptionen{Zeitübernahme::Löschen, Zeitziel::Lauf, true}; });
        vorher = alleZeilen();
    }
    QString alleZeilen() {
        QString text;
        for (int r = 1; r <= grid().Rows(); ++r) text += grid().RowText(r) + QString::number(grid().ForeColor(r)) + "\n";
        return text;
    }
    QString vorher;
};

TEST_F(Fehlerhaft, RandomBytesChangeNothingAndTheListSaysSo) {
    QByteArray bytes(64 * 1024, '\0');
    QRandomGenerator zufall(20261214u);
    for (char& c : bytes) c = char(zufall.bounded(256));
    importieren(bytesSchreiben("zufall.erg", bytes));
    EXPECT_EQ(alleZeilen(), vorher);
    EXPECT_FALSE(G().ZeitenEingelesen);
    ASSERT_FALSE(hinweise().isEmpty());
    EXPECT_EQ(hinweise().last(), "Die Zeitdatei \"zufall.erg\" enthält keine Zeit, die einer Startnummer der "
                                 "Datenbank zugeordnet werden kann. Es wurde nichts geändert.");
    EXPECT_TRUE(hinweise().first().startsWith("Einlauf: ")) << "each skipped line is named";
    EXPECT_FALSE(fehlerfenster().isEmpty());
}

TEST_F(Fehlerhaft, ALineOfTenMegabytesIsNamedShortAndTheOtherLinesCount) {
    QByteArray bytes = ZeitdateiKopfzeileText().toLatin1() + "\r\n";
    bytes += QByteArray(10 * 1024 * 1024, 'x') + "\r\n";
    bytes += "0002;1;0:40:00,0;;10:00:00\r\n";
    setZeitimportOptionenAbfrage({});
    importieren(bytesSchreiben("lang.erg", bytes));
    EXPECT_EQ(zelle("1", Sp::zeit), "0:30:00") << "complete mode: the time it had stays";
    const QString kurz = "Einlauf: " + QString(60, 'x') + "..., SNr:  ist keine Zahl!";
    EXPECT_EQ(hinweise().mid(0, 2), (QStringList{kurz, kurz}));
    for (const QString& h : hinweise()) EXPECT_LT(h.size(), 200);
}

TEST_F(Fehlerhaft, AHundredThousandLinesOfOneFieldChangeNothing) {
    QByteArray bytes = ZeitdateiKopfzeileText().toLatin1() + "\r\n";
    for (int i = 1; i <= 100000; ++i) bytes += EinlaufNummerText(i).toLatin1() + "\r\n";
    importieren(bytesSchreiben("einfeld.erg", bytes));
    EXPECT_EQ(alleZeilen(), vorher);
    const QStringList h = hinweise();
    ASSERT_GE(h.size(), 100001);
    EXPECT_EQ(h.first(), "Einlauf: 0001, SNr:  ist keine Zahl!");
    EXPECT_TRUE(h.last().endsWith("Es wurde nichts geändert."));
}

}  // namespace
