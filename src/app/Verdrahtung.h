#pragma once
class FormZarvento;

// Connects the handlers of every part of the program to the main window's controls. Runs once,
// after the window is built and before start-up, so that building the window runs no handler.
void HandlerVerbinden(FormZarvento& f);
