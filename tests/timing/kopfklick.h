// A click on a column header of a grid's view, as the user makes it with the mouse.
#pragma once

#include "platform/grid/DataGridView.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QTableView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

// `spalte` counts from 1 (creation number).
inline void kopfKlicken(DataGridView& view, int spalte) {
    QCoreApplication::processEvents();
    QHeaderView* kopf = view.table()->horizontalHeader();
    ASSERT_TRUE(kopf->isVisible());
    const QPoint stelle(kopf->sectionViewportPosition(spalte - 1) + 5, kopf->height() / 2);
    ASSERT_EQ(kopf->logicalIndexAt(stelle), spalte - 1);
    QTest::mouseClick(kopf->viewport(), Qt::LeftButton, Qt::NoModifier, stelle);
}
