// Printers against the private CUPS server of tools/cups-test-env.sh; skipped without it by hand, a
// failure under ./test.sh.
#include "platform/Printers.h"
#include "support/Drucktest.h"

#include <gtest/gtest.h>

namespace {

TEST(Printers, ListsTheQueuesAndSwitchesTheDefaultPrinter) {
    if (qEnvironmentVariable("CUPS_SERVER").isEmpty())
        DRUCKTEST_KANN_NICHT_LAUFEN("kein privater CUPS-Server (tools/cups-test-env.sh)");
    // The environment's own choice outranks lpoptions; this test sets it only where it says so.
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    Printers& p = Printers::instance();
    const QStringList names = p.names();
    ASSERT_TRUE(names.contains(QStringLiteral("ZarventoPDF1"))) << names.join(QLatin1Char(',')).toStdString();
    ASSERT_TRUE(names.contains(QStringLiteral("ZarventoPDF2")));

    // One test for every change of the default: tests run in parallel processes against one server.
    const QString before = p.defaultPrinter();
    EXPECT_TRUE(names.contains(before)) << before.toStdString();
    const QString other = before == QStringLiteral("ZarventoPDF2") ? QStringLiteral("ZarventoPDF1")
                                                                   : QStringLiteral("ZarventoPDF2");
    EXPECT_TRUE(p.setDefaultPrinter(other));
    EXPECT_EQ(p.defaultPrinter(), other);

    EXPECT_FALSE(p.setDefaultPrinter(QStringLiteral("GibtEsNicht")));
    EXPECT_FALSE(p.setDefaultPrinter(QString()));
    EXPECT_FALSE(p.setDefaultPrinter(QStringLiteral("zarventopdf1")));   // names are exact
    EXPECT_EQ(p.defaultPrinter(), other);

    // A switch that does not take (PRINTER names another queue) is reported as failed.
    qputenv("PRINTER", before.toLocal8Bit());
    EXPECT_FALSE(p.setDefaultPrinter(other));
    EXPECT_EQ(p.defaultPrinter(), before);
    qunsetenv("PRINTER");

    EXPECT_TRUE(p.setDefaultPrinter(before));
    EXPECT_EQ(p.defaultPrinter(), before);
}

}  // namespace
