#include "payroll/register/MemberEdit.h"
#include "platform/EnterKey.h"

#include "common/Calc.h"
#include "common/Notice.h"
#include "formats/MemberTexts.h"
#include "payroll/calc/MemberPremiums.h"
#include "payroll/register/KenhoHyo.h"
#include "payroll/register/MemberRegister.h"
#include "platform/CheckedMath.h"
#include "platform/Convert.h"
#include "platform/EditText.h"
#include "platform/Messages.h"
#include "platform/NumberFormat.h"
#include "platform/NumericText.h"
#include "platform/OkCancelRow.h"
#include "platform/TextTrim.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace payroll {

namespace {

// Label and field side by side, one row after the other.
class TRows {
public:
    explicit TRows(QGridLayout* grid) : grid_(grid) {}
    void Add(QWidget* label, QWidget* field) {
        grid_->addWidget(label, row_, 0);
        grid_->addWidget(field, row_, 1);
        ++row_;
    }
    void AddSpanning(QWidget* widget) { grid_->addWidget(widget, row_++, 0, 1, 2); }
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

TfmMembEdit::TfmMembEdit(TPayrollState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setWindowTitle(QStringLiteral("社員情報の編集"));
    for (std::size_t i = 0; i < kMemberAmountCount; ++i) {
        const TMemberAmountField& field = kMemberAmountFields[i];
        amountEdits_[i] = MakeNumber(field.Tag, field.MaxLength, field.Name);
    }

    auto* main = new QVBoxLayout(this);
    main->addWidget(BuildPerson());
    auto* columns = new QHBoxLayout;
    columns->addWidget(BuildWages());
    columns->addWidget(BuildDeductions());
    columns->addWidget(BuildInsurance());
    main->addLayout(columns);
    main->addLayout(BuildButtons());
    ConnectInputs();
}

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
        connect(text, &QLineEdit::textEdited, this, [text] { TrimEditToMaxLength(*text); });
    }
    edSimei->setObjectName(QStringLiteral("edSimei"));
    edBusyo->setObjectName(QStringLiteral("edBusyo"));
    cbKubun = new QComboBox(person);
    cbKubun->setObjectName(QStringLiteral("cbKubun"));
    cbKubun->setEditable(true);
    cbKubun->setInsertPolicy(QComboBox::NoInsert);
    AddItems(cbKubun, kMemberKubunItems);
    cbKubun->lineEdit()->setMaxLength(10);
    connect(cbKubun->lineEdit(), &QLineEdit::textEdited, this, &TfmMembEdit::KubunEdited);
    cbSyugyo = new QComboBox(person);
    AddItems(cbSyugyo, kMemberStatusItems);
    cbKeitai = new QComboBox(person);
    AddItems(cbKeitai, kPayFormItems);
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

void TfmMembEdit::ConnectInputs() {
    inputs_ = {edSimei,    edBusyo,  cbKubun, cbSyugyo, cbKeitai, edMyNo,     cbHide,     rbZeigaku0,
               rbZeigaku1, cbGenkin, cbKoyou, cbKenkou, cbKaigo,  cbNenHoken, cbNenKikin, cbSikUnit};
    for (TNumEdit* number : numbers_) {
        inputs_.append(number);
    }
    for (QWidget* input : inputs_) {
        input->installEventFilter(this);
    }
    for (QComboBox* list : {cbSyugyo, cbKeitai, cbSikUnit}) {
        list->setAttribute(Qt::WA_InputMethodEnabled, false);
    }

    connect(cbHide, &QCheckBox::toggled, this,
            [this](bool on) { edMyNo->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal); });
    connect(cbKeitai, &QComboBox::currentIndexChanged, this, &TfmMembEdit::ApplyPayForm);
    for (QCheckBox* box : {cbKenkou, cbKaigo, cbNenHoken, cbNenKikin}) {
        connect(box, &QCheckBox::toggled, this, &TfmMembEdit::ApplyInsuranceChecks);
    }
    connect(edFuyou, &QLineEdit::textChanged, this, &TfmMembEdit::FuyouChanged);
    connect(sbBackData, &QPushButton::clicked, this, [this] { BrowseClick(-1); });
    connect(sbNextData, &QPushButton::clicked, this, [this] { BrowseClick(1); });
    connect(sbNewBase, &QPushButton::clicked, this, &TfmMembEdit::sbNewBaseClick);
    connect(sbAutoSet, &QPushButton::clicked, this, &TfmMembEdit::sbAutoSetClick);
    connect(sbCalculator, &QPushButton::clicked, this, &TfmMembEdit::sbCalculatorClick);
    connect(bbOk, &QPushButton::clicked, this, &TfmMembEdit::bbOkClick);
    focusConnection_ = connect(qApp, &QApplication::focusChanged, this,
                               [this](QWidget*, QWidget* now) { FocusChanged(now); });
}

