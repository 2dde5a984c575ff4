// The window "Läuferanzahl": the runner counts in a small table of its own. It computes
// nothing; the count writes its boxes whether or not it is shown. It is created on first use,
// shown modeless without an owner, and closing it unloads it (the next count or showing creates
// it anew with empty boxes).
#pragma once

#include <QDialog>
#include <array>

class FormZarvento;
class QGroupBox;
class QLabel;
class QLineEdit;

class FormLäuferanzahl : public QDialog {
public:
    explicit FormLäuferanzahl(QWidget* parent = nullptr);
    ~FormLäuferanzahl() override;

    QGroupBox* Frame1 = nullptr;  // "Anzahl Läufer"
    std::array<QLabel*, 5> lblHauptlaufStrecke{};  // 1..4
    QLineEdit* Typ1M = nullptr;
    QLineEdit* Typ1W = nullptr;
    QLineEdit* Typ2M = nullptr;
    QLineEdit* Typ2W = nullptr;
    QLineEdit* Typ3M = nullptr;
    QLineEdit* Typ3W = nullptr;
    QLineEdit* Typ4M = nullptr;
    QLineEdit* Typ4W = nullptr;
    QLineEdit* SummeTyp1 = nullptr;
    QLineEdit* SummeTyp2 = nullptr;
    QLineEdit* SummeTyp3 = nullptr;
    QLineEdit* SummeTyp4 = nullptr;
    QLineEdit* LäuferWalker = nullptr;
    QLineEdit* LäuferSumme = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
};

// The loaded window, or nullptr when it is not loaded.
FormLäuferanzahl* FormLäuferanzahlGeladen();
// The loaded window; creates it unseen when it is not loaded.
FormLäuferanzahl& FormLäuferanzahlLaden();

// The tool-bar command "Läuferanzahl" (btnLäuferanzahl): counts with the wait frame, then shows
// the window modeless (an open one comes to the front).
void btnLäuferanzahl_Click(FormZarvento& f);
