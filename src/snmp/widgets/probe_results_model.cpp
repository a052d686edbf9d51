#include "snmp/widgets/probe_results_model.h"

#include "snmp/probe_texts.h"
#include "workspace/ui_text_table.h"

#include <algorithm>

// An answer is green only if nothing is wrong with its fit, otherwise yellow. Orange stands for
// rejected credentials, red for other errors, and blue-grey for no contact.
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
    case Probe_Outcome::Not_Sent:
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
    // A table's cells have no children, so a valid parent gets zero.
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
    const bool earlier = !this_run_[static_cast<size_t>(index.row())];
    // Lines from an earlier run get grey text and, by the test below, no outcome colour, so they
    // cannot pass for fresh results.
    if (role == Qt::ForegroundRole && earlier)
        return QColor(Qt::gray);
    if (role == Qt::BackgroundRole && (index.column() == Row || index.column() == Outcome) && !earlier)
        return Probe_Result_Colour(r);
    if (role == Qt::TextAlignmentRole && (index.column() == Row || index.column() == Round_Trip))
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
    // table_row counts from 0 and people from 1: row 0 is shown as 1.
    case Row: return r.table_row + 1;
    case Outcome: return Outcome_Text(r.outcome, texts_);
    case Type: return r.value.type;
    case Value: return Value_Line(r.value);
    // A probe that was not sent has no time, and the cell stays empty instead of showing 0.0.
    case Round_Trip: return r.Sent() ? QString::number(r.round_trip_ms, 'f', 1) : QString();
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

namespace {

bool Before_Row(const Probe_Result& r, int row)
{
    return r.table_row < row;
}

} // namespace

void Probe_Results_Model::Begin_Run()
{
    // Without lines there is no last index for the signal.
    if (results_.empty())
        return;
    this_run_.assign(results_.size(), false);
    emit dataChanged(index(0, 0), index(rowCount() - 1, Column_Count - 1));
}

void Probe_Results_Model::Add(const std::vector<Probe_Result>& results)
{
    // Lines already listed change in place, with one signal for the span they cover.
    std::vector<Probe_Result> fresh;
    int first = rowCount();
    int last = -1;
    for (const Probe_Result& r : results) {
        const auto at = std::lower_bound(results_.begin(), results_.end(), r.table_row, Before_Row);
        if (at == results_.end() || at->table_row != r.table_row) {
            // Set aside, since inserting now would shift the line numbers already collected in the
            // span.
            fresh.push_back(r);
            continue;
        }
        *at = r;
        const int line = static_cast<int>(at - results_.begin());
        this_run_[static_cast<size_t>(line)] = true;
        first = std::min(first, line);
        last = std::max(last, line);
    }
    if (last >= 0)
        emit dataChanged(index(first, 0), index(last, Column_Count - 1));
    if (fresh.empty())
        return;
    // New lines go in as few insertions as there are gaps they fill: a whole table answered in
    // order is one insertion per batch. From the back, so the places found stay valid.
    std::stable_sort(fresh.begin(), fresh.end(),
                     [](const Probe_Result& a, const Probe_Result& b) { return a.table_row < b.table_row; });
    // Runs backwards, so the last of equal rows is kept; the stable sort left them in batch order.
    // With 3a, 3b, 5 the survivors 3b and 5 gather at the end, and the erase below removes the
    // front element.
    const auto dropped = std::unique(fresh.rbegin(), fresh.rend(), [](const Probe_Result& a, const Probe_Result& b) {
        return a.table_row == b.table_row;
    });
    fresh.erase(fresh.begin(), dropped.base()); // of one row twice in a batch, the later stays
    const auto place = [this](int row) {
        return std::lower_bound(results_.begin(), results_.end(), row, Before_Row) - results_.begin();
    };
    for (size_t end = fresh.size(); end > 0;) {
        const qsizetype at = place(fresh[end - 1].table_row);
        // Widens the block while the rows before it fall into the same gap. With rows 2 and 9
        // listed and 4, 5, 12 new, 12 goes in at place 2 first, then 4 and 5 together at place 1.
        size_t begin = end - 1;
        while (begin > 0 && place(fresh[begin - 1].table_row) == at)
            --begin;
        const auto count = static_cast<qsizetype>(end - begin);
        // The last line is inclusive: two rows at place 1 are announced as 1 to 2. The call must
        // precede the change to the vectors.
        beginInsertRows({}, static_cast<int>(at), static_cast<int>(at + count - 1));
        results_.insert(results_.begin() + at, fresh.begin() + static_cast<qsizetype>(begin),
                        fresh.begin() + static_cast<qsizetype>(end));
        this_run_.insert(this_run_.begin() + at, static_cast<size_t>(count), true);
        endInsertRows();
        end = begin;
    }
}

Probe_Counts Probe_Results_Model::Run_Counts() const
{
    Probe_Counts counts;
    for (size_t k = 0; k < results_.size(); ++k)
        if (this_run_[k])
            counts.Add(results_[k].outcome);
    return counts;
}

int Probe_Results_Model::Line_Of(int table_row) const
{
    const auto at = std::lower_bound(results_.begin(), results_.end(), table_row, Before_Row);
    return at != results_.end() && at->table_row == table_row ? static_cast<int>(at - results_.begin()) : -1;
}

void Probe_Results_Model::Clear()
{
    beginResetModel();
    results_ = {};
    this_run_ = {};
    endResetModel();
}

// Outcomes and remarks are translated whenever data() is asked, so telling the views to read again
// is enough.
void Probe_Results_Model::Texts_Changed()
{
    emit headerDataChanged(Qt::Horizontal, 0, Column_Count - 1);
    if (!results_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, Column_Count - 1));
}
