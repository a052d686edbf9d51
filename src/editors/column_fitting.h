// The request table's column widths: those the user set, kept in the settings; OID and Mnemonic
// fitted to their texts at each showing; titles wrapped, never narrower than their longest word.
#pragma once

#include <QObject>

class Grid_Table_View;
class SNMP_Table_Document;
struct Application_Settings;

class Column_Fitting : public QObject {
    Q_OBJECT
public:
    // Gives the columns their first widths and follows the user's changes from then on.
    Column_Fitting(Grid_Table_View& view, const SNMP_Table_Document& document, Application_Settings& settings,
                   QObject* parent = nullptr);

    // Widens columns whose title has a word longer than the column, then fits the header's height.
    void Fit_Titles();
    // At each showing: the widths the user set, and OID and Mnemonic fitted to their texts.
    void Fit_Columns();

private:
    // The header row as tall as the longest wrapped title needs.
    void Fit_Header();
    // A width the user gave a column, kept in the settings.
    void Remember_Width(int section, int width);

    Grid_Table_View& view_;
    const SNMP_Table_Document& document_;
    Application_Settings& settings_;
    // The widths are being set here, not by the user.
    bool sizing_ = false;
};
