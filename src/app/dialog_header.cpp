/*
 * Builds the white band across the top of a window, with the product code in large bold letters
 * over a bold description line, both in grey.
 */
#include "app/dialog_header.h"

#include "app/fitting_text.h"
#include "workspace/product_identity.h"

#include <QVBoxLayout>

Dialog_Header::Dialog_Header(QWidget* parent, int height) : QWidget(parent)
{
    setObjectName(QStringLiteral("P_Title"));
    setFixedHeight(height);
    // A child widget paints no background of its own by default, so without this the white set as
    // its Window colour would not show.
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

    // Shrinks its font when the description is wider than the band; it stays empty until a text is
    // set.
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
