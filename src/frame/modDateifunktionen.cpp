/*
 * Reads and writes whole text files through textfile, fills list boxes from file lines, and sets
 * ticks or selections from Boolean texts. ListeneintragSetzen scans the list for the first entry
 * with the given text, while Listenindex maps each text to its first index once, so later calls to
 * setzen need only a look-up. Both hand the found entry to auswahlSetzen, which ticks the entry if
 * it has a check state and selects it otherwise.
 */
#include "frame/modDateifunktionen.h"

#include "frame/TextUtil.h"
#include "platform/TextFile.h"

#include <QListWidget>
#include <QStringList>

QString DateiLesen(const QString& pfad) {
    QString text;
    // A failed read gives the same empty text as an empty file, so callers cannot tell the two
    // apart.
    if (!textfile::readText(pfad, text)) return {};
    return text;
}

bool DateiSchreiben(const QString& pfad, const QString& text, QString* fehler) {
    // CR LF is always appended, so the file ends with a line break even when the text does not.
    return textfile::writeText(pfad, text + QLatin1String("\r\n"), fehler);
}

void ListeLaden(const QString& pfad, QListWidget* liste, qint32 n, const QString& trennzeichen, bool mitHäkchen) {
    if (!liste) return;
    // The list is cleared before the read, so a file that cannot be read leaves it empty.
    liste->clear();
    QString inhalt;
    if (!textfile::readText(pfad, inhalt)) return;
    const QStringList zeilen = textfile::splitLines(inhalt);
    for (const QString& geleseneZeile : zeilen) {
        // The line is trimmed before the field is taken; tabs inside the field are removed
        // afterwards.
        QString eintrag = Feld(BlanksEntfernt(geleseneZeile), n, trennzeichen);
        eintrag.remove(QLatin1Char('\t'));
        auto* item = new QListWidgetItem(eintrag);
        if (mitHäkchen) {
            // Setting Unchecked gives the item a check state, which is what auswahlSetzen tests to
            // choose between ticking and selecting.
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        liste->addItem(item);
    }
}

namespace {

void auswahlSetzen(QListWidgetItem* item, const QString& auswahl) {
    bool ok = false;
    const bool wert = TextAlsWahrheitswert(auswahl, &ok);
    // A text that is not a Boolean leaves the entry untouched.
    if (!ok) return;
    // An entry shows a check box when it carries a check state.
    if (item->data(Qt::CheckStateRole).isValid())
        item->setCheckState(wert ? Qt::Checked : Qt::Unchecked);
    else
        item->setSelected(wert);
}

}  // namespace

void ListeneintragSetzen(QListWidget* liste, const QString& eintrag, const QString& auswahl) {
    if (!liste) return;
    for (int i = 0; i < liste->count(); ++i) {
        QListWidgetItem* item = liste->item(i);
        // The scan stops at the first match, so later entries with the same text are never set.
        if (item->text() != eintrag) continue;
        auswahlSetzen(item, auswahl);
        return;
    }
}

Listenindex::Listenindex(QListWidget* liste) : liste_(liste) {
    if (!liste_) return;
    erste_.reserve(liste_->count());
    for (int i = 0; i < liste_->count(); ++i) {
        const QString text = liste_->item(i)->text();
        if (!erste_.contains(text)) erste_.insert(text, i);  // the first of equal texts, as the scan takes
    }
}

void Listenindex::setzen(const QString& eintrag, const QString& auswahl) const {
    if (!liste_) return;
    const auto gefunden = erste_.constFind(eintrag);
    if (gefunden == erste_.constEnd()) return;
    // QListWidget::item gives null for an index past the list's end.
    if (QListWidgetItem* item = liste_->item(gefunden.value())) auswahlSetzen(item, auswahl);
}
