// A race set up on the settings tab, saved as a settings file and read into a fresh window,
// gives the same race definition.
#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "frame/Vorgaben.h"
#include "frame/vorgaben_testhilfe.h"
#include "platform/grid/DataGrid.h"
#include "race/GlobaleAK.h"
#include "race/GlobaleAKBedienung.h"
#include "race/Hauptlauf.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The race definition as the settings tab holds it.
struct Renndefinition {
    QString name;
    QStringList strecken, kopien, beschriftungen, von, bis, freiAb;
    QList<QList<bool>> häkchen;  // lists 1..3
    QString definition;
    GlobaleAKTabelle tabelle;

    bool operator==(const Renndefinition&) const = default;
};

Renndefinition auslesen(FormZarvento& f) {
    Renndefinition d;
    d.name = f.txtNameLauf->text();
    for (size_t k = 1; k <= 4; ++k) {
        d.strecken << f.txtHauptlauf[k]->text();
        d.kopien << f.txtHauptlaufStrecke[k]->text();
        d.beschriftungen << f.lblHauptlaufStrecke[k]->text();
        d.von << f.txtHauptlaufFestVonStartnummer[k]->text();
        d.bis << f.txtHauptlaufBisStartnummer[k]->text();
        d.freiAb << f.txtHauptlaufVonStartnummer[k]->text();
    }
    for (size_t k = 1; k <= 3; ++k) {
        QList<bool> liste;
        for (int i = 0; i < f.Hauptlauf[k]->count(); ++i)
            liste << (f.Hauptlauf[k]->item(i)->checkState() == Qt::Checked);
        d.häkchen << liste;
    }
    d.definition = f.txtDefGlobalAK->toPlainText();
    GlobaleAKTabelleAufbauen(f);
    for (int r = 1; r <= f.sevGridGlobalAK->Rows(); ++r)
        d.tabelle.push_back({f.sevGridGlobalAK->Cell(r, "AK").toInt(), f.sevGridGlobalAK->Cell(r, "Text")});
    return d;
}

void verbinden(FormZarvento& f) {
    verbindeHauptlaufHandler(f);
    verbindeGlobaleAKHandler(f);
    GlobaleAKSpaltenAnlegen(f);
    GlobaleAKTabelleAufbauen(f);
}

void häkchen(FormZarvento& f, int liste, int position) {
    f.Hauptlauf[size_t(liste)]->item(position)->setCheckState(Qt::Checked);
}

}  // namespace

class LaufEinstellungen : public vorgabentest::VorgabenTest {};

TEST_F(LaufEinstellungen, SavedAndReadBackGivesTheSameRace) {
    verbinden(*f);
    // The race as the users set it up.
    f->txtNameLauf->setText(QStringLiteral("Herbstlauf am See"));
    const char* const strecken[] = {"5km", "10km", "21.1km", "km"};
    const char* const von[] = {"1", "200", "500", ""};
    const char* const bis[] = {"199", "499", "599", ""};
    const char* const frei[] = {"17", "", "512", ""};
    for (size_t k = 1; k <= 4; ++k) {
        f->txtHauptlauf[k]->setText(QString::fromLatin1(strecken[k - 1]));
        f->txtHauptlaufFestVonStartnummer[k]->setText(QString::fromLatin1(von[k - 1]));
        f->txtHauptlaufBisStartnummer[k]->setText(QString::fromLatin1(bis[k - 1]));
        f->txtHauptlaufVonStartnummer[k]->setText(QString::fromLatin1(frei[k - 1]));
    }
    f->cmdP[2]->click();
    for (int i = 0; i < 4; ++i)
        häkchen(*f, 1, i);
    häkchen(*f, 3, 11);
    häkchen(*f, 3, 35);
    for (int k = 1; k <= 3; ++k)
        f->Hauptlauf[size_t(k)]->setCurrentRow(7);
    // A definition typed over several lines, taken over when the box is left.
    f->txtDefGlobalAK->setEnabled(true);
    f->txtDefGlobalAK->setPlainText(QStringLiteral("06-09_06/09\n10-19_10\n\n20-99_Haupt"));
    txtDefGlobalAK_LostFocus(*f);
    const Renndefinition gespeichert = auslesen(*f);
    ASSERT_EQ(gespeichert.tabelle.size(), 94u);

    const QString datei = imOrdner(QStringLiteral("Herbstlauf.ini"));
    QString fehler;
    ASSERT_TRUE(VorgabenSpeichern(*f, datei, QStringLiteral("Herbstlauf"), QString(), &fehler))
        << fehler.toStdString();

    // A fresh window with other values everywhere the file has its own.
    FormZarvento zweites;
    verbinden(zweites);
    zweites.txtHauptlaufVonStartnummer[2]->setText(QStringLiteral("333"));
    häkchen(zweites, 3, 0);
    häkchen(zweites, 1, 20);
    zweites.txtTextpad->setText(QStringLiteral("/alt/editor"));
    const auto ergebnis = VorgabenLesen(zweites, datei, Vorgabenart::Laufvorgaben);
    ASSERT_EQ(ergebnis.status, VorgabenLeseergebnis::Gelesen);

    EXPECT_EQ(auslesen(zweites), gespeichert);
    EXPECT_EQ(G().Laufdateiname, "Herbstlauf_am_See");
    EXPECT_EQ(zweites.Grid1->Caption(), "Zarvento Herbstlauf am See");
    // What the reading itself changes: the text editor and the current entry of each list.
    EXPECT_EQ(zweites.txtTextpad->text(), vorgabentest::testEditor());
    for (size_t k = 1; k <= 3; ++k)
        EXPECT_EQ(zweites.Hauptlauf[k]->currentRow(), 0) << k;
}

TEST_F(LaufEinstellungen, ResetRaceSavedAndReadBack) {
    verbinden(*f);
    f->cmdP[1]->click();
    dialoge->expectMsgBox(MsgAnswer::Yes);
    f->CmdHauptlauf->click();
    const Renndefinition vorher = auslesen(*f);
    EXPECT_TRUE(vorher.tabelle.empty());
    const QString datei = imOrdner(QStringLiteral("Leer.ini"));
    ASSERT_TRUE(VorgabenSpeichern(*f, datei, QStringLiteral("Leer"), QString()));

    FormZarvento zweites;
    verbinden(zweites);
    ASSERT_EQ(VorgabenLesen(zweites, datei, Vorgabenart::Laufvorgaben).status, VorgabenLeseergebnis::Gelesen);
    // The reading leaves the old table until the next rebuild; the rebuild gives no class.
    EXPECT_EQ(zweites.sevGridGlobalAK->Rows(), 94);
    EXPECT_EQ(auslesen(zweites), vorher);
}
