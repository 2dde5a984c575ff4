// Keys typed faster than the program handles them keep their order: a burst of key events
// queued at once in the window system, as a fast typist, a barcode reader or a busy machine
// leaves them, arrives in order in every box where runners are typed in, although the
// handlers of keys and text changes let the event loop run to repaint.
#include "database/Grid1Fixture.h"
#include "support/Fenstersystem.h"

#include "database/FormAnmeldung.h"
#include "timing/Zeitnahme.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QThread>

using namespace grid1test;

namespace {

enum class Ziel { Textzelle, Vereinszelle, NeueZeile, Namensbox, Anmeldefenster, Startnummernbox };

struct Fall {
    const char* name;
    Ziel ziel;
    QString text;  // 40 characters
};

void PrintTo(const Fall& fall, std::ostream* os) { *os << fall.name; }

QString textVon(const QWidget* w) {
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w)) return t->toPlainText();
    return QStringLiteral("<kein Eingabefeld>");
}

class Tastenfolge : public Grid1Fixture, public ::testing::WithParamInterface<Fall> {
protected:
    void SetUp() override {
        Grid1Fixture::SetUp();
        ZeitnahmeVerbinden(f);
        zeile({{"startnummer", "3"}, {"strecke", "10km"}, {"namevorname", "Meier, Hans"}, {"jahr", "1980"}});
        zeile({{"startnummer", "7"}, {"strecke", "10km"}, {"namevorname", "Arndt, Ida"}, {"jahr", "1975"}});
        zeigen();
    }
    void TearDown() override {
        delete anmeldung;
        Grid1Fixture::TearDown();
    }

    // Gives the box of the case the focus, as the user would before typing.
    void fokusSetzen(Ziel ziel) {
        switch (ziel) {
        case Ziel::Textzelle: klick(1, Sp::namevorname); break;
        case Ziel::Vereinszelle: klick(1, Sp::vereinort); break;
        case Ziel::NeueZeile: f.cmdDatensatzHinzufügen->click(); break;
        case Ziel::Namensbox: f.txtSucheName->setFocus(); break;
        case Ziel::Anmeldefenster:
            anmeldung = new FormAnmeldung(f);
            anmeldung->show();
            QApplication::setActiveWindow(anmeldung);
            ASSERT_TRUE(QTest::qWaitForWindowActive(anmeldung));
            anmeldung->Anmldg_EingabeMailText->setFocus();
            break;
        case Ziel::Startnummernbox:
            f.sevTabStrip1->setCurrentIndex(1);
            f.ZeiteingabeEingabeStartnummer->setEnabled(true);
            f.ZeiteingabeEingabeStartnummer->setFocus();
            break;
        }
        QApplication::processEvents();
    }
    // The box that has the focus after the burst: a grid cell's editor opens with the first key.
    QWidget* eingabefeld() const {
        QWidget* w = anmeldung ? anmeldung->focusWidget() : QApplication::focusWidget();
        return w;
    }

    FormAnmeldung* anmeldung = nullptr;
};

TEST_P(Tastenfolge, EinStossVonTastenKommtInDerReihenfolgeAn) {
    const Fall& fall = GetParam();
    ASSERT_EQ(fall.text.size(), 40);
    fokusSetzen(fall.ziel);
    QWidget* vorher = eingabefeld();
    ASSERT_NE(vorher, nullptr);
    // The loop's repaint interval has passed: the first key's handler lets the loop run.
    QThread::msleep(60);
    ASSERT_TRUE(fenstersystem::tippen(anmeldung ? static_cast<QWidget*>(anmeldung) : &f, fall.text));
    EXPECT_EQ(textVon(eingabefeld()).toStdString(), fall.text.toStdString());
}

const QString verein = QStringLiteral("Laufgemeinschaft Nordstadt-Süd e.V. 1921");

INSTANTIATE_TEST_SUITE_P(
    Eingabefelder, Tastenfolge,
    ::testing::Values(Fall{"Textzelle", Ziel::Textzelle, QStringLiteral("Oberhausen-Sterkrade, Hans-Joachim Peter")},
                      Fall{"Vereinszelle", Ziel::Vereinszelle, verein},
                      Fall{"NeueZeile", Ziel::NeueZeile, verein},
                      Fall{"Namensbox", Ziel::Namensbox, QStringLiteral("Oberhausen-Sterkrade, Hans-Joachim Peter")},
                      Fall{"Anmeldefenster", Ziel::Anmeldefenster, QStringLiteral("Name: Oberhausen-Sterkrade Vorname: Jost")},
                      Fall{"Startnummernbox", Ziel::Startnummernbox, QStringLiteral("1234567890123456789012345678901234567890")}),
    [](const ::testing::TestParamInfo<Fall>& info) { return std::string(info.param.name); });

} // namespace
