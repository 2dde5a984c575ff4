// The race clock's window: its controls, the menu commands and their modes, the input boxes,
// the display's font size and the ticks, all on a set clock.
#include "clock/Zeitfelder.h"
#include "fenster_testhilfe.h"
#include "platform/ScriptedDialogs.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace {

constexpr qint64 sekunde = 1000;

// The display text for a number of milliseconds, worked out by hand: the second rounded half
// to even, shown as H:MM:SS.
QString anzeigeFür(qint64 millisekunden) {
    qint64 s = millisekunden / 1000;
    const qint64 rest = millisekunden % 1000;
    if (rest > 500 || (rest == 500 && s % 2 == 1))
        ++s;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600)
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString zugänglicherName(QObject* objekt) {
    QAccessibleInterface* schnittstelle = QAccessible::queryAccessibleInterface(objekt);
    return schnittstelle ? schnittstelle->text(QAccessible::Name) : QString();
}

TEST(Zeitanzeige, FensterUndSteuerelemente) {
    UhrFenster f;
    FormZeitanzeige& form = f.form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Zeitanzeige"));
    EXPECT_EQ(form.objectName(), QStringLiteral("FormZeitanzeige"));

    // The inner area below the menu opens at 11865 x 5565 twips.
    const QWidget* fläche = form.centralWidget();
    EXPECT_NEAR(fläche->width() * 1440.0 / form.logicalDpiX(), 11865, 15);
    EXPECT_NEAR(fläche->height() * 1440.0 / form.logicalDpiY(), 5565, 15);

    EXPECT_EQ(form.Text1->objectName(), QStringLiteral("Text1"));
    EXPECT_EQ(form.Text1->text(), QStringLiteral("0:00:00"));
    EXPECT_TRUE(form.Text1->font().bold());
    EXPECT_EQ(form.Text1->font().families().value(0), QStringLiteral("Arial Narrow"));
    EXPECT_EQ(form.Text1->alignment(), Qt::AlignCenter);
    EXPECT_FALSE(form.Text1->autoFillBackground());

    EXPECT_EQ(form.chkAnzeigeInMinuten->objectName(), QStringLiteral("chkAnzeigeInMinuten"));
    EXPECT_EQ(form.chkAnzeigeInMinuten->text(), QStringLiteral("Anzeige in Minuten"));
    EXPECT_FALSE(form.chkAnzeigeInMinuten->isChecked());
    EXPECT_EQ(form.LabelOriZeit->objectName(), QStringLiteral("LabelOriZeit"));
    EXPECT_TRUE(form.LabelOriZeit->isVisible());
    // The design text, unless the time-of-day timer has ticked while the window was shown.
    EXPECT_TRUE(form.LabelOriZeit->text() == QStringLiteral("00:00:00")
                || form.LabelOriZeit->text() == QStringLiteral("Uhrzeit: 10:00:00"))
        << form.LabelOriZeit->text().toStdString();

    // Only the time-of-day box ticks after the load.
    EXPECT_FALSE(form.Timer1.isActive());
    EXPECT_TRUE(form.Timer2.isActive());
    EXPECT_FALSE(form.Timer3.isActive());
    EXPECT_FALSE(form.bolAnzeigeUhrzeit);
}

TEST(Zeitanzeige, MenueBefehleOhneUntereintraege) {
    UhrFenster f;
    const QList<QAction*> befehle = f.form.menuBar()->actions();
    QStringList texte;
    QStringList namen;
    for (QAction* a : befehle) {
        texte << a->text();
        namen << a->objectName();
        EXPECT_EQ(a->menu(), nullptr) << a->text().toStdString();
    }
    EXPECT_EQ(texte, (QStringList{"Start", "Countdown", "Zeitvorgabe", "Uhrzeit", "Ende"}));
    EXPECT_EQ(namen, (QStringList{"Start", "StartIn", "Zeitvorgabe", "AnzeigeUhrzeit", "EndeProg"}));
}

TEST(Zeitanzeige, JedesSteuerelementHatEinenZugaenglichenNamen) {
    UhrFenster f;
    FormZeitanzeige& form = f.form;
    EXPECT_EQ(zugänglicherName(form.chkAnzeigeInMinuten), QStringLiteral("Anzeige in Minuten"));
    // The display and the time-of-day box are named by what they show.
    EXPECT_EQ(zugänglicherName(form.Text1), QStringLiteral("0:00:00"));
    form.Timer2_Timer();
    EXPECT_EQ(zugänglicherName(form.LabelOriZeit), QStringLiteral("Uhrzeit: 10:00:00"));
    EXPECT_FALSE(zugänglicherName(form.menuBar()).isEmpty());
    QAccessibleInterface* leiste = QAccessible::queryAccessibleInterface(form.menuBar());
    ASSERT_NE(leiste, nullptr);
    QStringList einträge;
    for (int i = 0; i < leiste->childCount(); ++i)
        einträge << leiste->child(i)->text(QAccessible::Name);
    EXPECT_EQ(einträge, (QStringList{"Start", "Countdown", "Zeitvorgabe", "Uhrzeit", "Ende"}));
}

