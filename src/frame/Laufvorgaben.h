// Loading a race's settings file ("Lauf laden") and saving the race's settings on the
// settings tab's button "sichern".
#pragma once

class FormZarvento;

// Loads a race settings file into the settings controls: the file a database just read has
// named (G().LaufdateiAusDatenbank, else G().LaufdateiImDatenbankordner), or else one chosen in
// the dialog "Lauf laden" after the current race's settings were saved into the race file
// loaded last. Then the program settings are saved, the bib-range check is armed, the year
// column of Grid1 is set for a pyramid race, and the window is given back to the user.
// A file that is refused or cannot be read never becomes G().AktuelleLaufdatei, and status
// panel 2 does not call it loaded; G().GewählteDatei names the chosen file only when it was
// read (cancelled, missing, refused or unreadable: it keeps the file before). Loaded inside
// another operation (a database being read), it hands nothing back early: the tool bars, the
// data frame, the tab strip and the pointer stay with that operation until it ends.
// It neither rebuilds the global age-class table nor changes the duathlon mode.
void LaufLaden(FormZarvento& f);

// "sichern": saves the race's settings into the race file the database named, while that name
// is pending; otherwise into the race file loaded last (G().AktuelleLaufdatei); with neither,
// nothing happens. A failed write is reported.
void cmdIniLokalSichern_Click(FormZarvento& f);

// Connects the settings tab's button "sichern" (cmdIniLokalSichern).
void verbindeLaufvorgabenHandler(FormZarvento& f);
