// The results of a request test as a table, one line per probed row in table order.
#pragma once

#include "snmp/probe_result.h"
#include "snmp/probe_texts.h"

#include <QAbstractTableModel>
#include <QColor>
#include <vector>

class UI_Text_Table;

// The colour a row number takes for its result: green answered and fitting, yellow answered with a
// remark, orange refused credentials, red a missing object, an agent's error or an OID never sent,
// grey no answer.
QColor Probe_Result_Colour(const Probe_Result& result);

class Probe_Results_Model : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Row, Outcome, Type, Value, Round_Trip, Remark, Column_Count };

    explicit Probe_Results_Model(const UI_Text_Table& texts, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // A test starts: every line listed so far is from an earlier one and shows greyed.
    void Begin_Run();
    // A batch of results of the running test, in any order; a later result of the same table row
    // replaces the earlier one.
    void Add(const std::vector<Probe_Result>& results);
    void Clear();
    const std::vector<Probe_Result>& Results() const { return results_; }
    // The outcomes of the running (or last) test's lines.
    Probe_Counts Run_Counts() const;
    // The line of a table row's result, -1 when it has none.
    int Line_Of(int table_row) const;
    // After a language switch.
    void Texts_Changed();

private:
    const UI_Text_Table& texts_;
    std::vector<Probe_Result> results_; // by table row
    std::vector<bool> this_run_;        // beside results_
};
