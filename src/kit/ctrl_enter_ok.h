// Ctrl+Enter presses a dialog's OK button wherever the focus is in the dialog.
#pragma once

class QCoreApplication;

// Watches the key presses of the whole program: Ctrl+Return or Ctrl+Enter in a dialog clicks its
// button named "Btn_OK" when that button is shown and enabled. Plain Enter keeps its meaning in
// each field (a jump in a grid, a new line in a list), so the modifier is what makes it safe.
void Press_OK_On_Ctrl_Enter(QCoreApplication& app);
