/*
 * Draws the logo and lays out a fixed-size box of product facts and links, placed by pixel
 * coordinates. The constructor creates the widgets once, leaves the value labels empty and ends
 * with Set_Lang, which puts in the translated hints. Each time the program shows the box,
 * showEvent calls FormShow, which fills in the values from the product constants and the shared
 * context. Clicks on the logo, the address or the folder are handed to the desktop to open.
 */
#include "app/tf_about.h"

#include "kit/accessible_widgets.h"
#include "kit/clickable_label.h"
#include "kit/link_label.h"
#include "workspace/maker_links.h"
#include "workspace/product_identity.h"
#include "workspace/text_ids.h"

#include <QDesktopServices>
#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QShowEvent>
#include <QUrl>

namespace {

constexpr int Client_Width = 435;
// One row taller than the box of earlier versions, for the data folder.
constexpr int Client_Height = 180;
// Also the width of the OK button, which keeps it flush with the logo above it.
constexpr int Logo_Side = 96;

// The parent owns the label. The height of 18 equals the step between the rows of facts (58, 76,
// 94, 112, 130), so they touch without overlapping.
QLabel* Text_Label(QWidget* parent, const char* name, const QString& text, int x, int y, int width)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(x, y, width, 18);
    return label;
}

} // namespace

// All shapes are given in a 96 by 96 square and scaled to the side asked for: at side 48 the
// factor is 0.5, and the 92-unit tile comes out 46 pixels wide.
QPixmap Maker_Logo(int side)
{
    QPixmap pixmap(side, side);
    // A new pixmap has undefined contents, and the rounded corners and the margin are never
    // painted over.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / 96.0, side / 96.0);

    QLinearGradient sky(0, 0, 0, 96);
    sky.setColorAt(0, QColor(0x2a, 0x7b, 0xd4));
    sky.setColorAt(1, QColor(0x12, 0x3f, 0x7a));
    // Stays in force for the V and the dot as well, so no shape gets an outline.
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRoundedRect(QRectF(2, 2, 92, 92), 16, 16);

    // The V: two strokes meeting at the bottom, the right one longer, like a tick.
    QPainterPath v;
    // One closed outline: down the inner edge to the notch at y 60, up to the right tip at y 14,
    // then back along the outer edge through the flat foot at y 76.
    v.moveTo(18, 24);
    v.lineTo(32, 24);
    v.lineTo(48, 60);
    v.lineTo(68, 14);
    v.lineTo(82, 14);
    v.lineTo(55, 76);
    v.lineTo(41, 76);
    v.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(v);

    p.setBrush(QColor(0xf0, 0xa5, 0x1e));
    p.drawEllipse(QRectF(70, 68, 12, 12));
    return pixmap;
}

