/*
 * Paints a button icon with QPainter on a transparent square pixmap and hands it back as a QIcon.
 * Painted_Icon sets up the pixmap and painter, and Draw adds the shapes of the requested kind in
 * coordinates that assume a side of 64. Nothing is cached: a call paints its icon anew.
 */
#include "kit/icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>

namespace {

// The shapes in Draw are written for this size and do not scale with it.
constexpr int Side = 64;

void Draw(QPainter& p, Icon_Kind kind)
{
    const QColor blue(0x1f, 0x5f, 0xa8);
    p.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
    case Icon_Kind::Info: {
        p.setPen(Qt::NoPen);
        p.setBrush(blue);
        p.drawEllipse(QRectF(4, 4, 56, 56));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(28, 13, 8, 8));
        p.drawRoundedRect(QRectF(28, 26, 8, 25), 2, 2);
        break;
    }
    case Icon_Kind::Options: {
        // A gear: teeth around a ring.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x55, 0x5f, 0x6b));
        p.translate(32, 32);
        // Eight turns of 45 degrees make the full circle. A tooth reaches from 15 to 29 units off
        // the centre, so its inner end is hidden under the ring of radius 21.
        for (int i = 0; i < 8; ++i) {
            p.drawRoundedRect(QRectF(-6, -29, 12, 14), 2, 2);
            p.rotate(45);
        }
        // The path's default odd-even filling leaves the inner circle empty, which makes the hole
        // transparent.
        QPainterPath ring;
        ring.addEllipse(QPointF(0, 0), 21, 21);
        ring.addEllipse(QPointF(0, 0), 9, 9);
        p.drawPath(ring);
        break;
    }
    case Icon_Kind::Close: {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xc0, 0x39, 0x2b));
        p.drawRoundedRect(QRectF(4, 4, 56, 56), 10, 10);
        QPen pen(Qt::white, 8, Qt::SolidLine, Qt::RoundCap);
        p.setPen(pen);
        p.drawLine(QPointF(20, 20), QPointF(44, 44));
        p.drawLine(QPointF(44, 20), QPointF(20, 44));
        break;
    }
    case Icon_Kind::Collapse:
    case Icon_Kind::Expand: {
        p.setPen(Qt::NoPen);
        p.setBrush(blue);
        QPolygonF arrow;
        // The two triangles mirror each other about the middle line y = 32: 44 becomes 20 and 18
        // becomes 46.
        if (kind == Icon_Kind::Collapse)
            arrow << QPointF(8, 44) << QPointF(56, 44) << QPointF(32, 18);
        else
            arrow << QPointF(8, 20) << QPointF(56, 20) << QPointF(32, 46);
        p.drawPolygon(arrow);
        break;
    }
    }
}

} // namespace

QIcon Painted_Icon(Icon_Kind kind)
{
    QPixmap pixmap(Side, Side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    Draw(painter, kind);
    // Painting has to end before the pixmap is passed on to the icon.
    painter.end();
    return QIcon(pixmap);
}
