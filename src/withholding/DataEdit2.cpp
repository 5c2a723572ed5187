#include "withholding/DataEdit2.h"

#include "formats/YearFile.h"
#include "platform/CheckedMath.h"
#include "platform/Clock.h"
#include "platform/Convert.h"
#include "platform/EditText.h"
#include "platform/EnterKey.h"
#include "platform/IoError.h"
#include "platform/Messages.h"
#include "platform/ModalResult.h"
#include "platform/NumEdit.h"
#include "platform/NumberFormat.h"
#include "platform/NumericText.h"
#include "platform/Truncate.h"
#include "platform/WinColor.h"
#include "withholding/Common.h"
#include "withholding/DateRules.h"
#include "withholding/Family.h"
#include "withholding/OptionLogic.h"
#include "withholding/PostalCode.h"
#include "withholding/YearEndAdjustment.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr uint32_t kComputedColour = 14540236;   // red 204, green 221, blue 221
constexpr uint32_t kSecondaryColour = 12303291;  // grey 187
constexpr uint32_t kPanelColour = 14540253;      // grey 221
constexpr uint32_t kHeaderBandColour = 16772829; // sky blue

const QString kWarning = QStringLiteral("自動計算によってセットされた値は設定内容によっては\n"
                                        "間違っている可能性もあります。\n\n"
                                        "別途、金額の再確認を行って下さい。");
const QString kCalculated = QStringLiteral("源泉徴収税額等の計算完了");

const TEntryField& FieldOf(const QString& name) {
    for (const auto& b : DataEdit2Bindings()) {
        if (b.Field.Name == name) {
            return b.Field;
        }
    }
    throw std::logic_error("no such control");
}

QToolButton* SpeedButton(const QString& caption, const char* name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(caption);
    button->setObjectName(QLatin1String(name));
    // A speed button never takes the focus: the field entered last keeps it.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QLabel* Caption(const QString& text, QWidget* parent,
                Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(align);
    return label;
}

void SetBackground(QWidget* w, uint32_t colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, WinColor(colour));
    p.setColor(QPalette::Window, WinColor(colour));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

} // namespace

