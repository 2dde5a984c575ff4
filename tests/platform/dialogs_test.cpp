// The dialog seam: scripted answers for tests, the file dialog object of a window, and the real
// Qt dialogs driven by a timer (so nothing waits for a user).
#include "platform/CommonDialog.h"
#include "platform/Dialogs.h"
#include "platform/QtDialogs.h"
#include "platform/ScriptedDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>

namespace {

// Filter in "description|pattern|" pairs with five entries. Indices count from 1, so 3 is the
// Excel entry and 4 is the Zarvento entry, as FileDialogSelectsAndReportsTheFilterByIndex shows.
const QString saveFilter = QStringLiteral(
    "CSV-Läuferdatei (*.csv)|*.csv|CSV-alte Version (*.csv)|*.csv|Excel-Datei (*.xls)|*.xls|"
    "Zarvento (*.zvt)|*.zvt|Voreinstellung Zarvento/Vornamen (*.ini)|*.ini|");

// ScopedScriptedDialogs installs a scripted instance for this scope. Queued answers are chained
// and used up in order. Each dialog call is recorded with its kind, style, title, default text and
// prompt, whether it came through the free functions MsgBox and InputBox or through
// Dialogs::instance().
TEST(ScriptedDialogs, AnswersInOrderAndRecordsWhatWasAsked) {
    ScopedScriptedDialogs d;
    d->expectMsgBox(MsgAnswer::Yes).expectInputBox(QStringLiteral("0:12:00")).expectMsgBox(MsgAnswer::Cancel);

    EXPECT_EQ(MsgBox(QStringLiteral("Datei sichern?"), MsgStyle::YesNo + MsgStyle::Question), MsgAnswer::Yes);
    EXPECT_EQ(InputBox(QStringLiteral("Zeitvorgabe im Format 0:00:00"), QStringLiteral("Zeitvorgabe"),
                       QStringLiteral("0:00:00")),
              QStringLiteral("0:12:00"));
    EXPECT_EQ(Dialogs::instance().MsgBox(QStringLiteral("Speichern?"), MsgStyle::YesNoCancel, QStringLiteral("Ende")),
              MsgAnswer::Cancel);

    ASSERT_EQ(d->calls().size(), 3);
    EXPECT_EQ(d->calls()[0].kind, ScriptedDialogs::Kind::MsgBox);
    // 36 is the sum YesNo + Question passed above, stored as a plain int.
    EXPECT_EQ(d->calls()[0].style, 36);
    // The free MsgBox was called without a title, so the recorded title is "Zarvento".
    EXPECT_EQ(d->calls()[0].title, QStringLiteral("Zarvento"));
    EXPECT_EQ(d->calls()[1].kind, ScriptedDialogs::Kind::InputBox);
    EXPECT_EQ(d->calls()[1].title, QStringLiteral("Zeitvorgabe"));
    EXPECT_EQ(d->calls()[1].defaultText, QStringLiteral("0:00:00"));
    EXPECT_EQ(d->calls()[2].title, QStringLiteral("Ende"));
    EXPECT_EQ(d->prompts(), (QStringList{QStringLiteral("Datei sichern?"), QStringLiteral("Zeitvorgabe im Format 0:00:00"),
                                         QStringLiteral("Speichern?")}));
    EXPECT_TRUE(d->failures().isEmpty());
    // All three queued answers were used up.
    EXPECT_EQ(d->pending(), 0);
}

// With nothing queued, each message box gets the answer listed for its style. OK-only gets OK;
// AbortRetryIgnore gets Abort; a plain YesNo gets No; and in these cases Cancel wins wherever the
// box offers it. Each of these calls adds one failure.
TEST(ScriptedDialogs, UnexpectedDialogIsRecordedAndGetsTheSafeAnswer) {
    struct Case {
        int style;
        int answer;
    };
    const Case cases[] = {
        {MsgStyle::OkOnly + MsgStyle::Exclamation, MsgAnswer::OK},
        {MsgStyle::OkCancel, MsgAnswer::Cancel},
        {MsgStyle::AbortRetryIgnore, MsgAnswer::Abort},
        {MsgStyle::YesNoCancel + MsgStyle::Question, MsgAnswer::Cancel},
        {MsgStyle::YesNo + MsgStyle::Question + MsgStyle::DefaultButton2, MsgAnswer::No},
        {MsgStyle::RetryCancel, MsgAnswer::Cancel},
    };
    ScopedScriptedDialogs d;
    for (const Case& c : cases)
        EXPECT_EQ(MsgBox(QStringLiteral("Frage"), c.style), c.answer) << c.style;
    // Six styles, six failures.
    EXPECT_EQ(d->failures().size(), int(std::size(cases)));

    bool checked = false;
    // The other kinds answer the same way when nothing is queued. The check-box box gets No and
    // leaves checked false. The input box gets an empty string. The file dialog gets an empty name
    // and keeps the requested filter index 3. Together these add three more failures, and the last
    // one names FileDialog.
    EXPECT_EQ(d->MsgBoxWithCheck(QStringLiteral("Vorname speichern?"), 36, QStringLiteral("Zuordnung Vornamen"),
                                 QStringLiteral("Meldungen Speichern überspringen?"), checked),
              MsgAnswer::No);
    EXPECT_FALSE(checked);
    EXPECT_EQ(InputBox(QStringLiteral("Start um 0:00:00")), QString());
    FileDialogRequest request;
    request.filterIndex = 3;
    const FileDialogResult r = d->fileDialog(request);
    EXPECT_TRUE(r.fileName.isEmpty());
    EXPECT_EQ(r.filterIndex, 3);
    EXPECT_EQ(d->failures().size(), int(std::size(cases)) + 3);
    EXPECT_TRUE(d->failures().last().contains(QStringLiteral("FileDialog")));
}

// A queued file-dialog answer is not used up by a message box. The box gets the safe No and a
// failure naming its prompt, while the answer stays pending. The next file dialog then receives it
// without adding a failure.
TEST(ScriptedDialogs, KindMismatchKeepsTheQueuedAnswerForItsDialog) {
    ScopedScriptedDialogs d;
    d->expectFileDialog(QStringLiteral("/tmp/a.csv"), 1);
    EXPECT_EQ(MsgBox(QStringLiteral("Überschreiben?"), MsgStyle::YesNo), MsgAnswer::No);
    ASSERT_EQ(d->failures().size(), 1);
    EXPECT_TRUE(d->failures().first().contains(QStringLiteral("Überschreiben?")));
    EXPECT_EQ(d->pending(), 1);
    EXPECT_EQ(d->fileDialog({}).fileName, QStringLiteral("/tmp/a.csv"));
    EXPECT_EQ(d->failures().size(), 1);
}

// A queued answer that the box does not offer is refused. Yes on an OK-only box yields OK plus a
// failure. Retry on a YesNo check-box box yields No, leaves checked unchanged and adds a second
// failure.
TEST(ScriptedDialogs, AnswerTheBoxDoesNotOfferIsAFailure) {
    ScopedScriptedDialogs d;
    d->expectMsgBox(MsgAnswer::Yes);
    EXPECT_EQ(MsgBox(QStringLiteral("Fehler!"), MsgStyle::OkOnly + MsgStyle::Critical), MsgAnswer::OK);
    EXPECT_EQ(d->failures().size(), 1);

    // The box with a check box: the safe answer, and the box state stays as it went in.
    d->expectMsgBoxWithCheck(MsgAnswer::Retry, true);
    bool checked = false;
    EXPECT_EQ(d->MsgBoxWithCheck(QStringLiteral("Weiter?"), MsgStyle::YesNo, QStringLiteral("t"),
                                 QStringLiteral("c"), checked),
              MsgAnswer::No);
    EXPECT_FALSE(checked);
    EXPECT_EQ(d->failures().size(), 2);
}

// Each answer also sets the check-box state that comes back. checkedIn records the state on entry:
// false for the first call, and true for the second, since the first answer left it ticked.
TEST(ScriptedDialogs, CheckBoxStateGoesInAndComesBack) {
    ScopedScriptedDialogs d;
    d->expectMsgBoxWithCheck(MsgAnswer::Yes, true).expectMsgBoxWithCheck(MsgAnswer::No, false);
    bool checked = false;
    EXPECT_EQ(d->MsgBoxWithCheck(QStringLiteral("a"), 36, QStringLiteral("t"), QStringLiteral("c"), checked),
              MsgAnswer::Yes);
    EXPECT_TRUE(checked);
    EXPECT_EQ(d->MsgBoxWithCheck(QStringLiteral("b"), 36, QStringLiteral("t"), QStringLiteral("c"), checked),
              MsgAnswer::No);
    EXPECT_FALSE(checked);
    EXPECT_FALSE(d->calls()[0].checkedIn);
    EXPECT_TRUE(d->calls()[1].checkedIn);
    EXPECT_EQ(d->calls()[1].checkText, QStringLiteral("c"));
}

// The default unexpected handler, set statically, is used by instances created after it. The inner
// instance's unexpected MsgBox therefore reaches seen. Guards restore in reverse order, down to
// the real instance. The handler is reset at the end because its lambda refers to the local list
// seen, which later tests must not reach.
TEST(ScriptedDialogs, GuardsRestoreThePreviousInstanceAndHandlersSeeFailures) {
    Dialogs* real = &Dialogs::instance();
    QStringList seen;
    ScriptedDialogs::setDefaultUnexpectedHandler([&seen](const QString& m) { seen << m; });
    {
        ScopedScriptedDialogs outer;
        EXPECT_EQ(&Dialogs::instance(), &outer.get());
        {
            ScopedScriptedDialogs inner;
            EXPECT_EQ(&Dialogs::instance(), &inner.get());
            MsgBox(QStringLiteral("unerwartet"));
        }
        EXPECT_EQ(&Dialogs::instance(), &outer.get());
    }
    ScriptedDialogs::setDefaultUnexpectedHandler({});
    EXPECT_EQ(&Dialogs::instance(), real);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen.first().contains(QStringLiteral("unerwartet")));
}

