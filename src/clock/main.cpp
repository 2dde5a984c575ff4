// The race clock: one window with the elapsed race time, a countdown, a preset or the time of day
// in very large digits. It reads and writes no file and shares nothing with the results program.
#include "clock/FormZeitanzeige.h"
#include "platform/Clock.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zeit"));
    FormZeitanzeige form(Clock::instance());
    form.show();
    return QApplication::exec();
}
