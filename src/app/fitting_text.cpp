/*
 * Draws labels and check boxes in a smaller font when their caption is wider than its room. On
 * each paint Painted_Font measures the text against the current width, and font() itself is left
 * unchanged, so a caption grows back when the widget widens. If the fitted font equals font(), the
 * Qt base class paints; otherwise the override draws the caption.
 */
#include "app/fitting_text.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

constexpr qreal Minimum_Point_Size = 7.0;
constexpr qreal Point_Step = 0.5;

bool Fits(const QFont& font, const QString& text, int width)
{
    return QFontMetrics(font).horizontalAdvance(text) <= width;
}

} // namespace

QFont Fitting_Font(const QFont& base, const QString& text, int width)
{
    QFont font = base;
    if (font.pointSizeF() <= 0) // a font sized in pixels is left as it is
        return font;
    // Goes down by half a point while the next size is still at least 7: 9 pt can shrink to 7, and
    // 9.2 pt stops at 7.2. A base under 7.5 pt is never reduced.
    while (!Fits(font, text, width) && font.pointSizeF() - Point_Step >= Minimum_Point_Size)
        font.setPointSizeF(font.pointSizeF() - Point_Step);
    return font;
}

QFont Fitting_Label::Painted_Font() const
{
    return Fitting_Font(font(), text(), contentsRect().width() - 2 * margin());
}

void Fitting_Label::paintEvent(QPaintEvent* event)
{
    const QFont fitted = Painted_Font();
    if (fitted == font()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    painter.setFont(fitted);
    // Only a text still too wide at the smallest size loses its end here.
    const QString shown = QFontMetrics(fitted).elidedText(text(), Qt::ElideRight, area.width());
    style()->drawItemText(&painter, area, QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), shown, foregroundRole());
}

int Fitting_Check_Box::Caption_Width() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this).width();
}

QFont Fitting_Check_Box::Painted_Font() const
{
    QString caption = text();
    caption.remove(QLatin1Char('&')); // mnemonic marks take no room
    return Fitting_Font(font(), caption, Caption_Width());
}

void Fitting_Check_Box::paintEvent(QPaintEvent* event)
{
    const QFont fitted = Painted_Font();
    if (fitted == font()) {
        QCheckBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style lays out with these metrics but draws with the painter's font, so both must be the
    // fitted one.
    option.fontMetrics = QFontMetrics(fitted);
    painter.setFont(fitted);
    painter.drawControl(QStyle::CE_CheckBox, option);
}
