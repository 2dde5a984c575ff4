/*
 * Checks how menu backgrounds are coloured through a MenuHost, which holds a bar and its list of
 * drop-downs. In mode 2, a number from 1 colours that drop-down and number 0 colours the bar. A
 * bad number fails and changes nothing. Each test builds a fresh Menüs so no colour carries over,
 * and reads the result back with MenüHintergrund, which gives an invalid QColor where nothing was
 * set. Colour numbers go low byte first, so 0x0000FF is expected to show as red. The menu count,
 * colour-number translation and the main window's own menu are covered as well.
 */
#include "frame/FormZarvento.h"
#include "frame/MenuColour.h"

#include <QColor>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A window with a bar of three drop-downs; the second holds a submenu.
struct Menüs {
    std::unique_ptr<QMenuBar> leiste = std::make_unique<QMenuBar>();
    QMenu* eins = leiste->addMenu(QStringLiteral("Eins"));
    QMenu* zwei = leiste->addMenu(QStringLiteral("Zwei"));
    QMenu* drei = leiste->addMenu(QStringLiteral("Drei"));
    QMenu* unter = zwei->addMenu(QStringLiteral("Unter"));
    // The host lists the drop-downs in bar order, so number 1 is eins and number 3 is drei; the
    // submenu is not in the list and is reached only through zwei.
    MenuHost host{true, leiste.get(), {eins, zwei, drei}};

    // True when none of the five widgets has a background set; used to prove that a failing or
    // no-op call touched nothing.
    bool nichtsGefärbt() const {
        for (const QWidget* w : {static_cast<const QWidget*>(leiste.get()), static_cast<const QWidget*>(eins),
                                 static_cast<const QWidget*>(zwei), static_cast<const QWidget*>(drei),
                                 static_cast<const QWidget*>(unter)})
            if (MenüHintergrund(w).isValid())
                return false;
        return true;
    }
};

const QColor Rot(255, 0, 0);

} // namespace

TEST(MenuColour, ModeTwoColoursOneDropDownWithOrWithoutItsSubmenus) {
    Menüs m;
    // With false as the last argument, submenus keep their look; the call with true below then
    // reaches unter as well.
    EXPECT_TRUE(MenüFarbeSetzen(2, m.host, 0x0000FF, 2, false));
    EXPECT_EQ(MenüHintergrund(m.zwei), Rot);
    EXPECT_EQ(m.zwei->palette().color(QPalette::Window), Rot);
    EXPECT_FALSE(MenüHintergrund(m.unter).isValid());
    EXPECT_FALSE(MenüHintergrund(m.eins).isValid());
    EXPECT_FALSE(MenüHintergrund(m.leiste.get()).isValid());

    EXPECT_TRUE(MenüFarbeSetzen(2, m.host, 0x0000FF, 2, true));
    EXPECT_EQ(MenüHintergrund(m.unter), Rot);
}

TEST(MenuColour, ModeTwoOutsideTheBarFailsAndChangesNothing) {
    const struct {
        bool mitLeiste;
        qint16 nummer;
    } fälle[] = {{true, 4}, {true, -1}, {false, 1}, {false, 3}};
    for (const auto& fall : fälle) {
        Menüs m;
        // A default MenuHost is a window without a bar, so even numbers 1 and 3, which are valid
        // with the bar, must fail here.
        if (!fall.mitLeiste)
            m.host = MenuHost{};
        EXPECT_FALSE(MenüFarbeSetzen(2, m.host, 0xFFFFFF, fall.nummer, true)) << fall.nummer;
        EXPECT_TRUE(m.nichtsGefärbt()) << fall.nummer;
    }
}

TEST(MenuColour, BarOnlyForModeOneAndNumberZeroSystemMenuAndOtherModesSucceedWithoutChange) {
    {
        Menüs m;
        EXPECT_TRUE(MenüFarbeSetzen(1, m.host, 0x0000FF, 0, true));
        EXPECT_EQ(MenüHintergrund(m.leiste.get()), Rot);
        EXPECT_FALSE(MenüHintergrund(m.eins).isValid());
    }
    {
        Menüs m;
        EXPECT_TRUE(MenüFarbeSetzen(2, m.host, 0x0000FF, 0, true));
        EXPECT_EQ(MenüHintergrund(m.leiste.get()), Rot);
        EXPECT_FALSE(MenüHintergrund(m.zwei).isValid());
        EXPECT_FALSE(MenüHintergrund(m.unter).isValid());
    }
    // Modes other than 1 and 2 report success but colour nothing, not even with a valid number.
    for (int modus : {0, 3, 4}) {
        Menüs m;
        EXPECT_TRUE(MenüFarbeSetzen(modus, m.host, 0x0000FF, 1, true)) << modus;
        EXPECT_TRUE(m.nichtsGefärbt()) << modus;
    }
}

TEST(MenuColour, CountIsMinusOneWithoutABar) {
    Menüs m;
    EXPECT_EQ(MenüAnzahl(m.host), 3);
    EXPECT_EQ(MenüAnzahl(MenuHost{}), -1);
}

TEST(MenuColour, ColourNumbersTranslate) {
    EXPECT_EQ(FarbeUmsetzen(0xFFFFFF), 0xFFFFFF);
    EXPECT_EQ(FarbeUmsetzen(0x0080FF), 0x0080FF);
    // A system colour becomes the RGB value it stands for now, never a number of the &H8... range.
    const qint32 fenster = FarbeUmsetzen(qint32(0x80000005));
    EXPECT_GE(fenster, 0);
    EXPECT_LE(fenster, 0xFFFFFF);
    // A value of -1 is expected to translate to 0, which is black.
    EXPECT_EQ(FarbeUmsetzen(-1), 0);
}

TEST(MenuColour, TheMainWindowsFirstDropDownIsTheGridsContextMenu) {
    FormZarvento f;
    // The main window offers a single drop-down, MenuPopUp, so number 2 is out of range while
    // number 0, the bar, is accepted in modes 1 and 3.
    EXPECT_EQ(MenüAnzahl(MenüHandle(f)), 1);
    EXPECT_TRUE(MenüFarbeSetzen(2, f, 0xFFFFFF, 1, false));
    EXPECT_EQ(MenüHintergrund(f.MenuPopUp), QColor(Qt::white));
    EXPECT_FALSE(MenüFarbeSetzen(2, f, 0xFFFFFF, 2, false));
    EXPECT_TRUE(MenüFarbeSetzen(1, f, 0xFFFFFF, 0, false));
    EXPECT_TRUE(MenüFarbeSetzen(3, f, 0xFFFFFF, 0, false));
}