TfmDataEdit2::TfmDataEdit2(TWithholdingState& state, const TGensenOptions& options, QWidget* parent)
    : QDialog(parent), state_(state), options_(options) {
    setObjectName(QStringLiteral("fmDataEdit2"));
    setWindowTitle(QStringLiteral("源泉徴収データの入力"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    QFont font(QStringLiteral("ＭＳ ゴシック"));
    font.setPixelSize(16);
    setFont(font);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->addWidget(Build());

    fmFamily = new TfmFamily(state_, this);

    connect(sbBackData, &QToolButton::clicked, this, [this] { Navigate(-1); });
    connect(sbNextData, &QToolButton::clicked, this, [this] { Navigate(1); });
    connect(sbManual, &QToolButton::clicked, this, &TfmDataEdit2::sbManualClick);
    connect(sbCalculator, &QToolButton::clicked, this, &TfmDataEdit2::sbCalculatorClick);
    connect(btAutoCalc, &QPushButton::clicked, this, &TfmDataEdit2::btAutoCalcClick);
    connect(btFamily, &QPushButton::clicked, this, &TfmDataEdit2::btFamilyClick);
    connect(btCancel, &QPushButton::clicked, this, &TfmDataEdit2::reject);
    // PageDown shows the previous employee and PageUp the next one, as the program always did.
    auto* previous = new QShortcut(QKeySequence(Qt::Key_PageDown), this);
    connect(previous, &QShortcut::activated, this, [this] {
        if (sbBackData->isEnabled()) {
            Navigate(-1);
        }
    });
    auto* next = new QShortcut(QKeySequence(Qt::Key_PageUp), this);
    connect(next, &QShortcut::activated, this, [this] {
        if (sbNextData->isEnabled()) {
            Navigate(1);
        }
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && isAncestorOf(now)) {
            Entered(now);
        }
    });
}

QWidget* TfmDataEdit2::NewControl(const TEntryField& field, QWidget* parent) {
    QWidget* control = nullptr;
    switch (field.Kind) {
    case FieldKind::Text: {
        auto* edit = new QLineEdit(parent);
        edit->setMaxLength(field.MaxLength);
        // Room for the limit in double-byte characters.
        edit->setMinimumWidth(
            edit->fontMetrics().horizontalAdvance(QString(field.MaxLength / 2 + 1, QChar(u'漢'))));
        connect(edit, &QLineEdit::textEdited, edit, [edit] { TrimEditToMaxLength(*edit); });
        control = edit;
        break;
    }
    case FieldKind::Code:
    case FieldKind::CountShowZero: {
        // Digits only, the input method off; leaving changes nothing but the postal code's format.
        auto* edit = new TNumEdit(0, field.MaxLength, parent);
        edit->SetNormalizeOnLeave(false);
        if (field.Kind == FieldKind::Code) {
            edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
        control = edit;
        break;
    }
    case FieldKind::Amount: {
        auto* edit = new TNumEdit(100, 8, parent);
        edit->SetSelectWhenReadOnly(false);
        control = edit;
        break;
    }
    case FieldKind::Count: {
        auto* edit = new TNumEdit(10, 1, parent);
        edit->SetFormatter([](const QString& n) { return ShownValue(FieldKind::Count, ParseInteger(n)); });
        control = edit;
        break;
    }
    case FieldKind::DatePart:
    case FieldKind::Number2: {
        auto* edit = new TNumEdit(20, 2, parent);
        edit->SetFormatter([](const QString& n) { return FormatDatePart(n); });
        control = edit;
        break;
    }
    case FieldKind::Check:
        control = new QCheckBox(parent);
        break;
    case FieldKind::List:
        control = new QComboBox(parent);
        break;
    }
    control->setObjectName(field.Name);
    control->installEventFilter(this);
    controls_.insert(field.Name, control);
    return control;
}

QWidget* TfmDataEdit2::Build() {
    auto* body = new QWidget(this);
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(6);
    const auto make = [this](const char* name, QWidget* parent) {
        return NewControl(FieldOf(QString::fromLatin1(name)), parent);
    };
    const auto amountWidth = [](QWidget* w) {
        w->setFixedWidth(w->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 12);
    };
    const auto digitWidth = [](QWidget* w, int digits) {
        w->setFixedWidth(w->fontMetrics().horizontalAdvance(QString(digits, QChar(u'0'))) + 12);
    };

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
    for (QToolButton* b : {sbBackData, sbNextData, sbCalculator, sbManual}) {
        bandLayout->addWidget(b);
    }
    grid->addWidget(band, 0, 0, 1, 3);

    // Address block.
    auto* address = new QGroupBox(body);
    auto* a = new QGridLayout(address);
    a->addWidget(Caption(QStringLiteral("郵便番号"), address), 0, 0);
    QWidget* yubin = make("edYubinNo", address);
    digitWidth(yubin, 9);
    a->addWidget(yubin, 0, 1, Qt::AlignLeft);
    a->addWidget(Caption(QStringLiteral("住　所"), address), 1, 0);
    a->addWidget(make("edJusyo1", address), 1, 1, 1, 3);
    a->addWidget(make("edJusyo2", address), 2, 1, 1, 3);
    a->addWidget(Caption(QStringLiteral("受給者番号"), address), 3, 0);
    QWidget* jukyu = make("edJukyuNo", address);
    digitWidth(jukyu, 9);
    a->addWidget(jukyu, 3, 1, Qt::AlignLeft);
    a->addWidget(Caption(QStringLiteral("フリガナ"), address), 4, 0);
    a->addWidget(make("edFurigana", address), 4, 1, 1, 3);
    a->addWidget(Caption(QStringLiteral("役職名"), address), 5, 0);
    a->addWidget(make("edYakusyoku", address), 5, 1, 1, 3);
    a->setColumnStretch(3, 1);
    grid->addWidget(address, 1, 0);

    // The computed amounts.
    auto* computed = new QGroupBox(body);
    auto* c = new QGridLayout(computed);
    int row = 0;
    for (auto [caption, name] :
         {std::pair{u"支払金額", "edSiharai"}, std::pair{u"給与所得控除後の額", "edSyoKouGak"},
          std::pair{u"所得控除の額の合計", "edKouGakKei"}, std::pair{u"源泉徴収税額", "edGensenGak"},
          std::pair{u"(所得税･徴収税額)", "edChousyu"}}) {
        c->addWidget(Caption(QString::fromUtf16(caption), computed), row, 0);
        QWidget* e = make(name, computed);
        amountWidth(e);
        SetBackground(e, kComputedColour);
        c->addWidget(e, row++, 1);
    }
    Control(QStringLiteral("edChousyu"))->setToolTip(QStringLiteral("給与処理で徴収した税額"));
    grid->addWidget(computed, 1, 1);

    // Spouse and counts.
    auto* family = new QGroupBox(body);
    auto* f = new QGridLayout(family);
    f->setHorizontalSpacing(4);
    f->addWidget(Caption(QStringLiteral("控除対象配偶者"), family), 0, 0, 1, 3);
    int col = 0;
    for (auto [caption, name] : {std::pair{u"有", "cbKouHaiAri"}, std::pair{u"従有", "cbKouHaiJyu"},
                                 std::pair{u"老人", "cbKouHaiRou"}}) {
        auto* box = static_cast<QCheckBox*>(make(name, family));
        box->setText(QString::fromUtf16(caption));
        f->addWidget(box, 1, col++);
    }
    f->addWidget(Caption(QStringLiteral("配偶者特別控除の額"), family), 0, 3, 1, 4);
    QWidget* haiTok = make("edHaiTokGak", family);
    amountWidth(haiTok);
    SetBackground(haiTok, kComputedColour);
    f->addWidget(haiTok, 1, 3, 1, 4);
    f->addWidget(Caption(QStringLiteral("控除対象扶養親族の数"), family), 2, 0, 1, 7);
    const struct {
        const char16_t* caption;
        const char* name;
        const char16_t* hint;
    } fuyo[] = {{u"特定", "edFuyoKazu1", u"特定扶養親族"},   {u"特定\n従", "edFuyoKazu2", nullptr},
                {u"老人\n内", "edFuyoKazu3", u"同居老親等"}, {u"老人", "edFuyoKazu4", nullptr},
                {u"老人\n従", "edFuyoKazu5", nullptr},       {u"その他", "edFuyoKazu6", u"一般の扶養親族"},
                {u"その他\n従", "edFuyoKazu7", nullptr}};
    col = 0;
    for (const auto& d : fuyo) {
        f->addWidget(Caption(QString::fromUtf16(d.caption), family, Qt::AlignCenter), 3, col);
        QWidget* e = make(d.name, family);
        digitWidth(e, 2);
        if (d.hint) {
            e->setToolTip(QString::fromUtf16(d.hint));
        }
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
        QWidget* e = make(d.name, family);
        digitWidth(e, 2);
        if (d.hint) {
            e->setToolTip(QString::fromUtf16(d.hint));
        }
        f->addWidget(e, 7, col++, Qt::AlignCenter);
    }
    f->addWidget(Caption(QStringLiteral("16歳未満\n扶養親族の数"), family, Qt::AlignCenter), 6, 3, 1, 2);
    f->addWidget(Caption(QStringLiteral("非居住者で\nある親族の数"), family, Qt::AlignCenter), 6, 5, 1, 2);
    QWidget* under16 = make("edUnder16", family);
    QWidget* hikyoju = make("edHikyoju", family);
    digitWidth(under16, 2);
    digitWidth(hikyoju, 2);
    f->addWidget(under16, 7, 3, 1, 2, Qt::AlignCenter);
    f->addWidget(hikyoju, 7, 5, 1, 2, Qt::AlignCenter);
    grid->addWidget(family, 1, 2);

    // Insurance amounts and remarks.
    auto* insurance = new QGroupBox(body);
    auto* i = new QGridLayout(insurance);
    row = 0;
    for (auto [caption, name] :
         {std::pair{u"社会保険料等の金額", "edSyahoGaku"}, std::pair{u"生命保険料の控除額", "edSeihoGaku"},
          std::pair{u"地震保険料の控除額", "edJisinGaku"}, std::pair{u"住宅借入金特別控除", "edJutakGaku"},
          std::pair{u"小規模企業共済掛金等", "edKyosaGaku"}}) {
        i->addWidget(Caption(QString::fromUtf16(caption), insurance), row, 0);
        QWidget* e = make(name, insurance);
        amountWidth(e);
        if (row == 0) {
            SetBackground(e, kComputedColour);
        }
        i->addWidget(e, row++, 1);
    }
    grid->addWidget(insurance, 2, 0);

    auto* remarks = new QGroupBox(QStringLiteral("摘　要"), body);
    auto* r = new QVBoxLayout(remarks);
    r->setSpacing(2);
    for (const char* name : {"edTekiyou1", "edTekiyou2", "edTekiyou3", "edTekiyou4", "edTekiyou5"}) {
        QWidget* e = make(name, remarks);
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(60, QChar(u'0'))));
        r->addWidget(e);
    }
    grid->addWidget(remarks, 2, 1, 1, 2);

    // Insurance breakdown, housing loan, the family button and three further amounts.
    auto* breakdown = new QGroupBox(body);
    auto* bd = new QGridLayout(breakdown);
    row = 0;
    for (auto [caption, name] :
         {std::pair{u"新生命保険料額", "edSeimeiN"}, std::pair{u"旧生命保険料額", "edSeimeiO"},
          std::pair{u"介護医療保険料額", "edKaigoiryo"}, std::pair{u"新個人年金保険料額", "edNenkinN"},
          std::pair{u"旧個人年金保険料額", "edNenkinO"}}) {
        bd->addWidget(Caption(QString::fromUtf16(caption), breakdown), row, 0);
        QWidget* e = make(name, breakdown);
        amountWidth(e);
        bd->addWidget(e, row++, 1);
    }
    grid->addWidget(breakdown, 3, 0);

    auto* loan = new QGroupBox(QStringLiteral("住宅借入金等特別控除"), body);
    auto* l = new QGridLayout(loan);
    l->setHorizontalSpacing(4);
    l->addWidget(Caption(QStringLiteral("適用数"), loan), 0, 0);
    QWidget* tek = make("edJuKariTek", loan);
    digitWidth(tek, 3);
    l->addWidget(tek, 0, 1);
    l->addWidget(Caption(QStringLiteral("可能額"), loan), 0, 2, 1, 2, Qt::AlignRight | Qt::AlignVCenter);
    QWidget* gak = make("edJuKariGak", loan);
    amountWidth(gak);
    l->addWidget(gak, 0, 4, 1, 3);
    col = 1;
    for (const char16_t* caption : {u"居住開始年月日", u"", u"", u"", u"区分", u"特定取得", u"年末残高"}) {
        if (*caption) {
            l->addWidget(Caption(QString::fromUtf16(caption), loan, Qt::AlignCenter), 1, col == 1 ? 0 : col,
                         1, col == 1 ? 5 : 1);
        }
        ++col;
    }
    for (int k = 1; k <= 2; ++k) {
        const QString n = QString::number(k);
        auto* era = static_cast<QComboBox*>(NewControl(FieldOf(QStringLiteral("cbKyojuG") + n), loan));
        era->addItems(kResidenceEras);
        l->addWidget(era, k + 1, 0, 1, 2);
        int c2 = 2;
        for (const char* part : {"edKyojuY", "edKyojuM", "edKyojuD"}) {
            QWidget* e = NewControl(FieldOf(QLatin1String(part) + n), loan);
            digitWidth(e, 3);
            l->addWidget(e, k + 1, c2++);
        }
        auto* kbn = static_cast<QComboBox*>(NewControl(FieldOf(QStringLiteral("cbJuKariKbn") + n), loan));
        kbn->addItems(kHousingLoanClasses);
        l->addWidget(kbn, k + 1, 5);
        l->addWidget(NewControl(FieldOf(QStringLiteral("cbJuKariTok") + n), loan), k + 1, 6, Qt::AlignCenter);
        QWidget* zan = NewControl(FieldOf(QStringLiteral("edJuKariZan") + n), loan);
        amountWidth(zan);
        l->addWidget(zan, k + 1, 7);
    }
    grid->addWidget(loan, 3, 1);

    auto* others = new QGroupBox(body);
    auto* o = new QGridLayout(others);
    btFamily = new QPushButton(QStringLiteral("配偶者/扶養親族"), others);
    btFamily->setObjectName(QStringLiteral("btFamily"));
    btFamily->setAutoDefault(false);
    btFamily->installEventFilter(this);
    o->addWidget(btFamily, 0, 0, 1, 2);
    row = 1;
    for (auto [caption, name] :
         {std::pair{u"配偶者の合計所得", "edHaiSyotok"}, std::pair{u"国民年金保険料額", "edKokuho"},
          std::pair{u"旧長期損害保険料額", "edChoSonGak"}}) {
        o->addWidget(Caption(QString::fromUtf16(caption), others), row, 0);
        QWidget* e = make(name, others);
        amountWidth(e);
        o->addWidget(e, row++, 1);
    }
    grid->addWidget(others, 3, 2);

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
    col = 0;
    for (const auto& b : boxes) {
        p->addWidget(Caption(QString::fromUtf16(b.heading), persons, Qt::AlignCenter), 0, col);
        QWidget* box = make(b.name, persons);
        p->addWidget(box, 1, col++, Qt::AlignCenter);
    }
    Control(QStringLiteral("cbTaisyou2"))->setEnabled(false);
    auto* syusyoku = static_cast<QCheckBox*>(make("cbSyusyoku", persons));
    syusyoku->setText(QStringLiteral("就職"));
    auto* taisyoku = static_cast<QCheckBox*>(make("cbTaisyoku", persons));
    taisyoku->setText(QStringLiteral("退職"));
    auto* join = new QHBoxLayout;
    join->addWidget(syusyoku);
    join->addWidget(taisyoku);
    for (auto [part, unit] :
         {std::pair{"edSyuTaiY", u"年"}, std::pair{"edSyuTaiM", u"月"}, std::pair{"edSyuTaiD", u"日"}}) {
        QWidget* e = make(part, persons);
        digitWidth(e, 3);
        join->addWidget(e);
        join->addWidget(Caption(QString::fromUtf16(unit), persons));
    }
    join->addSpacing(24);
    join->addWidget(Caption(QStringLiteral("生年月日"), persons));
    auto* gengou = static_cast<QComboBox*>(make("cbGengou", persons));
    gengou->addItems(kBirthEras);
    join->addWidget(gengou);
    for (auto [part, unit] :
         {std::pair{"edSeinenY", u"年"}, std::pair{"edSeinenM", u"月"}, std::pair{"edSeinenD", u"日"}}) {
        QWidget* e = make(part, persons);
        digitWidth(e, 3);
        join->addWidget(e);
        join->addWidget(Caption(QString::fromUtf16(unit), persons));
    }
    join->addStretch(1);
    p->addLayout(join, 2, 0, 1, 11);
    grid->addWidget(persons, 4, 0, 1, 3);

    // The legend and the two buttons.
    auto* bottom = new QHBoxLayout;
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
        b->setAutoDefault(false);
        b->installEventFilter(this);
        bottom->addWidget(b);
    }
    grid->addLayout(bottom, 5, 0, 1, 3);

    // Rules of the controls.
    for (const TEntryField& field : [] {
             std::vector<TEntryField> fields;
             for (const auto& b : DataEdit2Bindings()) {
                 fields.push_back(b.Field);
             }
             return fields;
         }()) {
        auto* num = qobject_cast<TNumEdit*>(Control(field.Name));
        if (field.Kind == FieldKind::Count) {
            connect(num, &TNumEdit::Left, this, [this, name = field.Name] { CountLeft(name); });
        }
    }
    for (const TEntryDate& date : DataEdit2Dates()) {
        const std::pair<QString, DatePart> parts[] = {
            {date.Y, DatePart::Year}, {date.M, DatePart::Month}, {date.D, DatePart::Day}};
        for (const auto& [name, part] : parts) {
            connect(qobject_cast<TNumEdit*>(Control(name)), &TNumEdit::Left, this,
                    [this, date, part = part] { DateLeft(date, part, true); });
        }
    }
    connect(qobject_cast<TNumEdit*>(Control(QStringLiteral("edYubinNo"))), &TNumEdit::Left, this, [this] {
        QLineEdit* e = Edit(QStringLiteral("edYubinNo"));
        e->setText(FormatPostalCode(e->text()));
    });
    connect(syusyoku, &QCheckBox::clicked, this, [this, syusyoku] { JoinLeaveClicked(syusyoku); });
    connect(taisyoku, &QCheckBox::clicked, this, [this, taisyoku] { JoinLeaveClicked(taisyoku); });
    for (const char* name : {"cbTaisyou3", "cbTaisyou4"}) {
        connect(Check(QLatin1String(name)), &QCheckBox::clicked, this, [this, name] {
            ExcludeOthers(Check(QLatin1String(name)), {"cbTaisyou3", "cbTaisyou4"});
        });
    }
    for (const char* name : {"cbTaisyou5", "cbTaisyou6", "cbTaisyou7"}) {
        connect(Check(QLatin1String(name)), &QCheckBox::clicked, this, [this, name] {
            ExcludeOthers(Check(QLatin1String(name)), {"cbTaisyou5", "cbTaisyou6", "cbTaisyou7"});
        });
    }
    return body;
}

