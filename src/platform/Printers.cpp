#include "platform/Printers.h"

#include <QPrinterInfo>
#include <QProcess>

namespace {
Printers* installed = nullptr;
constexpr int lpoptionsTimeoutMs = 10000;
}

Printers& Printers::instance() {
    if (installed)
        return *installed;
    static Printers system;
    return system;
}

Printers* Printers::install(Printers* p) {
    Printers* previous = installed;
    installed = p;
    return previous;
}

QStringList Printers::names() { return QPrinterInfo::availablePrinterNames(); }

QString Printers::defaultPrinter() {
    // Asked anew every time: CUPS reads the user's lpoptions on each query, so a change made by
    // setDefaultPrinter shows at once.
    return QPrinterInfo::defaultPrinterName();
}

bool Printers::setDefaultPrinter(const QString& name) {
    if (name.isEmpty() || !names().contains(name))
        return false;
    QProcess process;
    process.setProgram(QStringLiteral("lpoptions"));
    process.setArguments({QStringLiteral("-d"), name});
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(lpoptionsTimeoutMs))
        return false;
    if (!process.waitForFinished(lpoptionsTimeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return false;
    // PRINTER or LPDEST in the environment outrank lpoptions: then the switch did not take.
    return defaultPrinter() == name;
}
