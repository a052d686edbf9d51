/*
 * Edits the addresses, masks, gateways, station name and port of an SNMP section and a Modbus TCP
 * section in a fixed-size dialog whose two sections fold. Both sections are described by the same
 * record, so building, translating, folding and keyboard movement run one piece of code over each.
 * A showing started by the program loads the file into the fields; OK reads the fields back as
 * text, checks them, saves them and only then closes. The layout is worked out from the sections'
 * expanded flags, so a flag has to be changed before the groups are placed again. A shared change
 * flag, set by edits and cleared after a successful load, decides whether Cancel asks first.
 */
#include "editors/tf_par_gen.h"

#include "format/storage_warnings.h"
#include "kit/dialog_header.h"
#include "kit/icons.h"
#include "kit/warning_mark.h"
#include "workspace/prompt.h"
#include "workspace/text_helpers.h"
#include "workspace/text_ids.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStyleOptionGroupBox>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QValidator>
#include <algorithm>

// Lets the user type at most Typed_Max characters, yet keeps a longer name read from the file
// whole: such a name may be shortened, never lengthened. (A plain maximum length would cut it.)
// Like a length limit, it cuts a paste to the room left instead of refusing it.
class Station_Name_Validator : public QValidator {
public:
    static constexpr int Typed_Max = 15;

    using QValidator::QValidator;

    // Called with the length of every text the field takes, before the field takes it.
    void Allow(qsizetype length) { allowed_ = std::max<qsizetype>(Typed_Max, length); }

    // Answers Acceptable for whatever comes in, because text that is too long is shortened in
    // place through the reference parameters. With 12 characters in the field and 6 pasted at the
    // end, the input has 18 and the excess is 3: positions 15 to 17 go and the cursor lands at 15.
    State validate(QString& input, int& pos) const override
    {
        // Signed on purpose: a text shorter than the limit gives a negative excess, which the next
        // test lets through.
        const qsizetype excess = input.size() - allowed_;
        if (excess <= 0)
            return Acceptable;
        // The field asks with the cursor just after what was typed or pasted: drop that text's
        // tail. The text before the edit fitted, so the new text is at least `excess` long.
        const qsizetype end = std::clamp<qsizetype>(pos, excess, input.size());
        // Cutting just before the cursor keeps the characters that already stood behind it, so a
        // paste in the middle loses its own tail and not the end of the old name.
        input.remove(end - excess, excess);
        pos = static_cast<int>(end - excess);
        return Acceptable;
    }

private:
    // Follows the current length down but never below Typed_Max: a 20-character name shortened to
    // 18 leaves a limit of 18, and the two lost places cannot be typed again.
    qsizetype allowed_ = Typed_Max;
};

namespace {

constexpr int Client_Width = 312;
constexpr int Group_Left = 8;
constexpr int Group_Top = 70;
// 8 on the left plus 296 leaves the same 8 on the right of the 312 wide client area.
constexpr int Group_Width = 296;
constexpr int Group_Gap = 6;
constexpr int Collapsed_Height = 26;
const QKeySequence Collapse_Key(Qt::CTRL | Qt::Key_Up);
const QKeySequence Expand_Key(Qt::CTRL | Qt::Key_Down);
constexpr int Bottom_Margin = 15;    // below the last field of an expanded group
constexpr int Buttons_Gap = 13;      // between the lower group and OK / Cancel
// Has to cover Buttons_Gap and the button height: 13 + 30 leaves 11 below OK and Cancel. Change it
// together with either of them.
constexpr int Client_Below_Groups = 54;

// Design positions inside a group.
constexpr int Field_Width = 44;
constexpr int Field_Height = 22;
// 44 for the field leaves 12 for the dot, so a row of four runs from x = 16 to 16 + 3 * 56 + 44 =
// 228.
constexpr int Field_Step = 56; // a field and the "." after it
constexpr int Fields_Left = 16;
// The Row values are y positions measured from the top of the group, not of the dialog, so they
// stay valid when a section moves. The name and port rows also decide how tall their expanded
// group is.
constexpr int Row_IP_Label = 27;
constexpr int Row_IP = 45;
constexpr int Row_SM_Label = 79;
constexpr int Row_SM = 97;
constexpr int Row_Gateway_Box = 131;
constexpr int Row_Gateway = 155;
constexpr int Row_Name_Label = 189;
constexpr int Row_Name = 207;
constexpr int Row_Port = 187;

// A name the device cannot store as typed is marked, and its hint says why.
void Mark_Station_Name(QLineEdit* field, const App_Context& ctx)
{
    // Runs on each text change and again after the hints are set, so it must be able to remove a
    // mark as well as set one.
    const QString why = Station_Name_Warning(field->text(), ctx.texts);
    QPalette palette; // inherits the dialog's
    if (!why.isEmpty()) {
        palette = field->palette();
        palette.setColor(QPalette::Base, Warning_Mark_Colour);
    }
    // Setting a palette with no colours of its own is what removes an earlier mark once the name
    // is storable again.
    field->setPalette(palette);
    const QString& hint = ctx.Text(Text_Station_Name_Hint);
    // The plain hint stays as the first line and the reason is added below it, so the tooltip is
    // rebuilt whole and warnings do not pile up.
    field->setToolTip(why.isEmpty() ? hint : hint + QLatin1Char('\n') + why);
}

QLineEdit* Field(QWidget* parent, const QString& name, const QString& text, int x, int y, int width = Field_Width)
{
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    e->setGeometry(x, y, width, Field_Height);
    return e;
}

QLabel* Label(QWidget* parent, const QString& name, int x, int y, int width, int height = 18)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(x, y, width, height);
    return l;
}