QLineEdit* TfmDataEdit2::Edit(const QString& name) const {
    return qobject_cast<QLineEdit*>(Control(name));
}
QCheckBox* TfmDataEdit2::Check(const QString& name) const {
    return qobject_cast<QCheckBox*>(Control(name));
}
QComboBox* TfmDataEdit2::List(const QString& name) const {
    return qobject_cast<QComboBox*>(Control(name));
}

TGensenRecord28& TfmDataEdit2::Record(int n) {
    return state_.GensenTable28[n];
}

int TfmDataEdit2::ShowModal() {
    return exec() == QDialog::Accepted ? mrOk : mrCancel;
}

void TfmDataEdit2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) {
        return;
    }
    TNumEdit::AutoSelect = options_.AutoSelect;
    TNumEdit::InputOverN = options_.InputOverN;
    sbCalculator->setVisible(static_cast<bool>(OpenCalculator));
    if (parentWidget()) {
        move(parentWidget()->window()->geometry().center() - rect().center());
    }
    UpdateNavigation();
    RecordToForm(MemberNo);
}

TEntryForm TfmDataEdit2::Form() const {
    TEntryForm form;
    for (auto it = controls_.begin(); it != controls_.end(); ++it) {
        if (auto* edit = qobject_cast<QLineEdit*>(it.value())) {
            form.Texts[it.key()] = edit->text();
        } else if (auto* box = qobject_cast<QCheckBox*>(it.value())) {
            form.Checks[it.key()] = box->isChecked();
        } else if (auto* list = qobject_cast<QComboBox*>(it.value())) {
            form.Indexes[it.key()] = std::max(list->currentIndex(), 0);
        }
    }
    return form;
}

