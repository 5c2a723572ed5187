/*
 * Builds and runs the entry window for records of the 平成28 layout, kept in state_.GensenTable28
 * and reached by index n. The base window gets its field list and date groups from DataEdit2Logic;
 * the overrides below only hand it a record's form, override flags, 乙欄 flag, calculation status
 * and join/leave flag. The spouse and dependant persons are edited in a separate TfmFamily window,
 * which a button opens for the employee currently shown.
 */
#include "withholding/entry/DataEdit2.h"

#include "platform/NumEdit.h"
#include "withholding/Common.h"
#include "withholding/entry/Family.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace withholding {

TfmDataEdit2::TfmDataEdit2(TWithholdingState& state, QWidget* parent)
    : TEntryWindow(state, FieldsOf(DataEdit2Bindings()), DataEdit2Dates(), parent) {
    setObjectName(QStringLiteral("fmDataEdit2"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(Build());
    ConnectRules();
    // Made once, as a child of this window, and reused for every click.
    fmFamily = new TfmFamily(state_, this);
    // Connected only after Build, because btFamily is assigned there and is unset before it.
    connect(btFamily, &QPushButton::clicked, this, &TfmDataEdit2::btFamilyClick);
}

TEntryForm TfmDataEdit2::RecordForm(int n) const {
    // DataEdit2FormOf also blanks unset dates, so the form is not a plain copy of the record.
    return DataEdit2FormOf(state_.GensenTable28[n]);
}

void TfmDataEdit2::StoreRecordForm(const TEntryForm& form, int n) {
    StoreDataEdit2Form(form, state_.GensenTable28[n]);
}

uint8_t& TfmDataEdit2::ManualFlag(int n, int slot) {
    // A reference, so the base window sets or clears override flags in the record itself.
    return state_.GensenTable28[n].ManualFlag(slot);
}

bool TfmDataEdit2::Otsuran(int n) const {
    return state_.GensenTable28[n].Taisyou(GensenTaisyou::Otsuran) != 0;
}

uint8_t TfmDataEdit2::CalcStatus(int n) const {
    return state_.GensenTable28[n].CalcStatus;
}

bool TfmDataEdit2::JoinOrLeave(int n) const {
    return state_.GensenTable28[n].Syusyoku || state_.GensenTable28[n].Taisyoku;
}

void TfmDataEdit2::btFamilyClick() {
    // The family window is told which employee is shown before it opens modally.
    fmFamily->MemberNo = MemberNo;
    fmFamily->ShowModal();
}

QWidget* TfmDataEdit2::Build() {
    auto* body = new QWidget(this);
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(6);

    grid->addWidget(HeaderBand(body), 0, 0, 1, 3);

    grid->addWidget(AddressBox(body), 1, 0);
    grid->addWidget(ComputedBox(body), 1, 1);

    // Spouse and counts.
    auto* family = new QGroupBox(body);
    auto* f = new QGridLayout(family);
    f->setHorizontalSpacing(4);
    f->addWidget(Caption(QStringLiteral("控除対象配偶者"), family), 0, 0, 1, 3);
    int col = 0;
    // Three separate check boxes in row 1, columns 0 to 2, each bound to its own spouse flag,
    // where the older layout has a single list.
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
    AddCounts(f, family);
    // Captions go in row 6 and the two edits in row 7, each centred over two columns (3-4 and
    // 5-6).
    f->addWidget(Caption(QStringLiteral("16歳未満\n扶養親族の数"), family, Qt::AlignCenter), 6, 3, 1, 2);
    f->addWidget(Caption(QStringLiteral("非居住者で\nある親族の数"), family, Qt::AlignCenter), 6, 5, 1, 2);
    QWidget* under16 = Make("edUnder16", family);
    QWidget* hikyoju = Make("edHikyoju", family);
    DigitWidth(under16, 2);
    DigitWidth(hikyoju, 2);
    f->addWidget(under16, 7, 3, 1, 2, Qt::AlignCenter);
    f->addWidget(hikyoju, 7, 5, 1, 2, Qt::AlignCenter);
    grid->addWidget(family, 1, 2);

    grid->addWidget(AmountsBox(body, {{u"社会保険料等の金額", "edSyahoGaku"},
                                      {u"生命保険料の控除額", "edSeihoGaku"},
                                      {u"地震保険料の控除額", "edJisinGaku"},
                                      {u"住宅借入金特別控除", "edJutakGaku"},
                                      {u"小規模企業共済掛金等", "edKyosaGaku"}}),
                    2, 0);

    auto* remarks = new QGroupBox(QStringLiteral("摘　要"), body);
    auto* r = new QVBoxLayout(remarks);
    r->setSpacing(2);
    for (const char* name : {"edTekiyou1", "edTekiyou2", "edTekiyou3", "edTekiyou4", "edTekiyou5"}) {
        QWidget* e = Make(name, remarks);
        // Wide enough for 60 zeros in the edit's own font.
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(60, QChar(u'0'))));
        r->addWidget(e);
    }
    grid->addWidget(remarks, 2, 1, 1, 2);

    grid->addWidget(AmountsBox(body, {{u"新生命保険料額", "edSeimeiN"},
                                      {u"旧生命保険料額", "edSeimeiO"},
                                      {u"介護医療保険料額", "edKaigoiryo"},
                                      {u"新個人年金保険料額", "edNenkinN"},
                                      {u"旧個人年金保険料額", "edNenkinO"}}),
                    3, 0);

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
    // Each heading goes in row 1 over its inputs; the first spans columns 0-1, like the era lists
    // below it.
    const std::pair<const char16_t*, int> headings[] = {
        {u"居住開始年月日", 0}, {u"年", 2},       {u"月", 3},      {u"日", 4},
        {u"区分", 5},           {u"特定取得", 6}, {u"年末残高", 7}};
    for (const auto& [caption, column] : headings) {
        l->addWidget(Caption(QString::fromUtf16(caption), loan, Qt::AlignCenter), 1, column, 1,
                     column == 0 ? 2 : 1);
    }
    // Two residence lines, k=1 in grid row 2 and k=2 in row 3; every name takes k as a suffix, so
    // k=2 gives cbKyojuG2, edKyojuY2 to edKyojuD2, cbJuKariKbn2, cbJuKariTok2 and edJuKariZan2,
    // matching the bindings.
    for (int k = 1; k <= 2; ++k) {
        const QString n = QString::number(k);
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
        // This control gets no caption of its own; the 特定取得 heading in row 1 names it.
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
    // With autoDefault off, the button does not become the default button when it gains focus in a
    // dialog.
    btFamily->setAutoDefault(false);
    // The window's event filter also sees this button's events.
    btFamily->installEventFilter(this);
    o->addWidget(btFamily, 0, 0, 1, 2);
    int row = 1;
    // Rows start at 1, below the button, with the caption in column 0 and the amount in column 1.
    for (auto [caption, name] :
         {std::pair{u"配偶者の合計所得", "edHaiSyotok"}, std::pair{u"国民年金保険料額", "edKokuho"},
          std::pair{u"旧長期損害保険料額", "edChoSonGak"}}) {
        o->addWidget(Caption(QString::fromUtf16(caption), others), row, 0);
        QWidget* e = Make(name, others);
        AmountWidth(e);
        o->addWidget(e, row++, 1);
    }
    grid->addWidget(others, 3, 2);

    // Persons take the whole of row 4; in this layout the under-16 count sits in the spouse box
    // instead.
    grid->addWidget(PersonsBox(body), 4, 0, 1, 3);
    grid->addLayout(BottomRow(body), 5, 0, 1, 3);
    Tighten(body);
    return body;
}

} // namespace withholding
