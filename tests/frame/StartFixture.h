// A fresh program folder, scripted dialogs, a fixed clock, two printers and no desktop programs
// for the tests of starting and ending the program.
#pragma once

#include "frame/ProgramState.h"
#include "platform/Clock.h"
#include "platform/Printers.h"
#include "platform/ScriptedDialogs.h"
#include "platform/Shell.h"
#include "platform/TextFile.h"
#include "platform/grid/DataGridView.h"
#include "support/Dateien.h"

#include <QByteArray>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace starttest {

// What the user sees in the controls below a widget, by objectName.
// The grids' own editing lines are no settings.
inline bool imGitter(const QWidget* w) {
    // Walks up through every parent; any grid view on the way marks the widget as part of a grid.
    for (; w; w = w->parentWidget())
        if (qobject_cast<const DataGridView*>(w))
            return true;
    return false;
}

// Builds one map from objectName to text, control kind by kind. QMap::insert replaces, so a later
// control with the same name overwrites an earlier one.
inline QMap<QString, QString> Steuerelemente(const QWidget* oben) {
    QMap<QString, QString> werte;
    for (const QLineEdit* e : oben->findChildren<QLineEdit*>()) {
        if (e->objectName().isEmpty() || imGitter(e))
            continue;  // the edit field inside a combo box, or a grid's line
        werte.insert(e->objectName(), e->text());
    }
    for (const QCheckBox* c : oben->findChildren<QCheckBox*>())
        werte.insert(c->objectName(), QString::number(int(c->checkState())));
    for (const QRadioButton* r : oben->findChildren<QRadioButton*>())
        werte.insert(r->objectName(), r->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    for (const QPlainTextEdit* t : oben->findChildren<QPlainTextEdit*>())
        werte.insert(t->objectName(), t->toPlainText());
    for (const QComboBox* c : oben->findChildren<QComboBox*>()) {
        QStringList einträge;
        for (int i = 0; i < c->count(); ++i)
            einträge << c->itemText(i);
        // Current text, then " | ", then every item joined by commas, for example "B | A,B".
        werte.insert(c->objectName(), c->currentText() + QStringLiteral(" | ") + einträge.join(QLatin1Char(',')));
    }
    for (const QListWidget* l : oben->findChildren<QListWidget*>()) {
        QStringList einträge;
        for (int i = 0; i < l->count(); ++i)
            einträge << l->item(i)->text() + QLatin1Char(':') + QString::number(int(l->item(i)->checkState()));
        werte.insert(l->objectName(), einträge.join(QLatin1Char(',')));
    }
    return werte;
}

// Reports two printers with "Etiketten" as default. beimAbfragen runs before the failure check, so
// a test can act on every query, even one that throws because fehler is set.
class ZweiDrucker : public Printers {
public:
    QStringList names() override {
        if (beimAbfragen)
            beimAbfragen();
        if (fehler)
            throw std::runtime_error("Druckerliste nicht lesbar");
        return {QStringLiteral("Laser Büro"), QStringLiteral("Etiketten")};
    }
    QString defaultPrinter() override { return QStringLiteral("Etiketten"); }
    // Changing the default printer always reports failure.
    bool setDefaultPrinter(const QString&) override { return false; }
    bool fehler = false;
    std::function<void()> beimAbfragen;
};

// No desktop lookups in tests: no program is associated with any file.
class OhneProgramme : public Shell {
public:
    void openDocument(const QString&) override {}
    QString findProgram(const QString&) override { return {}; }
    bool startProgram(const QString&, const QStringList&, qint64*) override { return false; }
};

class StartFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        // The previous value is kept so that TearDown can restore it.
        altesHome = qgetenv("ZARVENTO_HOME");
        qputenv("ZARVENTO_HOME", home.path().toLocal8Bit());
        // install hands back the previous printers and shell, which TearDown puts back.
        vorherigeDrucker = Printers::install(&drucker);
        vorherigeShell = Shell::install(&shell);
        // The program state is reset only after ZARVENTO_HOME points at the temporary folder.
        ProgrammzustandZurücksetzen();
        // Any dialog the script does not expect is recorded as a test failure with its text.
        dialoge->setUnexpectedHandler([](const QString& m) { ADD_FAILURE() << "unerwarteter Dialog: " << m.toStdString(); });
    }
    void TearDown() override {
        Printers::install(vorherigeDrucker);
        Shell::install(vorherigeShell);
        qputenv("ZARVENTO_HOME", altesHome);
        // The write-failure hook is global; clearing it here keeps it out of the next test.
        textfile::setWriteFailureHook(nullptr);
        ProgrammzustandZurücksetzen();
    }

    QString pfad(const QString& name) const { return home.path() + QLatin1Char('/') + name; }
    QByteArray lesen(const QString& name) const { return dateiBytes(pfad(name)); }
    void schreiben(const QString& name, const QByteArray& bytes) const {
        QFile f(pfad(name));
        // An ASSERT inside a void helper only leaves this helper; the test itself goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QTemporaryDir home;
    QByteArray altesHome;
    ScopedScriptedDialogs dialoge;
    // A fixed start time; tests move it with uhr.set.
    TestClock uhr{QDateTime(QDate(2031, 3, 15), QTime(9, 30, 5))};
    // Declared after uhr, so it is constructed after the clock it points to and destroyed before
    // it.
    ScopedClock uhrScope{&uhr};
    ZweiDrucker drucker;
    OhneProgramme shell;
    Printers* vorherigeDrucker = nullptr;
    Shell* vorherigeShell = nullptr;
};

} // namespace starttest
