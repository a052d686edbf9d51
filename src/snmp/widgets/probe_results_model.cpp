#include "snmp/widgets/probe_results_model.h"

#include "snmp/probe_texts.h"
#include "workspace/ui_text_table.h"

#include <algorithm>

QColor Probe_Result_Colour(const Probe_Result& result)
{
    switch (result.outcome) {
    case Probe_Outcome::Answered:
        return result.fit == Fit_Problem::None ? QColor(0xC8, 0xE6, 0xC9) : QColor(0xFF, 0xF1, 0x76);
    case Probe_Outcome::Authentication_Failure:
    case Probe_Outcome::Unknown_User:
        return QColor(0xFF, 0xCC, 0x80);
    case Probe_Outcome::No_Such_Object:
    case Probe_Outcome::No_Such_Instance:
    case Probe_Outcome::Agent_Error:
        return QColor(0xEF, 0x9A, 0x9A);
    case Probe_Outcome::Time_Out:
    case Probe_Outcome::Not_Reachable:
        return QColor(0xCF, 0xD8, 0xDC);
    }
    return {};
}

Probe_Results_Model::Probe_Results_Model(const UI_Text_Table& texts, QObject* parent)
    : QAbstractTableModel(parent), texts_(texts)
{
}

int Probe_Results_Model::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(results_.size());
}

int Probe_Results_Model::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Column_Count;
}

QVariant Probe_Results_Model::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Probe_Result& r = results_[static_cast<size_t>(index.row())];
    if (role == Qt::BackgroundRole && (index.column() == Row || index.column() == Outcome))
        return Probe_Result_Colour(r);
    if (role == Qt::TextAlignmentRole && (index.column() == Row || index.column() == Round_Trip))
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
    case Row: return r.table_row + 1;
    case Outcome: return Outcome_Text(r.outcome, texts_);
    case Type: return r.value.type;
    case Value: return Value_Line(r.value);
    case Round_Trip: return QString::number(r.round_trip_ms, 'f', 1);
    case Remark: return Remark_Text(r, texts_);
    default: return {};
    }
}

QVariant Probe_Results_Model::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static constexpr int header[Column_Count] = {Text_Column_Row,   Text_Column_Outcome,    Text_Column_Type,
                                                 Text_Column_Value, Text_Column_Round_Trip, Text_Column_Remark};
    return section >= 0 && section < Column_Count ? texts_[header[section]] : QVariant();
}

void Probe_Results_Model::Add(const Probe_Result& result)
{
    const auto at = std::lower_bound(results_.begin(), results_.end(), result.table_row,
                                     [](const Probe_Result& r, int row) { return r.table_row < row; });
    const int line = static_cast<int>(at - results_.begin());
    if (at != results_.end() && at->table_row == result.table_row) {
        *at = result;
        emit dataChanged(index(line, 0), index(line, Column_Count - 1));
        return;
    }
    beginInsertRows({}, line, line);
    results_.insert(at, result);
    endInsertRows();
}

void Probe_Results_Model::Clear()
{
    beginResetModel();
    results_.clear();
    endResetModel();
}

void Probe_Results_Model::Forget_Row(int table_row)
{
    const auto at = std::find_if(results_.begin(), results_.end(),
                                 [table_row](const Probe_Result& r) { return r.table_row == table_row; });
    if (at == results_.end())
        return;
    const int line = static_cast<int>(at - results_.begin());
    beginRemoveRows({}, line, line);
    results_.erase(at);
    endRemoveRows();
}

std::optional<Probe_Result> Probe_Results_Model::Result_Of_Row(int table_row) const
{
    const auto at = std::lower_bound(results_.begin(), results_.end(), table_row,
                                     [](const Probe_Result& r, int row) { return r.table_row < row; });
    if (at == results_.end() || at->table_row != table_row)
        return std::nullopt;
    return *at;
}

void Probe_Results_Model::Texts_Changed()
{
    emit headerDataChanged(Qt::Horizontal, 0, Column_Count - 1);
    if (!results_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, Column_Count - 1));
}