TfmMembEdit::~TfmMembEdit() {
    // The base class's destructor hides the window and moves the focus; by then this editor is gone, so
    // it must no longer hear of focus changes.
    disconnect(focusConnection_);
}

TNumEdit* TfmMembEdit::MakeNumber(int tag, int maxLength, const char* name) {
    auto* edit = new TNumEdit(tag, maxLength, this);
    edit->setObjectName(QString::fromLatin1(name));
    numbers_.append(edit);
    return edit;
}

int TfmMembEdit::ShowModal() {
    return exec() == QDialog::Accepted ? mrOk : mrCancel;
}

TfmKenhoHyo* TfmMembEdit::Picker() {
    if (!fmKenhoHyo) {
        fmKenhoHyo = new TfmKenhoHyo(state_.Tables.GradeTable, this);
    }
    return fmKenhoHyo;
}

int& TfmMembEdit::SelToKyu() {
    return Picker()->SelToKyu;
}

bool TfmMembEdit::IsInput(QWidget* w) const {
    return inputs_.contains(w);
}

// ---- showing ----

void TfmMembEdit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) {
        return;
    }
    FormShow();
    activation_.Shown(this, [this] { FormActivate(); });
}

void TfmMembEdit::FormShow() {
    const TOptionRecord& options = state_.OptionRecord;
    const std::array<QString, 3> teate{options.FixTeate1, options.FixTeate2, options.FixTeate3};
    const std::array<QString, 3> koujo{options.FixKoujo1, options.FixKoujo2, options.FixKoujo3};
    for (std::size_t i = 0; i < 3; ++i) {
        lbFixTeate[i]->setText(teate[i]);
        lbFixKoujo[i]->setText(koujo[i]);
    }
    if (MemberNo < 0) {
        InitNewMember(state_, EditMember);
    }
    SetBrowseButtons();
    LoadMemberToForm(MemberNo);
    SelToKyu() = EditMember.Kyu;
    // The individual number is hidden whenever the editor opens; the user shows it on purpose.
    cbHide->setChecked(true);
    edMyNo->setEchoMode(QLineEdit::Password);
    CalcTarget = nullptr;
    sbCalculator->setEnabled(false);
    LastInputControl = edSimei;
}

void TfmMembEdit::FormActivate() {
    if (state_.FirstRun && !firstRunNoticeShown_) {
        firstRunNoticeShown_ = true;
        ShowMessage(MsgKind::Information, QStringLiteral("給与･賞与計算に必要な社員情報を入力して下さい。"));
    }
}

void TfmMembEdit::SetBrowseButtons() {
    sbBackData->setEnabled(MemberNo > 1);
    sbNextData->setEnabled(MemberNo >= 1 && MemberNo < kMaxMembers &&
                           IsSlotUsed(state_.MemberTable[MemberNo + 1]));
}

// ---- record and form ----

void TfmMembEdit::LoadMemberToForm(int n) {
    if (n > 0) {
        EditMember = state_.MemberTable[n];
    }
    loading_ = true;
    ShowForm(MemberFormOf(EditMember));
    loading_ = false;

    // What the form holds now, not the stored bytes, is the base for telling changes: bytes the form
    // does not show (behind a text's length, reserved areas, blanks around the name) are no change the
    // user made.
    LoadedMember = EditMember;
    WriteMemberForm(Form(), LoadedMember);
    ZeroMemberReserved(LoadedMember);
    edSimei->setFocus();
}

void TfmMembEdit::ShowForm(const TMemberForm& form) {
    edSimei->setText(form.Simei);
    edBusyo->setText(form.Busyo);
    cbKubun->setCurrentIndex(form.KubunIndex);
    cbKubun->setEditText(form.KubunText);
    cbSyugyo->setCurrentIndex(form.SyugyoIndex);
    cbKeitai->setCurrentIndex(form.KeitaiIndex);
    cbSikUnit->setCurrentIndex(form.SikUnitIndex);
    edMyNo->setText(form.MyNo);
    (form.Otsu ? rbZeigaku1 : rbZeigaku0)->setChecked(true);
    cbGenkin->setChecked(form.Genkin);
    edFuyou->ShowText(form.Fuyou);
    edSinzoku->ShowText(form.Sinzoku);
    for (std::size_t i = 0; i < kMemberAmountCount; ++i) {
        amountEdits_[i]->ShowText(form.Amounts[i]);
    }
    cbKoyou->setChecked(form.Koyou);
    cbKenkou->setChecked(form.Kenkou);
    cbKaigo->setChecked(form.Kaigo);
    cbNenHoken->setChecked(form.NenHoken);
    cbNenKikin->setChecked(form.NenKikin);
    ApplyPayForm();
    ApplyInsuranceChecks();
}

