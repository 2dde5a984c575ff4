// A main window whose runner grid has the 20 columns, in a fresh program folder with scripted
// dialogs and a fixed clock, and two runners to save.
#pragma once

#include "frame/StartFixture.h"

#include "record/Läuferdatensatz.h"
#include "frame/FormZarvento.h"
#include "platform/Cp1252.h"
#include "platform/grid/DataGrid.h"

#include <QDir>
#include <QFileInfo>

namespace dbtest {

inline const QString Meier = QStringLiteral(
    "Falsch\t\t12\t10/m\tMeier, Hans\t1980\tSV Nord\t0:45:12\tM40\t\t\t\t10\tFalsch\tFalsch\t\t\t\t\t");
inline const QString Müller = QStringLiteral(
    "Wahr\t1\t7\t5/w\tMüller, Jörg\t1975\tTV Süd\t0:25:30,5\tW45\t1\t\t3\t5\tWahr\tFalsch\t\t\t\t\t");

// The bytes of a text as the program's files hold it.
inline QByteArray cp(const QString& text) { return cp1252::encode(text); }

class DatenbankFixture : public starttest::StartFixture {
protected:
    void SetUp() override {
        StartFixture::SetUp();
        SpaltenAnlegen(*f.Grid1);
    }
    // Meier, a row of empty cells, Müller.
    void zeilen() {
        f.Grid1->AddRow(Meier);
        f.Grid1->AddRow(QString());
        f.Grid1->AddRow(Müller);
    }
    QStringList dateien() const { return QDir(home.path()).entryList(QDir::Files, QDir::Name); }
    bool vorhanden(const QString& name) const { return QFileInfo::exists(pfad(name)); }
    QStringList zeilenTexte() const {
        QStringList t;
        for (int r = 1; r <= f.Grid1->Rows(); ++r) t << f.Grid1->RowText(r);
        return t;
    }

    FormZarvento f;
};

} // namespace dbtest
