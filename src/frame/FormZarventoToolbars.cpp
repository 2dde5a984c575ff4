// The two tool bars of the main window: Coolbar1, the menu bar with its drop-down lists, and
// Coolbar2, the button bar of the everyday commands. Items are keyed; the same key may stand
// on both bars with different meanings, so every look-up goes through its bar.
#include "frame/FormZarvento.h"

#include "frame/FormZarventoCommandBar.h"

#include <QLayout>
#include <QToolButton>

void FormZarvento::buildToolbars() {
    // Both bars are created with the window as parent and get the same fixed height.
    Coolbar1 = new CommandBar(QStringLiteral("Coolbar1"), this);
    Coolbar1->setFixedHeight(WindowLayout::toPixels(435));
    addToolBar(Qt::TopToolBarArea, Coolbar1);
    // The break starts a new tool bar row, so Coolbar2 sits below Coolbar1 rather than beside it.
    addToolBarBreak(Qt::TopToolBarArea);
    Coolbar2 = new CommandBar(QStringLiteral("Coolbar2"), this);
    Coolbar2->setFixedHeight(WindowLayout::toPixels(435));
    addToolBar(Qt::TopToolBarArea, Coolbar2);
    // Thirteen captions share the designed width of the button bar.
    QFont small = Coolbar2->font();
    // The font shrinks to 0.9 times its size, e.g. 10 pt to 9 pt, and the bar's layout gets zero
    // spacing.
    small.setPointSizeF(small.pointSizeF() * 0.9);
    Coolbar2->setFont(small);
    Coolbar2->layout()->setSpacing(0);

    // Coolbar1: 15 positions.
    CommandBar& b1 = *Coolbar1;
    b1.addDropDown(QStringLiteral("btnDatenbank"), QStringLiteral("Datenbank"));   // 1
    b1.addSeparatorItem();                                                           // 2
    b1.addDropDown(QStringLiteral("btnZeitdatei"), QStringLiteral("Zeitdatei"));   // 3
    b1.addSeparatorItem();                                                           // 4
    b1.addButton(QStringLiteral("btnFehlermanager"), QStringLiteral("Fehlermanager"));  // 5
    b1.addSeparatorItem();                                                           // 6
    b1.addSeparatorItem();                                                           // 7
    b1.addSpacer(QStringLiteral("btnPlaceholder"));                                 // 8
    b1.addDropDown(QStringLiteral("btnTools"), QStringLiteral("Tools"));           // 9
    b1.addSeparatorItem();                                                           // 10
    b1.addButton(QStringLiteral("btnInfo"), QStringLiteral("Info"));               // 11
    b1.addSeparatorItem();                                                           // 12
    b1.addButton(QStringLiteral("btnHilfe"), QStringLiteral("Hilfe"));             // 13
    b1.addSeparatorItem();                                                           // 14
    b1.addButton(QStringLiteral("btnEnde"), QStringLiteral("Ende"));               // 15

    // Menu items are keyed under their drop-down's key: btnDatenbank gets four items, btnZeitdatei
    // three and btnTools one. Several item keys, such as btnDbNeu, also name buttons on Coolbar2,
    // so a key alone does not tell which bar was clicked; each bar reports to its own handler.
    b1.addMenuItem(QStringLiteral("btnDatenbank"), QStringLiteral("btnDbNeu"), QStringLiteral("neu"));
    b1.addMenuItem(QStringLiteral("btnDatenbank"), QStringLiteral("btnDbÖffnen"), QStringLiteral("öffnen"));
    b1.addMenuItem(QStringLiteral("btnDatenbank"), QStringLiteral("btnDbSpeichern"),
                   QStringLiteral("speichern"));
    b1.addMenuItem(QStringLiteral("btnDatenbank"), QStringLiteral("btnDbSpeichernUnter"),
                   QStringLiteral("speichern unter"));
    b1.addMenuItem(QStringLiteral("btnZeitdatei"), QStringLiteral("btnZtZuordnen"),
                   QStringLiteral("laden und zuordnen"));
    b1.addMenuItem(QStringLiteral("btnZeitdatei"), QStringLiteral("btnZtÖffnen"),
                   QStringLiteral("mit Editor öffnen"));
    b1.addMenuItem(QStringLiteral("btnZeitdatei"), QStringLiteral("btnZtBearbeiten"),
                   QStringLiteral("Zeitmessung bearbeiten"));
    b1.addMenuItem(QStringLiteral("btnTools"), QStringLiteral("btnEntsperren"), QStringLiteral("entsperren"));

    // Coolbar2: 18 positions, 13 buttons and 5 separators.
    CommandBar& b2 = *Coolbar2;
    // Counting from 1 with separators included, as on Coolbar1: btnDbNeu is position 1,
    // btnZtÖffnen 8, btnDbSpeichern 11 and btnDatenAusdünnen 18.
    b2.addButton(QStringLiteral("btnDbNeu"), QStringLiteral("neu"), QStringLiteral("neue Datenbank"));
    b2.addSeparatorItem();
    b2.addButton(QStringLiteral("btnDbÖffnen"), QStringLiteral("Daten laden"),
                 QStringLiteral("Datenbank öffnen"));
    b2.addButton(QStringLiteral("btnLaufÖffnen"), QStringLiteral("Lauf laden (*.ini)"));
    b2.addSeparatorItem();
    b2.addButton(QStringLiteral("btnAnmeldung"), QStringLiteral("Anmeldung"));
    b2.addSeparatorItem();
    b2.addButton(QStringLiteral("btnZtÖffnen"), QStringLiteral("Zeitdatei laden"),
                 QStringLiteral("Zeitdatei öffnen"));
    // btnZtÖffnen is added to the bar and then hidden, so it is not shown though it keeps its key.
    b2.setButtonVisible(QStringLiteral("btnZtÖffnen"), false);
    b2.addButton(QStringLiteral("btnZtBearbeiten"), QStringLiteral("Zeitmessung bearbeiten"));
    b2.addSeparatorItem();
    b2.addButton(QStringLiteral("btnDbSpeichern"), QStringLiteral("speichern"),
                 QStringLiteral("Datenbank speichern"));
    b2.addButton(QStringLiteral("btnDbSpeichernUnter"), QStringLiteral("speichern unter"),
                 QStringLiteral("Datenbank speichern unter"));
    b2.addButton(QStringLiteral("btnDBHTMLReport"), QStringLiteral("Anzeige"),
                 QStringLiteral("Anzeige markierter Zeilen im Explorer"));
    b2.addSeparatorItem();
    b2.addButton(QStringLiteral("btnLäuferanzahl"), QStringLiteral("Läuferanzahl"),
                 QStringLiteral("Läuferanzahl"));
    b2.addButton(QStringLiteral("btnStartnummer"), QStringLiteral("aktuelle Startnummer"),
                 QStringLiteral("aktuelle Startnummer"));
    b2.addButton(QStringLiteral("btnDatenPrüfen"), QStringLiteral("Daten prüfen"),
                 QStringLiteral("Daten prüfen"));
    b2.addButton(QStringLiteral("btnDatenAusdünnen"), QStringLiteral("Daten ausdünnen"),
                 QStringLiteral("Bearbeitung optimieren, Läufer ohne Anmeldung löschen"));

    // Each callback passes the clicked position and key on to the window's handler. Coolbar2 gets
    // no menu handler, since only addButton and addSeparatorItem are used on it and it has no
    // drop-downs.
    Coolbar1->ButtonClick = [this](int position, const QString& key) {
        Coolbar1_ButtonClick(position, key);
    };
    Coolbar1->ButtonMenuClick = [this](int position, const QString& key) {
        Coolbar1_ButtonMenuClick(position, key);
    };
    Coolbar2->ButtonClick = [this](int position, const QString& key) {
        Coolbar2_ButtonClick(position, key);
    };
}
