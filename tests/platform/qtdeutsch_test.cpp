// Qt's own dialogs and buttons speak German once the translations are loaded, whatever the
// machine's locale (the tests run under the C locale).
#include "platform/QtDeutsch.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

TEST(QtDeutsch, StandardButtonsAndFileDialogTextsAreGerman) {
    QTranslator* übersetzer = QtDeutschLaden();
    ASSERT_NE(übersetzer, nullptr) << "Qt's German translations (qt6-translations-l10n) are not installed";

    QDialogButtonBox knöpfe(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Open);
    EXPECT_EQ(knöpfe.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(knöpfe.button(QDialogButtonBox::Open)->text(), QStringLiteral("Öffnen"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("Datei&name:"));

    QCoreApplication::removeTranslator(übersetzer);
    delete übersetzer;
    QDialogButtonBox englisch(QDialogButtonBox::Cancel);
    EXPECT_EQ(englisch.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
}