TEST(ScriptedDialogs, LastCallWithoutADialogIsAFailureNotACrash) {
    ScopedScriptedDialogs d;
    QStringList seen;
    d->setUnexpectedHandler([&seen](const QString& m) { seen << m; });
    const ScriptedDialogs::Call& none = d->lastCall();
    EXPECT_EQ(none.prompt, QStringLiteral("(kein Dialog erschienen)"));
    EXPECT_EQ(d->failures().size(), 1);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen.first().contains(QStringLiteral("kein Dialog")));
    // Once a dialog came, it is the last call and nothing more is recorded.
    d->expectMsgBox(MsgAnswer::OK);
    MsgBox(QStringLiteral("Fertig"));
    EXPECT_EQ(d->lastCall().prompt, QStringLiteral("Fertig"));
    EXPECT_EQ(d->failures().size(), 1);
}

// CommonDialog copies its properties into the file-dialog request and writes the chosen file name
// and filter index back. The second queued answer has no index, and FilterIndex stays 4 after it.
// Cancel is the third answer.
TEST(CommonDialog, PassesItsPropertiesAndKeepsTheFilterIndexBetweenUses) {
    ScopedScriptedDialogs d;
    d->expectFileDialog(QStringLiteral("/daten/lauf.zvt"), 4)
        .expectFileDialog(QStringLiteral("/daten/lauf2.zvt"))
        .expectFileCancel();
    CommonDialog dlg;
    dlg.DialogTitle = QStringLiteral("Datenbank speichern");
    dlg.Filter = saveFilter;
    dlg.FilterIndex = 1;
    dlg.InitDir = QStringLiteral("/daten");
    dlg.FileName = QStringLiteral("/daten/lauf.csv");

    EXPECT_TRUE(dlg.ShowSave());
    EXPECT_EQ(dlg.FileName, QStringLiteral("/daten/lauf.zvt"));
    EXPECT_EQ(dlg.FilterIndex, 4);
    const FileDialogRequest& first = d->calls()[0].file;
    EXPECT_TRUE(first.save);
    EXPECT_EQ(first.title, QStringLiteral("Datenbank speichern"));
    EXPECT_EQ(first.filter, saveFilter);
    EXPECT_EQ(first.filterIndex, 1);
    EXPECT_EQ(first.initialDir, QStringLiteral("/daten"));
    EXPECT_EQ(first.fileName, QStringLiteral("/daten/lauf.csv"));

    // The next use starts with the kind chosen last.
    EXPECT_TRUE(dlg.ShowOpen());
    EXPECT_FALSE(d->calls()[1].file.save);
    EXPECT_EQ(d->calls()[1].file.filterIndex, 4);
    EXPECT_EQ(d->calls()[1].file.fileName, QStringLiteral("/daten/lauf.zvt"));
    EXPECT_EQ(dlg.FilterIndex, 4);

    // Cancel: empty file name, the filter index stays.
    EXPECT_FALSE(dlg.ShowOpen());
    EXPECT_TRUE(dlg.FileName.isEmpty());
    EXPECT_EQ(dlg.FilterIndex, 4);
    EXPECT_TRUE(d->failures().isEmpty());
}

