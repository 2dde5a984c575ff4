// The clipboard watch: only a changed text (blanks at its ends removed) reaches the name box,
// which then searches; the watch runs only while its box is ticked.
#include "Grid1Fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QTimer>

using namespace grid1test;

TEST(Zwischenablage, OnlyAChangedTrimmedTextCounts) {
    EXPECT_EQ(NeuerZwischenablageText(QStringLiteral("  Meier "), QString()), QStringLiteral("Meier"));
    EXPECT_EQ(NeuerZwischenablageText(QStringLiteral("  Meier "), QStringLiteral("Meier")), std::nullopt);
    EXPECT_EQ(NeuerZwischenablageText(QStringLiteral("meier"), QStringLiteral("Meier")), QStringLiteral("meier"));
    EXPECT_EQ(NeuerZwischenablageText(QStringLiteral("\tMeier\n"), QString()), QStringLiteral("\tMeier\n"));
    EXPECT_EQ(NeuerZwischenablageText(QString(), QStringLiteral("Meier")), QString());
    EXPECT_EQ(NeuerZwischenablageText(QString(), QString()), std::nullopt);
}

namespace {

class Ablage : public Grid1Fixture {
protected:
    void SetUp() override {
        Grid1Fixture::SetUp();
        zeile({{"namevorname", "Arndt, Ida"}});
        zeile({{"namevorname", "Meier, Hans"}});
        ablage = QGuiApplication::clipboard();
        ablage->clear();
    }
    QClipboard* ablage = nullptr;
};

} // namespace

TEST_F(Ablage, TickingStartsTheWatchAndANewTextSearches) {
    EXPECT_FALSE(f.TimerZwischenablage->isActive());
    f.chkClipboard->setChecked(true);
    EXPECT_TRUE(f.TimerZwischenablage->isActive());
    EXPECT_EQ(f.TimerZwischenablage->interval(), 300);

    ablage->setText(QStringLiteral("  Meier  "));
    TimerZwischenablage_Timer(f);
    EXPECT_EQ(f.txtSucheName->text(), QStringLiteral("Meier"));
    EXPECT_EQ(f.Grid1->CurrentRow(), 2);

    // The user types on: the same clipboard text does not overwrite it.
    f.txtSucheName->setText(QStringLiteral("Arn"));
    TimerZwischenablage_Timer(f);
    EXPECT_EQ(f.txtSucheName->text(), QStringLiteral("Arn"));

    // Something without text empties the box.
    auto* bild = new QMimeData;
    bild->setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
    ablage->setMimeData(bild);
    TimerZwischenablage_Timer(f);
    EXPECT_EQ(f.txtSucheName->text(), QString());

    // Unticked and ticked again: only a text that differs from the last one taken comes in.
    f.chkClipboard->setChecked(false);
    EXPECT_FALSE(f.TimerZwischenablage->isActive());
    ablage->setText(QStringLiteral("Meier"));
    f.chkClipboard->setChecked(true);
    TimerZwischenablage_Timer(f);
    EXPECT_EQ(f.txtSucheName->text(), QStringLiteral("Meier"));
    f.chkClipboard->setChecked(false);
}
