// SIGTERM and SIGINT close the main window as its close box does, so the settings are saved when
// the session ends or the program is stopped from a terminal.
#pragma once

class QWidget;

// Installs the handlers; called first in main, so no signal finds the default action (instant
// death) while the window is being built. A signal caught before the window exists waits for it.
void Catch_Termination_Signals();

// Set on the window while it closes because of a signal.
inline constexpr const char* Closing_On_Signal_Property = "closing_on_signal";

// Closes `window` on a caught signal, once the event loop runs.
void Close_On_Termination_Signal(QWidget* window);
