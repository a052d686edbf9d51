// SIGTERM and SIGINT close the main window as its close box does, so the settings are saved when
// the session ends or the program is stopped from a terminal.
#pragma once

class QWidget;

// Installs the handlers; called first in main, so no signal finds the default action (instant
// death) while the window is being built. A signal caught before the window exists waits for it.
void Catch_Termination_Signals();

// Closes `window` on a caught signal, once the event loop runs.
void Close_On_Termination_Signal(QWidget* window);
