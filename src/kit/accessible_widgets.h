// What a screen reader on this desktop is not told by Qt's own accessibility: a choice list is
// named by its value instead of its label, a plain top-level window reads as a "filler", and a
// line edit's clear button has no name.
#pragma once

class QLineEdit;
class QString;

// Installs the program's own interfaces beside Qt's: choice lists named by their accessible name
// or their label (the value stays their value), top-level plain widgets as windows. Once per program.
void Install_Accessible_Widgets();

// A label's text as the name of the control it stands for: no mnemonic, no colon.
QString Label_Name(QString text);

// Names and describes the clear button of a line edit with its clear button enabled.
void Name_Clear_Button(QLineEdit* edit, const QString& name, const QString& description);
