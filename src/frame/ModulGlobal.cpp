/*
 * Finds windows by object name and grid columns by key, each by a linear search.
 */
#include "frame/ModulGlobal.h"

#include "platform/grid/DataGrid.h"

#include <QApplication>
#include <QWidget>

bool FormGeladen(const QString& name) {
    // Only a widget application has windows; a nameless window matches no name.
    if (name.isEmpty() || !qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    const QWidgetList fenster = QApplication::topLevelWidgets();
    for (const QWidget* w : fenster) {
        if (w->objectName().compare(name, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

qint32 SpaltenIndex(const DataGrid& grid, const QString& schlüssel) {
    const int spalten = grid.Cols();
    // Columns count from 1 through Cols() inclusive, which leaves 0 free to mean that no column
    // matched.
    for (int i = 1; i <= spalten; ++i) {
        if (grid.Column(i).key == schlüssel) return i;
    }
    return 0;
}
