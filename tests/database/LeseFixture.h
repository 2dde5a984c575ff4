// A main window ready for reading runner databases: the global age classes built from the
// standard definition, the reference year 2031, the courses 5km and 10km for main races 1 and 2,
// a fixed clock, scripted dialogs and a fresh program folder.
#pragma once

#include "frame/StartFixture.h"

#include "database/DatenbankEinlesen.h"
#include "record/Läuferdatensatz.h"
#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "platform/grid/DataGrid.h"
#include "race/GlobaleAK.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QStringList>

namespace lesetest {

inline QString fixture(const QString& name) {
    return QStringLiteral(ZARVENTO_FIXTURES) + QStringLiteral("/database/") + name;
}

inline QStringList comboEinträge(const QComboBox* c) {
    QStringList einträge;
    for (int i = 0; i < c->count(); ++i)
        einträge << c->itemText(i);
    return einträge;
}

class LeseFixture : public starttest::StartFixture {
protected:
    void SetUp() override {
        StartFixture::SetUp();
        GlobaleAKSpaltenAnlegen(f);
        GlobaleAKTabelleAufbauen(f);
        G().Bezugsjahr = 2031;
        f.txtHauptlaufStrecke[1]->setText(QStringLiteral("5km"));
        f.txtHauptlaufStrecke[2]->setText(QStringLiteral("10km"));
    }

    // Reads a file as the open command does (without its dialogs).
    bool lies(const QString& pfad) {
        G().GewählteDatei = pfad;
        return DatenbankEinlesen(f);
    }
    // Writes bytes into the test's program folder and reads them.
    bool liesBytes(const QString& name, const QByteArray& bytes) {
        schreiben(name, bytes);
        return lies(pfad(name));
    }
    QStringList zeilentexte() const {
        QStringList zeilen;
        for (int r = 1; r <= f.Grid1->Rows(); ++r)
            zeilen << f.Grid1->RowText(r);
        return zeilen;
    }

    FormZarvento f;
};

} // namespace lesetest