// qtNameFilters turns pipe filters into Qt name filters, as these cases show. A description that
// already ends in parenthesised patterns is kept. Patterns are appended otherwise, with ';'
// becoming a space. "*.*" becomes "*", and an empty pattern becomes "*". A trailing '|' adds no
// entry, and an empty string gives an empty list.
TEST(QtDialogs, FilterTextsBecomeQtNameFilters) {
    struct Case {
        QString filter;
        QStringList expected;
    };
    const Case cases[] = {
        {saveFilter,
         {QStringLiteral("CSV-Läuferdatei (*.csv)"), QStringLiteral("CSV-alte Version (*.csv)"),
          QStringLiteral("Excel-Datei (*.xls)"), QStringLiteral("Zarvento (*.zvt)"),
          QStringLiteral("Voreinstellung Zarvento/Vornamen (*.ini)")}},
        {QStringLiteral("Urkunde (*.rtf)|*.rtf|"), {QStringLiteral("Urkunde (*.rtf)")}},
        {QStringLiteral("Zeitdatei (*.erg)|*.erg"), {QStringLiteral("Zeitdatei (*.erg)")}},
        {QStringLiteral("Alle Dateien (*.*)|*.*|"), {QStringLiteral("Alle Dateien (*)")}},
        {QStringLiteral("Texte|*.txt;*.csv|"), {QStringLiteral("Texte (*.txt *.csv)")}},
        {QStringLiteral("Daten (alt) (*.dat)|*.dat|"), {QStringLiteral("Daten (alt) (*.dat)")}},
        {QStringLiteral("Ohne Muster||"), {QStringLiteral("Ohne Muster (*)")}},
        {QString(), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qtNameFilters(c.filter), c.expected) << c.filter.toStdString();
}

// Runs action on the first visible modal dialog of type T as soon as it shows; closes any dialog left
// open after a few seconds so that a failing test cannot hang.
template <class T>
void whenShown(std::function<void(T*)> action) {
    // Both timers have no parent and delete themselves through deleteLater: poll once it found the
    // dialog, watchdog after its single shot.
    auto* poll = new QTimer;
    auto* watchdog = new QTimer;
    // The dialog under test runs modally inside the call being tested, so these timer events fire
    // from its nested event loop. That is why the active modal widget is polled every 10 ms
    // instead of being waited for.
    QObject::connect(poll, &QTimer::timeout, [poll, watchdog, action] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget()); w && w->isVisible()) {
            // Polling stops before the action runs, so the action runs only once, even if another
            // modal dialog appears later.
            poll->stop();
            poll->deleteLater();
            action(w);
        }
    });
    // After 5000 ms the watchdog closes whatever modal widget is active, so a dialog the action
    // never closed cannot block the call under test.
    QObject::connect(watchdog, &QTimer::timeout, [watchdog] {
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
        watchdog->deleteLater();
    });
    poll->start(10);
    watchdog->setSingleShot(true);
    watchdog->start(5000);
}

