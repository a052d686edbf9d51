/*
 * Builds the white title band and supplies the label that shrinks the subtitle to the width it
 * gets. The constructor makes both labels children of the band and stacks them in its layout. The
 * subtitle's label tells that layout how narrow it may become, and its painting then chooses a
 * font for the width actually given.
 */
#include "kit/dialog_header.h"

#include "workspace/product_identity.h"

#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The subtitle keeps to one line under the software code: a translation too long for the
// window is drawn in smaller letters, down to three quarters of the size, then cut with "...".
class Fitting_Label : public QLabel {
public:
    using QLabel::QLabel;

    // The width is that of the text in the smallest font, so a layout may squeeze the label below
    // its full-size width. The height stays that of the normal font.
    QSize minimumSizeHint() const override
    {
        const QSize hint = QLabel::minimumSizeHint();
        const int margins = contentsMargins().left() + contentsMargins().right();
        return {QFontMetrics(Smallest_Font()).horizontalAdvance(text()) + margins, hint.height()};
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        const QRect area = contentsRect();
        // A font set in pixels reports a point size of -1, which cannot be scaled in points, so
        // QLabel paints it as it is.
        if (font().pointSizeF() <= 0 || fontMetrics().horizontalAdvance(text()) <= area.width()) {
            QLabel::paintEvent(event);
            return;
        }
        QFont f = font();
        const qreal smallest = Smallest_Font().pointSizeF();
        // The size is tested before it is lowered, so it stays at or above the limit: from 10
        // points the steps are 9.5, 9 and so on, and 7.5 is the last.
        while (f.pointSizeF() - 0.5 >= smallest && QFontMetrics(f).horizontalAdvance(text()) > area.width())
            f.setPointSizeF(f.pointSizeF() - 0.5);
        QPainter painter(this);
        painter.setFont(f);
        // Text that fits comes back unchanged; the dots appear when even the last size is too
        // wide.
        const QString shown = QFontMetrics(f).elidedText(text(), Qt::ElideRight, area.width());
        style()->drawItemText(&painter, area, int(alignment()), palette(), isEnabled(), shown, foregroundRole());
    }

private:
    QFont Smallest_Font() const
    {
        QFont f = font();
        f.setPointSizeF(f.pointSizeF() * 0.75);
        return f;
    }
};

} // namespace

Dialog_Header::Dialog_Header(QWidget* parent, int height) : QWidget(parent)
{
    setObjectName(QStringLiteral("P_Title"));
    setFixedHeight(height);
    // A plain child widget does not fill its own background, so the white set below would not show
    // without this.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    L_SW_Code = new QLabel(QString::fromLatin1(Software_Code), this);
    L_SW_Code->setObjectName(QStringLiteral("L_SW_Code"));
    QFont code_font = L_SW_Code->font();
    code_font.setPointSize(20);
    code_font.setBold(true);
    L_SW_Code->setFont(code_font);

    L_SW_Desc = new Fitting_Label(this);
    L_SW_Desc->setObjectName(QStringLiteral("L_SW_Desc"));
    QFont desc_font = L_SW_Desc->font();
    desc_font.setBold(true);
    L_SW_Desc->setFont(desc_font);

    for (QLabel* label : {L_SW_Code, L_SW_Desc}) {
        QPalette lp = label->palette();
        lp.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80));
        label->setPalette(lp);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 4, 12, 4);
    layout->setSpacing(0);
    layout->addWidget(L_SW_Code);
    layout->addWidget(L_SW_Desc);
}
