// The error window "Fehlermanager": a secondary window of the main window, always modeless, that
// shows a copy of the problem list G().Fehlermeldungen so that it can stay open beside the runner
// grid while the users correct the rows. The bib computation and the time import put their list
// into it; the tool-bar button "Fehlermanager" opens it without touching its text.
#pragma once

#include <QWidget>

class FormZarvento;
class QPlainTextEdit;
class QPushButton;

class FormZeitError : public QWidget {
    Q_OBJECT
public:
    // A window of its own (owned by the main window, destroyed with it), empty box.
    explicit FormZeitError(QWidget* owner);

    QPlainTextEdit* txtFehlermanager = nullptr;
    QPushButton* Command1 = nullptr;  // "weiter"
    QPushButton* Command2 = nullptr;  // "Fehlermeldungen löschen"

    // "weiter": closes and unloads the window; the problem list keeps its content.
    void Command1_Click();
    // "Fehlermeldungen löschen": empties the box and the problem list; the window stays open.
    void Command2_Click();

    // Closed windows are unloaded: they are gone for the next opening, which starts empty.
    bool entladen() const { return entladen_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool entladen_ = false;
};

// The loaded error window of the main window, or nullptr when none is loaded.
FormZeitError* FehlerfensterGeladen(FormZarvento& f);

// Loads the window when it is not loaded (empty box) and returns it.
FormZeitError& FehlerfensterLaden(FormZarvento& f);

// Shows the error window modeless and brings it forward. mitText: its box first takes the whole
// of G().Fehlermeldungen (what the bib computation and the time import do); without it the box
// keeps what it shows (the tool-bar button), so a window that was closed opens empty.
void FehlerfensterZeigen(FormZarvento& f, bool mitText);

// The tool-bar command "Fehlermanager": the window without touching its text.
void FehlermanagerAnzeigen(FormZarvento& f);
