// What a spreadsheet shows in a cell that holds a number: its digits, or a date or time in the
// cell's number format.
#pragma once

#include <QString>
#include <QStringView>
#include <optional>
#include <string_view>

struct Sheet_Number {
    double value = 0;
    // Whole numbers as their decimal digits; fractions as the shortest decimal that gives the same
    // double; an exponent only from 1e21 on. -0 is "0".
    QString text;
    // From the first digit that is not 0 to the last one shown: a spreadsheet keeps 15.
    int digits = 0;
    bool whole = true;
    bool negative = false;
};

// A cell's stored number (as "1.1", "1.23456789012346E+019" or "100000"); none when it is no finite
// number.
std::optional<Sheet_Number> Read_Sheet_Number(std::string_view stored);
Sheet_Number Sheet_Number_Of(double value);

// A number format that shows a date or a time: one of the built-in ones (14 to 22, 27 to 36, 45 to
// 47, 50 to 58) or a format code that holds a date or time part outside quoted text.
bool Is_Date_Format(int id, QStringView code);

// The date or time of a serial number as the format code shows it; `date1904` for workbooks that
// count from 1904. Day and month names are English. An empty code takes the built-in format `id`.
QString Sheet_Date_Text(double serial, int id, QStringView code, bool date1904);
