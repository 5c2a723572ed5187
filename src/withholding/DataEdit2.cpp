/*
 * Lays out the Heisei-28 withholding entry window and ties it to GensenTable28. The field list
 * comes from DataEdit2Bindings, and the record accessors read or write the record at index n.
 * Build places every control by its field name into group boxes on one grid. ConnectRules runs
 * only after Build has made the controls. The family window is made once and shares the state; its
 * member number is set on every click before it opens.
 */
#include "withholding/DataEdit2.h"

#include "platform/NumEdit.h"
#include "withholding/Common.h"
#include "withholding/Family.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Marks amounts the program computes: the computed group, the spouse special deduction amount and
// the social insurance amount.
constexpr uint32_t kComputedColour = 14540236;  // red 204, green 221, blue 221
// Marks the 従 count fields, those whose names end in 2, 5 or 7.
constexpr uint32_t kSecondaryColour = 12303291; // grey 187

// Left-aligned and vertically centred by default; the count captions pass AlignCenter instead.
QLabel* Caption(const QString& text, QWidget* parent,
                Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(align);
    return label;
}

// Keeps only the field of each binding, in binding order, for the base constructor.
std::vector<TEntryField> Fields() {
    std::vector<TEntryField> fields;
    for (const auto& b : DataEdit2Bindings()) {
        fields.push_back(b.Field);
    }
    return fields;
}

} // namespace

