// The installed printers and the default printer (CUPS).
#pragma once

#include <QString>
#include <QStringList>

class Printers {
public:
    virtual ~Printers() = default;

    static Printers& instance();
    // Installs p (nullptr restores the system printers); returns the previous installed one (nullptr for the default).
    static Printers* install(Printers* p);

    virtual QStringList names();
    virtual QString defaultPrinter();
    // Makes name the default printer of this user (lpoptions -d). False when name is not an installed
    // printer, lpoptions fails, or the default printer is not name afterwards.
    virtual bool setDefaultPrinter(const QString& name);
};
