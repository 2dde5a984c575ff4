#include "race/Hauptlauf.h"

#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "platform/EventPump.h"
#include "platform/grid/DataGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

QString LaufdateinameAusName(const QString& name) {
    QString ergebnis;
    ergebnis.reserve(name.size());
    for (const QChar c : name) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':'))
            ergebnis += QLatin1Char('_');
        else if (c.category() == QChar::Other_Control)
            continue;
        else
            ergebnis += c;
    }
    qsizetype punkte = 0;
    while (punkte < ergebnis.size() && ergebnis.at(punkte) == QLatin1Char('.'))
        ++punkte;
    return ergebnis.mid(punkte);
}

void txtNameLauf_Change(FormZarvento& f) {
    const QString name = f.txtNameLauf->text();
    G().Laufdateiname = LaufdateinameAusName(name);
    f.Grid1->setCaption(QStringLiteral("Zarvento ") + name);
    pumpEvents();
}

void txtHauptlauf_Change(FormZarvento& f, int index) {
    (void)index;  // every copy is refreshed, whichever box changed
    for (size_t k = 1; k <= 4; ++k)
        f.txtHauptlaufStrecke[k]->setText(f.txtHauptlauf[k]->text());
    for (size_t k = 1; k <= 4; ++k)
        f.lblHauptlaufStrecke[k]->setText(f.txtHauptlauf[k]->text());
}

void Hauptlauf_ItemCheck(FormZarvento& f, int liste, int position) {
    if (liste < 1 || liste > 3)
        return;
    QListWidgetItem* eintrag = f.Hauptlauf[size_t(liste)]->item(position);
    if (!eintrag || eintrag->checkState() != Qt::Checked)
        return;
    // Unticking raises this handler for the other lists too; it then finds an unticked entry
    // and stops, so there is no recursion beyond one level.
    for (int k = 1; k <= 3; ++k) {
        if (k == liste)
            continue;
        QListWidgetItem* anderer = f.Hauptlauf[size_t(k)]->item(position);
        if (anderer && anderer->checkState() != Qt::Unchecked)
            anderer->setCheckState(Qt::Unchecked);
    }
}

void verbindeHauptlaufHandler(FormZarvento& f) {
    QObject::connect(f.txtNameLauf, &QLineEdit::textChanged, &f, [&f] { txtNameLauf_Change(f); });
    for (int k = 1; k <= 4; ++k)
        QObject::connect(f.txtHauptlauf[size_t(k)], &QLineEdit::textChanged, &f,
                         [&f, k] { txtHauptlauf_Change(f, k); });
    for (int k = 1; k <= 3; ++k) {
        QListWidget* liste = f.Hauptlauf[size_t(k)];
        QObject::connect(liste, &QListWidget::itemChanged, &f, [&f, k, liste](QListWidgetItem* item) {
            Hauptlauf_ItemCheck(f, k, liste->row(item));
        });
    }
}
