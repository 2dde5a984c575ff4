// The digits fill the window: the window is drawn on the headless screen at several sizes, and
// the inked area of the big display is measured against the window.
#include "fenster_testhilfe.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

// The bounding box of the dark pixels of `bild` inside `bereich`, leaving out `ausgenommen`.
QRect tintenfläche(const QImage& bild, const QRect& bereich, const QList<QRect>& ausgenommen) {
    QRect box;
    const QRect innen = bereich.intersected(bild.rect());
    for (int y = innen.top(); y <= innen.bottom(); ++y) {
        for (int x = innen.left(); x <= innen.right(); ++x) {
            if (qGray(bild.pixel(x, y)) >= 96)
                continue;
            bool frei = true;
            for (const QRect& r : ausgenommen)
                frei = frei && !r.contains(x, y);
            if (frei)
                box = box.united(QRect(x, y, 1, 1));
        }
    }
    return box;
}

struct Messung {
    QRect fenster;
    QRect anzeige;   // the display's place in the window
    QRect ziffern;   // the inked digits in the window
};

Messung messen(UhrFenster& f) {
    FormZeitanzeige& form = f.form;
    const QImage bild = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto imFenster = [&form](const QWidget* w) { return QRect(w->mapTo(&form, QPoint(0, 0)), w->size()); };
    Messung m;
    m.fenster = QRect(QPoint(0, 0), form.size());
    m.anzeige = imFenster(form.Text1);
    m.ziffern = tintenfläche(bild, m.anzeige, {imFenster(form.LabelOriZeit), imFenster(form.chkAnzeigeInMinuten)});
    return m;
}

struct BildFall {
    const char* name;
    int breite;
    int höhe;
    bool inMinuten;
};
void PrintTo(const BildFall& fall, std::ostream* os) { *os << fall.name; }


class ZiffernFuellenDasFenster : public ::testing::TestWithParam<BildFall> {};

TEST_P(ZiffernFuellenDasFenster, BeiJederGroesse) {
    const BildFall& fall = GetParam();
    UhrFenster f(QTime(10, 0));
    f.form.chkAnzeigeInMinuten->setChecked(fall.inMinuten);
    f.form.Start->trigger();
    f.quelle.vergehen((3 * 3600 + 48 * 60 + 38) * 1000LL);
    f.form.Timer1_Timer();
    ASSERT_EQ(f.form.Text1->text(), fall.inMinuten ? QStringLiteral("228:38") : QStringLiteral("3:48:38"));
    f.größe(fall.breite, fall.höhe);
    ASSERT_EQ(f.form.size(), QSize(fall.breite, fall.höhe));

    const Messung m = messen(f);
    ASSERT_FALSE(m.ziffern.isEmpty()) << "no digits drawn";
    const double breitenanteil = double(m.ziffern.width()) / m.fenster.width();
    // The digits take most of the window's width, and all of them are drawn: none is cut off at
    // the display's edge.
    EXPECT_GT(breitenanteil, fall.inMinuten ? 0.5 : 0.75) << "width " << m.ziffern.width();
    EXPECT_GT(m.ziffern.left(), m.anzeige.left() + 1);
    EXPECT_LT(m.ziffern.right(), m.anzeige.right() - 1);
    // Centred across the window and upright in its middle.
    EXPECT_NEAR(m.ziffern.center().x(), m.fenster.center().x(), 0.05 * m.fenster.width());
    EXPECT_NEAR(m.ziffern.center().y(), m.fenster.center().y(), 0.12 * m.fenster.height());
    // The digits grow with the width: about a quarter of it high.
    EXPECT_GT(double(m.ziffern.height()) / m.fenster.width(), 0.18) << "height " << m.ziffern.height();
    EXPECT_TRUE(m.fenster.contains(m.ziffern));
}

INSTANTIATE_TEST_SUITE_P(Groessen, ZiffernFuellenDasFenster,
                         ::testing::Values(BildFall{"BeimOeffnen", 791, 390, false},
                                           BildFall{"Klein", 480, 260, false},
                                           BildFall{"Gross", 1400, 650, false},
                                           BildFall{"Minuten", 900, 420, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ZiffernFuellenDasFenster, WachsenUndSchrumpfenMitDemFenster) {
    UhrFenster f(QTime(10, 0));
    f.form.Start->trigger();
    f.quelle.vergehen(3660 * 1000LL);
    f.form.Timer1_Timer();
    f.größe(600, 300);
    const Messung klein = messen(f);
    f.größe(1200, 600);
    const Messung groß = messen(f);
    f.größe(600, 300);
    const Messung wieder = messen(f);
    ASSERT_FALSE(klein.ziffern.isEmpty());
    // Twice the window, twice the digits (within a few pixels of rounding and hinting).
    EXPECT_NEAR(groß.ziffern.width(), 2.0 * klein.ziffern.width(), 0.04 * groß.ziffern.width());
    EXPECT_NEAR(groß.ziffern.height(), 2.0 * klein.ziffern.height(), 0.04 * groß.ziffern.height());
    EXPECT_EQ(wieder.ziffern, klein.ziffern);
}

}  // namespace
