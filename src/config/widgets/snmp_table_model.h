// The request table as a Qt model: 900 rows, model column c holding field c. The view's headers
// are the table's fixed parts: the horizontal header is the header row, the vertical header the
// numbering column, so table column k is model column k - 1.
#pragma once

#include "config/snmp_request_table.h"
#include "config/widgets/view_text_grid.h"

#include <QAbstractTableModel>
#include <QStringList>

// Drawn for each character of a password in its cell.
inline constexpr QChar Password_Mask_Char = QChar(0x25CF);

class UI_Text_Table;

// Rows from the first blank IP address on are drawn greyed: a save drops them. Cells the device
// cannot store as typed are marked, their hint saying why.
class SNMP_Table_Model : public QAbstractTableModel {
    Q_OBJECT
public:
    SNMP_Table_Model(SNMP_Request_Table& table, const UI_Text_Table& texts, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // 22 column titles and 22 header hints, in column order.
    void Set_Headers(const QStringList& titles, const QStringList& hints);

    // The table was replaced behind the model (reset, load): everything is repainted while the
    // view keeps its current cell, which a model reset would lose.
    void Table_Changed();

    // Between these, writes announce nothing; End_Bulk announces the changed rows at once, so a
    // whole-table row shift does not repaint cell by cell.
    void Begin_Bulk();
    void End_Bulk();

    // The row index where the saved table ends (its first blank IP address).
    int Table_End() const { return end_; }

private:
    QString& Text(const QModelIndex& index) const;
    void Rows_Changed(int first, int last);
    // Follows the end of the table, repainting the rows that crossed it.
    void Update_End();

    SNMP_Request_Table& table_;
    const UI_Text_Table& texts_;
    int end_ = 0;
    QStringList titles_;
    QStringList hints_;
    bool bulk_ = false;
    int bulk_first_ = -1;
    int bulk_last_ = -1;
};

// Bulk writes for the length of a scope.
class SNMP_Bulk_Edit {
public:
    explicit SNMP_Bulk_Edit(SNMP_Table_Model& model) : model_(model) { model_.Begin_Bulk(); }
    ~SNMP_Bulk_Edit() { model_.End_Bulk(); }
    SNMP_Bulk_Edit(const SNMP_Bulk_Edit&) = delete;
    SNMP_Bulk_Edit& operator=(const SNMP_Bulk_Edit&) = delete;

private:
    SNMP_Table_Model& model_;
};
