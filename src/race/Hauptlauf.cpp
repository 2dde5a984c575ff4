/*
 * Handlers for the main-race part of the settings tab. They turn the race name into the base name
 * of the output files and copy the four course names into their mirror boxes and labels. They keep
 * an age-class tick in at most one of three lists, tick or untick whole lists, reset everything,
 * and open the age-class file. verbindeHauptlaufHandler connects them to signals, so a change the
 * program makes to a box or tick runs the handlers just as a user's change does. The per-race
 * arrays are used with indices from 1.
 */
#include "race/Hauptlauf.h"

#include "frame/FileUtil.h"
#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/ProgramFolders.h"
#include "platform/grid/DataGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

QString LaufdateinameAusName(const QString& name) {
    QString ergebnis;
    ergebnis.reserve(name.size());
    for (const QChar c : name) {
        // Each separator and blank maps to "_", and control characters are dropped, so the result
        // never has more characters than the name.
        if (c == QLatin1Char(' ') || c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':'))
            ergebnis += QLatin1Char('_');
        else if (c.category() == QChar::Other_Control)
            continue;
        else
            ergebnis += c;
    }
    // Only dots at the very start are removed, after the mapping: "../x y" becomes ".._x_y" and
    // then "_x_y"; a name ".." gives an empty string.
    qsizetype punkte = 0;
    while (punkte < ergebnis.size() && ergebnis.at(punkte) == QLatin1Char('.'))
        ++punkte;
    return ergebnis.mid(punkte);
}

void txtNameLauf_Change(FormZarvento& f) {
    const InputOrderScope inOrder;
    const QString name = f.txtNameLauf->text();
    G().Laufdateiname = LaufdateinameAusName(name);
    f.Grid1->setCaption(QStringLiteral("Zarvento ") + name);
    pumpEvents();
}

void txtHauptlauf_Change(FormZarvento& f, int index) {
    (void)index;  // every copy is refreshed, whichever box changed
    // txtHauptlaufStrecke is the course text that StartnummernbereicheAus reads for the bib
    // computation and the range check.
    for (size_t k = 1; k <= 4; ++k)
        f.txtHauptlaufStrecke[k]->setText(f.txtHauptlauf[k]->text());
    for (size_t k = 1; k <= 4; ++k)
        f.lblHauptlaufStrecke[k]->setText(f.txtHauptlauf[k]->text());
}

void Hauptlauf_ItemCheck(FormZarvento& f, int liste, int position) {
    // A list index outside 1 to 3 is ignored, and an unticked entry changes nothing in the other
    // lists.
    if (liste < 1 || liste > 3)
        return;
    QListWidgetItem* eintrag = f.Hauptlauf[size_t(liste)]->item(position);
    // item() gives null for a position outside the list, such as the -1 that row() returns for an
    // unknown item.
    if (!eintrag || eintrag->checkState() != Qt::Checked)
        return;
    // Unticking raises this handler for the other lists too; it then finds an unticked entry
    // and stops, so there is no recursion beyond one level.
    for (int k = 1; k <= 3; ++k) {
        if (k == liste)
            continue;
        QListWidgetItem* anderer = f.Hauptlauf[size_t(k)]->item(position);
        // Entries that are already unticked are not touched.
        if (anderer && anderer->checkState() != Qt::Unchecked)
            anderer->setCheckState(Qt::Unchecked);
    }
}

namespace {

void alleHäkchen(QListWidget* liste, Qt::CheckState zustand) {
    for (int i = 0; i < liste->count(); ++i)
        liste->item(i)->setCheckState(zustand);
}

}  // namespace

void cmdP_Click(FormZarvento& f, int liste) {
    // Each tick raises itemChanged, which unticks the same position in the other two lists.
    if (liste >= 1 && liste <= 3)
        alleHäkchen(f.Hauptlauf[size_t(liste)], Qt::Checked);
}

void cmdM_Click(FormZarvento& f, int liste) {
    if (liste >= 1 && liste <= 3)
        alleHäkchen(f.Hauptlauf[size_t(liste)], Qt::Unchecked);
}

void cmdEditAK_Click(FormZarvento&) {
    MsgBox(QStringLiteral("Für die Übernahme der Änderungen muß das Programm neu gestartet werden! Unter Win10 "
                          "muss für die Datei 'Altersklassen.ini' im Programmverzeichnis der Vollzugriff unter "
                          "Eigenschaft/Sicherheit/Bearbeiten/Vollzugriff zugelassen sein!    "),
           MsgStyle::OkOnly + MsgStyle::Information, QStringLiteral("Edit Altersklassen.ini"));
    const QString datei =
        ProgramFolders::pathWithCaseVariant(ProgramFolders::programFolder(), QStringLiteral("Altersklassen.ini"));
    // When the file is missing, only the message is shown.
    if (DateiVorhanden(datei))
        DateiÖffnen(datei);
}

void CmdHauptlauf_Click(FormZarvento& f) {
    const int antwort = MsgBox(QStringLiteral("Sollen alle Voreingaben zum Hauptlauf entfernt werden?   "),
                               MsgStyle::YesNo + MsgStyle::Question + MsgStyle::DefaultButton1);
    if (antwort != MsgAnswer::Yes)
        return;
    // "km" is the course text that the range check treats as unset.
    for (size_t k = 1; k <= 4; ++k)
        f.txtHauptlauf[k]->setText(QStringLiteral("km"));
    for (size_t k = 1; k <= 3; ++k) {
        QListWidget* liste = f.Hauptlauf[k];
        alleHäkchen(liste, Qt::Unchecked);
        // An empty list gets no current row.
        if (liste->count() > 0)
            liste->setCurrentRow(0);
    }
    HauptlaufStreckenÜbernehmen(f);
    // The table is not rebuilt here, so the classes of the old definition stay in use until the
    // box is next left.
    f.txtDefGlobalAK->setPlainText(QString());
}

void HauptlaufStreckenÜbernehmen(FormZarvento& f) {
    for (size_t k = 1; k <= 3; ++k)
        f.Hauptlauf[k]->viewport()->update();
}

void verbindeHauptlaufHandler(FormZarvento& f) {
    // The window is the context object of each connection, so every connection ends with the
    // window that the lambdas hold by reference.
    QObject::connect(f.txtNameLauf, &QLineEdit::textChanged, &f, [&f] { txtNameLauf_Change(f); });
    for (int k = 1; k <= 4; ++k)
        QObject::connect(f.txtHauptlauf[size_t(k)], &QLineEdit::textChanged, &f,
                         [&f, k] { txtHauptlauf_Change(f, k); });
    for (int k = 1; k <= 3; ++k) {
        QListWidget* liste = f.Hauptlauf[size_t(k)];
        // row() turns the changed item into the position that Hauptlauf_ItemCheck compares across
        // the lists.
        QObject::connect(liste, &QListWidget::itemChanged, &f, [&f, k, liste](QListWidgetItem* item) {
            Hauptlauf_ItemCheck(f, k, liste->row(item));
        });
        QObject::connect(f.cmdP[size_t(k)], &QPushButton::clicked, &f, [&f, k] { cmdP_Click(f, k); });
        QObject::connect(f.cmdM[size_t(k)], &QPushButton::clicked, &f, [&f, k] { cmdM_Click(f, k); });
    }
    QObject::connect(f.cmdEditAK, &QPushButton::clicked, &f, [&f] { cmdEditAK_Click(f); });
    QObject::connect(f.CmdHauptlauf, &QPushButton::clicked, &f, [&f] { CmdHauptlauf_Click(f); });
}
