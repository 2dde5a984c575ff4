// Start times and start groups: the first start typed by hand, the second start group on and
// off with its preset ranges, the second start typed by hand or taken from the clock.
#include "timing/Zeitnahme.h"

#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "frame/TimeUtil.h"
#include "platform/Dialogs.h"
#include "timing/Zeitregeln.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString Blanks17 = QString(17, QLatin1Char(' '));

bool fragen(const QString& frage) {
    return MsgBox(frage + QStringLiteral(" ACHTUNG! Zeitbezüge zu vorherigen Zeiteingaben werden damit verändert!") +
                      Blanks17,
                  MsgStyle::YesNo + MsgStyle::Exclamation, QStringLiteral("Startzeit")) == MsgAnswer::Yes;
}

// The caption from three fields after the range check; fields out of range are written back.
QString captionAusFeldern(QLineEdit* h, QLineEdit* m, QLineEdit* s) {
    QString stunden = h->text(), minuten = m->text(), sekunden = s->text();
    const QString caption = StartzeitAusFeldern(stunden, minuten, sekunden);
    if (stunden != h->text()) h->setText(stunden);
    if (minuten != m->text()) m->setText(minuten);
    if (sekunden != s->text()) s->setText(sekunden);
    return caption;
}

}  // namespace

Startgruppen StartgruppenDesTabs(FormZarvento& f) {
    return {f.chkZweiteStartUhrzeit->isChecked(), f.StartUhrzeitSNvon->text(), f.StartUhrzeitSNbis->text(),
            f.ZweiteStartUhrzeitSNvon->text(), f.ZweiteStartUhrzeitSNbis->text()};
}

void ErsteZeitÜbernehmen_Click(FormZarvento& f) {
    if (!fragen(QStringLiteral("Startzeit ändern?"))) return;
    const QString caption = captionAusFeldern(f.StartUhrzeitH, f.StartUhrzeitMin, f.StartUhrzeitSec);
    f.StartUhrzeit->setText(caption);
    const double alterStart = G().StartSekunde;
    G().StartSekunde = ZeitInSekunden(caption, QStringLiteral(":"));
    // Later arrivals count from the new start. While the capture runs, its time line stays on
    // the monotonic clock: the reference moves by the change of the start, whatever the
    // machine's clock shows now.
    if (G().ZeitmessungLäuft)
        StartbezugVerschieben(alterStart, G().StartSekunde);
    else
        StartbezugSetzen(G().StartSekunde);
    f.ErsteZeitÜbernehmen->setEnabled(false);
}

void chkZweiteStartUhrzeit_Click(FormZarvento& f) {
    const bool an = f.chkZweiteStartUhrzeit->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{f.ZweiteStartUhrzeitH, f.ZweiteStartUhrzeitMin,
                                                      f.ZweiteStartUhrzeitSec, f.StartUhrzeitSNvon, f.StartUhrzeitSNbis,
                                                      f.ZweiteStartUhrzeitSNvon, f.ZweiteStartUhrzeitSNbis,
                                                      f.ZweiteZeitVonUhrzeit})
        w->setEnabled(an);
    if (an) {
        f.StartUhrzeitSNvon->setText(QStringLiteral("1"));
        f.StartUhrzeitSNbis->setText(QStringLiteral("199"));
        f.ZweiteStartUhrzeitSNvon->setText(QStringLiteral("200"));
        f.ZweiteStartUhrzeitSNbis->setText(QStringLiteral("401"));
    } else {
        for (QLineEdit* e : {f.StartUhrzeitSNvon, f.StartUhrzeitSNbis, f.ZweiteStartUhrzeitSNvon, f.ZweiteStartUhrzeitSNbis})
            e->clear();
        f.ZweiteZeitÜbernehmen->setEnabled(false);
    }
}

void ZweiteStartUhrzeit_Change(FormZarvento& f) { f.ZweiteZeitÜbernehmen->setEnabled(true); }

void ZweiteZeitÜbernehmen_Click(FormZarvento& f) {
    if (!fragen(QStringLiteral("Zweite Startzeit ändern?"))) return;
    f.ZweiteStartUhrzeit->setText(captionAusFeldern(f.ZweiteStartUhrzeitH, f.ZweiteStartUhrzeitMin, f.ZweiteStartUhrzeitSec));
    f.ZweiteZeitÜbernehmen->setEnabled(false);
}

void ZweiteZeitVonUhrzeit_Click(FormZarvento& f) {
    if (!fragen(QStringLiteral("Zweite Startzeit ändern?"))) return;
    // While a capture runs, "now" is the capture's own: its start plus the monotonic time since.
    const QString jetzt = SekundenInZeit(JetztTagessekunde(), QStringLiteral("hh:nn:ss"));
    QString h, m, s;
    StartzeitInFelder(jetzt, h, m, s);
    f.ZweiteStartUhrzeitH->setText(h);
    f.ZweiteStartUhrzeitMin->setText(m);
    f.ZweiteStartUhrzeitSec->setText(s);
    f.ZweiteStartUhrzeit->setText(captionAusFeldern(f.ZweiteStartUhrzeitH, f.ZweiteStartUhrzeitMin, f.ZweiteStartUhrzeitSec));
    f.ZweiteZeitÜbernehmen->setEnabled(false);
}