TFAbout::TFAbout(App_Context& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ctx_(context)
{
    setObjectName(QStringLiteral("FAbout"));
    setWindowTitle(QStringLiteral("Information"));
    setFixedSize(Client_Width, Client_Height);

    Image2 = new Clickable_Label(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(12, 10, Logo_Side, Logo_Side);
    Image2->setPixmap(Maker_Logo(Logo_Side));
    // The logo opens the maker's site, like the address below it, which the keyboard reaches instead.
    Image2->setAccessibleName(QString::fromLatin1(Maker_Host));
    Image2->setFocusPolicy(Qt::NoFocus);

    // Spans y 118 to 148, so its bottom lines up with that of the data folder row, which starts at
    // 130 and is 18 high.
    Btn_OK = new QPushButton(QStringLiteral("OK"), this);
    Btn_OK->setObjectName(QStringLiteral("Btn_OK"));
    Btn_OK->setGeometry(12, 118, Logo_Side, 30);
    Btn_OK->setDefault(true);

    const int x = 124;
    Label1 = Text_Label(this, "Label1", QStringLiteral("Software Corbalt "), x, 8, 300);
    // The title's larger font needs more than the usual 18 pixels; 24 from y 8 ends at 32, just
    // above the description at 34.
    Label1->setFixedHeight(24);
    QFont title = Label1->font();
    title.setBold(true);
    title.setPointSize(title.pointSize() + 4);
    Label1->setFont(title);
    Label2 = Text_Label(this, "Label2", QString(), x, 34, 300);

    const int value_x = x + 110;
    // With x at 124 the values start at 234 and get 435 - 234 - 8 = 193 pixels, the width to which
    // FormShow shortens the folder path.
    const int value_width = Client_Width - value_x - 8;
    Label6 = Text_Label(this, "Label6", QStringLiteral("Software Code : "), x, 58, 106);
    Label9 = Text_Label(this, "Label9", QString(), value_x, 58, value_width);
    Label3 = Text_Label(this, "Label3", QStringLiteral("Version :"), x, 76, 106);
    Label10 = Text_Label(this, "Label10", QString(), value_x, 76, value_width);
    Label8 = Text_Label(this, "Label8", QStringLiteral("Document Code :"), x, 94, 106);
    Label12 = Text_Label(this, "Label12", QString(), value_x, 94, value_width);
    Label5 = Text_Label(this, "Label5", QStringLiteral("Language Ver :"), x, 112, 106);
    Label7 = Text_Label(this, "Label7", QString(), value_x, 112, value_width);
    for (QLabel* value : {Label9, Label10, Label12, Label7}) {
        QFont f = value->font();
        f.setBold(true);
        value->setFont(f);
    }

    Label13 = Text_Label(this, "Label13", QStringLiteral("Data Folder :"), x, 130, 106);
    LL_Data_Folder = new Link_Label(this);
    LL_Data_Folder->setObjectName(QStringLiteral("LL_Data_Folder"));
    LL_Data_Folder->setGeometry(value_x, 130, value_width, 18);
    connect(LL_Data_Folder, &QLabel::linkActivated, this, &TFAbout::LL_Data_FolderClick);

    Label4 = new Clickable_Label(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setText(QString::fromLatin1(Maker_Host));
    Label4->setGeometry(x, 154, Client_Width - x - 12, 18);
    Label4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont link = Label4->font();
    link.setUnderline(true);
    Label4->setFont(link);
    QPalette blue = Label4->palette();
    blue.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0xee));
    Label4->setPalette(blue);

    connect(Image2, &Clickable_Label::clicked, this, &TFAbout::Label4Click);
    connect(Label4, &Clickable_Label::clicked, this, &TFAbout::Label4Click);
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);

    // Must come after the widgets are made, since it writes to the button, the logo and the
    // address.
    Set_Lang();
}

// Can be called again after a change of language. The folder link's description is left out
// because it contains the path; FormShow sets it at the next showing.
void TFAbout::Set_Lang()
{
    // The box's own texts are the product's; what a screen reader says of its controls is not.
    Btn_OK->setToolTip(ctx_.Text(Text_About_OK_Hint));
    for (QWidget* link : {static_cast<QWidget*>(Image2), static_cast<QWidget*>(Label4)})
        link->setAccessibleDescription(ctx_.Text(Text_Home_Link_Description));
}

void TFAbout::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimised window is restored;
    // only a show by the program refills the values.
    if (!event->spontaneous())
        FormShow();
}

void TFAbout::FormShow()
{
    Label2->setText(QString::fromLatin1(Software_Description));
    Label9->setText(QString::fromLatin1(Software_Code));
    Label10->setText(QString::fromLatin1(Software_Version));
    Label12->setText(QString::fromLatin1(Document_Code));
    Label7->setText(ctx_.texts.Language_Version);
    // A long path keeps its start and its end, which tell the folders apart; the hint has it whole.
    const QString folder = QDir::toNativeSeparators(ctx_.workspace.data_folder);
    // Measured on the plain path, before HTML escaping, so that an ampersand counts as one
    // character and not as the five of its entity.
    const QString shown = LL_Data_Folder->fontMetrics().elidedText(folder, Qt::ElideMiddle, LL_Data_Folder->width());
    // Both values go into one arg call, which fills the places in a single pass: percent escapes
    // in the encoded URL, such as %20 for a space, are not mistaken for place markers.
    LL_Data_Folder->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                                .arg(QUrl::fromLocalFile(ctx_.workspace.data_folder).toString(QUrl::FullyEncoded),
                                     shown.toHtmlEscaped()));
    LL_Data_Folder->setToolTip(folder);
    // The link's name is its line's, the same wherever the folder lies; the folder is what it opens.
    LL_Data_Folder->setAccessibleName(Label_Name(Label13->text()));
    LL_Data_Folder->setAccessibleDescription(ctx_.Text(Text_Data_Folder_Description).arg(folder));
    setFixedSize(Client_Width, Client_Height);
}

// Opens the folder from the workspace and not from the link's address, so the shortened text on
// show has no effect on what opens.
void TFAbout::LL_Data_FolderClick()
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(ctx_.workspace.data_folder));
}

// Serves both the logo and the address below it, so the two open the same page.
void TFAbout::Label4Click()
{
    QDesktopServices::openUrl(QUrl(Maker_Home_Url()));
}
