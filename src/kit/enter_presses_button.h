// Enter presses the push button or tool button that has the keyboard focus, in every window.
#pragma once

class QCoreApplication;

// Watches the key presses of the whole program. Qt lets Enter press a focused button only in a
// dialog and only when the button may become the default; the main window's buttons and those
// kept from being a default (so that Enter in a field does nothing) would answer Space alone.
// Enter in any other control keeps its meaning there.
void Press_Focused_Button_On_Enter(QCoreApplication& app);