void TfmDataEdit2::ShowForm(const TEntryForm& form) {
    for (auto it = form.Texts.begin(); it != form.Texts.end(); ++it) {
        QLineEdit* edit = Edit(it.key());
        // Qt cuts a text set into an edit to its limit, which holds for typing only: a shown amount is
        // ten wide.
        if (edit->maxLength() < it.value().size()) {
            edit->setMaxLength(static_cast<int>(it.value().size()));
        }
        edit->setText(it.value());
        edit->setCursorPosition(0);
    }
    for (auto it = form.Checks.begin(); it != form.Checks.end(); ++it) {
        Check(it.key())->setChecked(it.value());
    }
    for (auto it = form.Indexes.begin(); it != form.Indexes.end(); ++it) {
        List(it.key())->setCurrentIndex(it.value());
    }
}

void TfmDataEdit2::RecordToForm(int n) {
    const TGensenRecord28& record = Record(n);
    const TMemberRecord& member = state_.MemberTable[n];
    filling_ = true;
    pnSimei->setText(member.Simei.ToUnicode());
    pnBusyo->setText(member.Busyo.ToUnicode());
    lbStatus->setText(StatusText(record.Taisyou(GensenTaisyou::Otsuran) != 0, record.CalcStatus));
    ShowForm(DataEdit2FormOf(record));
    const bool joinOrLeave = record.Syusyoku || record.Taisyoku;
    for (const char* part : {"edSyuTaiY", "edSyuTaiM", "edSyuTaiD"}) {
        Control(QLatin1String(part))->setEnabled(joinOrLeave);
    }
    for (const QString& name : controls_.keys()) {
        if (OverrideSlot(name) > 0) {
            ApplyOverrideLook(Edit(name));
        }
    }
    // The field the focus leaves shows this employee already: that is no leaving.
    Edit(QStringLiteral("edYubinNo"))->setFocus();
    filling_ = false;
}

