// The results program: builds the main window, connects its handlers, runs the start-up and
// hands over to the event loop.
//
//   Zarvento                    the program
//   Zarvento --screenshot FILE  starts as usual, writes a PNG of the main window once it is
//                               shown and ends (works with QT_QPA_PLATFORM=offscreen)
#include "frame/FormZarvento.h"
#include "app/Shutdown.h"
#include "app/Startup.h"
#include "app/Verdrahtung.h"
#include "platform/QtDeutsch.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QtDeutschLaden();
    QApplication::setApplicationName(QStringLiteral("Zarvento"));
    QApplication::setOrganizationName(QStringLiteral("Zarvento"));
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                            .arg(ZARVENTO_VERSION_MAJOR)
                                            .arg(ZARVENTO_VERSION_MINOR)
                                            .arg(ZARVENTO_VERSION_PATCH));

    QString bildDatei;
    const QStringList argumente = QApplication::arguments();
    const int schalter = int(argumente.indexOf(QStringLiteral("--screenshot")));
    if (schalter >= 0) {
        if (schalter + 1 >= argumente.size()) {
            std::fprintf(stderr, "Aufruf: Zarvento --screenshot DATEI.png\n");
            return 2;
        }
        bildDatei = argumente.at(schalter + 1);
    }

    // Dialogs, clock, shell and printers are the system's unless something else is installed,
    // which only tests do.
    FormZarvento form;
    BeiSignalBeenden(&form);
    HandlerVerbinden(form);
    Form_Load(form);
    form.show();

    if (!bildDatei.isEmpty()) {
        // The picture is taken once the layout that follows the first showing has run.
        QTimer::singleShot(0, &form, [&form, bildDatei] {
            QTimer::singleShot(50, &form, [&form, bildDatei] {
                const bool ok = FensterbildSpeichern(form, bildDatei);
                if (!ok)
                    std::fprintf(stderr, "Das Bild %s konnte nicht geschrieben werden.\n", qPrintable(bildDatei));
                QCoreApplication::exit(ok ? 0 : 1);
            });
        });
    }
    return QApplication::exec();
}
