// The controls of the entry windows and the groups both layouts share.
#include "withholding/entry/EntryWindow.h"

#include "platform/EditText.h"
#include "platform/NumEdit.h"
#include "platform/NumericText.h"
#include "platform/SpeedButton.h"
#include "platform/WinColor.h"
#include "withholding/Common.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace withholding {

namespace {

constexpr uint32_t kPanelColour = 14540253;      // grey 221
constexpr uint32_t kHeaderBandColour = 16772829; // sky blue

} // namespace

// The label is owned by parent but added to no layout; the caller places it.
QLabel* Caption(const QString& text, QWidget* parent, Qt::Alignment align) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(align);
    return label;
}

// Base colours edit fields and Window colours labels and plain panels; autofill is needed for a
// plain widget or label to paint the Window colour.
void SetBackground(QWidget* w, uint32_t colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, WinColor(colour));
    p.setColor(QPalette::Window, WinColor(colour));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// A linear search of the binding table; a name the table lacks throws logic_error, so a layout
// naming an unbound control fails while the window is being built.
const TEntryField& TEntryWindow::FieldOf(const QString& name) const {
    for (const TEntryField& field : fields_) {
        if (field.Name == name) {
            return field;
        }
    }
    throw std::logic_error("no such control");
}

// Every named control is made this way, so its kind and limit come from the binding table.
QWidget* TEntryWindow::Make(const char* name, QWidget* parent) {
    return NewControl(FieldOf(QString::fromLatin1(name)), parent);
}

// Ten digits, the width ShownValue gives an amount, plus 12 pixels.
void TEntryWindow::AmountWidth(QWidget* w) {
    w->setFixedWidth(w->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 12);
}

// The same rule for any count of digits, e.g. 9 for the postal code and the recipient number.
void TEntryWindow::DigitWidth(QWidget* w, int digits) {
    w->setFixedWidth(w->fontMetrics().horizontalAdvance(QString(digits, QChar(u'0'))) + 12);
}

// Each part is three digits wide though it holds two and is followed by its 年, 月 or 日 caption, so
// parts must list year, month and day in that order.
void TEntryWindow::AddDateParts(QHBoxLayout* row, QWidget* parent, const std::array<const char*, 3>& parts) {
    static constexpr std::array<char16_t, 3> units{u'年', u'月', u'日'};
    for (std::size_t k = 0; k < parts.size(); ++k) {
        QWidget* e = Make(parts[k], parent);
        DigitWidth(e, 3);
        row->addWidget(e);
        row->addWidget(Caption(QString(QChar(units[k])), parent));
    }
}

