/*
 * Moves a window back to a remembered place if enough of its top edge lies on a screen, else
 * centres it on the primary one.
 */
#include "kit/window_place.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

void Restore_Window_Place(QWidget& window, const QRect& place)
{
    if (place.isNull())
        return;
    const QRect title(place.topLeft(), QSize(place.width(), 30));
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect room = screen->availableGeometry();
        // At least 100 pixels of the strip must show, or the full width of a narrower window.
        if (room.intersected(title).width() >= std::min(100, place.width())) {
            window.resize(place.size().boundedTo(room.size()));
            window.move(place.topLeft());
            return;
        }
    }
    if (const QScreen* primary = QGuiApplication::primaryScreen()) {
        const QRect room = primary->availableGeometry();
        window.resize(place.size().boundedTo(room.size()));
        window.move(room.center() - window.rect().center());
    }
}
