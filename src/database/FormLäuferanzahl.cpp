/*
 * Builds the runner count window with hand-placed geometry: four rows of male, female and sum
 * boxes for the main races, then a walker box and a total box, all read-only. The file-level
 * pointer geladen tracks the one loaded window. The constructor sets it, and the destructor and
 * closeEvent clear it, so FormLäuferanzahlLaden makes a new window after each close.
 */
#include "database/FormLäuferanzahl.h"

#include "database/Läuferanzahl.h"
#include "frame/FormZarvento.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// Not a QPointer: it is cleared by hand in the destructor and in closeEvent.
FormLäuferanzahl* geladen = nullptr;

constexpr int zeilenhöhe = 20;
constexpr int boxbreite = 38;

// Display-only boxes: disabled so the user cannot type into them, right-aligned for numbers, and
// all 20 pixels high.
QLineEdit* box(QWidget* eltern, const QString& name, const QString& zugang, int x, int y, int breite = boxbreite) {
    auto* e = new QLineEdit(eltern);
    e->setObjectName(name);
    e->setAccessibleName(zugang);
    e->setEnabled(false);  // display only
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setGeometry(x, y, breite, zeilenhöhe);
    return e;
}

QLabel* beschriftung(QWidget* eltern, const QString& text, int x, int y, int breite,
                     Qt::Alignment ausrichtung = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* l = new QLabel(text, eltern);
    l->setAlignment(ausrichtung);
    l->setGeometry(x, y, breite, zeilenhöhe);
    return l;
}

} // namespace

FormLäuferanzahl::FormLäuferanzahl(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormLäuferanzahl"));
    setWindowTitle(QStringLiteral("Läuferanzahl"));
    // A small fixed tool window: no resizing, no minimise or maximise button, no task-bar button.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);

    Frame1 = new QGroupBox(QStringLiteral("Anzahl Läufer"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));

    // One label carries both captions, separated by spaces. The male box is placed just after "
    // männlich", and the female box after the whole text, or at least a box width plus 8 pixels
    // after the male box. With "   männlich" 50 and the whole text 150 pixels wide: mitteX 70, mX
    // 124, wX max(224, 170) = 224, summeX 278, rechts 326.
    const QString mitte = QStringLiteral("   männlich                weiblich");
    const QFontMetrics fm(font());
    const int linksBreite = 56;
    const int mitteX = 8 + linksBreite + 6;
    const int mX = mitteX + fm.horizontalAdvance(QStringLiteral("   männlich")) + 4;
    const int wX = qMax(mitteX + fm.horizontalAdvance(mitte) + 4, mX + boxbreite + 8);
    const int summeX = wX + boxbreite + 16;
    const int rechts = summeX + boxbreite + 10;

    // The first row starts 20 pixels down, under the group box title.
    int y = 20;
    auto* summe = beschriftung(Frame1, QStringLiteral("Summe"), summeX, y, boxbreite, Qt::AlignCenter);
    summe->setObjectName(QStringLiteral("lblSumme"));
    y += zeilenhöhe + 2;

    // Pointers to the members let the loop fill them: for race k the male box is index 2k-2 and
    // the female box 2k-1, so k = 3 gives Typ3M at 4 and Typ3W at 5.
    std::array<QLineEdit**, 8> typen{&Typ1M, &Typ1W, &Typ2M, &Typ2W, &Typ3M, &Typ3W, &Typ4M, &Typ4W};
    std::array<QLineEdit**, 4> summen{&SummeTyp1, &SummeTyp2, &SummeTyp3, &SummeTyp4};
    for (int k = 1; k <= 4; ++k) {
        auto* strecke = beschriftung(Frame1, QStringLiteral("km"), 8, y, linksBreite, Qt::AlignRight | Qt::AlignVCenter);
        strecke->setObjectName(QStringLiteral("lblHauptlaufStrecke(%1)").arg(k));
        // Index 0 of the label array stays unused; races are numbered 1 to 4.
        lblHauptlaufStrecke[size_t(k)] = strecke;
        beschriftung(Frame1, mitte, mitteX, y, wX - mitteX);
        const QString nr = QString::number(k);
        *typen[size_t(2 * k - 2)] = box(Frame1, QStringLiteral("Typ%1M").arg(k),
                                        QStringLiteral("Hauptlauf %1 männlich").arg(nr), mX, y);
        *typen[size_t(2 * k - 1)] = box(Frame1, QStringLiteral("Typ%1W").arg(k),
                                        QStringLiteral("Hauptlauf %1 weiblich").arg(nr), wX, y);
        *summen[size_t(k - 1)] = box(Frame1, QStringLiteral("SummeTyp%1").arg(k),
                                     QStringLiteral("Summe Hauptlauf %1").arg(nr), summeX, y);
        y += zeilenhöhe + 4;
    }

    auto* walker = beschriftung(Frame1, QStringLiteral("Walker"), 8, y, wX - 12, Qt::AlignRight | Qt::AlignVCenter);
    LäuferWalker = box(Frame1, QStringLiteral("LäuferWalker"), QStringLiteral("Walker"), wX, y);
    walker->setBuddy(LäuferWalker);
    y += zeilenhöhe + 6;

    auto* linie = new QFrame(Frame1);
    linie->setObjectName(QStringLiteral("Line1"));
    linie->setGeometry(4, y, rechts - 8, 1);
    linie->setStyleSheet(QStringLiteral("background-color: #C0C0C0;"));
    y += 7;

    auto* gesamt = beschriftung(Frame1, QStringLiteral("Gesamtanzahl Teilnehmer"), 8, y, mX - 12,
                                Qt::AlignRight | Qt::AlignVCenter);
    // The total box stretches from the male column's left edge to the female column's right edge.
    LäuferSumme = box(Frame1, QStringLiteral("LäuferSumme"), QStringLiteral("Gesamtanzahl Teilnehmer"), mX, y,
                      wX + boxbreite - mX);
    gesamt->setBuddy(LäuferSumme);
    y += zeilenhöhe + 10;

    // 4950 x 3525 twips, widened only when the font needs it.
    const int breite = qMax(330, rechts + 16);
    // With these rows y ends at 201, so the height stays at the minimum of 235. The width grows
    // only when rechts + 16 exceeds 330, for example to 342 for rechts = 326.
    const int höhe = qMax(235, y + 16);
    Frame1->setGeometry(8, 4, breite - 16, höhe - 12);
    setFixedSize(breite, höhe);

    geladen = this;
}

// Clears the pointer only if it still points here, as closeEvent may already have cleared it.
FormLäuferanzahl::~FormLäuferanzahl() {
    if (geladen == this)
        geladen = nullptr;
}

void FormLäuferanzahl::closeEvent(QCloseEvent* event) {
    // Closing unloads the window: the next count or showing makes a new one.
    if (geladen == this)
        geladen = nullptr;
    QDialog::closeEvent(event);
}

FormLäuferanzahl* FormLäuferanzahlGeladen() { return geladen; }

// Creates the window without showing it, so the count can write its boxes while it is hidden.
FormLäuferanzahl& FormLäuferanzahlLaden() {
    if (!geladen)
        new FormLäuferanzahl();  // registers itself; deleted when closed
    return *geladen;
}

void btnLäuferanzahl_Click(FormZarvento& f) {
    // The count runs before the window is shown, so it opens with current numbers.
    LäuferZählenMitHinweis(f);
    FormLäuferanzahl& fenster = FormLäuferanzahlLaden();
    fenster.show();
    fenster.raise();
    fenster.activateWindow();
}