bool TfmDataEdit2::FormToRecord(int n) {
    try {
        StoreDataEdit2Form(Form(), Record(n));
        return true;
    } catch (const ConvertError& e) {
        ShowMessage(MsgKind::Error, e.Message(), mbOK);
    }
    return false;
}

void TfmDataEdit2::ApplyOverrideLook(QLineEdit* edit) {
    const bool manual = Record(MemberNo).ManualFlag(OverrideSlot(edit->objectName())) != 0;
    QPalette p = edit->palette();
    p.setColor(QPalette::Text, manual ? QColor(Qt::red) : QColor(Qt::black));
    edit->setPalette(p);
    edit->setReadOnly(!manual);
}

void TfmDataEdit2::UpdateNavigation() {
    sbBackData->setEnabled(MemberNo > 1);
    sbNextData->setEnabled(MemberNo >= 1 && MemberNo < kMaxMembers &&
                           !state_.MemberTable[MemberNo + 1].Stamp.Empty());
}

void TfmDataEdit2::Navigate(int step) {
    // The field being typed in is left first, so that its text is stored as it will show.
    if (auto* num = qobject_cast<TNumEdit*>(focusWidget())) {
        num->Normalize();
    }
    if (!FormToRecord(MemberNo)) {
        return;
    }
    MemberNo += step;
    UpdateNavigation();
    RecordToForm(MemberNo);
    if (OnMemberShown) {
        OnMemberShown(MemberNo);
    }
}

