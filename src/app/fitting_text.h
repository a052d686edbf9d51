// Captions that shrink their font rather than lose letters: the windows keep their design sizes in
// pixels, and a translation or a wider desktop font must not cut a text off.
#pragma once

#include <QCheckBox>
#include <QLabel>

// The largest font, from `base` down to a readable minimum, in which `text` takes at most `width`
// pixels; the minimum when even that is too wide.
QFont Fitting_Font(const QFont& base, const QString& text, int width);

// Plain text only; a text that fits is drawn as by QLabel itself.
class Fitting_Label : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    QFont Painted_Font() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class Fitting_Check_Box : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;
    QFont Painted_Font() const;
    // Width in pixels that the caption gets beside the box.
    int Caption_Width() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