// Types a file name as the user would. QFileDialog::selectFile leaves the name box alone while
// that box has the focus, which depends on when the window manager activates the dialog.
void typeFileName(QFileDialog* dlg, const QString& name) {
    // "fileNameEdit" is the object name of the name field in Qt's non-native file dialog. The
    // ASSERT only returns from this helper.
    auto* edit = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setText(name);
}

// Matches the exact button text and returns null when no button has it. The callers then skip the
// click, and the watchdog closes the box.
QPushButton* buttonWithText(QMessageBox* box, const QString& text) {
    for (QAbstractButton* b : box->buttons())
        if (b->text() == text)
            return qobject_cast<QPushButton*>(b);
    return nullptr;
}

// The buttons are labelled in German: Ja, Nein and Abbrechen. DefaultButton2 makes "Nein" the
// default button, and Question sets the icon. Clicking "Nein" returns No. The collected texts are
// sorted before comparing, because the button order depends on the platform's button layout.
TEST(QtDialogs, MessageBoxHasGermanButtonsAndReturnsTheChosenAnswer) {
    QtDialogs real;
    QStringList texts;
    QString defaultText;
    whenShown<QMessageBox>([&](QMessageBox* box) {
        for (QAbstractButton* b : box->buttons())
            texts << b->text();
        defaultText = box->defaultButton() ? box->defaultButton()->text() : QString();
        // The markup in the prompt comes back unchanged as the box text.
        EXPECT_EQ(box->text(), QStringLiteral("<b>Speichern?</b>"));   // shown as plain text
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        if (QPushButton* no = buttonWithText(box, QStringLiteral("Nein")))
            no->click();
    });
    const int answer = real.MsgBox(QStringLiteral("<b>Speichern?</b>"),
                                   MsgStyle::YesNoCancel + MsgStyle::Question + MsgStyle::DefaultButton2,
                                   QStringLiteral("Zarvento"));
    EXPECT_EQ(answer, MsgAnswer::No);
    texts.sort();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Abbrechen"), QStringLiteral("Ja"), QStringLiteral("Nein")}));
    EXPECT_EQ(defaultText, QStringLiteral("Nein"));
}

