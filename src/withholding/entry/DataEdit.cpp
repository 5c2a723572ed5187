/*
 * Builds and runs the entry window for records of the older layout, kept in state_.GensenTableOld
 * and reached by index n. The base window gets its field list and date groups from DataEditLogic;
 * the overrides below only hand it a record's form, override flags, 乙欄 flag, calculation status
 * and join/leave flag. The print switches tie each check box to the inputs it enables: on a user
 * click with a focus move, and after each record is shown without one.
 */
#include "withholding/entry/DataEdit.h"

#include "withholding/Common.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace withholding {

TfmDataEdit::TfmDataEdit(TWithholdingState& state, QWidget* parent)
    : TEntryWindow(state, FieldsOf(DataEditBindings()), DataEditDates(), parent) {
    setObjectName(QStringLiteral("fmDataEdit"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(Build());
    ConnectRules();
    // s refers into the function-static list of DataEditPrintSwitches, so capturing it by
    // reference stays valid for the window's life; clicked fires on user clicks but not on
    // setChecked, so a loaded record goes through RecordShown instead.
    for (const TPrintSwitch& s : DataEditPrintSwitches()) {
        connect(Check(QLatin1String(s.Switch)), &QCheckBox::clicked, this,
                [this, &s] { ApplyPrintSwitch(s, true); });
    }
}

TEntryForm TfmDataEdit::RecordForm(int n) const {
    // DataEditFormOf also blanks unset dates, so the form is not a plain copy of the record.
    return DataEditFormOf(state_.GensenTableOld[n]);
}

void TfmDataEdit::StoreRecordForm(const TEntryForm& form, int n) {
    StoreDataEditForm(form, state_.GensenTableOld[n]);
}

uint8_t& TfmDataEdit::ManualFlag(int n, int slot) {
    // A reference, so the base window sets or clears a field's override flag in the record itself.
    return state_.GensenTableOld[n].ManualFlag(slot);
}

bool TfmDataEdit::Otsuran(int n) const {
    // True when the record's 乙欄 target flag is nonzero.
    return state_.GensenTableOld[n].Taisyou(GensenTaisyou::Otsuran) != 0;
}

uint8_t TfmDataEdit::CalcStatus(int n) const {
    return state_.GensenTableOld[n].CalcStatus;
}

bool TfmDataEdit::JoinOrLeave(int n) const {
    // Either the join flag or the leave flag makes this true.
    return state_.GensenTableOld[n].Syusyoku || state_.GensenTableOld[n].Taisyoku;
}

void TfmDataEdit::RecordShown() {
    // Re-applies every switch without moving focus, so the enabled inputs match the check boxes
    // just loaded.
    for (const TPrintSwitch& s : DataEditPrintSwitches()) {
        ApplyPrintSwitch(s, false);
    }
}

void TfmDataEdit::ApplyPrintSwitch(const TPrintSwitch& printSwitch, bool moveFocus) {
    // Each input is enabled exactly while its switch is checked; unchecking disables the inputs
    // but leaves their values.
    const bool on = Check(QLatin1String(printSwitch.Switch))->isChecked();
    for (const char* input : printSwitch.Inputs) {
        Control(QLatin1String(input))->setEnabled(on);
    }
    // Focus moves only when a click turns the switch on; front() needs Inputs to hold at least one
    // name.
    if (on && moveFocus) {
        Control(QLatin1String(printSwitch.Inputs.front()))->setFocus();
    }
}

// Grid rows: 0 header across three columns; 1 address, computed amounts, spouse and counts; 2
// deduction amounts and remarks; 3 print switches over two columns and the premium breakdown; 4
// persons; 5 bottom row.
QWidget* TfmDataEdit::Build() {
    auto* body = new QWidget(this);
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(6);
    grid->addWidget(HeaderBand(body), 0, 0, 1, 3);

    grid->addWidget(AddressBox(body), 1, 0);
    grid->addWidget(ComputedBox(body), 1, 1);

    auto* family = new QGroupBox(body);
    auto* f = new QGridLayout(family);
    f->setHorizontalSpacing(4);
    f->addWidget(Caption(QStringLiteral("控除対象配偶者"), family), 0, 0, 1, 3);
    auto* spouse = static_cast<QComboBox*>(Make("cbKouHaiUmu", family));
    // The item order 有, 無, 従有, 従無 is the index that the cbKouHaiUmu binding maps to spouse flags 1
    // to 4.
    spouse->addItems(kSpouseChoices);
    f->addWidget(spouse, 1, 0, 1, 2);
    auto* roujin = static_cast<QCheckBox*>(Make("cbRoujin", family));
    roujin->setText(QStringLiteral("老人"));
    f->addWidget(roujin, 1, 2);
    f->addWidget(Caption(QStringLiteral("配偶者特別控除の額"), family), 0, 3, 1, 4);
    QWidget* haiTok = Make("edHaiTokGak", family);
    AmountWidth(haiTok);
    SetBackground(haiTok, kComputedColour);
    f->addWidget(haiTok, 1, 3, 1, 4);
    AddCounts(f, family);
    grid->addWidget(family, 1, 2);

    grid->addWidget(AmountsBox(body, {{u"社会保険料等の金額", "edSyahoGaku"},
                                      {u"生命保険料の控除額", "edSeihoGaku"},
                                      {u"地震保険料の控除額", "edJisinGaku"},
                                      {u"住宅借入金特別控除", "edJutakGaku"}}),
                    2, 0);

    auto* remarks = new QGroupBox(QStringLiteral("摘　要"), body);
    auto* r = new QVBoxLayout(remarks);
    r->setSpacing(2);
    // Three remark lines, one for each of the three Tekiyou bindings.
    for (const char* name : {"edTekiyou1", "edTekiyou2", "edTekiyou3"}) {
        r->addWidget(Make(name, remarks));
    }
    grid->addWidget(remarks, 2, 1, 1, 2);

    auto* switches = new QGroupBox(body);
    auto* s = new QGridLayout(switches);
    auto* jutaku = static_cast<QCheckBox*>(Make("cbJutaku", switches));
    jutaku->setText(QStringLiteral("住宅借入金等特別控除可能額"));
    s->addWidget(jutaku, 0, 0);
    QWidget* jutakuAmount = Make("edJutaku", switches);
    AmountWidth(jutakuAmount);
    s->addWidget(jutakuAmount, 0, 1, 1, 6);
    auto* kokuho = static_cast<QCheckBox*>(Make("cbKokuho", switches));
    kokuho->setText(QStringLiteral("国民年金保険料等の金額"));
    s->addWidget(kokuho, 1, 0);
    QWidget* kokuhoAmount = Make("edKokuho", switches);
    AmountWidth(kokuhoAmount);
    s->addWidget(kokuhoAmount, 1, 1, 1, 6);
    auto* kyojuu = static_cast<QCheckBox*>(Make("cbKyojuu", switches));
    kyojuu->setText(QStringLiteral("居住開始年月日"));
    s->addWidget(kyojuu, 2, 0);
    auto* era = static_cast<QComboBox*>(Make("cbKyojuG", switches));
    era->addItems(kBirthEras);
    s->addWidget(era, 2, 1);
    // The era list sits in column 1, and the year, month and day edits go in columns 2, 4 and 6,
    // each followed by its unit caption in 3, 5 and 7; column 8 takes the spare width.
    int col = 2;
    for (auto [part, unit] :
         {std::pair{"edKyojuY", u"年"}, std::pair{"edKyojuM", u"月"}, std::pair{"edKyojuD", u"日"}}) {
        QWidget* e = Make(part, switches);
        DigitWidth(e, 3);
        s->addWidget(e, 2, col++);
        s->addWidget(Caption(QString::fromUtf16(unit), switches), 2, col++);
    }
    s->setColumnStretch(8, 1);
    grid->addWidget(switches, 3, 0, 1, 2);

    auto* breakdown = new QGroupBox(body);
    auto* bd = new QGridLayout(breakdown);
    int row = 0;
    // Seven pairs, laid two per grid row: item i goes to row i/2, with its caption in column
    // (i%2)*2 and the edit just right of it; the seventh (i=6) sits alone in row 3, columns 0 and
    // 1.
    for (auto [caption, name] :
         {std::pair{u"配偶者の合計所得", "edHaiSyotok"}, std::pair{u"新生命保険料額", "edSeimeiN"},
          std::pair{u"旧生命保険料額", "edSeimeiO"}, std::pair{u"介護医療保険料額", "edKaigoiryo"},
          std::pair{u"新個人年金保険料額", "edNenkinN"}, std::pair{u"旧個人年金保険料額", "edNenkinO"},
          std::pair{u"旧長期損害保険料額", "edChoSonGak"}}) {
        bd->addWidget(Caption(QString::fromUtf16(caption), breakdown), row / 2, (row % 2) * 2);
        QWidget* e = Make(name, breakdown);
        AmountWidth(e);
        bd->addWidget(e, row / 2, (row % 2) * 2 + 1);
        ++row;
    }
    grid->addWidget(breakdown, 3, 2);

    // The person row starts with the dependants under 16.
    auto* persons = new QHBoxLayout;
    auto* under16Box = new QGroupBox(body);
    auto* u = new QVBoxLayout(under16Box);
    u->addWidget(Caption(QStringLiteral("16歳\n未満"), under16Box, Qt::AlignCenter));
    QWidget* under16 = Make("edUnder16", under16Box);
    DigitWidth(under16, 2);
    u->addWidget(under16, 0, Qt::AlignCenter);
    persons->addWidget(under16Box);
    // The person box gets stretch 1, so the under-16 box keeps its own width.
    persons->addWidget(PersonsBox(body), 1);
    grid->addLayout(persons, 4, 0, 1, 3);
    grid->addLayout(BottomRow(body), 5, 0, 1, 3);
    Tighten(body);
    return body;
}

} // namespace withholding
