// A label (text or picture) that answers a click with the left mouse button, like a button.
#pragma once

#include <QLabel>
#include <QMouseEvent>

class Clickable_Label : public QLabel {
    Q_OBJECT
public:
    explicit Clickable_Label(QWidget* parent = nullptr) : QLabel(parent) { setCursor(Qt::PointingHandCursor); }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            event->accept();
        else
            QLabel::mousePressEvent(event);
    }
    // A press that ends outside the label is no click, as with a button.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            event->accept();
            emit clicked();
        } else {
            QLabel::mouseReleaseEvent(event);
        }
    }
};
