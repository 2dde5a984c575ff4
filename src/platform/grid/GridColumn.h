#pragma once
#include <QString>
#include <QStringList>

// One column of a DataGrid with the properties the program sets and reads.
struct GridColumn {
    enum Kind { Text = 1, CheckBox = 2, ClubList = 32, CourseList = 64 };

    QString key;
    QString caption;
    int width = 1000;        // twips
    int alignment = 0;       // 0 left, 1 right, 2 centre
    bool visible = true;
    int kind = Text;
    int headerAlignment = 0;
    bool numericSort = false;
    bool locked = false;     // ColumnLocked: its cells cannot be edited
    int mode = 0;            // ColumnMode / ValueType
    bool headerClicked = false;
    bool sortedBy = false;   // the grid was last sorted by this column
};

// The list a drop-down column offers, filled by the FillDropDown event at each opening.
struct DropDownList {
    QStringList items;
    int visibleItems = 10;
    int width = 0;           // twips, 0 = column width
    bool editable = true;    // free text allowed besides the items
    void AddItem(const QString& text) { items.append(text); }
    void Clear() { items.clear(); }
};

// Check-box cells hold these texts.
inline const QString& gridTrueText() { static const QString t = QStringLiteral("Wahr"); return t; }
inline const QString& gridFalseText() { static const QString t = QStringLiteral("Falsch"); return t; }
