// A window put back where the user left it, as long as a screen still shows it.
#pragma once

#include <QRect>

class QWidget;

// `place` is the window's position and size as last left; a null place leaves the window as it
// is. A place on no screen any more (a laptop without its second monitor) gets the size, bounded
// by the primary screen, centred there: the title bar must be on some screen to move the window.
void Restore_Window_Place(QWidget& window, const QRect& place);
