// The employee editor's groups as the window lays them out, and its row of buttons.
#include "payroll/register/MemberEdit.h"

#include "formats/MemberTexts.h"
#include "platform/EditText.h"
#include "platform/OkCancelRow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace payroll {

namespace {

// Label and field side by side, one row after the other.
class TRows {
public:
    // Rows are filled from 0 downward, one row for each Add.
    explicit TRows(QGridLayout* grid) : grid_(grid) {}
    void Add(QWidget* label, QWidget* field) {
        grid_->addWidget(label, row_, 0);
        grid_->addWidget(field, row_, 1);
        ++row_;
    }
    // A widget that has no paired field takes both columns.
    void AddSpanning(QWidget* widget) { grid_->addWidget(widget, row_++, 0, 1, 2); }
    // The stretch on the row after the last one keeps the rows packed at the top of the group.
    void EndWithStretch() { grid_->setRowStretch(row_, 1); }

private:
    QGridLayout* grid_;
    int row_ = 0;
};

template <std::size_t N>
void AddItems(QComboBox* list, const std::array<QString, N>& items) {
    for (const QString& item : items) {
        list->addItem(item);
    }
}

} // namespace

// Maps a record member to the field made for it in the constructor, through its index in
// kMemberAmountFields.
TNumEdit* TfmMembEdit::Amount(int32_t TMemberRecord::*field) const {
    return amountEdits_[MemberAmountIndex(field)];
}

QGroupBox* TfmMembEdit::BuildPerson() {
    auto* person = new QGroupBox(this);
    auto* grid = new QGridLayout(person);
    edSimei = new QLineEdit(person);
    edBusyo = new QLineEdit(person);
    for (QLineEdit* text : {edSimei, edBusyo}) {
        // Counted in code page 932 bytes; Qt's count of characters is never tighter.
        text->setMaxLength(16);
        // textEdited fires only on user typing, so text set by the program is not trimmed here.
        connect(text, &QLineEdit::textEdited, this, [text] { TrimEditToMaxLength(*text); });
    }
    edSimei->setObjectName(QStringLiteral("edSimei"));
    edBusyo->setObjectName(QStringLiteral("edBusyo"));
    cbKubun = new QComboBox(person);
    cbKubun->setObjectName(QStringLiteral("cbKubun"));
    // Any text may be typed, but NoInsert keeps it out of the item list; Form reads both the index
    // and the typed text.
    cbKubun->setEditable(true);
    cbKubun->setInsertPolicy(QComboBox::NoInsert);
    AddItems(cbKubun, kMemberKubunItems);
    cbKubun->lineEdit()->setMaxLength(10);
    connect(cbKubun->lineEdit(), &QLineEdit::textEdited, this, &TfmMembEdit::KubunEdited);
    cbSyugyo = new QComboBox(person);
    AddItems(cbSyugyo, kMemberStatusItems);
    cbKeitai = new QComboBox(person);
    AddItems(cbKeitai, kPayFormItems);
    // Holds at most 12 digits and is not a member of numbers_, so the calculator never writes into
    // it.
    edMyNo = new TNumEdit(20, 12, person);
    edMyNo->setObjectName(QStringLiteral("edMyNo"));
    // Twelve digits kept as typed: leaving the field does not reformat them.
    edMyNo->SetNormalizeOnLeave(false);
    edMyNo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    edMyNo->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    cbHide = new QCheckBox(QStringLiteral("隠す"), person);
    auto* zeigaku = new QGroupBox(QStringLiteral("税額表"), person);
    auto* zeigakuBox = new QHBoxLayout(zeigaku);
    rbZeigaku0 = new QRadioButton(QStringLiteral("甲欄"), zeigaku);
    rbZeigaku1 = new QRadioButton(QStringLiteral("乙欄"), zeigaku);
    zeigakuBox->addWidget(rbZeigaku0);
    zeigakuBox->addWidget(rbZeigaku1);
    cbGenkin = new QCheckBox(QStringLiteral("現金支給"), person);
    // Going through MakeNumber puts both counts into numbers_, so the calculator can fill them.
    edFuyou = MakeNumber(20, 2, "edFuyou");
    edSinzoku = MakeNumber(20, 2, "edSinzoku");

    grid->addWidget(new QLabel(QStringLiteral("氏　名"), person), 0, 0);
    grid->addWidget(edSimei, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("部　署"), person), 0, 2);
    grid->addWidget(edBusyo, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("社員区分"), person), 1, 0);
    grid->addWidget(cbKubun, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("就業形態"), person), 1, 2);
    grid->addWidget(cbSyugyo, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("支給形態"), person), 2, 0);
    grid->addWidget(cbKeitai, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("マイナンバー"), person), 2, 2);
    auto* myNoBox = new QHBoxLayout;
    myNoBox->addWidget(edMyNo);
    myNoBox->addWidget(cbHide);
    grid->addLayout(myNoBox, 2, 3);
    // The tax-table choice spans the first two columns of its row.
    grid->addWidget(zeigaku, 3, 0, 1, 2);
    grid->addWidget(cbGenkin, 3, 2);
    grid->addWidget(new QLabel(QStringLiteral("扶養人数"), person), 4, 0);
    grid->addWidget(edFuyou, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("扶養親族等の数"), person), 4, 2);
    grid->addWidget(edSinzoku, 4, 3);
    return person;
}