// Qt's focus chain follows the order widgets are created in, so the order of Make calls is the
// order that Enter and the arrow keys walk. Every kind has a case, and the tag and digit limit
// given to TNumEdit follow the kind: 100 and 8 for amounts, 10 and 1 for counts, 20 and 2 for date
// parts and Number2, 0 for codes and counts that show 0.
QWidget* TEntryWindow::NewControl(const TEntryField& field, QWidget* parent) {
    QWidget* control = nullptr;
    switch (field.Kind) {
    case FieldKind::Text: {
        auto* edit = new QLineEdit(parent);
        // The limit counts bytes in the field, so a 40-byte field is drawn at least 21 double-byte
        // characters wide.
        edit->setMaxLength(field.MaxLength);
        // Room for the limit in double-byte characters.
        edit->setMinimumWidth(
            edit->fontMetrics().horizontalAdvance(QString(field.MaxLength / 2 + 1, QChar(u'漢'))));
        // textEdited fires only for user edits, not for setText, so text loaded by ShowForm is not
        // trimmed here.
        connect(edit, &QLineEdit::textEdited, edit, [edit] { TrimEditToMaxLength(*edit); });
        control = edit;
        break;
    }
    case FieldKind::Code:
    case FieldKind::CountShowZero: {
        // Digits only, the input method off; leaving changes nothing but the postal code's format.
        auto* edit = new TNumEdit(0, field.MaxLength, parent);
        edit->SetNormalizeOnLeave(false);
        // The window's selection of the field entered last never reaches these.
        edit->SetSelectOnEnter(false);
        // Tag 0 keeps the calculator and last-input tracking off for both kinds in Entered; codes
        // are left-aligned, counts keep the edit's own alignment.
        if (field.Kind == FieldKind::Code) {
            edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
        control = edit;
        break;
    }
    case FieldKind::Amount: {
        // A limit of 8 is not 2, so Entered enables the calculator here unless the field is a
        // locked override; ShowForm widens the limit to fit a ten-wide amount.
        auto* edit = new TNumEdit(100, 8, parent);
        edit->SetSelectWhenReadOnly(false);
        control = edit;
        break;
    }
    case FieldKind::Count: {
        auto* edit = new TNumEdit(10, 1, parent);
        // Formats through ShownValue(Count), so the edit's own formatting matches what FormOf
        // shows for a record, e.g. 0 as an empty field.
        edit->SetFormatter([](const QString& n) { return ShownValue(FieldKind::Count, ParseInteger(n)); });
        control = edit;
        break;
    }
    case FieldKind::DatePart:
    case FieldKind::Number2: {
        // The limit of 2 is what makes Entered keep the calculator off for these.
        auto* edit = new TNumEdit(20, 2, parent);
        edit->SetFormatter([](const QString& n) { return FormatDatePart(n); });
        control = edit;
        break;
    }
    case FieldKind::Check:
        control = new QCheckBox(parent);
        break;
    case FieldKind::List:
    case FieldKind::Choice:
        control = new QComboBox(parent);
        break;
    }
    // Entered, eventFilter and ApplyOverrideLook identify a control by this object name, and its
    // keys pass through eventFilter; a repeated name replaces the earlier entry in controls_.
    control->setObjectName(field.Name);
    control->installEventFilter(this);
    controls_.insert(field.Name, control);
    return control;
}

// Full-width fields span columns 1 to 3, and column 3 takes the spare width, while the two number
// fields stay nine digits wide at the left.
QGroupBox* TEntryWindow::AddressBox(QWidget* body) {
    auto* address = new QGroupBox(body);
    auto* a = new QGridLayout(address);
    a->addWidget(Caption(QStringLiteral("郵便番号"), address), 0, 0);
    QWidget* yubin = Make("edYubinNo", address);
    DigitWidth(yubin, 9);
    a->addWidget(yubin, 0, 1, Qt::AlignLeft);
    a->addWidget(Caption(QStringLiteral("住　所"), address), 1, 0);
    a->addWidget(Make("edJusyo1", address), 1, 1, 1, 3);
    a->addWidget(Make("edJusyo2", address), 2, 1, 1, 3);
    a->addWidget(Caption(QStringLiteral("受給者番号"), address), 3, 0);
    QWidget* jukyu = Make("edJukyuNo", address);
    DigitWidth(jukyu, 9);
    a->addWidget(jukyu, 3, 1, Qt::AlignLeft);
    a->addWidget(Caption(QStringLiteral("フリガナ"), address), 4, 0);
    a->addWidget(Make("edFurigana", address), 4, 1, 1, 3);
    a->addWidget(Caption(QStringLiteral("役職名"), address), 5, 0);
    a->addWidget(Make("edYakusyoku", address), 5, 1, 1, 3);
    a->setColumnStretch(3, 1);

    return address;
}

QGroupBox* TEntryWindow::ComputedBox(QWidget* body) {
    auto* computed = new QGroupBox(body);
    auto* c = new QGridLayout(computed);
    int row = 0;
    // Created in this order, which is also their focus order; all five have override slots and
    // take the computed colour.
    for (auto [caption, name] :
         {std::pair{u"支払金額", "edSiharai"}, std::pair{u"給与所得控除後の額", "edSyoKouGak"},
          std::pair{u"所得控除の額の合計", "edKouGakKei"}, std::pair{u"源泉徴収税額", "edGensenGak"},
          std::pair{u"(所得税･徴収税額)", "edChousyu"}}) {
        c->addWidget(Caption(QString::fromUtf16(caption), computed), row, 0);
        QWidget* e = Make(name, computed);
        AmountWidth(e);
        SetBackground(e, kComputedColour);
        c->addWidget(e, row++, 1);
    }
    Control(QStringLiteral("edChousyu"))->setToolTip(QStringLiteral("給与処理で徴収した税額"));

    return computed;
}

// Rows 2 to 4 hold the seven dependant counts and rows 5 to 7 the three disabled counts, each
// column a caption over its field.
void TEntryWindow::AddCounts(QGridLayout* f, QWidget* family) {
    f->addWidget(Caption(QStringLiteral("控除対象扶養親族の数"), family), 2, 0, 1, 7);
    const struct {
        const char16_t* caption;
        const char* name;
        const char16_t* hint;
    } fuyo[] = {{u"特定", "edFuyoKazu1", u"特定扶養親族"},   {u"特定\n従", "edFuyoKazu2", nullptr},
                {u"老人\n内", "edFuyoKazu3", u"同居老親等"}, {u"老人", "edFuyoKazu4", nullptr},
                {u"老人\n従", "edFuyoKazu5", nullptr},       {u"その他", "edFuyoKazu6", u"一般の扶養親族"},
                {u"その他\n従", "edFuyoKazu7", nullptr}};
    int col = 0;
    for (const auto& d : fuyo) {
        f->addWidget(Caption(QString::fromUtf16(d.caption), family, Qt::AlignCenter), 3, col);
        QWidget* e = Make(d.name, family);
        DigitWidth(e, 2);
        if (d.hint) {
            e->setToolTip(QString::fromUtf16(d.hint));
        }
        // Names ending in 2, 5 or 7 are the 従 columns, e.g. edFuyoKazu5 under 老人 従, and take the
        // secondary payer's colour.
        if (QByteArray(d.name).endsWith('2') || QByteArray(d.name).endsWith('5') ||
            QByteArray(d.name).endsWith('7')) {
            SetBackground(e, kSecondaryColour);
        }
        f->addWidget(e, 4, col++, Qt::AlignCenter);
    }
    f->addWidget(Caption(QStringLiteral("障 害 者 の 数"), family), 5, 0, 1, 3);
    const struct {
        const char16_t* caption;
        const char* name;
        const char16_t* hint;
    } syou[] = {{u"特別\n内", "edSyouKazu1", u"同居特別障害者"},
                {u"特別", "edSyouKazu2", nullptr},
                {u"その他", "edSyouKazu3", nullptr}};
    col = 0;
    for (const auto& d : syou) {
        f->addWidget(Caption(QString::fromUtf16(d.caption), family, Qt::AlignCenter), 6, col);
        QWidget* e = Make(d.name, family);
        DigitWidth(e, 2);
        if (d.hint) {
            e->setToolTip(QString::fromUtf16(d.hint));
        }
        f->addWidget(e, 7, col++, Qt::AlignCenter);
    }
}

QGroupBox* TEntryWindow::AmountsBox(QWidget* body,
                                    std::initializer_list<std::pair<const char16_t*, const char*>> rows) {
    auto* box = new QGroupBox(body);
    auto* g = new QGridLayout(box);
    int row = 0;
    for (auto [caption, name] : rows) {
        g->addWidget(Caption(QString::fromUtf16(caption), box), row, 0);
        QWidget* e = Make(name, box);
        AmountWidth(e);
        // Only amounts with an override slot take the computed colour, matching the legend: set by
        // calculation, unlocked by 修正ON/OFF.
        if (OverrideSlot(QLatin1String(name)) > 0) {
            SetBackground(e, kComputedColour);
        }
        g->addWidget(e, row++, 1);
    }
    return box;
}

// Creates the labels and buttons behind the public pointers, so it must run before showEvent,
// RecordToForm or the page keys use them.
QWidget* TEntryWindow::HeaderBand(QWidget* body) {
    // The header band: name, department, status, and the buttons.
    auto* band = new QWidget(body);
    SetBackground(band, kHeaderBandColour);
    auto* bandLayout = new QHBoxLayout(band);
    pnSimei = new QLabel(band);
    pnBusyo = new QLabel(band);
    lbStatus = new QLabel(band);
    for (auto [label, name, chars] : {std::tuple{pnSimei, "pnSimei", 17}, std::tuple{pnBusyo, "pnBusyo", 17},
                                      std::tuple{lbStatus, "lbStatus", 11}}) {
        label->setObjectName(QLatin1String(name));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Fixed widths of 17, 17 and 11 digits keep the band from shifting as names change.
        label->setFixedWidth(label->fontMetrics().horizontalAdvance(QString(chars, QChar(u'0'))));
        SetBackground(label, kPanelColour);
    }
    lbStatus->setAlignment(Qt::AlignCenter);
    bandLayout->addWidget(Caption(QStringLiteral("氏 名"), band));
    bandLayout->addWidget(pnSimei);
    bandLayout->addWidget(Caption(QStringLiteral("部 署"), band));
    bandLayout->addWidget(pnBusyo);
    bandLayout->addWidget(lbStatus);
    bandLayout->addStretch(1);
    sbBackData = SpeedButton(QStringLiteral("前のデータ"), "sbBackData", band);
    sbBackData->setProperty("Tag", -1);
    sbNextData = SpeedButton(QStringLiteral("次のデータ"), "sbNextData", band);
    sbNextData->setProperty("Tag", 1);
    sbCalculator = SpeedButton(QStringLiteral("電卓起動"), "sbCalculator", band);
    sbManual = SpeedButton(QStringLiteral("修正ON/OFF"), "sbManual", band);
    // Added after the stretch, so the buttons sit at the band's right end.
    for (QToolButton* b : {sbBackData, sbNextData, sbCalculator, sbManual}) {
        bandLayout->addWidget(b);
    }

    // The buttons call Navigate directly, since a disabled button cannot be clicked; the page keys
    // check the same enabled state themselves.
    connect(sbBackData, &QToolButton::clicked, this, [this] { Navigate(-1); });
    connect(sbNextData, &QToolButton::clicked, this, [this] { Navigate(1); });
    connect(sbManual, &QToolButton::clicked, this, &TEntryWindow::sbManualClick);
    connect(sbCalculator, &QToolButton::clicked, this, &TEntryWindow::sbCalculatorClick);
    return band;
}

QGroupBox* TEntryWindow::PersonsBox(QWidget* body) {
    // The person check boxes under their two-line headings, then 就職/退職 and the birth date.
    auto* persons = new QGroupBox(body);
    auto* p = new QGridLayout(persons);
    p->setHorizontalSpacing(2);
    const struct {
        const char16_t* heading;
        const char* name;
    } boxes[] = {{u"未成年", "cbTaisyou1"},
                 {u"外国人", "cbTaisyou11"},
                 {u"死亡\n退職", "cbTaisyou9"},
                 {u"災害者", "cbTaisyou10"},
                 {u"乙欄", "cbTaisyou2"},
                 {u"本人が障害者\n特別", "cbTaisyou3"},
                 {u"本人が障害者\nその他", "cbTaisyou4"},
                 {u"寡 婦\n一般", "cbTaisyou5"},
                 {u"寡 婦\n特別", "cbTaisyou6"},
                 {u"寡夫", "cbTaisyou7"},
                 {u"勤労\n学生", "cbTaisyou8"}};
    int col = 0;
    // The boxes follow this list rather than their numbers, and the focus walks them in the same
    // order.
    for (const auto& b : boxes) {
        p->addWidget(Caption(QString::fromUtf16(b.heading), persons, Qt::AlignCenter), 0, col);
        QWidget* box = Make(b.name, persons);
        p->addWidget(box, 1, col++, Qt::AlignCenter);
    }
    // 乙欄 shows the record's value but cannot be clicked; Form still reads it, so storing writes
    // the shown value back unchanged.
    Control(QStringLiteral("cbTaisyou2"))->setEnabled(false);
    auto* syusyoku = static_cast<QCheckBox*>(Make("cbSyusyoku", persons));
    syusyoku->setText(QStringLiteral("就職"));
    auto* taisyoku = static_cast<QCheckBox*>(Make("cbTaisyoku", persons));
    taisyoku->setText(QStringLiteral("退職"));
    auto* join = new QHBoxLayout;
    join->addWidget(syusyoku);
    join->addWidget(taisyoku);
    AddDateParts(join, persons, {"edSyuTaiY", "edSyuTaiM", "edSyuTaiD"});
    join->addSpacing(24);
    join->addWidget(Caption(QStringLiteral("生年月日"), persons));
    auto* gengou = static_cast<QComboBox*>(Make("cbGengou", persons));
    // Storing clamps the chosen index to 0..4, the limit of cbGengou.
    gengou->addItems(kBirthEras);
    join->addWidget(gengou);
    AddDateParts(join, persons, {"edSeinenY", "edSeinenM", "edSeinenD"});
    join->addStretch(1);
    // The joining and birth-date row spans all eleven columns of the boxes above.
    p->addLayout(join, 2, 0, 1, 11);

    return persons;
}

// Only spacing and margins change, never which controls exist or their cells. The body's own grid
// gets 2 pixels between rows; every descendant layout gets side margins of 6 and a top margin of 2
// in a group box or 1 elsewhere; grids get 1 pixel between rows, and other layouts get spacing 1
// in a group box while the rest keep theirs.
void TEntryWindow::Tighten(QWidget* body) {
    if (auto* grid = qobject_cast<QGridLayout*>(body->layout())) {
        grid->setVerticalSpacing(2);
    }
    for (QWidget* w : body->findChildren<QWidget*>()) {
        QLayout* layout = w->layout();
        if (layout == nullptr) {
            continue;
        }
        const bool group = qobject_cast<QGroupBox*>(w) != nullptr;
        layout->setContentsMargins(6, group ? 2 : 1, 6, 2);
        if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            grid->setVerticalSpacing(1);
        } else {
            layout->setSpacing(group ? 1 : layout->spacing());
        }
    }
}