// The fourth argument becomes the check box's text. Ticking it and clicking "Ja" returns Yes and
// sets checked to true.
TEST(QtDialogs, MessageBoxWithCheckBoxReportsTheBoxState) {
    QtDialogs real;
    whenShown<QMessageBox>([](QMessageBox* box) {
        ASSERT_NE(box->checkBox(), nullptr);
        EXPECT_EQ(box->checkBox()->text(), QStringLiteral("Meldungen Speichern überspringen?"));
        box->checkBox()->setChecked(true);
        if (QPushButton* yes = buttonWithText(box, QStringLiteral("Ja")))
            yes->click();
    });
    bool checked = false;
    const int answer = real.MsgBoxWithCheck(QStringLiteral("Vorname speichern?"), 36, QStringLiteral("Zuordnung Vornamen"),
                                            QStringLiteral("Meldungen Speichern überspringen?"), checked);
    EXPECT_EQ(answer, MsgAnswer::Yes);
    EXPECT_TRUE(checked);
}

// Accept returns the edited text. Reject returns an empty QString, not the default "10:00:00".
TEST(QtDialogs, InputBoxReturnsTheTextAndEmptyWhenCancelled) {
    QtDialogs real;
    whenShown<QInputDialog>([](QInputDialog* dlg) {
        EXPECT_EQ(dlg->textValue(), QStringLiteral("0:00:00"));
        dlg->setTextValue(QStringLiteral("0:05:00"));
        dlg->accept();
    });
    EXPECT_EQ(real.InputBox(QStringLiteral("Zeitvorgabe im Format 0:00:00"), QStringLiteral("Zeitvorgabe"),
                            QStringLiteral("0:00:00")),
              QStringLiteral("0:05:00"));
    whenShown<QInputDialog>([](QInputDialog* dlg) { dlg->reject(); });
    EXPECT_EQ(real.InputBox(QStringLiteral("Start um 0:00:00"), QStringLiteral("Startzeit"), QStringLiteral("10:00:00")),
              QString());
}