QGroupBox* TfmMembEdit::BuildWages() {
    auto* wages = new QGroupBox(QStringLiteral("賃金・手当"), this);
    TRows rows(new QGridLayout(wages));
    const auto label = [wages](const QString& text) { return new QLabel(text, wages); };
    lbChingin1 = label(QStringLiteral("基本給"));
    // lbChingin1 is kept because ApplyPayForm relabels it for the chosen pay form.
    rows.Add(lbChingin1, edChingin1 = Amount(&TMemberRecord::Chingin1));
    rows.Add(label(QStringLiteral("残業手当(普通)")), edChingin2 = Amount(&TMemberRecord::Chingin2));
    rows.Add(label(QStringLiteral("残業手当(深夜)")), edChingin3 = Amount(&TMemberRecord::Chingin3));
    rows.Add(label(QStringLiteral("休日残業(普通)")), edChingin4 = Amount(&TMemberRecord::Chingin4));
    rows.Add(label(QStringLiteral("休日残業(深夜)")), edChingin5 = Amount(&TMemberRecord::Chingin5));
    rows.Add(label(QStringLiteral("役職手当")), edYakuin = Amount(&TMemberRecord::Yakuin));
    rows.Add(label(QStringLiteral("家族手当")), edFamily = Amount(&TMemberRecord::Family));
    rows.Add(label(QStringLiteral("交通費(非課税)")), edKoutuhi0 = Amount(&TMemberRecord::Koutuhi0));
    rows.Add(label(QStringLiteral("交通費(課税)")), edKoutuhi1 = Amount(&TMemberRecord::Koutuhi1));
    cbSikUnit = new QComboBox(wages);
    AddItems(cbSikUnit, kCommutingUnitItems);
    // The commuting pay unit passes through the editor unchanged.
    cbSikUnit->hide();
    // The three extra allowances get empty labels here; FormShow fills them from the option
    // record.
    edTeate = {Amount(&TMemberRecord::Teate1), Amount(&TMemberRecord::Teate2),
               Amount(&TMemberRecord::Teate3)};
    for (std::size_t i = 0; i < edTeate.size(); ++i) {
        lbFixTeate[i] = label(QString());
        rows.Add(lbFixTeate[i], edTeate[i]);
    }
    return wages;
}

QGroupBox* TfmMembEdit::BuildDeductions() {
    auto* deductions = new QGroupBox(QStringLiteral("控除・減額"), this);
    TRows rows(new QGridLayout(deductions));
    const auto label = [deductions](const QString& text) { return new QLabel(text, deductions); };
    rows.Add(label(QStringLiteral("住民税(6月)")), edJuumin6 = Amount(&TMemberRecord::Juumin6));
    rows.Add(label(QStringLiteral("住民税(以外)")), edJuumin = Amount(&TMemberRecord::Juumin));
    edKoujo = {Amount(&TMemberRecord::Koujo1), Amount(&TMemberRecord::Koujo2),
               Amount(&TMemberRecord::Koujo3)};
    for (std::size_t i = 0; i < edKoujo.size(); ++i) {
        lbFixKoujo[i] = label(QString());
        rows.Add(lbFixKoujo[i], edKoujo[i]);
    }
    // lbYukyu is kept so that ApplyPayForm can enable it together with its field.
    lbYukyu = label(QStringLiteral("有休時支給額"));
    rows.Add(lbYukyu, edYukyu = Amount(&TMemberRecord::Yukyu));
    rows.Add(label(QStringLiteral("欠勤控除額")), edKekkin = Amount(&TMemberRecord::Kekkin));
    rows.Add(label(QStringLiteral("遅早控除額")), edChisou = Amount(&TMemberRecord::Chisou));
    return deductions;
}

