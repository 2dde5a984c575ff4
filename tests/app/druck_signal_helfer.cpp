// A stand-in for the program that a test ends by a signal: the program's signal handling and
// its print queue with a LibreOffice kept ready, in the program folder $ZARVENTO_HOME. Prints
// its process id once LibreOffice has been started, then runs until it is ended.
//
//   druck_signal_helfer [OFFICE]
//
// OFFICE stands in for LibreOffice when given.
#include "app/Shutdown.h"
#include "platform/DocumentPrinter.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BeiSignalBeenden(nullptr);
    DocumentPrinter& warteschlange = DocumentPrinter::instance();
    if (argc > 1)
        warteschlange.setConverterProgram(QString::fromLocal8Bit(argv[1]));
    warteschlange.warmUp();
    if (warteschlange.warmProcessId() <= 0)
        return 2;
    std::printf("%lld\n", static_cast<long long>(QCoreApplication::applicationPid()));
    std::fflush(stdout);
    return QCoreApplication::exec();
}
