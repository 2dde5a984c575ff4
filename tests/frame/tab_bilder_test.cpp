// The main tabs show a picture each, and no two alike.
#include "rahmen_testhilfe.h"

#include "frame/TabBilder.h"

#include <QImage>
#include <QTabWidget>

using namespace rahmentest;

namespace {
class TabBilder : public RahmenTest {};
} // namespace

TEST_F(TabBilder, EveryMainTabHasItsOwnPicture) {
    // Exactly three main tabs are expected; the loop and the index 3 check below depend on this.
    ASSERT_EQ(f->sevTabStrip1->count(), 3);
    QList<QImage> bilder;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QIcon bild = f->sevTabStrip1->tabIcon(i);
        ASSERT_FALSE(bild.isNull());
        // Icons are compared through their 16 by 16 images, since the QIcon objects themselves are
        // not compared by content.
        const QImage b = bild.pixmap(16, 16).toImage();
        EXPECT_FALSE(bilder.contains(b));
        bilder << b;
    }
    // Index 3, one past the last tab, must give a null picture.
    EXPECT_TRUE(TabBild(3).isNull());
}
