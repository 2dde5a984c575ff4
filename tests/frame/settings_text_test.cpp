// The settings file and Altersklassen.ini read with every line end and as UTF-8, and the list
// entries set by many settings lines.
#include "frame/modDateifunktionen.h"
#include "vorgaben_testhilfe.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

using namespace vorgabentest;

namespace {

// One header line and five settings; the header counts among the six lines that G().Zähler is
// later checked against. "W20=Wahr" ticks index 1 of list 1 and "M20=Wahr" ticks index 0 of list
// 2.
const QStringList Zeilen{"#Vorgaben Zarvento#aus#x", "txtNameLauf=Läuferfest", "txtCup=Kreiscup",
                         "CheckNoHighlight=1", "Hauptlauf 1=5km=W20=Wahr", "Hauptlauf 2=10km=M20=Wahr"};

// Every line gets the ending, the last one too, so {"a","b"} with "\r" gives "a\rb\r".
QString mitZeilenende(const QStringList& zeilen, const QString& ende) {
    QString text;
    for (const QString& z : zeilen) text += z + ende;
    return text;
}

// Replaces the list's content with checkable, unticked entries in the given order, so any tick
// seen later was set by the reader.
void tickliste(QListWidget* liste, const QStringList& texte) {
    liste->clear();
    for (const QString& t : texte) {
        auto* item = new QListWidgetItem(t, liste);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

// Check states in list order, so a test can compare a whole list with one expected list.
QList<Qt::CheckState> häkchen(const QListWidget* liste) {
    QList<Qt::CheckState> s;
    for (int i = 0; i < liste->count(); ++i) s << liste->item(i)->checkState();
    return s;
}

class SettingsTextTest : public VorgabenTest {
protected:
    void SetUp() override {
        VorgabenTest::SetUp();
        // Lists 1 to 3 get the entries M20 and W20 that the Hauptlauf lines in Zeilen name.
        for (int k = 1; k <= 3; ++k) tickliste(f->Hauptlauf[size_t(k)], {"M20", "W20"});
    }
    // Reads the bytes as a settings file into a fresh window and checks that all was applied.
    void liesUndPrüfe(const char* name, const QByteArray& bytes) {
        SCOPED_TRACE(name);
        // A fresh window for each case keeps ticks and texts from the case before from passing the
        // checks; that is why the lists are filled again just after.
        f = std::make_unique<FormZarvento>();
        for (int k = 1; k <= 3; ++k) tickliste(f->Hauptlauf[size_t(k)], {"M20", "W20"});
        const QString pfad = imOrdner("lauf.ini");
        // The bytes are written unchanged, so the line ends and any byte order mark reach the
        // reader as given.
        ASSERT_TRUE(textfile::writeBytes(pfad, bytes));
        EXPECT_EQ(VorgabenLesen(*f, pfad).status, VorgabenLeseergebnis::Gelesen);
        EXPECT_EQ(f->txtNameLauf->text(), QStringLiteral("Läuferfest"));
        EXPECT_EQ(f->txtCup->text(), QStringLiteral("Kreiscup"));
        EXPECT_TRUE(f->CheckNoHighlight->isChecked());
        EXPECT_EQ(häkchen(f->Hauptlauf[1]), (QList<Qt::CheckState>{Qt::Unchecked, Qt::Checked}));
        EXPECT_EQ(häkchen(f->Hauptlauf[2]), (QList<Qt::CheckState>{Qt::Checked, Qt::Unchecked}));
        // Six is expected here, the header line included.
        EXPECT_EQ(G().Zähler, int(Zeilen.size()));
    }
};

}  // namespace

TEST_F(SettingsTextTest, EveryLineEndAndUtf8AreApplied) {
    // cp1252::encode stores the ä of Läuferfest as one byte, unlike the two-byte UTF-8 cases
    // below.
    liesUndPrüfe("CR LF", cp1252::encode(mitZeilenende(Zeilen, "\r\n")));
    liesUndPrüfe("LF", cp1252::encode(mitZeilenende(Zeilen, "\n")));
    liesUndPrüfe("CR", cp1252::encode(mitZeilenende(Zeilen, "\r")));
    // The three leading bytes are the UTF-8 byte order mark.
    liesUndPrüfe("UTF-8 with mark", "\xEF\xBB\xBF" + mitZeilenende(Zeilen, "\r\n").toUtf8());
    liesUndPrüfe("UTF-8 without mark", mitZeilenende(Zeilen, "\r\n").toUtf8());
}

// Each entry named in the file is ticked or unticked at the first entry of its text, however
// many lines and entries there are.
TEST_F(SettingsTextTest, ManyListLinesSetTheFirstEntryOfTheirText) {
    QStringList einträge;
    // K0 to K1999 at indexes 0 to 1999; the duplicate K7 then sits at index 2000.
    for (int i = 0; i < 2000; ++i) einträge << QStringLiteral("K%1").arg(i);
    einträge << QStringLiteral("K7");  // a second K7: only the first one is set
    tickliste(f->Hauptlauf[1], einträge);
    tickliste(f->Hauptlauf[3], {"K1", "K2"});
    // K2 starts ticked and must stay so, since its only line carries "vielleicht".
    f->Hauptlauf[1]->item(2)->setCheckState(Qt::Checked);  // kept: "vielleicht" is no Boolean

    QStringList zeilen{"#Vorgaben Zarvento#"};
    // Ticks K1, K4, K7 and so on up to K1999, 667 lines; K10 is among them because 10 = 1 + 3 * 3.
    for (int i = 1; i < 2000; i += 3) zeilen << QStringLiteral("Hauptlauf 1=5km=K%1=Wahr").arg(i);
    // "fehlt" names no entry in the list and must change nothing.
    zeilen << "Hauptlauf 1=5km=K10=Falsch" /* the later line wins */ << "Hauptlauf 1=5km=fehlt=Wahr" << "Hauptlauf 1=5km=K2=vielleicht"
           << "Hauptlauf 3=10km=K2=Wahr";
    const QString pfad = imOrdner("lauf.ini");
    schreibeZeilen(pfad, zeilen);
    ASSERT_EQ(VorgabenLesen(*f, pfad).status, VorgabenLeseergebnis::Gelesen);

    const QList<Qt::CheckState> gesetzt = häkchen(f->Hauptlauf[1]);
    ASSERT_EQ(gesetzt.size(), 2001);
    for (int i = 0; i < 2000; ++i)
        EXPECT_EQ(gesetzt[i], (i % 3 == 1 && i != 10) || i == 2 ? Qt::Checked : Qt::Unchecked) << "K" << i;
    EXPECT_EQ(gesetzt[2000], Qt::Unchecked);  // the second K7
    // K2 is index 1 in list 3, so only that entry turns ticked.
    EXPECT_EQ(häkchen(f->Hauptlauf[3]), (QList<Qt::CheckState>{Qt::Unchecked, Qt::Checked}));
    // No line names list 2, so it keeps the two unticked entries from SetUp.
    EXPECT_EQ(häkchen(f->Hauptlauf[2]), (QList<Qt::CheckState>{Qt::Unchecked, Qt::Unchecked}));
}

TEST_F(SettingsTextTest, AgeClassListTakesEveryLineEndAndUtf8) {
    const struct {
        const char* name;
        QByteArray bytes;
    } fälle[] = {
        {"CR alone", "M20=M\xE4nner 20\rW20=x\r\rM30\r"},
        {"mixed", "M20=M\xE4nner 20\r\nW20=x\n\rM30"},
        {"UTF-8 with mark", "\xEF\xBB\xBFM20=M\xC3\xA4nner 20\rW20=x\r\rM30\r"},
    };
    for (const auto& fall : fälle) {
        const QString pfad = imOrdner("Altersklassen.ini");
        ASSERT_TRUE(textfile::writeBytes(pfad, fall.bytes));
        QListWidget liste;
        // Column 1 with "=" as separator: "M30" has no separator and gives its whole text. The
        // empty line gives an empty entry: "\r\r" in the first and third cases and "\n\r" in the
        // mixed case. A final line end adds no entry.
        ListeLaden(pfad, &liste, 1, QStringLiteral("="));
        QStringList texte;
        for (int i = 0; i < liste.count(); ++i) texte << liste.item(i)->text();
        EXPECT_EQ(texte, (QStringList{"M20", "W20", "", "M30"})) << fall.name;

        // Column 2 of the first line must give "Männer 20" from both the single-byte ä and the
        // UTF-8 ä.
        ListeLaden(pfad, &liste, 2, QStringLiteral("="));
        EXPECT_EQ(liste.item(0)->text(), QStringLiteral("Männer 20")) << fall.name;
    }
}
