#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "frame/modDateifunktionen.h"
#include "platform/grid/DataGrid.h"
#include "race/Hauptlauf.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>
#include <memory>

TEST(Laufdateiname, SafeFileNameFromRaceName) {
    const std::pair<QString, QString> faelle[] = {
        {"34.Morlinger Parklauf", "34.Morlinger_Parklauf"},
        {"Lauf  am See ", "Lauf__am_See_"},
        {"../../etc/passwd", "_.._etc_passwd"},
        {"C:\\temp\\x", "C__temp_x"},
        {"a\tb\x01" "c", "abc"},
        {".versteckt", "versteckt"},
        {"Großer Lauf Ärzte", "Großer_Lauf_Ärzte"},
        {"", ""},
    };
    for (const auto& [name, erwartet] : faelle)
        EXPECT_EQ(LaufdateinameAusName(name), erwartet) << name.toStdString();
}

class HauptlaufHandler : public ::testing::Test {
protected:
    void SetUp() override {
        ProgrammzustandZurücksetzen();
        f = std::make_unique<FormZarvento>();
        verbindeHauptlaufHandler(*f);
    }
    void TearDown() override { ProgrammzustandZurücksetzen(); }

    Qt::CheckState tick(int liste, int position) const {
        return f->Hauptlauf[size_t(liste)]->item(position)->checkState();
    }
    void setTick(int liste, int position, bool an) {
        f->Hauptlauf[size_t(liste)]->item(position)->setCheckState(an ? Qt::Checked : Qt::Unchecked);
    }
    // The lists that hold a tick at the position, as "1", "23", ...
    QString tickListen(int position) const {
        QString s;
        for (int k = 1; k <= 3; ++k)
            if (tick(k, position) == Qt::Checked)
                s += QString::number(k);
        return s;
    }

    std::unique_ptr<FormZarvento> f;
};

TEST_F(HauptlaufHandler, RaceNameSetsFileNameAndCaption) {
    f->Grid1->setCaption(QStringLiteral("Zarvento Alt - Hauptlauf 10km - Bezugsjahr AK 2024"));
    f->txtNameLauf->setText(QStringLiteral("35. Morlinger Parklauf 2025"));
    EXPECT_EQ(G().Laufdateiname, "35._Morlinger_Parklauf_2025");
    EXPECT_EQ(f->Grid1->Caption(), "Zarvento 35. Morlinger Parklauf 2025");

    f->txtNameLauf->setText(QStringLiteral("../Lauf"));
    EXPECT_EQ(G().Laufdateiname, "_Lauf");
    EXPECT_EQ(f->Grid1->Caption(), "Zarvento ../Lauf");
}

TEST_F(HauptlaufHandler, CourseNameRefreshesAllFourCopies) {
    f->txtHauptlauf[1]->setText(QStringLiteral("5km"));
    // A copy that is out of date for another main race is refreshed by any change.
    f->txtHauptlaufStrecke[1]->setText(QStringLiteral("alt"));
    f->lblHauptlaufStrecke[4]->setText(QStringLiteral("alt"));
    f->txtHauptlauf[2]->setText(QStringLiteral("10km"));
    const QString erwartet[] = {"", "5km", "10km", "", ""};
    for (size_t k = 1; k <= 4; ++k) {
        EXPECT_EQ(f->txtHauptlaufStrecke[k]->text(), erwartet[k]) << k;
        EXPECT_EQ(f->lblHauptlaufStrecke[k]->text(), erwartet[k]) << k;
    }
    f->txtHauptlauf[4]->setText(QStringLiteral("km"));
    EXPECT_EQ(f->txtHauptlaufStrecke[4]->text(), "km");
    EXPECT_EQ(f->lblHauptlaufStrecke[4]->text(), "km");
}

TEST_F(HauptlaufHandler, TickInOneListUnticksTheOtherTwo) {
    setTick(2, 5, true);
    setTick(3, 5, true);
    EXPECT_EQ(tickListen(5), "3");
    setTick(1, 5, true);
    EXPECT_EQ(tickListen(5), "1");
    // Unticking changes nothing elsewhere.
    setTick(1, 5, false);
    EXPECT_EQ(tickListen(5), "");
    // Other positions are not touched.
    setTick(1, 4, true);
    setTick(2, 6, true);
    setTick(3, 5, true);
    EXPECT_EQ(tickListen(4), "1");
    EXPECT_EQ(tickListen(5), "3");
    EXPECT_EQ(tickListen(6), "2");
}

TEST_F(HauptlaufHandler, TicksSetAsTheSettingsReaderDoes) {
    // A settings file that ticks the same class in two lists: the later list keeps it.
    ListeneintragSetzen(f->Hauptlauf[1], QStringLiteral("M30"), QStringLiteral("Wahr"));
    ListeneintragSetzen(f->Hauptlauf[2], QStringLiteral("M30"), QStringLiteral("Wahr"));
    ListeneintragSetzen(f->Hauptlauf[3], QStringLiteral("M30"), QStringLiteral("Falsch"));
    const int m30 = FormZarvento::EingebauteAltersklassen().indexOf(QStringLiteral("M30"));
    ASSERT_GE(m30, 0);
    EXPECT_EQ(tickListen(m30), "2");
}

TEST_F(HauptlaufHandler, TickingAWholeListClearsTheOthers) {
    const int n = f->Hauptlauf[1]->count();
    for (int i = 0; i < n; ++i) {
        setTick(1, i, true);
        setTick(2, i, true);
    }
    for (int i = 0; i < n; ++i)
        setTick(3, i, true);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(tickListen(i), "3") << i;
}

TEST_F(HauptlaufHandler, ListsRefilledFromAFileKeepTheRule) {
    // Start-up refills the lists from the age-class list file; the handlers still apply.
    for (int k = 1; k <= 3; ++k) {
        f->Hauptlauf[size_t(k)]->clear();
        for (const char* ak : {"M10", "W10"}) {
            auto* item = new QListWidgetItem(QString::fromLatin1(ak));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
            f->Hauptlauf[size_t(k)]->addItem(item);
        }
    }
    setTick(1, 1, true);
    setTick(3, 1, true);
    EXPECT_EQ(tickListen(1), "3");
    EXPECT_EQ(tickListen(0), "");
}