TMemberForm TfmMembEdit::Form() const {
    TMemberForm form;
    form.Simei = edSimei->text();
    form.Busyo = edBusyo->text();
    form.KubunIndex = cbKubun->currentIndex();
    form.KubunText = cbKubun->currentText();
    form.SyugyoIndex = cbSyugyo->currentIndex();
    form.KeitaiIndex = cbKeitai->currentIndex();
    form.SikUnitIndex = cbSikUnit->currentIndex();
    form.MyNo = edMyNo->text();
    form.Otsu = rbZeigaku1->isChecked();
    form.Genkin = cbGenkin->isChecked();
    form.Fuyou = edFuyou->text();
    form.Sinzoku = edSinzoku->text();
    for (std::size_t i = 0; i < kMemberAmountCount; ++i) {
        form.Amounts[i] = amountEdits_[i]->text();
    }
    form.Koyou = cbKoyou->isChecked();
    form.Kenkou = cbKenkou->isChecked();
    form.Kaigo = cbKaigo->isChecked();
    form.NenHoken = cbNenHoken->isChecked();
    form.NenKikin = cbNenKikin->isChecked();
    return form;
}

bool TfmMembEdit::SaveFormToMember(TMemberRecord& record) {
    TMemberRecord written = record;
    ApplyNewMemberStamp(state_, written);
    try {
        WriteMemberForm(Form(), written);
    } catch (const ConvertError& e) {
        ShowMessage(MsgKind::Error, e.Message());
        return false;
    }
    written.Kyu = static_cast<uint16_t>(SelToKyu());
    ZeroMemberReserved(written);
    record = written;
    return true;
}

// ---- commands ----

void TfmMembEdit::bbOkClick() {
    if (const std::optional<TMemberFormError> error = CheckMemberForm(Form())) {
        ShowMessage(MsgKind::Error, error->Message);
        (error->Field == TMemberFormField::Simei ? static_cast<QWidget*>(edSimei) : edMyNo)->setFocus();
        return;
    }
    edSimei->setText(CutToMaxLength(*edSimei));
    edBusyo->setText(CutToMaxLength(*edBusyo));
    if (!SaveFormToMember(EditMember)) {
        return;
    }
    StoreMember(state_, EditMember, MemberNo);
    done(QDialog::Accepted);
}

void TfmMembEdit::BrowseClick(int step) {
    if (!SaveFormToMember(EditMember)) {
        return;
    }
    if (std::memcmp(&EditMember, &LoadedMember, sizeof EditMember) != 0) {
        ShowMessage(MsgKind::Warning, QStringLiteral("データ内容に変更がある場合は出来ません。"));
        return;
    }
    MemberNo += step;
    SetBrowseButtons();
    LoadMemberToForm(MemberNo);
    SelToKyu() = EditMember.Kyu;
}

void TfmMembEdit::sbNewBaseClick() {
    const int answer = ShowMessage(MsgKind::Confirmation,
                                   QStringLiteral("現在の入力内容を新規作成時の基本に設定します。\n"
                                                  "( ｢いいえ｣を選択すると基本設定を解除します)"),
                                   mbYesNoCancel);
    if (answer == mrYes) {
        TMemberRecord record{};
        if (SaveFormToMember(record) && SaveTemplate(state_, record)) {
            ShowNotice(this, QStringLiteral("新規作成時の基本にしました。"));
        }
    } else if (answer == mrNo) {
        if (ShowMessage(MsgKind::Confirmation, QStringLiteral("新規作成時の基本設定を解除します。"),
                        mbYesNo) == mrYes &&
            ClearTemplate(state_)) {
            if (MemberNo < 0) {
                InitNewMember(state_, EditMember);
                LoadMemberToForm(MemberNo);
                SelToKyu() = EditMember.Kyu;
            }
            ShowNotice(this, QStringLiteral("基本に設定を解除しました。"));
        }
    }
    if (LastInputControl) {
        LastInputControl->setFocus();
    }
}

void TfmMembEdit::sbAutoSetClick() {
    if (LastInputControl) {
        LastInputControl->setFocus();
    }
    if (AskBeforeGradeSet) {
        if (ShowMessage(MsgKind::Confirmation,
                        QStringLiteral("健康保険等級表から健康･介護･厚生年金保険料と\n"
                                       "厚生年金基金の掛け金をセットします。"),
                        mbYesNo) != mrYes) {
            return;
        }
        AskBeforeGradeSet = false;
    }
    TfmKenhoHyo* picker = Picker();
    picker->BaseForm = this;
    if (picker->ShowModal() != mrOk) {
        return;
    }
    try {
        const std::optional<TGradePremiums> premiums =
            PremiumsOfGrade(state_.Tables.GradeTable, state_.PeriodHeader, picker->SelToKyu);
        if (!premiums) {
            return;
        }
        edKenhoRyo->ShowText(FormatAmount(7, premiums->KenhoRyo));
        edKaigoRyo->ShowText(FormatAmount(7, premiums->KaigoRyo));
        edKoseiRyo->ShowText(FormatAmount(7, premiums->KoseiRyo));
        edKakekin->ShowText(FormatAmount(7, premiums->Kakekin));
    } catch (const OverflowError&) {
        ShowMessage(MsgKind::Error, OverflowError::Message());
    }
}