TfmDataEdit2::TfmDataEdit2(TWithholdingState& state, QWidget* parent)
    : TEntryWindow(state, Fields(), DataEdit2Dates(), parent) {
    setObjectName(QStringLiteral("fmDataEdit2"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    // Build must come before ConnectRules and before the connect below, because btFamily is an
    // unset pointer until Build creates it.
    layout->addWidget(Build());
    ConnectRules();
    // Made once per window with the same state and reused for every member shown.
    fmFamily = new TfmFamily(state_, this);
    connect(btFamily, &QPushButton::clicked, this, &TfmDataEdit2::btFamilyClick);
}

// n indexes GensenTable28 directly, so the caller must keep it within the table.
TEntryForm TfmDataEdit2::RecordForm(int n) const {
    return DataEdit2FormOf(state_.GensenTable28[n]);
}

void TfmDataEdit2::StoreRecordForm(const TEntryForm& form, int n) {
    StoreDataEdit2Form(form, state_.GensenTable28[n]);
}

// Returned by reference, so the caller sets or clears the manual flag of a field slot in the
// record itself.
uint8_t& TfmDataEdit2::ManualFlag(int n, int slot) {
    return state_.GensenTable28[n].ManualFlag(slot);
}

bool TfmDataEdit2::Otsuran(int n) const {
    return state_.GensenTable28[n].Taisyou(GensenTaisyou::Otsuran) != 0;
}

uint8_t TfmDataEdit2::CalcStatus(int n) const {
    return state_.GensenTable28[n].CalcStatus;
}

// True when either Syusyoku or Taisyoku is set in the record.
bool TfmDataEdit2::JoinOrLeave(int n) const {
    return state_.GensenTable28[n].Syusyoku || state_.GensenTable28[n].Taisyoku;
}

void TfmDataEdit2::btFamilyClick() {
    // Copied on every click, so the family window follows navigation between employees.
    fmFamily->MemberNo = MemberNo;
    fmFamily->ShowModal();
}

QWidget* TfmDataEdit2::Build() {
    auto* body = new QWidget(this);
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(6);

    // Row 0 spans three columns. Rows 1 and 3 hold three boxes each, and row 2 holds the insurance
    // box with the remarks spanning two columns. The persons box and bottom row follow in rows 4
    // and 5.
    grid->addWidget(HeaderBand(body), 0, 0, 1, 3);

    // Address block.
    auto* address = new QGroupBox(body);
    auto* a = new QGridLayout(address);
    a->addWidget(Caption(QStringLiteral("郵便番号"), address), 0, 0);
    QWidget* yubin = Make("edYubinNo", address);
    // Nine digits wide, and left-aligned so the edit keeps its own width instead of stretching
    // across column 1.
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
    // Only column 3 stretches, so the edits spanning columns 1 to 3 widen while the captions keep
    // their width.
    a->setColumnStretch(3, 1);
    grid->addWidget(address, 1, 0);

    // The computed amounts.
    auto* computed = new QGroupBox(body);
    auto* c = new QGridLayout(computed);
    int row = 0;
    // Each pair is a caption and a control name; row counts up so the pairs stack in list order,
    // edSiharai in row 0 through edChousyu in row 4.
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
    // Runs after the loop so that edChousyu exists when it is looked up by name.
    Control(QStringLiteral("edChousyu"))->setToolTip(QStringLiteral("給与処理で徴収した税額"));
    grid->addWidget(computed, 1, 1);

    // Spouse and counts.
    auto* family = new QGroupBox(body);
    auto* f = new QGridLayout(family);
    f->setHorizontalSpacing(4);
    // The spouse caption spans columns 0 to 2 above the three check boxes; the special deduction
    // caption and amount take columns 3 to 6.
    f->addWidget(Caption(QStringLiteral("控除対象配偶者"), family), 0, 0, 1, 3);
    int col = 0;
    for (auto [caption, name] : {std::pair{u"有", "cbKouHaiAri"}, std::pair{u"従有", "cbKouHaiJyu"},
                                 std::pair{u"老人", "cbKouHaiRou"}}) {
        auto* box = static_cast<QCheckBox*>(Make(name, family));
        box->setText(QString::fromUtf16(caption));
        f->addWidget(box, 1, col++);
    }
    f->addWidget(Caption(QStringLiteral("配偶者特別控除の額"), family), 0, 3, 1, 4);
    QWidget* haiTok = Make("edHaiTokGak", family);
    AmountWidth(haiTok);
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
    // Seven counts in columns 0 to 6 of rows 3 and 4. A null hint leaves a field without a
    // tooltip, and \n splits a caption over two lines.
    for (const auto& d : fuyo) {
        f->addWidget(Caption(QString::fromUtf16(d.caption), family, Qt::AlignCenter), 3, col);
        QWidget* e = Make(d.name, family);
        DigitWidth(e, 2);
        if (d.hint) {
            e->setToolTip(QString::fromUtf16(d.hint));
        }
        // The 従 columns are picked by the name's last character, so edFuyoKazu2, 5 and 7 get the
        // secondary colour; renaming a field changes its colour.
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
    // Three disability counts fill columns 0 to 2 of rows 6 and 7. The under-16 and non-resident
    // counts sit beside them in columns 3–4 and 5–6.
    for (const auto& d : syou) {
        f->addWidget(Caption(QString::fromUtf16(d.caption), family, Qt::AlignCenter), 6, col);
        QWidget* e = Make(d.name, family);
        DigitWidth(e, 2);
        if (d.hint) {
            e->setToolTip(QString::fromUtf16(d.hint));
        }
        f->addWidget(e, 7, col++, Qt::AlignCenter);
    }
    f->addWidget(Caption(QStringLiteral("16歳未満\n扶養親族の数"), family, Qt::AlignCenter), 6, 3, 1, 2);
    f->addWidget(Caption(QStringLiteral("非居住者で\nある親族の数"), family, Qt::AlignCenter), 6, 5, 1, 2);
    QWidget* under16 = Make("edUnder16", family);
    QWidget* hikyoju = Make("edHikyoju", family);
    DigitWidth(under16, 2);
    DigitWidth(hikyoju, 2);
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
        QWidget* e = Make(name, insurance);
        AmountWidth(e);
        // Only the first amount, edSyahoGaku, gets the computed colour.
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
        QWidget* e = Make(name, remarks);
        // Wide enough for 60 zero digits in the edit's own font.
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
        QWidget* e = Make(name, breakdown);
        AmountWidth(e);
        bd->addWidget(e, row++, 1);
    }
    grid->addWidget(breakdown, 3, 0);

    auto* loan = new QGroupBox(QStringLiteral("住宅借入金等特別控除"), body);
    auto* l = new QGridLayout(loan);
    l->setHorizontalSpacing(4);
    l->addWidget(Caption(QStringLiteral("適用数"), loan), 0, 0);
    QWidget* tek = Make("edJuKariTek", loan);
    DigitWidth(tek, 3);
    l->addWidget(tek, 0, 1);
    l->addWidget(Caption(QStringLiteral("可能額"), loan), 0, 2, 1, 2, Qt::AlignRight | Qt::AlignVCenter);
    QWidget* gak = Make("edJuKariGak", loan);
    AmountWidth(gak);
    l->addWidget(gak, 0, 4, 1, 3);
    col = 1;
    // Captions for columns 1 to 7, where an empty caption leaves its column blank. The first goes
    // to column 0 and spans five columns over the era box and the three date parts. 区分, 特定取得 and
    // 年末残高 land on columns 5, 6 and 7, matching the controls below.
    for (const char16_t* caption : {u"居住開始年月日", u"", u"", u"", u"区分", u"特定取得", u"年末残高"}) {
        if (*caption) {
            l->addWidget(Caption(QString::fromUtf16(caption), loan, Qt::AlignCenter), 1, col == 1 ? 0 : col,
                         1, col == 1 ? 5 : 1);
        }
        ++col;
    }
    // Two residence lines, k 1 and 2, fill rows 2 and 3. Each control name ends with k, e.g.
    // edKyojuY2 for the year of the second line.
    for (int k = 1; k <= 2; ++k) {
        const QString n = QString::number(k);
        // The name is built from k here, so its field is looked up with FieldOf before NewControl
        // makes the control.
        auto* era = static_cast<QComboBox*>(NewControl(FieldOf(QStringLiteral("cbKyojuG") + n), loan));
        era->addItems(kResidenceEras);
        l->addWidget(era, k + 1, 0, 1, 2);
        int c2 = 2;
        for (const char* part : {"edKyojuY", "edKyojuM", "edKyojuD"}) {
            QWidget* e = NewControl(FieldOf(QLatin1String(part) + n), loan);
            DigitWidth(e, 3);
            l->addWidget(e, k + 1, c2++);
        }
        auto* kbn = static_cast<QComboBox*>(NewControl(FieldOf(QStringLiteral("cbJuKariKbn") + n), loan));
        kbn->addItems(kHousingLoanClasses);
        l->addWidget(kbn, k + 1, 5);
        l->addWidget(NewControl(FieldOf(QStringLiteral("cbJuKariTok") + n), loan), k + 1, 6, Qt::AlignCenter);
        QWidget* zan = NewControl(FieldOf(QStringLiteral("edJuKariZan") + n), loan);
        AmountWidth(zan);
        l->addWidget(zan, k + 1, 7);
    }
    grid->addWidget(loan, 3, 1);

    auto* others = new QGroupBox(body);
    auto* o = new QGridLayout(others);
    btFamily = new QPushButton(QStringLiteral("配偶者/扶養親族"), others);
    btFamily->setObjectName(QStringLiteral("btFamily"));
    // Without autoDefault, Enter does not press this button when it has focus; the event filter
    // routes its events to this window's eventFilter.
    btFamily->setAutoDefault(false);
    btFamily->installEventFilter(this);
    o->addWidget(btFamily, 0, 0, 1, 2);
    // The button holds row 0, so the three amounts start at row 1.
    row = 1;
    for (auto [caption, name] :
         {std::pair{u"配偶者の合計所得", "edHaiSyotok"}, std::pair{u"国民年金保険料額", "edKokuho"},
          std::pair{u"旧長期損害保険料額", "edChoSonGak"}}) {
        o->addWidget(Caption(QString::fromUtf16(caption), others), row, 0);
        QWidget* e = Make(name, others);
        AmountWidth(e);
        o->addWidget(e, row++, 1);
    }
    grid->addWidget(others, 3, 2);

    // Both span all three columns below the group boxes.
    grid->addWidget(PersonsBox(body), 4, 0, 1, 3);
    grid->addLayout(BottomRow(body), 5, 0, 1, 3);
    return body;
}
