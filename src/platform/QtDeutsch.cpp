#include "platform/QtDeutsch.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QTranslator* QtDeutschLaden() {
    auto* übersetzer = new QTranslator(QCoreApplication::instance());
    const QString ordner = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // By file name, not by the machine's locale: "qt_de" gathers qtbase and the other modules.
    for (const QString& katalog : {QStringLiteral("qt_de"), QStringLiteral("qtbase_de")}) {
        if (übersetzer->load(katalog, ordner) && QCoreApplication::installTranslator(übersetzer))
            return übersetzer;
    }
    delete übersetzer;
    return nullptr;
}
