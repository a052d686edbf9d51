// A check box whose caption wraps onto further lines instead of being cut: translations of the
// option texts are often longer than the line the English text was given.
#pragma once

#include <QCheckBox>

class Wrapping_Check_Box : public QCheckBox {
public:
    explicit Wrapping_Check_Box(QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // The whole control answers a click, every line of the caption included.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
    QRect Indicator_Rect() const;
    int Text_Left() const;
};