QGroupBox* TfmMembEdit::BuildInsurance() {
    auto* insurance = new QGroupBox(QStringLiteral("社会保険"), this);
    TRows rows(new QGridLayout(insurance));
    const auto check = [insurance](const QString& text) { return new QCheckBox(text, insurance); };
    cbKoyou = check(QStringLiteral("雇用保険対象者"));
    // Employment insurance has no amount field, so its box takes the whole row.
    rows.AddSpanning(cbKoyou);
    cbKenkou = check(QStringLiteral("健康保険対象者"));
    rows.Add(cbKenkou, edKenhoRyo = Amount(&TMemberRecord::KenhoRyo));
    cbKaigo = check(QStringLiteral("介護保険料を徴収"));
    rows.Add(cbKaigo, edKaigoRyo = Amount(&TMemberRecord::KaigoRyo));
    cbNenHoken = check(QStringLiteral("厚生年金対象者"));
    rows.Add(cbNenHoken, edKoseiRyo = Amount(&TMemberRecord::KoseiRyo));
    cbNenKikin = check(QStringLiteral("厚生年金基金加入"));
    rows.Add(cbNenKikin, edKakekin = Amount(&TMemberRecord::Kakekin));
    rows.EndWithStretch();
    return insurance;
}

QHBoxLayout* TfmMembEdit::BuildButtons() {
    auto* buttons = new QHBoxLayout;
    sbBackData = new QPushButton(QStringLiteral("前のデータ"), this);
    sbNextData = new QPushButton(QStringLiteral("次のデータ"), this);
    sbNewBase = new QPushButton(QStringLiteral("基本に設定"), this);
    sbAutoSet = new QPushButton(QStringLiteral("等級表"), this);
    sbCalculator = new QPushButton(QStringLiteral("電卓"), this);
    // Enter does not press OK; in the editor's inputs eventFilter turns it into a move to the next
    // field.
    const TOkCancelRow okCancel = MakeOkCancelRow(this, {.EnterPressesOk = false});
    bbOk = okCancel.Ok;
    bbCancel = okCancel.Cancel;
    // The speed buttons never take the focus: it stays in the field they act for.
    for (QPushButton* b : {sbBackData, sbNextData, sbNewBase, sbAutoSet, sbCalculator}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addLayout(okCancel.Layout);
    return buttons;
}

void TfmMembEdit::SetTabOrder() {
    // The groups as the window reads, each from its top: a clerk typing a new employee reaches 基本給
    // right after the person's fields, and an Enter never lands on a box of a group not yet filled.
    QList<QWidget*> order = {edSimei,    edBusyo,    cbKubun,    cbSyugyo, cbKeitai,  edMyNo,     cbHide,
                             rbZeigaku0, rbZeigaku1, cbGenkin,   edFuyou,  edSinzoku, edChingin1, edChingin2,
                             edChingin3, edChingin4, edChingin5, edYakuin, edFamily,  edKoutuhi0, edKoutuhi1};
    // The allowance and deduction arrays are appended in index order, which matches their rows on
    // screen.
    order.append({edTeate.begin(), edTeate.end()});
    order.append({edJuumin6, edJuumin});
    order.append({edKoujo.begin(), edKoujo.end()});
    order.append({edYukyu, edKekkin, edChisou, cbKoyou, cbKenkou, edKenhoRyo, cbKaigo, edKaigoRyo, cbNenHoken,
                  edKoseiRyo, cbNenKikin, edKakekin, bbOk, bbCancel});
    // Each widget is chained to the one before it, so Tab and Enter follow this list exactly.
    for (qsizetype i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

TNumEdit* TfmMembEdit::MakeNumber(int tag, int maxLength, const char* name) {
    // Every field made here is parented to the editor and added to numbers_, which is the set of
    // fields the calculator may target.
    auto* edit = new TNumEdit(tag, maxLength, this);
    edit->setObjectName(QString::fromLatin1(name));
    numbers_.append(edit);
    return edit;
}

} // namespace payroll