void TfmDataEdit2::done(int result) {
    if (auto* num = qobject_cast<TNumEdit*>(focusWidget())) {
        num->Normalize();
    }
    if (!FormToRecord(MemberNo)) {
        return;
    }
    QDialog::done(result);
}

void TfmDataEdit2::Entered(QWidget* now) {
    if (filling_) {
        return;
    }
    const QString name = now->objectName();
    if (name == QLatin1String("edUnder16") || name == QLatin1String("edHikyoju")) {
        return;
    }
    auto* edit = qobject_cast<QLineEdit*>(now);
    if (!edit) {
        sbCalculator->setEnabled(false);
        sbManual->setEnabled(false);
        return;
    }
    const bool hasSlot = OverrideSlot(name) > 0;
    sbManual->setEnabled(hasSlot);
    auto* num = qobject_cast<TNumEdit*>(edit);
    if (!num || num->Tag() == 0) {
        sbCalculator->setEnabled(false);
        return;
    }
    lastInputItem_ = edit;
    sbCalculator->setEnabled(edit->maxLength() != 2 && !(hasSlot && edit->isReadOnly()));
}

void TfmDataEdit2::sbManualClick() {
    QLineEdit* edit = lastInputItem_;
    if (!edit || OverrideSlot(edit->objectName()) == 0) {
        return;
    }
    uint8_t& flag = Record(MemberNo).ManualFlag(OverrideSlot(edit->objectName()));
    flag = flag ? 0 : 1;
    ApplyOverrideLook(edit);
    edit->deselect();
    edit->setCursorPosition(0);
    sbCalculator->setEnabled(!edit->isReadOnly());
    if (!edit->isReadOnly()) {
        edit->setFocus();
    }
}

