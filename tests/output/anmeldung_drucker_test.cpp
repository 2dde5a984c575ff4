// Removing a registration from a row, and the choice of the two printers.
#include "AusgabeFixture.h"

#include "output/Drucker.h"
#include "output/ErgebnislisteBefehle.h"

#include <QComboBox>
#include <QGroupBox>

using namespace ausgabetest;

namespace {

// Row 2 holds the second runner of läuferAnlegen, as the name and year checks show. It gets an
// error text, red text, a printed mark and a bike time, so the tests can tell which cells the
// removal empties and which it keeps.
class AnmeldungEntfernen : public AusgabeFixture {
protected:
    void SetUp() override {
        AusgabeFixture::SetUp();
        läuferAnlegen();
        DataGrid& g = *f.Grid1;
        g.setCell(2, Sp::fehler, QStringLiteral("?Zeit"));
        g.setForeColor(2, FarbeFehler);
        g.setCell(2, Sp::gedruckt, QStringLiteral("Wahr"));
        g.setCell(2, Sp::bike_time, QStringLiteral("0:20:00"));
        g.setCurrentRow(2);
        // The whole row as text, so the cases that must change nothing can compare every cell at
        // once.
        vorher = g.RowText(2);
    }
    QString vorher;
};

// Yes empties the race cells, including the error and the derived nurstrecke. Checkdruck, name,
// year, the printed mark, the bike time and the red colour stay. The prompt names the current
// row's number.
TEST_F(AnmeldungEntfernen, YesEmptiesTheRaceCellsAndKeepsThePerson) {
    dialoge->expectMsgBox(MsgAnswer::Yes);
    cmdAnmeldungEntfernen_Click(f);
    EXPECT_EQ(dialoge->lastCall().prompt, QStringLiteral("Anmeldung und Ergebnisse im 2.Datensatz löschen?"));
    EXPECT_EQ(dialoge->lastCall().style, MsgStyle::YesNo + MsgStyle::Question);
    const DataGrid& g = *f.Grid1;
    for (int spalte : {Sp::platz, Sp::startnummer, Sp::strecke, Sp::zeit, Sp::ak, Sp::platzmw, Sp::fehler,
                       Sp::platztotal, Sp::nurstrecke})
        EXPECT_EQ(g.Cell(2, spalte), QString()) << spalte;
    EXPECT_EQ(g.Cell(2, Sp::checkdruck), QStringLiteral("Wahr"));
    EXPECT_EQ(g.Cell(2, Sp::namevorname), QStringLiteral("Back\\slash {Björn}, Öskar"));
    EXPECT_EQ(g.Cell(2, Sp::jahr), QStringLiteral("1979"));
    EXPECT_EQ(g.Cell(2, Sp::gedruckt), QStringLiteral("Wahr"));
    EXPECT_EQ(g.Cell(2, Sp::bike_time), QStringLiteral("0:20:00"));
    EXPECT_EQ(g.ForeColor(2), FarbeFehler);  // the row keeps its red text
}

TEST_F(AnmeldungEntfernen, NoChangesNothing) {
    dialoge->expectMsgBox(MsgAnswer::No);
    cmdAnmeldungEntfernen_Click(f);
    EXPECT_EQ(f.Grid1->RowText(2), vorher);
}

// With row 0 current the question is still asked, numbered 0, and answering Yes leaves row 2
// exactly as it was.
TEST_F(AnmeldungEntfernen, WithoutACurrentRowYesChangesNothing) {
    f.Grid1->setCurrentRow(0);
    dialoge->expectMsgBox(MsgAnswer::Yes);
    cmdAnmeldungEntfernen_Click(f);
    EXPECT_EQ(dialoge->lastCall().prompt, QStringLiteral("Anmeldung und Ergebnisse im 0.Datensatz löschen?"));
    EXPECT_EQ(f.Grid1->RowText(2), vorher);
}

// Zero counts as even, and a negative odd number as odd.
TEST(Drucker, EvenNumber) {
    EXPECT_TRUE(EvenNumber(0));
    EXPECT_FALSE(EvenNumber(1));
    EXPECT_TRUE(EvenNumber(2));
    EXPECT_FALSE(EvenNumber(-3));
}

class Druckerwahl : public AusgabeFixture {};

// Emitting textActivated acts as the user's choice. Printer one goes into the list frame's tooltip
// and printer two into the certificate frame's. sevFrame5 carries the list text once a ToolTip
// event has reached it.
TEST_F(Druckerwahl, TheCombosChooseThePrintersAndTheToolTipsNameThem) {
    f.ComboPrinterEins->addItems({QStringLiteral("Laser Büro"), QStringLiteral("Etiketten")});
    f.ComboPrinterZwei->addItems({QStringLiteral("Laser Büro"), QStringLiteral("Etiketten")});
    f.ComboPrinterEins->setCurrentIndex(1);
    emit f.ComboPrinterEins->textActivated(f.ComboPrinterEins->currentText());
    f.ComboPrinterZwei->setCurrentIndex(0);
    emit f.ComboPrinterZwei->textActivated(f.ComboPrinterZwei->currentText());
    EXPECT_EQ(G().DruckerEins, QStringLiteral("Etiketten"));
    EXPECT_EQ(G().DruckerZwei, QStringLiteral("Laser Büro"));
    EXPECT_EQ(ListenrahmenTooltip(), QStringLiteral("Liste drucken mit Etiketten"));
    EXPECT_EQ(UrkundenrahmenTooltip(), QStringLiteral("Urkunde drucken mit Laser Büro"));
    QEvent tooltip(QEvent::ToolTip);
    QCoreApplication::sendEvent(f.sevFrame5, &tooltip);
    EXPECT_EQ(f.sevFrame5->toolTip(), QStringLiteral("Liste drucken mit Etiketten"));
}

// The fixture's printers know only "Laser Büro" and "Etiketten". The unknown name is refused, and
// the default stays at the last accepted switch.
TEST_F(Druckerwahl, SwitchIsCheckedAgainstTheInstalledPrinters) {
    EXPECT_TRUE(SetDefaultPrinter(QStringLiteral("Laser Büro")));
    EXPECT_FALSE(SetDefaultPrinter(QStringLiteral("GibtEsNicht")));
    EXPECT_EQ(aufzeichnendeDrucker.standard, QStringLiteral("Laser Büro"));
}

} // namespace