TEST(Zeitanzeige, UhrzeitfeldZeigtDieUhrzeitInJedemModus) {
    UhrFenster f(QTime(9, 5, 7));
    f.form.Timer2_Timer();
    EXPECT_EQ(f.form.LabelOriZeit->text(), QStringLiteral("Uhrzeit: 09:05:07"));
    f.form.Start->trigger();
    f.quelle.vergehen(3 * sekunde);
    f.form.Timer2_Timer();
    EXPECT_EQ(f.form.LabelOriZeit->text(), QStringLiteral("Uhrzeit: 09:05:10"));
    EXPECT_TRUE(f.form.Timer2.isActive());
}

TEST(Zeitanzeige, StartZeigtDieLaufzeit) {
    UhrFenster f;
    f.form.Start->trigger();
    EXPECT_TRUE(f.form.Timer1.isActive());
    EXPECT_FALSE(f.form.Timer3.isActive());
    EXPECT_FALSE(f.form.bolAnzeigeUhrzeit);
    f.quelle.vergehen(3660 * sekunde);
    f.form.Timer1_Timer();
    EXPECT_EQ(f.form.Text1->text(), QStringLiteral("1:01:00"));
    f.form.chkAnzeigeInMinuten->setChecked(true);
    EXPECT_EQ(f.form.Text1->text(), QStringLiteral("0:00"));
    f.form.Timer1_Timer();
    EXPECT_EQ(f.form.Text1->text(), QStringLiteral("61:00"));
}

TEST(Zeitanzeige, CountdownFragtNachDerStartzeit) {
    UhrFenster f(QTime(9, 55));
    ScopedScriptedDialogs dialoge;
    dialoge->expectInputBox(QStringLiteral("10:00:00"));
    f.form.StartIn->trigger();
    ASSERT_EQ(dialoge->calls().size(), 1);
    const ScriptedDialogs::Call& frage = dialoge->lastCall();
    EXPECT_EQ(frage.kind, ScriptedDialogs::Kind::InputBox);
    EXPECT_EQ(frage.prompt, QStringLiteral("Start um 0:00:00"));
    EXPECT_EQ(frage.title, QStringLiteral("Startzeit"));
    EXPECT_EQ(frage.defaultText, QStringLiteral("09:55:00"));
    EXPECT_FALSE(f.form.Timer1.isActive());
    EXPECT_TRUE(f.form.Timer3.isActive());
    f.form.Timer3_Timer();
    EXPECT_EQ(f.form.Text1->text(), QStringLiteral("0:05:00"));
    f.quelle.vergehen(301 * sekunde);
    f.form.Timer3_Timer();
    EXPECT_EQ(f.form.Text1->text(), QStringLiteral("0:05:00"));  // passed: unchanged since the last tick
}

TEST(Zeitanzeige, CountdownMitUngueltigerAntwortLaeuftTrotzdem) {
    UhrFenster f(QTime(9, 55));
    ScopedScriptedDialogs dialoge;
    dialoge->expectInputBox(QStringLiteral("10:00:00")).expectInputBox(QStringLiteral("5:00"));
    f.form.StartIn->trigger();
    f.form.Timer3_Timer();
    f.form.Start->trigger();
    f.form.StartIn->trigger();  // "5:00" is ignored, but the countdown step runs again
    EXPECT_TRUE(f.form.Timer3.isActive());
    EXPECT_FALSE(f.form.Timer1.isActive());
    EXPECT_EQ(dialoge->pending(), 0);
    EXPECT_TRUE(dialoge->failures().isEmpty());
}

