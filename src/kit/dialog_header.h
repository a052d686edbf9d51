// The title area every window shows: the software code in large grey letters, a subtitle below.
#pragma once

#include <QLabel>
#include <QWidget>

class Dialog_Header : public QWidget {
    Q_OBJECT
public:
    // Width follows the parent when placed in a layout; `height` is the fixed height in pixels.
    explicit Dialog_Header(QWidget* parent = nullptr, int height = 64);

    void Set_Description(const QString& text) { L_SW_Desc->setText(text); }

private:
    QLabel* L_SW_Code;
    QLabel* L_SW_Desc;
};