void TfmMembEdit::sbCalculatorClick() {
    QPointer<TNumEdit> target = CalcTarget;
    if (!target) {
        return;
    }
    {
        TfmCalc calc(this);
        if (calc.ShowModal() == mrOk && target) {
            target->ShowText(FormatAmount(WidthOfTag(target->Tag()), std::trunc(calc.CalcValue)));
        }
    }
    if (target) {
        target->setFocus();
    }
}

// ---- input rules ----

void TfmMembEdit::ApplyPayForm() {
    const int index = cbKeitai->currentIndex();
    lbChingin1->setText(WageLabel(index));
    lbYukyu->setEnabled(PaidLeavePayApplies(index));
    edYukyu->setEnabled(PaidLeavePayApplies(index));
}

void TfmMembEdit::ApplyInsuranceChecks() {
    const TInsuranceFields fields = InsuranceFieldsOf(cbKenkou->isChecked(), cbKaigo->isChecked(),
                                                      cbNenHoken->isChecked(), cbNenKikin->isChecked());
    edKenhoRyo->setEnabled(fields.KenhoRyo);
    cbKaigo->setChecked(fields.KaigoChecked);
    cbKaigo->setEnabled(fields.KaigoEnabled);
    edKaigoRyo->setEnabled(fields.KaigoRyo);
    edKoseiRyo->setEnabled(fields.KoseiRyo);
    edKakekin->setEnabled(fields.Kakekin);
}

void TfmMembEdit::FuyouChanged() {
    if (loading_) {
        return;
    }
    if (const std::optional<QString> sinzoku = SinzokuAfterFuyou(edFuyou->text(), edSinzoku->text())) {
        edSinzoku->ShowText(*sinzoku);
    }
}

void TfmMembEdit::KubunEdited() {
    QLineEdit* edit = cbKubun->lineEdit();
    TrimEditToMaxLength(*edit);
    if (static_cast<int>(Cp932Length(edit->text())) >= EditMaxLength(*edit)) {
        edit->end(false);
    }
}

void TfmMembEdit::FocusChanged(QWidget* now) {
    if (!now || now->window() != this) {
        return;
    }
    const bool okCancel = now == bbOk || now == bbCancel;
    if (IsInput(now) || okCancel) {
        LastInputControl = now;
    }
    auto* number = qobject_cast<TNumEdit*>(now);
    if (number && numbers_.contains(number)) {
        CalcTarget = number;
        sbCalculator->setEnabled(true);
    } else if (IsInput(now) || okCancel) {
        sbCalculator->setEnabled(false);
    }
}

void TfmMembEdit::keyPressEvent(QKeyEvent* event) {
    if (IsPlainEnter(event)) {
        focusNextChild();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TfmMembEdit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
        return QDialog::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers();
    if (key->key() == Qt::Key_PageDown && sbBackData->isEnabled()) {
        BrowseClick(-1);
        return true;
    }
    if (key->key() == Qt::Key_PageUp && sbNextData->isEnabled()) {
        BrowseClick(1);
        return true;
    }
    if (qobject_cast<TNumEdit*>(watched)) {
        return false; // the numeric field filters its own keys
    }
    if (IsPlainEnter(key)) {
        focusNextChild();
        return true;
    }
    if (watched == cbKubun && key->key() == Qt::Key_Backspace) {
        ShowMessage(MsgKind::Information, QStringLiteral("この項目ではBackSpaceキーは使用できません。\n"
                                                         "Deleteキーで編集を行って下さい。"));
        return true;
    }
    if (key->key() == Qt::Key_Delete && (mods & Qt::ControlModifier)) {
        QLineEdit* edit = watched == cbKubun ? cbKubun->lineEdit() : qobject_cast<QLineEdit*>(watched);
        if (edit) {
            edit->clear();
            return true;
        }
    }
    auto* list = qobject_cast<QComboBox*>(watched);
    if (list && !list->isEditable()) {
        const QString typed = key->text();
        const bool character = typed.size() == 1 && typed[0].isPrint() &&
                               !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (character && !(typed[0] >= u'0' && typed[0] <= u'9')) {
            MessageBeep();
            return true;
        }
    }
    return false;
}

} // namespace payroll