TEST(Zeitanzeige, ZeitvorgabeSchaltetKeinenTimer) {
    UhrFenster f;
    ScopedScriptedDialogs dialoge;
    dialoge->expectInputBox(QStringLiteral("0:90:00")).expectInputBox(QStringLiteral("1,5:00:00"));
    // Before "Start" nothing runs: the preset shows nothing.
    f.form.Zeitvorgabe->trigger();
    const ScriptedDialogs::Call& frage = dialoge->lastCall();
    EXPECT_EQ(frage.prompt, QStringLiteral("Zeitvorgabe im Format 0:00:00"));
    EXPECT_EQ(frage.title, QStringLiteral("Zeitvorgabe"));
    EXPECT_EQ(frage.defaultText, QStringLiteral("0:00:00"));
    EXPECT_FALSE(f.form.Timer1.isActive());
    EXPECT_FALSE(f.form.Timer3.isActive());
    EXPECT_EQ(f.form.Text1->text(), QStringLiteral("0:00:00"));

    // In clock mode the preset leaves clock mode, and the elapsed step shows it.
    f.form.AnzeigeUhrzeit->trigger();
    f.form.Zeitvorgabe->trigger();
    EXPECT_FALSE(f.form.bolAnzeigeUhrzeit);
    EXPECT_TRUE(f.form.Timer1.isActive());
    f.quelle.vergehen(2 * sekunde);
    f.form.Timer1_Timer();
    EXPECT_EQ(f.form.Text1->text(), QStringLiteral("1:30:02"));
}

TEST(Zeitanzeige, UhrzeitImGrossenFeld) {
    UhrFenster f(QTime(14, 3, 9));
    f.form.AnzeigeUhrzeit->trigger();
    EXPECT_TRUE(f.form.bolAnzeigeUhrzeit);
    EXPECT_TRUE(f.form.Timer1.isActive());
    EXPECT_FALSE(f.form.Timer3.isActive());
    f.form.Timer1_Timer();
    EXPECT_EQ(f.form.Text1->text(), QStringLiteral("14:03:09"));
    f.form.chkAnzeigeInMinuten->setChecked(true);
    f.form.Timer1_Timer();
    EXPECT_EQ(f.form.Text1->text(), QStringLiteral("14:03"));
    // "Start" leaves clock mode.
    f.form.Start->trigger();
    f.form.Timer1_Timer();
    EXPECT_EQ(f.form.Text1->text(), QStringLiteral("0:00"));
}

TEST(Zeitanzeige, EndeBeendetDasProgramm) {
    UhrFenster f;
    int beendet = 0;
    f.form.setBeenden([&beendet] { ++beendet; });
    f.form.EndeProg->trigger();
    EXPECT_EQ(beendet, 1);
}

// The font size the display gets when the window is fitted, for a window 96 dpi wide.
struct GrößenFall {
    const char* name;
    int fensterbreite;
    bool inMinuten;
    bool uhrzeitModus;
    double punkte;
};
void PrintTo(const GrößenFall& fall, std::ostream* os) { *os << fall.name; }


class Schriftgroesse : public ::testing::TestWithParam<GrößenFall> {};