// Four byte fields with "." between them; `names` holds "%1" for the byte number.
std::array<QLineEdit*, 4> Byte_Row(QWidget* parent, const QString& names, const std::array<const char*, 4>& texts,
                                   int y, std::vector<QWidget*>& contents)
{
    std::array<QLineEdit*, 4> row{};
    for (int i = 0; i < 4; ++i) {
        const int x = Fields_Left + i * Field_Step;
        // Only the byte number is filled in here, the caller having already appended the section's
        // suffix: "E_IP%1_" with a suffix X gives E_IP1_X to E_IP4_X.
        row[static_cast<size_t>(i)] = Field(parent, names.arg(i + 1), QString::fromLatin1(texts[static_cast<size_t>(i)]), x, y);
        // Fields and dots both go into the contents list, since collapsing hides exactly what is
        // on it; a widget left out would still show in a folded section.
        contents.push_back(row[static_cast<size_t>(i)]);
        if (i < 3) {
            auto* dot = new QLabel(QStringLiteral("."), parent);
            dot->setGeometry(x + Field_Width, y, Field_Step - Field_Width, Field_Height);
            dot->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
            contents.push_back(dot);
        }
    }
    return row;
}

// A section's frame. Collapsed, its title line is what the keyboard reaches, so it shows the focus
// as a button does.
class Section_Box : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The frame and title are drawn first so that the focus rectangle lies on top of them.
        QGroupBox::paintEvent(event);
        if (!hasFocus())
            return;
        QStyleOptionGroupBox box;
        initStyleOption(&box);
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The style is asked where it put the title, and the rectangle is widened by 2 pixels on
        // each side to keep it off the letters.
        focus.rect = style()->subControlRect(QStyle::CC_GroupBox, &box, QStyle::SC_GroupBoxLabel, this).adjusted(-2, 0, 2, 0);
        QPainter painter(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
};

QPushButton* Small_Button(QWidget* parent, const QString& name, Icon_Kind kind)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    // Sits in the title line, from x = 268 to 290 in the 296 wide group, so it stays in view at
    // the collapsed height.
    b->setGeometry(Group_Width - 28, 0, 22, 17);
    b->setIcon(Painted_Icon(kind));
    b->setIconSize(QSize(12, 12));
    // A click leaves the focus where it was, and Tab passes the button by.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    return b;
}

bool Can_Focus(const QWidget* w)
{
    // Fields of a collapsed section are hidden and so fail here, as does everything while the
    // dialog itself is not shown.
    return w && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
}

// `first` is the chain index of a line's first byte: 0 for the address, 4 for the mask, 8 for the
// gateway.
void Set_Byte_Texts(const std::array<QLineEdit*, 12>& chain, size_t first, const std::array<QString, 4>& values)
{
    for (size_t i = 0; i < 4; ++i)
        chain[first + i]->setText(values[i]);
}

std::array<QString, 4> Byte_Texts(const std::array<QLineEdit*, 12>& chain, size_t first)
{
    return {chain[first]->text(), chain[first + 1]->text(), chain[first + 2]->text(), chain[first + 3]->text()};
}

} // namespace