QLayout* TEntryWindow::BottomRow(QWidget* body) {
    // The legend and the two buttons.
    auto* bottom = new QHBoxLayout;
    // Each legend entry is a 24 by 14 swatch in the colour of the fields it explains, followed by
    // its text.
    for (auto [colour, text] :
         {std::pair{kComputedColour,
                    u"支給実績や自動計算により値がセットされる項目、｢修正ON/OFF｣により入力可能"},
          std::pair{kSecondaryColour, u"従たる給与の支払者の項目"}}) {
        auto* swatch = new QLabel(body);
        swatch->setFixedSize(24, 14);
        swatch->setFrameStyle(QFrame::Box);
        SetBackground(swatch, colour);
        bottom->addWidget(swatch);
        bottom->addWidget(Caption(QString::fromUtf16(text), body));
        bottom->addSpacing(12);
    }
    bottom->addStretch(1);
    btAutoCalc = new QPushButton(QStringLiteral("自動計算"), body);
    btAutoCalc->setObjectName(QStringLiteral("btAutoCalc"));
    btCancel = new QPushButton(QStringLiteral("戻　る"), body);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    for (QPushButton* b : {btAutoCalc, btCancel}) {
        // With autoDefault off, Enter never presses a button by itself; the filter turns a plain
        // Enter into a focus move, as in every other control.
        b->setAutoDefault(false);
        b->installEventFilter(this);
        bottom->addWidget(b);
    }

    connect(btAutoCalc, &QPushButton::clicked, this, &TEntryWindow::btAutoCalcClick);
    // 戻る rejects, and reject reaches done, which still stores the form before the window closes.
    connect(btCancel, &QPushButton::clicked, this, &TEntryWindow::reject);
    return bottom;
}

} // namespace withholding