// The request's filter index 3 selects the Excel entry when the dialog opens, and the dialog
// starts in initialDir. Choosing the Zarvento filter reports index 4. Cancel returns an empty name
// and keeps the requested index 3.
TEST(QtDialogs, FileDialogSelectsAndReportsTheFilterByIndex) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QtDialogs real;
    QString shownFilter;
    QString shownDir;
    whenShown<QFileDialog>([&](QFileDialog* dlg) {
        shownFilter = dlg->selectedNameFilter();
        shownDir = dlg->directory().absolutePath();
        dlg->selectNameFilter(QStringLiteral("Zarvento (*.zvt)"));
        typeFileName(dlg, dir.filePath(QStringLiteral("lauf.zvt")));
        QMetaObject::invokeMethod(dlg, "accept");
    });
    FileDialogRequest request;
    request.save = true;
    request.title = QStringLiteral("Datenbank speichern");
    request.filter = saveFilter;
    // Counts from 1, so 3 is the Excel entry.
    request.filterIndex = 3;
    request.initialDir = dir.path();
    const FileDialogResult r = real.fileDialog(request);
    EXPECT_EQ(shownFilter, QStringLiteral("Excel-Datei (*.xls)"));
    EXPECT_EQ(shownDir, QDir(dir.path()).absolutePath());
    EXPECT_EQ(r.fileName, dir.filePath(QStringLiteral("lauf.zvt")));
    EXPECT_EQ(r.filterIndex, 4);

    whenShown<QFileDialog>([](QFileDialog* dlg) { dlg->reject(); });
    const FileDialogResult cancelled = real.fileDialog(request);
    EXPECT_TRUE(cancelled.fileName.isEmpty());
    EXPECT_EQ(cancelled.filterIndex, 3);
    // The open dialog hands a typed name that does not exist to its caller, which reports it.
    whenShown<QFileDialog>([&](QFileDialog* dlg) {
        typeFileName(dlg, dir.filePath(QStringLiteral("fehlt.csv")));
        QMetaObject::invokeMethod(dlg, "accept");
    });
    FileDialogRequest open;
    open.title = QStringLiteral("Datenbank öffnen");
    open.filter = QStringLiteral("CSV-Läuferdatei (*.csv)|*.csv|Zarvento (*.zvt)|*.zvt|");
    open.initialDir = dir.path();
    // The open dialog returns the typed path unchanged, even though no such file exists.
    EXPECT_EQ(real.fileDialog(open).fileName, dir.filePath(QStringLiteral("fehlt.csv")));

    // An old Windows folder as start folder is ignored.
    QString openedIn;
    whenShown<QFileDialog>([&](QFileDialog* dlg) {
        openedIn = dlg->directory().absolutePath();
        dlg->reject();
    });
    // A Windows drive path as start folder does not decide where the dialog opens. It opens in a
    // folder that exists, and one without "daten" in its path.
    open.initialDir = QStringLiteral("c:\\daten\\");
    EXPECT_TRUE(real.fileDialog(open).fileName.isEmpty());
    EXPECT_FALSE(openedIn.contains(QStringLiteral("daten")));
    EXPECT_TRUE(QDir(openedIn).exists()) << openedIn.toStdString();
}

}  // namespace
