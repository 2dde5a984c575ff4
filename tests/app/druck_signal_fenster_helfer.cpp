// The program as a user starts it, for a test that kills it: the same start-up as the program's
// main (German texts, the window, the handlers, the start-up sequence, the window shown), in
// the program folder $ZARVENTO_HOME. Then the timing tab is chosen and "Zeitnahme in Urkunde
// drucken" ticked with mouse clicks, as at the finish line, which starts the LibreOffice kept
// ready through the checkbox's own handler.
//
//   druck_signal_fenster_helfer [DOKUMENT DRUCKER]
//
// With a document and a printer it also sends the document to the print queue, which converts
// it once LibreOffice is ready. Prints its process id once LibreOffice has been started, then
// runs until it is ended.
#include "app/Shutdown.h"
#include "app/Startup.h"
#include "app/Verdrahtung.h"
#include "frame/FormZarvento.h"
#include "platform/DocumentPrinter.h"
#include "platform/QtDeutsch.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>

#include <cstdio>

namespace {

// A left click in the middle of the rectangle, through the widget's own mouse handling.
void klicken(QWidget* w, QPoint wo) {
    const QPointF lokal(wo);
    const QPointF global(w->mapToGlobal(wo));
    QMouseEvent drücken(QEvent::MouseButtonPress, lokal, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &drücken);
    QMouseEvent loslassen(QEvent::MouseButtonRelease, lokal, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &loslassen);
}

int reiterVon(QTabWidget* reiter, const QString& text) {
    for (int i = 0; i < reiter->count(); ++i)
        if (reiter->tabText(i) == text)
            return i;
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QtDeutschLaden();
    QApplication::setApplicationName(QStringLiteral("Zarvento"));
    QApplication::setOrganizationName(QStringLiteral("Zarvento"));

    FormZarvento form;
    BeiSignalBeenden(&form);
    HandlerVerbinden(form);
    Form_Load(form);
    form.show();

    const int zeitnahme = reiterVon(form.sevTabStrip1, QStringLiteral("Zeitnahme"));
    if (zeitnahme < 0)
        return 2;
    QTabBar* leiste = form.sevTabStrip1->tabBar();
    klicken(leiste, leiste->tabRect(zeitnahme).center());
    QCheckBox* urkunde = form.chkZeitnahmeSofortdruckInUrkunde;
    if (form.sevTabStrip1->currentIndex() != zeitnahme || !urkunde->isVisible())
        return 3;
    // Where a click reaches the box: its indicator and caption, not the whole row it spans.
    QStyleOptionButton option;
    option.initFrom(urkunde);
    option.text = urkunde->text();
    klicken(urkunde, urkunde->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, urkunde).center());
    if (!urkunde->isChecked())
        return 4;

    DocumentPrinter& warteschlange = DocumentPrinter::instance();
    if (warteschlange.warmProcessId() <= 0)
        return 5;
    const QStringList argumente = QApplication::arguments();
    if (argumente.size() >= 3)
        warteschlange.print(argumente.at(1), argumente.at(2), QStringLiteral("Urkunde"));
    std::printf("%lld\n", static_cast<long long>(QCoreApplication::applicationPid()));
    std::fflush(stdout);
    return QApplication::exec();
}
