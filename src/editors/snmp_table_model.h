// The request table as a Qt model: 900 rows, model column c holding field c. The view's headers
// are the table's fixed parts: the horizontal header is the header row, the vertical header the
// numbering column, so table column k is model column k - 1.
#pragma once

#include "editors/engine/snmp_table_editor.h"
#include "editors/view_text_grid.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <functional>
#include <vector>

// Drawn for each character of a password in its cell.
inline constexpr QChar Password_Mask_Char = QChar(0x25CF);

class UI_Text_Table;

// Rows from the first blank IP address on are drawn greyed: a save drops them. Cells the device
// cannot store as typed are marked, their hint (and accessible description) saying why. A row that
// holds nothing but its Enable text shows no Enable box, whatever that text. The model follows the
// document and never writes to it itself: an edit goes to the editor, which turns it into an undo step.
class SNMP_Table_Model : public QAbstractTableModel {
    Q_OBJECT
public:
    SNMP_Table_Model(SNMP_Table_Editor& editor, const UI_Text_Table& texts, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // 22 column titles and 22 header hints, in column order.
    void Set_Headers(const QStringList& titles, const QStringList& hints);

    // The colour of a row's number (a request test's outcome); an invalid colour for none.
    std::function<QColor(int row)> Row_Colour;
    void Row_Colours_Changed(int first, int last) { emit headerDataChanged(Qt::Vertical, first, last); }

    // Cells marked besides those the device cannot store, and hints besides their warnings; a
    // hint is asked for only when it is shown.
    std::function<bool(int row, int field)> Marked;
    std::function<QString(int row, int field)> Hint;

    // The row index where the saved table ends (its first blank IP address).
    int Table_End() const { return end_; }
    // The cell holds something of the user's: an Enable alone in an otherwise empty row does not.
    bool Cell_In_Use(const QModelIndex& index) const;

private:
    const SNMP_Request& Row(const QModelIndex& index) const;
    const QString& Text(const QModelIndex& index) const;
    void Rows_Changed(int first, int last);
    // Follows the end of the table, repainting the rows that crossed it.
    void Update_End();
    // Enabled Get rows that write the same Position as another one.
    bool Shares_Position(int row) const;
    void Update_Shared_Positions();

    SNMP_Table_Editor& editor_;
    const SNMP_Table_Document& document_;
    const UI_Text_Table& texts_;
    int end_ = 0;
    std::vector<int> shared_positions_; // Shared_Position_Rows of the table
    QStringList titles_;
    QStringList hints_;
};
