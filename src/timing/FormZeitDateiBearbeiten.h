// The time-file editor "Zeitmessung bearbeiten": a secondary window, always modeless, where the
// results office reviews a time-capture file arrival by arrival before the times go into the
// runner grid. Each row carries the mark "i.O." (a confirmed arrival): only marked rows can be
// edited, and marked rows stay when the capture file is read again while the capture goes on.
// The window inserts and deletes arrivals, marks rows, writes dated copies of what it shows and
// hands its arrivals to the time import. Its options choose how and where the import writes
// the times; the import and the row check read them while the window is open.
#pragma once

#include "platform/CommonDialog.h"
#include "timing/Einlaufzeile.h"
#include "timing/Zeitimport.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

class CommandBar;
class DataGrid;
class DataGridView;
class FormZarvento;
class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTimer;

class FormZeitDateiBearbeiten : public QWidget {
    Q_OBJECT
public:
    // Loads the window for the main window (owned by it, destroyed with it): empty grid, the
    // initial options enabled by the duathlon mode, the one-shot raise armed.
    explicit FormZeitDateiBearbeiten(FormZarvento& hauptfenster);
    ~FormZeitDateiBearbeiten() override;

    // ---- controls ---------------------------------------------------------------------------
    CommandBar* Coolbar2 = nullptr;  // btnZÖffnen, btnZSpeichern, btnPlaceholder, btnZEnde
    DataGrid* sevZeitdateiBearbeiten = nullptr;
    DataGridView* sevZeitdateiBearbeitenView = nullptr;
    QLabel* Label3 = nullptr;  // the rules of the window
    QGroupBox* FrameZeitzuordnung = nullptr;  // "Zeitzuordnung für"
    QGroupBox* FrameLauf = nullptr;           // "Lauf:"
    QRadioButton* OptionZeitErgänzen = nullptr;
    QRadioButton* OptionZeitÜberschreiben = nullptr;
    QRadioButton* OptionZeitLöschen = nullptr;
    QRadioButton* ZeitzuordnungAlle = nullptr;
    QRadioButton* ZeitzuordnungA = nullptr;  // Bike
    QRadioButton* ZeitzuordnungB = nullptr;  // Run
    QRadioButton* ZeitzuordnungC = nullptr;  // Swim, never enabled
    QCheckBox* chkDuathlonEndzeitRunTime = nullptr;
    QGroupBox* FrameMarkierung = nullptr;     // "Markierung geprüfter Daten"
    std::array<QPushButton*, 2> GridZeitdateiBearbeiten{};  // 0 insert, 1 delete
    QPushButton* ZeitdateiAlleMarkieren = nullptr;
    QPushButton* ZeitdatenDeMarkieren = nullptr;
    QPushButton* ZeitdatenBisMarkieren = nullptr;
    QPushButton* ZeitdatenEinlesenNach = nullptr;  // "OK": hand-over to the import
    QLabel* Label5 = nullptr;
    QMenu* MenuPopUp = nullptr;
    std::array<QAction*, 2> mnuPopUp{};  // 0 insert, 1 delete
    QStatusBar* xpStatusBar = nullptr;
    QLabel* Statuspanel1 = nullptr;      // panel "1"
    QTimer* Timer1 = nullptr;            // 500 ms, one shot: brings the window to the front
    CommonDialog CommonDialogDatei;

    // ---- commands ---------------------------------------------------------------------------
    void Coolbar2_ButtonClick(const QString& key);
    // Opens a time file as the import reads it: a file the import refuses is refused with the
    // import's message and the rows stay. A large file is read with the window answering and
    // the progress in the status panel; meanwhile the commands that change or save rows are
    // disabled, and closing the window waits until the file is in.
    void ZeitdateiÖffnen();
    // Writes a dated copy of every row; false (and reported) when it could not be written.
    bool ZeitdateiSpeichern();
    void ZeitdateiBearbeitenBeenden();
    void GridZeitdateiBearbeiten_Click(int index);  // 0 insert with a question, 1 delete
    void mnuPopUp_Click(int index);                 // 0 insert without a question, 1 delete
    void ZeitdateiAlleMarkieren_Click();
    void ZeitdatenDeMarkieren_Click();
    void ZeitdatenBisMarkieren_Click();
    void ZeitdatenEinlesenNach_Click();
    void Timer1_Timer();
    void Form_Resize();

    // The options as the import reads them.
    Zeitimportoptionen Optionen() const;
    // Closed windows are unloaded: the next opening starts empty with the initial options.
    bool entladen() const { return entladen_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void bauen();
    void verbinden();
    void neuNummerieren();
    void einfügen(bool mitFrage);
    void löschen();
    void zielGewählt();
    // Writes every row to the copy at `pfad` (crash-safe). A failure is reported; false then.
    bool kopieSchreiben(const QString& pfad);
    void abfragenEntfernen();
    void dateiÖffnen();
    // Takes from the user (true) or gives back what could change or save the rows while a
    // file is read in: the tool bar, the mark and insert buttons, the hand-over and the grid.
    void ladenSperren(bool sperren);

    QPointer<FormZarvento> hauptfenster_;
    bool entladen_ = false;
    bool lädt_ = false;                   // a time file is being read in ("Öffnen")
    bool schließenNachDemLaden_ = false;  // a close request came while a file was read in
    QList<QPair<QWidget*, bool>> gesperrt_;  // what ladenSperren took, with its state before
};

// The loaded editor of the main window, or nullptr.
FormZeitDateiBearbeiten* ZeitdateiEditorGeladen(FormZarvento& f);

// The tool-bar command "Zeitmessung bearbeiten": loads the editor when it is not loaded and
// shows it modeless beside the main window.
void ZeitdateiBearbeitenAnzeigen(FormZarvento& f);

// "Ende" of the program: an open editor that holds rows writes its dated copy without asking,
// since its corrections exist nowhere else. False when a copy was due and could not be
// written (reported); true otherwise.
bool ZeitdateiEditorVorDemEndeSichern(FormZarvento& f);

// The name of a dated copy: the file last opened in the editor followed by "_", the date,
// "_", the time with "." for ":" and ".erg" (lauf.erg_13.12.2026_19.05.12.erg). Without an
// opened file the copy goes into the work folder ("_13.12.2026_19.05.12.erg"). A name already
// taken gets "_2", "_3", ... before ".erg", so no earlier copy is replaced.
QString ZeitdateiKopieName(const QString& bearbeiteteDatei, const QDateTime& zeitpunkt);

// Merges a time file's arrivals into the editor's grid. With `behalten` the marked rows stay
// (unmarked ones go) and only arrivals whose time is later than that of the last row are
// appended; otherwise the grid takes every arrival. Arrival numbers stay as the file has them.
// `fortschritt` runs after every arrival with the arrivals gone through and their number.
void ZeitdateiZusammenführen(DataGrid& grid, const QList<Einlaufzeile>& arrivals, bool behalten,
                             const std::function<void(qsizetype erledigt, qsizetype gesamt)>& fortschritt = {});
