// A label holding a link that the keyboard reaches: Tab stops on it once, Enter opens the link.
#pragma once

#include <QFocusEvent>
#include <QLabel>

class Link_Label : public QLabel {
    Q_OBJECT
public:
    explicit Link_Label(QWidget* parent = nullptr) : QLabel(parent)
    {
        setTextFormat(Qt::RichText);
        setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    }

protected:
    // A plain label takes the focus first and its link only at the next Tab, so Enter on the
    // first stop would open nothing: the link itself takes the focus at once.
    void focusInEvent(QFocusEvent* event) override
    {
        QLabel::focusInEvent(event);
        if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
            QLabel::focusNextPrevChild(event->reason() == Qt::TabFocusReason);
    }
};