TEST_P(Schriftgroesse, FolgtDerFensterbreite) {
    const GrößenFall& fall = GetParam();
    UhrFenster f;
    ASSERT_EQ(f.form.logicalDpiX(), 96) << "the table is written for 96 dpi";
    f.form.chkAnzeigeInMinuten->setChecked(fall.inMinuten);
    f.form.bolAnzeigeUhrzeit = fall.uhrzeitModus;
    f.größe(fall.fensterbreite, 400);
    // The display is 360 twips (24 pixels) narrower than the window.
    EXPECT_EQ(f.form.Text1->width(), fall.fensterbreite - 24);
    EXPECT_DOUBLE_EQ(f.form.Text1->font().pointSizeF(), fall.punkte);
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, Schriftgroesse,
    ::testing::Values(GrößenFall{"Schmal", 424, false, false, 100},          // 6000 twips
                      GrößenFall{"SchmalUhrzeit", 424, false, true, 88},      // 87.5 -> 88
                      GrößenFall{"SchmalUhrzeitMinuten", 424, true, true, 125},
                      GrößenFall{"Mittel", 800, false, false, 194},           // 11640 twips
                      GrößenFall{"MittelMinuten", 800, true, false, 194},
                      GrößenFall{"MittelUhrzeit", 800, false, true, 170},     // 169.75
                      GrößenFall{"MittelUhrzeitMinuten", 800, true, true, 242},  // 242.5 -> even
                      GrößenFall{"Breit", 1624, false, false, 400},           // 24000 twips
                      GrößenFall{"BreitUhrzeit", 1624, false, true, 350}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Zeitanzeige, BefehleSetzenDieSchriftFuerStundenMinutenSekunden) {
    UhrFenster f;
    f.größe(800, 400);
    const double breite = f.form.Text1BreiteTwips();
    ScopedScriptedDialogs dialoge;
    dialoge->expectInputBox(QString()).expectInputBox(QString());
    f.form.chkAnzeigeInMinuten->setChecked(true);
    // Whatever the check box says, and with the fraction kept.
    f.form.Start->trigger();
    EXPECT_DOUBLE_EQ(f.form.Text1->font().pointSizeF(), breite * 200 / 12000);
    f.form.StartIn->trigger();
    EXPECT_DOUBLE_EQ(f.form.Text1->font().pointSizeF(), breite * 200 / 12000);
    f.form.Zeitvorgabe->trigger();
    EXPECT_DOUBLE_EQ(f.form.Text1->font().pointSizeF(), breite * 200 / 12000);
    f.form.AnzeigeUhrzeit->trigger();
    EXPECT_DOUBLE_EQ(f.form.Text1->font().pointSizeF(), breite * 250 / 12000);
    f.form.chkAnzeigeInMinuten->setChecked(false);
    EXPECT_DOUBLE_EQ(f.form.Text1->font().pointSizeF(), 170);  // fitted again: 175, rounded
    f.form.AnzeigeUhrzeit->trigger();
    EXPECT_DOUBLE_EQ(f.form.Text1->font().pointSizeF(), breite * 175 / 12000);
}

TEST(Zeitanzeige, KleinstesFensterGibtEineGueltigeSchrift) {
    UhrFenster f;
    f.größe(800, 400);
    const double punkte = f.form.Text1->font().pointSizeF();
    // As small as the window lets itself be made: still a display and a font size of its own.
    f.größe(1, 1);
    EXPECT_GT(f.form.Text1->width(), 0);
    EXPECT_GT(f.form.Text1->height(), 0);
    EXPECT_GT(f.form.Text1->font().pointSizeF(), 0);
    EXPECT_LT(f.form.Text1->font().pointSizeF(), punkte);
    f.größe(800, 400);
    EXPECT_DOUBLE_EQ(f.form.Text1->font().pointSizeF(), punkte);
}

// The display keeps up with the clock: the timers tick at least every 50 ms, and every tick
// builds the text from the clock, so a tick that comes late, or ticks that come in bursts,
// still show the clock's second.
TEST(Zeitanzeige, AnzeigeHaeltMitDerUhrSchritt) {
    UhrFenster f(QTime(10, 0));
    for (const QTimer* timer : {&f.form.Timer1, &f.form.Timer2, &f.form.Timer3})
        EXPECT_LE(timer->interval(), 50) << timer->objectName().toStdString();
    f.form.Start->trigger();

    qint64 vergangen = 0;
    qint64 längsterRückstand = 0;
    qint64 gezeigtSeit = 0;
    QString gezeigt = f.form.Text1->text();
    // Ticks at the timer's interval, with a few that come late or twice at once.
    for (int takt = 0; takt < 600; ++takt) {
        qint64 schritt = f.form.Timer1.interval();
        if (takt % 97 == 13)
            schritt = 0;
        if (takt % 151 == 40)
            schritt += 7;
        f.quelle.vergehen(schritt);
        vergangen += schritt;
        f.form.Timer1_Timer();
        const QString soll = anzeigeFür(vergangen);
        ASSERT_EQ(f.form.Text1->text(), soll) << "nach " << vergangen << " ms";
        if (f.form.Text1->text() != gezeigt) {
            // The second changed at the last half second of the clock (the display rounds).
            const qint64 wechsel = (RundeGerade(vergangen / 1000.0) * 1000) - 500;
            längsterRückstand = std::max(längsterRückstand, vergangen - wechsel);
            gezeigt = f.form.Text1->text();
            gezeigtSeit = vergangen;
        }
    }
    EXPECT_GT(gezeigtSeit, 0);
    EXPECT_LE(längsterRückstand, 50);
}

TEST(Zeitanzeige, EinSpaeterTaktZeigtDieRichtigeSekunde) {
    UhrFenster f(QTime(10, 0));
    f.form.Start->trigger();
    // No ticks for 7.3 seconds (a busy machine): the next tick shows the clock, not one more second.
    f.quelle.vergehen(7300);
    f.form.Timer1_Timer();
    EXPECT_EQ(f.form.Text1->text(), QStringLiteral("0:00:07"));
    ScopedScriptedDialogs dialoge;
    dialoge->expectInputBox(QStringLiteral("10:01:00"));
    f.form.StartIn->trigger();
    f.quelle.vergehen(20'000);
    f.form.Timer3_Timer();
    EXPECT_EQ(f.form.Text1->text(), QStringLiteral("0:00:33"));
}

}  // namespace
