// Combo boxes named for screen readers by their caption. Qt's own combo box interface on Linux
// answers the current text when asked for the name, whatever accessible name or buddy label the
// box has, so that a reader (or a test driving the window) cannot tell the boxes apart. This
// interface takes the name as every other widget does (the accessible name, else the buddy
// label's text) and keeps the value, the popup list and the open/close actions as Qt gives them.
// The entry shown is also its text (the only place AT-SPI offers a reader for it), and the list's
// current item is kept selected, so that a reader can tell which entry is chosen.
#pragma once

// Makes every combo box created from now on use this interface. Safe to call more than once;
// needs the application object.
void installAccessibleComboBoxNames();