void TfmDataEdit2::sbCalculatorClick() {
    QPointer<QLineEdit> edit = lastInputItem_;
    if (!OpenCalculator) {
        return;
    }
    const std::optional<double> value = OpenCalculator(this);
    if (value && edit) {
        try {
            const int tag = qobject_cast<TNumEdit*>(edit.data())->Tag();
            const QString text = FormatAmount(WidthOfTag(tag), TruncToInt32(*value));
            edit->setMaxLength(std::max(edit->maxLength(), static_cast<int>(text.size())));
            edit->setText(text);
        } catch (const OverflowError&) {
            ShowMessage(MsgKind::Error, OverflowError::Message(), mbOK);
        }
    }
    if (edit) {
        edit->setFocus();
    }
}

void TfmDataEdit2::CountLeft(const QString& name) {
    const QString text = Edit(name)->text();
    if (text.isEmpty()) {
        return;
    }
    const auto fill = [this, &text](const char* target) {
        QLineEdit* e = Edit(QLatin1String(target));
        if (e->text().isEmpty()) {
            e->setText(text);
        }
    };
    if (name == QLatin1String("edFuyoKazu3")) {
        fill("edFuyoKazu4");
    } else if (name == QLatin1String("edSyouKazu1")) {
        fill("edSyouKazu2");
    }
}

void TfmDataEdit2::DateLeft(const TEntryDate& date, DatePart part, bool moveFocus) {
    if (filling_) {
        return;
    }
    TDateTexts texts{Edit(date.Y)->text(), Edit(date.M)->text(), Edit(date.D)->text()};
    DateFocus focus = DateFocus::Stay;
    if (date.Era.isEmpty()) {
        if (!Check(QStringLiteral("cbSyusyoku"))->isChecked() &&
            !Check(QStringLiteral("cbTaisyoku"))->isChecked()) {
            return;
        }
        const int firstYear = CalendarYearOf(state_.SessionInfo.EraName, 1);
        focus = LeaveJoinDatePart(texts, firstYear, part);
    } else {
        focus = LeaveEraDatePart(texts, List(date.Era)->currentIndex(), part);
    }
    Edit(date.Y)->setText(texts.Y);
    Edit(date.M)->setText(texts.M);
    Edit(date.D)->setText(texts.D);
    if (!moveFocus) {
        return;
    }
    const QString target = focus == DateFocus::Era     ? date.Era
                           : focus == DateFocus::Year  ? date.Y
                           : focus == DateFocus::Month ? date.M
                                                       : QString();
    if (!target.isEmpty()) {
        Control(target)->setFocus();
    }
}

