/*
 * Tests the modeless error-list window. FehlerfensterZeigen copies the global Fehlermeldungen text
 * into the window, while FehlermanagerAnzeigen, the tool-bar path, shows the window without
 * touching an open window's text. The window's two buttons close it or clear both the box and the
 * list. FehlerfensterGeladen returns the live window or nullptr, and aufräumen flushes deferred
 * deletes so the tests can count the child windows that remain.
 */
#include "frame/FormZarvento.h"
#include "frame/ModulGlobal.h"
#include "frame/ProgramState.h"
#include "race/FormZeitError.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

class Fehlerfenster : public ::testing::Test {
protected:
    void SetUp() override {
        ProgrammzustandZurücksetzen();
        f = std::make_unique<FormZarvento>();
    }
    // Resetting again here keeps the global list and the loaded-form state from reaching later
    // tests.
    void TearDown() override { ProgrammzustandZurücksetzen(); }

    // Lets a closed window go as the event loop would.
    static void aufräumen() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    std::unique_ptr<FormZarvento> f;
};

TEST_F(Fehlerfenster, WriterShowsTheListModeless) {
    EXPECT_EQ(FehlerfensterGeladen(*f), nullptr);
    // The list is stored with \r\n separators, but the box shows them as plain \n.
    G().Fehlermeldungen = "Strecke: 5/m, SN prüfen: 250, Name: A\r\nStrecke: 5/w, SN prüfen: 300, Name: B";
    FehlerfensterZeigen(*f, true);
    FormZeitError* w = FehlerfensterGeladen(*f);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->isWindow());
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(w->windowTitle(), "Fehlermanager");
    EXPECT_TRUE(FormGeladen("formzeiterror"));
    EXPECT_EQ(w->txtFehlermanager->toPlainText(),
              "Strecke: 5/m, SN prüfen: 250, Name: A\nStrecke: 5/w, SN prüfen: 300, Name: B");
    EXPECT_EQ(w->Command1->text(), "weiter");
    EXPECT_EQ(w->Command2->text(), "Fehlermeldungen löschen");

    // The box is a copy: later changes of the list do not show by themselves.
    G().Fehlermeldungen = "neu";
    EXPECT_TRUE(w->txtFehlermanager->toPlainText().startsWith("Strecke: 5/m"));
    // Showing again with text reuses the open window and replaces its text.
    FehlerfensterZeigen(*f, true);
    EXPECT_EQ(FehlerfensterGeladen(*f), w);
    EXPECT_EQ(w->txtFehlermanager->toPlainText(), "neu");
    // Only one child window exists, so showing again did not create a second one.
    EXPECT_EQ(f->findChildren<FormZeitError*>().size(), 1);
}

TEST_F(Fehlerfenster, ToolBarKeepsTheTextOfAnOpenWindow) {
    G().Fehlermeldungen = "eins";
    FehlerfensterZeigen(*f, true);
    G().Fehlermeldungen = "zwei";
    FehlermanagerAnzeigen(*f);
    EXPECT_EQ(FehlerfensterGeladen(*f)->txtFehlermanager->toPlainText(), "eins");
}

TEST_F(Fehlerfenster, AfterWeiterTheToolBarOpensItEmpty) {
    G().Fehlermeldungen = "eins\r\nzwei";
    FehlerfensterZeigen(*f, true);
    // "weiter" closes the window but leaves the global list unchanged.
    FehlerfensterGeladen(*f)->Command1->click();
    EXPECT_EQ(FehlerfensterGeladen(*f), nullptr);
    EXPECT_EQ(G().Fehlermeldungen, "eins\r\nzwei");
    // The closed window goes only through a deferred delete, so flushing it is what lets the count
    // reach zero.
    aufräumen();
    EXPECT_EQ(f->findChildren<FormZeitError*>().size(), 0);

    FehlermanagerAnzeigen(*f);
    FormZeitError* w = FehlerfensterGeladen(*f);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    // After "weiter" the tool bar opens an empty box instead of refilling it from the list.
    EXPECT_EQ(w->txtFehlermanager->toPlainText(), "");
}

TEST_F(Fehlerfenster, ClosingBeforeTheOldWindowIsGoneStillOpensAFreshOne) {
    G().Fehlermeldungen = "eins";
    FehlerfensterZeigen(*f, true);
    FormZeitError* alt = FehlerfensterGeladen(*f);
    alt->close();
    // The old window is closed but not yet destroyed, and FehlerfensterGeladen must not hand it
    // back.
    FehlermanagerAnzeigen(*f);  // before the closed window was destroyed
    FormZeitError* neu = FehlerfensterGeladen(*f);
    ASSERT_NE(neu, nullptr);
    EXPECT_NE(neu, alt);
    EXPECT_EQ(neu->txtFehlermanager->toPlainText(), "");
    aufräumen();
    // After the flush only the fresh window remains as a child.
    EXPECT_EQ(f->findChildren<FormZeitError*>().size(), 1);
}

TEST_F(Fehlerfenster, LoeschenEmptiesBoxAndList) {
    G().Fehlermeldungen = "eins\r\nzwei";
    FehlerfensterZeigen(*f, true);
    FormZeitError* w = FehlerfensterGeladen(*f);
    // Command2 empties both the global list and the box, and the window stays open.
    w->Command2->click();
    EXPECT_EQ(G().Fehlermeldungen, "");
    EXPECT_EQ(w->txtFehlermanager->toPlainText(), "");
    EXPECT_TRUE(w->isVisible());
    FehlermanagerAnzeigen(*f);
    EXPECT_EQ(FehlerfensterGeladen(*f), w);
    EXPECT_EQ(w->txtFehlermanager->toPlainText(), "");
}

} // namespace