TFParGen::TFParGen(App_Context& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      ctx_(context)
{
    setObjectName(QStringLiteral("FParGen"));
    FormCreate();
}

// Builds the part both sections share. The caller must still set the expanded pointer, the first
// text index and the last label and field, which differ between the two; placing and translating a
// section read all of them.
void TFParGen::Build_Section(Section& s, const QString& suffix, const QString& gateway_box_name)
{
    // The design contents, seen only when the first showing cannot read the file.
    const std::array<const char*, 4> ip{"192", "168", "0", "5"};
    const std::array<const char*, 4> mask{"255", "255", "255", "0"};
    const std::array<const char*, 4> gateway{"192", "168", "0", "1"};

    auto* g = new Section_Box(this);
    g->setObjectName(QStringLiteral("GB_") + suffix);
    s.group = g;
    s.ip_label = Label(g, QStringLiteral("L_%1_IP_Add").arg(suffix), Fields_Left, Row_IP_Label, 200);
    s.contents.push_back(s.ip_label);
    const auto ips = Byte_Row(g, QStringLiteral("E_IP%1_") + suffix, ip, Row_IP, s.contents);
    s.sm_label = Label(g, QStringLiteral("L_%1_SM_Add").arg(suffix), Fields_Left, Row_SM_Label, 200);
    s.contents.push_back(s.sm_label);
    const auto masks = Byte_Row(g, QStringLiteral("E_SM%1_") + suffix, mask, Row_SM, s.contents);
    s.gateway_box = new QCheckBox(g);
    s.gateway_box->setObjectName(gateway_box_name);
    s.gateway_box->setGeometry(Fields_Left, Row_Gateway_Box, 200, 20);
    s.contents.push_back(s.gateway_box);
    const auto gateways = Byte_Row(g, QStringLiteral("E_GAT%1_") + suffix, gateway, Row_Gateway, s.contents);
    // This order is relied on throughout: 0 to 3 address, 4 to 7 mask, 8 to 11 gateway. Reading
    // and showing values, the spoken names, the hints, the keyboard order and the jump to a wrong
    // field all index by it.
    s.byte_chain = {ips[0], ips[1], ips[2], ips[3], masks[0], masks[1], masks[2], masks[3],
                    gateways[0], gateways[1], gateways[2], gateways[3]};
    // The two fold buttons are not put into the contents list, so folding does not hide them with
    // the fields; their visibility is switched separately.
    s.collapse = Small_Button(g, QStringLiteral("Btn_%1_Collapse").arg(suffix), Icon_Kind::Collapse);
    s.expand = Small_Button(g, QStringLiteral("Btn_%1_Expande").arg(suffix), Icon_Kind::Expand);
}

void TFParGen::FormCreate()
{
    P_Title = new Dialog_Header(this);
    P_Title->setGeometry(0, 0, Client_Width, P_Title->height());

    Build_Section(snmp_, QStringLiteral("SNMP_Manager"), QStringLiteral("CB_SNMP_Manager_En_GAT"));
    snmp_.expanded = &GB_SNMP_Manager_Visible;
    // Index of the first of five consecutive texts: title, address label, mask label, gateway box
    // and last label, read as first_text + 0 to + 4.
    snmp_.first_text = Text_SNMP_Section_First;
    snmp_.last_label
        = Label(snmp_.group, QStringLiteral("L_SNMP_Manager_Name_Station"), Fields_Left, Row_Name_Label, 200);
    // 3 * 56 + 44 = 212 wide, so the field ends at x = 228, level with the fourth byte above it.
    snmp_.last_field = Field(snmp_.group, QStringLiteral("E_SNMP_Manager_Name_Station"), QStringLiteral("0"),
                             Fields_Left, Row_Name, 3 * Field_Step + Field_Width);

    Build_Section(modbus_, QStringLiteral("Modbus_TCP_Slave"), QStringLiteral("CB_En_GAT_Modbus_TCP_Slave"));
    modbus_.expanded = &GB_Modbus_TCP_Slave_Visible;
    modbus_.first_text = Text_Modbus_Section_First;
    modbus_.last_label = Label(modbus_.group, QStringLiteral("L_ModbusTCPSlave_Port"), Fields_Left, Row_Port,
                               Field_Step - 4, Field_Height);
    modbus_.last_field = Field(modbus_.group, QStringLiteral("E_Port_Modbus_TCP_Slave"), QStringLiteral("0"),
                               Fields_Left + Field_Step, Row_Port, Field_Step + Field_Width);
    // The last label and field were made outside the shared builder, so they join the contents
    // here; otherwise they would stay visible in a collapsed section.
    for (Section* s : {&snmp_, &modbus_})
        s->contents.insert(s->contents.end(), {s->last_label, s->last_field});

    Btn_OK = new QPushButton(this);
    Btn_OK->setObjectName(QStringLiteral("Btn_OK"));
    Btn_OK->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    Btn_Cancel = new QPushButton(this);
    Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    Btn_Cancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    for (QPushButton* b : {Btn_OK, Btn_Cancel}) {
        b->setFixedSize(92, 30);
        // Enter in the dialog presses nothing.
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    QLineEdit* station_name = snmp_.last_field;
    name_validator_ = new Station_Name_Validator(station_name);
    station_name->setValidator(name_validator_);
    // Typing, pasting and program changes all pass here, so the length limit and the mark follow
    // the text whatever its source.
    connect(station_name, &QLineEdit::textChanged, this, [this, station_name](const QString& text) {
        name_validator_->Allow(text.size());
        Mark_Station_Name(station_name, ctx_);
    });

    // Keyboard order: each section top to bottom (its title line while it is collapsed), then OK
    // and Cancel.
    QWidget* previous = nullptr;
    for (const Section* s : {&snmp_, &modbus_}) {
        std::vector<QWidget*> order{s->group};
        // The gateway box stands between the mask and the gateway on screen, so the chain is split
        // at index 8 to put it there in the Tab order too.
        order.insert(order.end(), s->byte_chain.begin(), s->byte_chain.begin() + 8);
        order.push_back(s->gateway_box);
        order.insert(order.end(), s->byte_chain.begin() + 8, s->byte_chain.end());
        order.push_back(s->last_field);
        for (QWidget* w : order) {
            if (previous)
                setTabOrder(previous, w);
            previous = w;
        }
        // The dialog then sees the key presses of the byte fields before the fields do, which lets
        // it take the "." away from them.
        for (QLineEdit* e : s->byte_chain)
            e->installEventFilter(this);
    }
    setTabOrder(previous, Btn_OK);
    setTabOrder(Btn_OK, Btn_Cancel);

    // Needs all the fields to exist already. textChanged also fires for texts set by the program,
    // so the flag has to be cleared after values are loaded.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        connect(e, &QLineEdit::textChanged, this, [this] { Is_Change = true; });
    // clicked, unlike toggled, is not sent by setChecked, so loading a file does not count as a
    // change here.
    for (const Section* s : {&snmp_, &modbus_})
        connect(s->gateway_box, &QCheckBox::clicked, this, [this] { Is_Change = true; });

    for (Section* s : {&snmp_, &modbus_}) {
        connect(s->collapse, &QPushButton::clicked, this, [this, s] { Btn_GB_Collapse(s->collapse); });
        connect(s->expand, &QPushButton::clicked, this, [this, s] { Btn_GB_Expande(s->expand); });
    }
    connect(Btn_OK, &QPushButton::clicked, this, &TFParGen::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &TFParGen::Btn_CancelClick);

    // The small buttons stay out of the keyboard order; the section with the focus answers these keys.
    const auto section_key = [this](const char* name, const QKeySequence& key, bool expand) {
        auto* a = new QAction(this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        // Both keys lead to the same method, with `expand` telling them apart; the section is
        // found from the focus at the moment the key is pressed.
        connect(a, &QAction::triggered, this, [this, expand] { Fold_Focused_Section(expand); });
    };
    section_key("Act_Collapse_Section", Collapse_Key, false);
    section_key("Act_Expand_Section", Expand_Key, true);

    // Must run before the groups are placed, because the placing reads the expanded flags set
    // here.
    Collapse_Expand_Creation();
    Move_GroupBoxs();
    Set_Lang();
    Is_Change = false;
}

void TFParGen::Collapse_Expand_Creation()
{
    GB_SNMP_Manager_Visible = true;
    GB_Modbus_TCP_Slave_Visible = true;
    for (Section* s : {&snmp_, &modbus_}) {
        // Both buttons take the same spot, and one of them is hidden at any time.
        s->expand->setGeometry(s->collapse->geometry());
        s->collapse->show();
        s->expand->hide();
    }
}

// The order inside matters: the spoken names are put together from labels set in the first loop,
// and the station name is marked last because the hint loop overwrites its tooltip.
void TFParGen::Set_Lang()
{
    const auto text = [this](int index) { return ctx_.Text(index); };
    setWindowTitle(text(Text_Communication_Caption));
    P_Title->Set_Description(text(Text_Communication_Subtitle));
    Btn_OK->setText(text(Text_Communication_OK));
    Btn_Cancel->setText(text(Text_Communication_Cancel));
    Btn_OK->setToolTip(text(Text_Communication_OK_Hint));
    Btn_Cancel->setToolTip(text(Text_Communication_Cancel_Hint));

    for (const Section* s : {&snmp_, &modbus_}) {
        s->group->setTitle(text(s->first_text));
        s->ip_label->setText(text(s->first_text + 1));
        s->sm_label->setText(text(s->first_text + 2));
        s->gateway_box->setText(text(s->first_text + 3));
        s->last_label->setText(text(s->first_text + 4));
        s->collapse->setToolTip(text(Text_Collapse) + QStringLiteral(" (") + Collapse_Key.toString(QKeySequence::NativeText)
                                + u')');
        s->expand->setToolTip(text(Text_Expand) + QStringLiteral(" (") + Expand_Key.toString(QKeySequence::NativeText)
                              + u')');
        // The title line takes the focus only when the section is collapsed: it says how to open it.
        s->group->setAccessibleDescription(s->expand->toolTip());
    }

    // Spoken names: the line's caption and the byte's number; inside a group box a field would
    // otherwise take the group's title. The hint is the description.
    for (const Section* s : {&snmp_, &modbus_}) {
        const QString lines[] = {s->ip_label->text(), s->sm_label->text(), s->gateway_box->text()};
        // i / 4 picks the line and i % 4 + 1 the byte: chain index 6 is byte 3 of the mask.
        for (size_t i = 0; i < s->byte_chain.size(); ++i)
            s->byte_chain[i]->setAccessibleName(text(Text_Byte_Name).arg(lines[i / 4].trimmed()).arg(i % 4 + 1));
        s->collapse->setAccessibleName(text(Text_Collapse));
        s->expand->setAccessibleName(text(Text_Expand));
        s->last_field->setAccessibleName(s->last_label->text());
    }

    // Hints run in keyboard order: 416-429 for the SNMP Manager side, 430-443 for Modbus TCP Slave.
    int hint = Text_Field_Hints_First;
    // One counter runs through both sections, using 8 + 1 + 4 + 1 = 14 texts for each. A field
    // added or moved here shifts the hints of all that follow.
    for (const Section* s : {&snmp_, &modbus_}) {
        for (size_t i = 0; i < 8; ++i)
            s->byte_chain[i]->setToolTip(text(hint++));
        s->gateway_box->setToolTip(text(hint++));
        for (size_t i = 8; i < 12; ++i)
            s->byte_chain[i]->setToolTip(text(hint++));
        s->last_field->setToolTip(text(hint++));
    }
    // Puts back the warning line that the plain hint has just replaced.
    Mark_Station_Name(snmp_.last_field, ctx_);
}

// Takes the texts as they stand, without converting or checking them; OK has them checked before
// they are saved.
Communication_Parameters TFParGen::Field_Values() const
{
    Communication_Parameters p;
    p.SNMP_Agent_IP = Byte_Texts(snmp_.byte_chain, 0);
    p.SNMP_Agent_SM = Byte_Texts(snmp_.byte_chain, 4);
    p.SNMP_Agent_GAT = Byte_Texts(snmp_.byte_chain, 8);
    p.SNMP_Agent_EN_GAT = snmp_.gateway_box->isChecked();
    p.SNMP_Name_of_Station = snmp_.last_field->text();
    p.Modbus_TCP_Slave_IP = Byte_Texts(modbus_.byte_chain, 0);
    p.Modbus_TCP_Slave_SM = Byte_Texts(modbus_.byte_chain, 4);
    p.Modbus_TCP_Slave_GAT = Byte_Texts(modbus_.byte_chain, 8);
    p.Modbus_TCP_Slave_EN_GAT = modbus_.gateway_box->isChecked();
    p.Modbus_TCP_Slave_Port = modbus_.last_field->text();
    return p;
}

// Fills the fields of both sections. Changed texts set Is_Change through the fields' signals, so
// the caller clears it afterwards.
void TFParGen::Show_Values(const Communication_Parameters& p)
{
    Set_Byte_Texts(snmp_.byte_chain, 0, p.SNMP_Agent_IP);
    Set_Byte_Texts(snmp_.byte_chain, 4, p.SNMP_Agent_SM);
    Set_Byte_Texts(snmp_.byte_chain, 8, p.SNMP_Agent_GAT);
    snmp_.gateway_box->setChecked(p.SNMP_Agent_EN_GAT);
    // The limit must be raised before the text is set: the validator also runs on texts set by the
    // program and would cut a stored name longer than 15.
    name_validator_->Allow(p.SNMP_Name_of_Station.size());
    snmp_.last_field->setText(p.SNMP_Name_of_Station);
    Set_Byte_Texts(modbus_.byte_chain, 0, p.Modbus_TCP_Slave_IP);
    Set_Byte_Texts(modbus_.byte_chain, 4, p.Modbus_TCP_Slave_SM);
    Set_Byte_Texts(modbus_.byte_chain, 8, p.Modbus_TCP_Slave_GAT);
    modbus_.gateway_box->setChecked(p.Modbus_TCP_Slave_EN_GAT);
    modbus_.last_field->setText(p.Modbus_TCP_Slave_Port);
}

void TFParGen::FormShow()
{
    const Result<Communication_Parameters> loaded = Load_Par_Gen(ctx_.files.par_gen);
    // Set anew at each load, so a later successful load also drops the extra question in OK.
    file_unreadable_ = !loaded;
    if (file_unreadable_) {
        // The fields keep what they showed, maybe another project's values: OK asks before
        // they replace the file.
        ctx_.prompt().Error(Error_Sentence(loaded.error(), ctx_.texts));
        return;
    }
    Show_Values(*loaded);
    Move_GroupBoxs();
    // Has to come after the values are shown, since showing them raises the flag.
    Is_Change = false;
    // If the SNMP section is collapsed its first byte is hidden, and the focus is left alone.
    if (Can_Focus(snmp_.byte_chain[0]))
        snmp_.byte_chain[0]->setFocus(Qt::OtherFocusReason);
}

// Goes from check to question to save to warnings, and each early return leaves the dialog open
// with the user's input in place.
void TFParGen::Btn_OKClick()
{
    // The same copy of the values is checked, saved and used for the warnings, so the three cannot
    // disagree.
    const Communication_Parameters values = Field_Values();
    if (const Result<void, Validation_Failure> checked = Controllo_Dati(values); !checked) {
        ctx_.prompt().Error(Error_Text(checked.error(), ctx_.texts));
        Go_To(Failed_Par_Gen_Field(checked.error()));
        return;
    }
    // The question is asked only after a failed load, and comes after the check so that the user
    // is not asked about values that would be refused anyway.
    if (file_unreadable_ && !ctx_.prompt().Question(ctx_.Text(Text_Replace_Unreadable)))
        return;
    if (const Result<void> saved = Save_Par_Gen(values, ctx_.files.par_gen); !saved) {
        ctx_.prompt().Error(ctx_.Text(Text_Not_Saved) + Error_Sentence(saved.error(), ctx_.texts));
        return;
    }
    // The file is already written at this point: the warnings inform the user and do not stop the
    // dialog from closing.
    if (const std::vector<Storage_Warning> warnings = Par_Gen_Warnings(values, ctx_.texts); !warnings.empty())
        ctx_.prompt().Warning(Storage_Warnings_Message(warnings, ctx_.texts));
    accept();
}

void TFParGen::Btn_CancelClick()
{
    // With nothing changed the dialog closes without a question.
    if (Is_Change && !ctx_.prompt().Question(ctx_.Text(Text_Exit_Unsaved)))
        return;
    reject();
}

QLineEdit* TFParGen::Field_Of(const Par_Gen_Field& field) const
{
    using F = Par_Gen_Field;
    if (field.group == F::Modbus_TCP_Slave_Port)
        return modbus_.last_field;
    // Relies on the order of the group values: the SNMP ones come before the Modbus ones, and each
    // side runs address, mask, gateway without a gap.
    const bool snmp = field.group <= F::SNMP_Agent_GAT;
    const int first = snmp ? F::SNMP_Agent_IP : F::Modbus_TCP_Slave_IP;
    // Each group spans four chain entries: byte 2 of the Modbus mask gives (1) * 4 + 2 = 6. The
    // clamp keeps an out-of-range byte number inside its own group.
    const size_t link = static_cast<size_t>((field.group - first) * 4 + std::clamp(field.byte, 0, 3));
    return (snmp ? snmp_ : modbus_).byte_chain[link];
}

void TFParGen::Go_To(const Par_Gen_Field& field)
{
    QLineEdit* e = Field_Of(field);
    // A field in a collapsed section is hidden, so its section is opened before the focus goes
    // there.
    for (Section* s : {&snmp_, &modbus_})
        if (e->parentWidget() == s->group && !*s->expanded)
            Btn_GB_Expande(s->expand);
    e->setFocus(Qt::OtherFocusReason);
    // With the whole text selected, the next key typed replaces the refused value.
    e->selectAll();
}

TFParGen::Section* TFParGen::Section_Of(const QPushButton* button)
{
    for (Section* s : {&snmp_, &modbus_})
        if (button == s->collapse || button == s->expand)
            return s;
    // A button that belongs to neither section gives null, and both fold methods then do nothing.
    return nullptr;
}

void TFParGen::Fold_Focused_Section(bool expand)
{
    const QWidget* focus = QApplication::focusWidget();
    for (Section* s : {&snmp_, &modbus_}) {
        // A section counts as focused when its title line or anything inside it has the focus. One
        // already in the wanted state is passed over, so pressing the same key twice changes
        // nothing.
        if (!focus || (focus != s->group && !s->group->isAncestorOf(focus)) || *s->expanded == expand)
            continue;
        if (expand) {
            Btn_GB_Expande(s->expand);
            s->byte_chain[0]->setFocus(Qt::ShortcutFocusReason);
        } else {
            Btn_GB_Collapse(s->collapse);
            // The field that had the focus is now hidden; moving to the title line keeps the
            // keyboard in this section, so the opposite key can open it again.
            s->group->setFocus(Qt::ShortcutFocusReason);
        }
        return;
    }
}

void TFParGen::Btn_GB_Collapse(QPushButton* sender)
{
    Section* s = Section_Of(sender);
    if (!s)
        return;
    // The title line is what the keyboard reaches of a collapsed section, and where Ctrl+Down opens it.
    s->group->setFocusPolicy(Qt::TabFocus);
    // Only the title line stays in view; the hidden fields leave the keyboard order as well.
    for (QWidget* w : s->contents)
        w->hide();
    s->group->resize(s->group->width(), Collapsed_Height);
    s->collapse->hide();
    s->expand->show();
    *s->expanded = false;
    // Comes after the flag is cleared, because the placing takes the height from the flag. It also
    // moves the other section and the buttons up and shrinks the window.
    Move_GroupBoxs();
}

void TFParGen::Btn_GB_Expande(QPushButton* sender)
{
    Section* s = Section_Of(sender);
    if (!s)
        return;
    // The title line leaves the keyboard order again, as the fields themselves can be reached now.
    s->group->setFocusPolicy(Qt::NoFocus);
    for (QWidget* w : s->contents)
        w->show();
    s->collapse->show();
    s->expand->hide();
    *s->expanded = true;
    // The group gets its full height back here, from the flag just set.
    Move_GroupBoxs();
}

void TFParGen::Place_Section(Section& s, int top)
{
    const QRect last = s.last_field->geometry();
    // An expanded group ends 15 below its last field: 207 + 22 + 15 = 244 with the station name,
    // 187 + 22 + 15 = 224 with the port. The geometry is relative to the group, so it holds
    // wherever the group stands.
    const int height = *s.expanded ? last.y() + last.height() + Bottom_Margin : Collapsed_Height;
    s.group->setGeometry(Group_Left, top, Group_Width, height);
}

// Works from top to bottom, each part placed from the edge of the one above. With both sections
// open the upper runs from 70 to 314 and the lower from 320 to 544, making the client area 544 +
// 54 = 598 high.
void TFParGen::Move_GroupBoxs()
{
    Place_Section(snmp_, Group_Top);
    const QRect upper = snmp_.group->geometry();
    Place_Section(modbus_, upper.y() + upper.height() + Group_Gap);
    const QRect lower = modbus_.group->geometry();
    const int bottom = lower.y() + lower.height();

    const int buttons_width = Btn_OK->width() + 8 + Btn_Cancel->width();
    // Centres the pair: 92 + 8 + 92 = 192, so the left edge is (312 - 192) / 2 = 60.
    const int left = (Client_Width - buttons_width) / 2;
    Btn_OK->move(left, bottom + Buttons_Gap);
    Btn_Cancel->move(left + Btn_OK->width() + 8, bottom + Buttons_Gap);
    // The height of the title bar and borders, measured before the resize while frame and client
    // size still belong together.
    const int frame_extra = frameGeometry().height() - height();
    setFixedSize(Client_Width, bottom + Client_Below_Groups);
    // Before the first showing there is no position worth correcting; showEvent centres the window
    // then.
    if (isVisible())
        Keep_On_Screen(frame_extra);
}

bool TFParGen::eventFilter(QObject* watched, QEvent* event)
{
    // Compares the text the key produces and not its key code, so the main keyboard and the number
    // pad both count.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->text() == QLatin1String(".")) {
        // A byte field never takes a ".": it moves on to the next byte of the same section.
        for (const Section* s : {&snmp_, &modbus_}) {
            for (size_t i = 0; i < s->byte_chain.size(); ++i) {
                if (s->byte_chain[i] != watched)
                    continue;
                // The chain crosses lines, so "." in the fourth address byte leads to the first
                // mask byte. Arriving with the Tab reason makes the line edit select its text,
                // ready to be overtyped.
                if (i + 1 < s->byte_chain.size() && Can_Focus(s->byte_chain[i + 1]))
                    s->byte_chain[i + 1]->setFocus(Qt::TabFocusReason);
                // The key is swallowed even when there is no next byte to go to, as in the last
                // gateway field.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFParGen::keyPressEvent(QKeyEvent* event)
{
    // No default and no cancel button: Enter and Escape do nothing.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Without this, QDialog would close on Escape; accepting the event also keeps it from
        // travelling on to the parent.
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool TFParGen::event(QEvent* event)
{
    // Only looks in on the activation; the event still goes to QDialog below.
    if (event->type() == QEvent::WindowActivate)
        Keep_Top_On_Screen();
    return QDialog::event(event);
}

void TFParGen::showEvent(QShowEvent* event)
{
    // A spontaneous show comes from the window system, for example on restoring a minimised
    // window. Loading again then would overwrite what the user has typed.
    if (!event->spontaneous()) {
        // Loads before centring, because placing the groups can change the window's size.
        FormShow();
        const QScreen* s = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        if (s) {
            const QRect area = s->availableGeometry();
            const QRect frame = frameGeometry();
            move(area.x() + (area.width() - frame.width()) / 2, area.y() + (area.height() - frame.height()) / 2);
        }
    }
    QDialog::showEvent(event);
}

void TFParGen::Keep_On_Screen(int frame_extra)
{
    const QScreen* s = screen();
    if (!s)
        return;
    // The window system may not have framed the new size yet: take the frame's bottom from the
    // frame around the old size.
    const QRect area = s->availableGeometry();
    const QRect frame = frameGeometry();
    // QRect's bottom is top + height - 1, hence the - 1. A top of 500, a height of 598 and a frame
    // of 31 give 1128; if the screen ends at 1039 the window moves up 89, to 411.
    const int bottom = frame.top() + height() + frame_extra - 1;
    int top = frame.top();
    if (bottom > area.bottom())
        top -= bottom - area.bottom();
    // Applied last so that the top edge wins: a window taller than the screen keeps its title bar
    // in reach and runs out at the bottom.
    top = std::max(top, area.top());
    // Moves by the difference only, so the horizontal position stays as the user left it.
    if (top != frame.top())
        move(x(), y() + top - frame.top());
}

void TFParGen::Keep_Top_On_Screen()
{
    const QScreen* s = screen();
    if (!s)
        return;
    const int top = s->availableGeometry().top();
    // Corrects only a window whose top lies above the usable area; one reaching past the bottom is
    // left where it is.
    if (frameGeometry().top() < top)
        move(x(), y() + top - frameGeometry().top());
}
