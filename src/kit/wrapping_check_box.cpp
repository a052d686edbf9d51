/*
 * Measures and paints a check box whose caption may take several lines. Text_Left gives the column
 * where the caption starts, and height, minimum width and painting all build on it. Measuring and
 * drawing also share one set of text flags, so the lines counted for the height are the lines
 * drawn. The indicator itself is still placed and drawn by the style.
 */
#include "kit/wrapping_check_box.h"

#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>
#include <climits>

namespace {

// Change these for measuring and painting together, or the caption may need more lines than it was
// given height for.
constexpr int Text_Flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;

} // namespace

Wrapping_Check_Box::Wrapping_Check_Box(QWidget* parent) : QCheckBox(parent)
{
    // As high as its lines need, not the one line of a plain check box.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QRect Wrapping_Check_Box::Indicator_Rect() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
}

int Wrapping_Check_Box::Text_Left() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const int indicator = style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this);
    const int spacing = style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
    return indicator + spacing;
}

int Wrapping_Check_Box::heightForWidth(int width) const
{
    // A width smaller than the indicator column would give a negative text width: 15 with a column
    // of 20 becomes 1 instead of -5. The INT_MAX height below leaves the number of lines
    // unlimited.
    const int text_width = std::max(1, width - Text_Left());
    const QRect bounds = fontMetrics().boundingRect(QRect(0, 0, text_width, INT_MAX), Text_Flags, text());
    // The plain check box's height is the lower bound, which also covers an empty caption.
    return std::max(QCheckBox::sizeHint().height(), bounds.height() + 4);
}

QSize Wrapping_Check_Box::minimumSizeHint() const
{
    // The longest word must fit on a line of its own.
    int widest = 0;
    // The "&" of a mnemonic is measured as a letter here, so the result errs on the wide side.
    for (const QString& word : text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        widest = std::max(widest, fontMetrics().horizontalAdvance(word));
    return {Text_Left() + widest, QCheckBox::sizeHint().height()};
}

void Wrapping_Check_Box::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);

    QStyleOptionButton indicator = option;
    // Just the rectangle is replaced; the checked, enabled and focus states come with the copied
    // option.
    indicator.rect = Indicator_Rect();
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, indicator);

    const QRect area(Text_Left(), 0, std::max(0, width() - Text_Left()), height());
    painter.drawItemText(area, Text_Flags, palette(), isEnabled(), text(), QPalette::WindowText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The frame encloses the wrapped text rather than the whole control, with a small margin.
        focus.rect = fontMetrics().boundingRect(area, Text_Flags, text()).adjusted(-2, -1, 2, 1);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
