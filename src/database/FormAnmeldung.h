// The registration window "Anmeldung": a registration e-mail pasted or dropped into it is read
// into the left column, the runner it names is looked up in the runner grid and shown in the
// right column with every differing value red; ">" and ">>>" copy values across, and
// "Daten in Datenbank übernehmen" enters the right column into the grid, into the runner found
// or as a new row, each with the row check.
#pragma once

#include <QDialog>
#include <array>

class FormZarvento;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

class FormAnmeldung : public QDialog {
public:
    // A window of the main window (no task-bar entry of its own), of a fixed size.
    explicit FormAnmeldung(FormZarvento& hauptfenster);
    ~FormAnmeldung() override;

    QPlainTextEdit* Anmldg_EingabeMailText = nullptr;
    QPushButton* cmdDatenLöschen = nullptr;  // "X"
    QLineEdit* Anmldg_Laufveranstaltung = nullptr;
    QLineEdit* Anmldg_Name = nullptr;
    QLineEdit* Anmldg_Vorname = nullptr;
    QLineEdit* Anmldg_Geburtsdatum = nullptr;
    QLineEdit* Anmldg_Geschlecht = nullptr;
    QLineEdit* Anmldg_Verein = nullptr;
    QLineEdit* Anmldg_Walker = nullptr;
    QLineEdit* Anmldg_Strecke = nullptr;
    QLineEdit* Anmldg_Mail = nullptr;  // invisible
    QPushButton* cmd_Name = nullptr;
    QPushButton* cmd_Vorname = nullptr;
    QPushButton* cmd_Geburtsdatum = nullptr;
    QPushButton* cmd_Geschlecht = nullptr;
    QPushButton* cmd_Verein = nullptr;
    QPushButton* cmd_Walker = nullptr;
    QPushButton* cmd_Strecke = nullptr;
    QLineEdit* DB_Laufveranstaltung = nullptr;
    QLineEdit* DB_Name = nullptr;
    QLineEdit* DB_Vorname = nullptr;
    QLineEdit* DB_Geburtsdatum = nullptr;
    QLineEdit* DB_Geschlecht = nullptr;
    QLineEdit* DB_Verein = nullptr;
    QLineEdit* DB_Walker = nullptr;
    QLineEdit* DB_Strecke = nullptr;
    QPushButton* cmdAllesÜbernehmen = nullptr;  // ">>>"
    QPushButton* cmdAnmeldung = nullptr;        // "Daten in Datenbank übernehmen"
    QTimer* Timer = nullptr;                    // 250 ms, shows the window again after an entry
    QLabel* lblHinweis = nullptr;               // says when a text held no registration

    void Anmldg_EingabeMailText_Change();
    void cmdAllesÜbernehmen_Click();
    void cmdAnmeldung_Click();
    void cmdDatenLöschen_Click();
    void Timer_Timer();

    // Background of a DB_ box: &HFFFFFF white or &HFF red.
    static int Hintergrund(const QLineEdit* box);

private:
    struct Zeile {
        QLineEdit* anmeldung;
        QPushButton* kopieren;  // null for the race row
        QLineEdit* datenbank;
    };
    std::array<Zeile, 8> zeilen() const;
    void boxenLeeren();
    void eintragen();

    FormZarvento& f_;
    // The runner this window's own parse found, by identity; 0 when it found nobody. A name
    // search of the main window, or the clipboard watch, between the parse and the entry
    // must not send the entry to another runner.
    quint64 gefunden_ = 0;
};

// The loaded window, or nullptr.
FormAnmeldung* FormAnmeldungGeladen();
// The tool-bar command "Anmeldung": shows the window modeless (created on first use; an open
// one comes to the front).
void btnAnmeldung_Click(FormZarvento& f);