void TfmDataEdit2::JoinLeaveClicked(QCheckBox* clicked) {
    QCheckBox* other =
        Check(clicked->objectName() == QLatin1String("cbSyusyoku") ? QStringLiteral("cbTaisyoku")
                                                                   : QStringLiteral("cbSyusyoku"));
    if (clicked->isChecked()) {
        other->setChecked(false);
    }
    const bool either = clicked->isChecked() || other->isChecked();
    for (const char* part : {"edSyuTaiY", "edSyuTaiM", "edSyuTaiD"}) {
        QLineEdit* e = Edit(QLatin1String(part));
        e->setEnabled(either);
        if (!either) {
            e->clear();
        }
    }
    if (either) {
        Edit(QStringLiteral("edSyuTaiY"))
            ->setText(Format(QStringLiteral("%2d"), {state_.SessionInfo.EraYear}));
    }
}

void TfmDataEdit2::ExcludeOthers(QCheckBox* clicked, std::initializer_list<const char*> group) {
    if (!clicked->isChecked()) {
        return;
    }
    for (const char* name : group) {
        if (Check(QLatin1String(name)) != clicked) {
            Check(QLatin1String(name))->setChecked(false);
        }
    }
}

void TfmDataEdit2::LookupPostalAddress() {
    QLineEdit* address = Edit(QStringLiteral("edJusyo1"));
    const QString code = Edit(QStringLiteral("edYubinNo"))->text();
    // Both stored values of a look-up read the postal-code file: no input method converts for a program.
    if (!address->text().isEmpty() || code.isEmpty() || (options_.YubinDat != 1 && options_.YubinDat != 2)) {
        return;
    }
    try {
        if (const auto found = LookupPostalFile(state_.DataFolder + QStringLiteral("YubinNo.dat"), code)) {
            address->setText(*found);
            TrimEditToMaxLength(*address);
        }
    } catch (const IoError& e) {
        ShowMessage(MsgKind::Error, e.Message(), mbOK);
    }
}

void TfmDataEdit2::btFamilyClick() {
    fmFamily->MemberNo = MemberNo;
    fmFamily->ShowModal();
}

void TfmDataEdit2::btAutoCalcClick() {
    if (!warned_) {
        warned_ = true;
        ShowMessage(MsgKind::Warning, kWarning, mbOK);
    }
    for (auto [from, to] :
         {std::pair{"edFuyoKazu3", "edFuyoKazu4"}, std::pair{"edSyouKazu1", "edSyouKazu2"}}) {
        if (!Edit(QLatin1String(from))->text().isEmpty() && Edit(QLatin1String(to))->text().isEmpty()) {
            Edit(QLatin1String(to))->setText(Edit(QLatin1String(from))->text());
        }
    }
    for (const TEntryDate& date : DataEdit2Dates()) {
        for (DatePart part : {DatePart::Year, DatePart::Month, DatePart::Day}) {
            DateLeft(date, part, false);
        }
    }
    if (auto* num = qobject_cast<TNumEdit*>(focusWidget())) {
        num->Normalize();
    }
    if (!FormToRecord(MemberNo)) {
        return;
    }
    try {
        RunYearEndAdjustment(state_, MemberNo, options_);
    } catch (const IoError& e) {
        ShowMessage(MsgKind::Error, e.Message(), mbOK);
        return;
    } catch (const OverflowError&) {
        ShowMessage(MsgKind::Error, OverflowError::Message(), mbOK);
        return;
    }
    RecordToForm(MemberNo);
    if (ShowNotice) {
        ShowNotice(this, kCalculated);
    }
}

bool TfmDataEdit2::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (IsPlainEnter(key)) {
        if (qobject_cast<QPushButton*>(widget)) {
            return false;
        }
        const bool postal = widget->objectName() == QLatin1String("edYubinNo");
        focusNextChild();
        if (postal) {
            LookupPostalAddress();
        }
        return true;
    }
    if (key->modifiers() & Qt::ControlModifier) {
        if (key->key() == Qt::Key_Delete) {
            if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && !edit->isReadOnly()) {
                edit->clear();
                return true;
            }
        }
        return false;
    }
    if (qobject_cast<QComboBox*>(widget)) {
        return false;
    }
    if (key->key() == Qt::Key_Down) {
        focusNextChild();
        return true;
    }
    if (key->key() == Qt::Key_Up) {
        focusPreviousChild();
        return true;
    }
    return false;
}
