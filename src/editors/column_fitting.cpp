#include "editors/column_fitting.h"

#include "editors/grid_table_view.h"
#include "editors/request_columns.h"
#include "format/snmp_table_document.h"
#include "workspace/application_settings.h"

#include <QHeaderView>
#include <QStyle>
#include <algorithm>

namespace {

// The widest a column gets by fitting to its texts.
constexpr int Fit_Cap = 360;

} // namespace

Column_Fitting::Column_Fitting(Grid_Table_View& view, const SNMP_Table_Document& document, Application_Settings& settings,
                               QObject* parent)
    : QObject(parent), view_(view), document_(document), settings_(settings)
{
    setObjectName(QStringLiteral("Column_Fitting"));
    QHeaderView* columns = view_.horizontalHeader();
    for (int c = 0; c < SNMP_Field_Count; ++c) columns->resizeSection(c, Request_Columns[static_cast<size_t>(c)].width);
    connect(columns, &QHeaderView::sectionResized, this, [this](int section, int, int width) {
        Fit_Header();
        if (!sizing_)
            Remember_Width(section, width);
    });
}

void Column_Fitting::Fit_Titles()
{
    // A title's longest word must fit its column: it is the one part that cannot wrap.
    QHeaderView* header = view_.horizontalHeader();
    const QFontMetrics metrics = header->fontMetrics();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    sizing_ = true;
    for (int c = 0; c < SNMP_Field_Count; ++c) {
        int word = 0;
        for (const QString& w : view_.model()->headerData(c, Qt::Horizontal).toString().split(u' ', Qt::SkipEmptyParts))
            word = std::max(word, metrics.horizontalAdvance(w));
        // Two pixels more than the advance: the drawn text may round up past it.
        if (word + 2 * margin > header->sectionSize(c))
            header->resizeSection(c, word + 2 * margin + 2);
    }
    sizing_ = false;
    Fit_Header();
}

void Column_Fitting::Fit_Header()
{
    QHeaderView* header = view_.horizontalHeader();
    const QFontMetrics metrics = header->fontMetrics();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    int height = Request_Row_Height;
    for (int c = 0; c < SNMP_Field_Count; ++c) {
        const QRect room(0, 0, std::max(header->sectionSize(c) - 2 * margin, 1), 1000);
        const QString title = view_.model()->headerData(c, Qt::Horizontal).toString();
        height = std::max(height, metrics.boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, title).height() + 2 * margin);
    }
    if (height != header->height())
        header->setFixedHeight(height);
}

void Column_Fitting::Remember_Width(int section, int width)
{
    QList<int>& widths = settings_.snmp_column_widths;
    if (widths.size() != SNMP_Field_Count)
        widths = QList<int>(SNMP_Field_Count, 0);
    widths[section] = width;
}

void Column_Fitting::Fit_Columns()
{
    const QList<int>& widths = settings_.snmp_column_widths;
    const QFontMetrics metrics = view_.fontMetrics();
    sizing_ = true;
    for (int c = 0; c < SNMP_Field_Count; ++c) {
        const int set = widths.size() == SNMP_Field_Count ? widths[c] : 0;
        if (set > 0) {
            view_.setColumnWidth(c, set);
        } else if (c == static_cast<int>(SNMP_Field::OID) || c == static_cast<int>(SNMP_Field::Mnemonic)) {
            // The widest text by the font; its cell's own size hint then adds the margins as drawn.
            int widest_row = -1, advance = 0;
            for (int r = 0; r < SNMP_Table_Rows; ++r)
                if (const QString& text = document_.Cell(r, c); !text.isEmpty())
                    if (const int a = metrics.horizontalAdvance(text); a > advance) {
                        advance = a;
                        widest_row = r;
                    }
            int width = Request_Columns[static_cast<size_t>(c)].width;
            if (widest_row >= 0)
                width = std::max(width, view_.Cell_Size_Hint(view_.model()->index(widest_row, c)).width() + 1);
            view_.setColumnWidth(c, std::min(width, Fit_Cap));
        }
    }
    sizing_ = false;
    Fit_Titles();
}
