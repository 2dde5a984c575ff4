// Ending the program: closing the main window and the command "Ende". Both offer to save the
// runner database, then write the program settings file and the first-name list so that the
// next start finds them. The user can still change their mind at the question.
#pragma once

class FormZarvento;

// The main window is being closed. Sets cancel to keep the window open and the program
// running. Errors of a step do not stop the closing; the next step runs.
void Form_Unload(FormZarvento& f, bool& cancel);

// The command "Ende": the same questions; after storing, the program ends at once.
void ProgrammBeenden(FormZarvento& f);

// Writes the program settings file (path in txtOptionen, the race's settings file named after
// its marker) and the first-name list of the program folder. False when a write failed (the
// writer has reported it).
bool SchließenUndSpeichern(FormZarvento& f);

// Print jobs still queued (certificates or a list sent just before closing) reach their
// printer before the program ends: the window waits with the wait frame, its commands locked,
// and a job that fails is reported as any other. Then the LibreOffice kept ready for the
// queue ends.
void DruckaufträgeAbwarten(FormZarvento& f);

// Runs Form_Unload whenever the main window gets a close request. A request that comes while a
// long operation runs (an operation of the busy pattern, or the "Bitte Warten!" frame is shown)
// waits until the outermost operation has ended, whatever nested ones hide the frame before,
// and is then handled as usual, so that no half-read grid is saved.
void verbindeBeendenHandler(FormZarvento& f);

// Ending by a signal of the system (SIGTERM at shut-down, SIGHUP at log-out, SIGINT from a
// terminal): an open time-file editor that holds rows writes its dated copy first (its
// corrections exist nowhere else, as at "Ende"), the LibreOffice kept ready for the print queue
// and a running conversion end, then the program ends at once with status 128 + the signal's
// number. Nothing is asked, since nobody answers a dialog at a shut-down (only a copy that
// cannot be written is reported, as at "Ende", since its corrections are then lost), and nothing
// else is written: every arrival of a capture is on disk already, and saving the runner database without
// the user's answer could replace the file with a grid the user did not mean to keep. Queued
// print jobs are dropped unprinted, never counted as printed. Installed once at the start; `f`
// is the main window, or null in a program without one.
void BeiSignalBeenden(FormZarvento* f);
