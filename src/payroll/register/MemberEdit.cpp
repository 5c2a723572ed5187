/*
 * Runs the employee editor. It copies one register slot, or a prepared new record, into the form,
 * and writes the form back into a TMemberRecord that StoreMember files on OK. LoadMemberToForm
 * records LoadedMember as the form written out again. BrowseClick compares a fresh write of the
 * form byte for byte against it and refuses to move away from unsaved edits. The employee's grade
 * is kept in the SelToKyu of the picker, which is made on demand; it is set after every load and
 * read back by SaveFormToMember. An application-wide focus hook tracks the last input and the
 * calculator's target field, and an event filter gives keys their meaning across the editor.
 */
#include "payroll/register/MemberEdit.h"
#include "platform/EnterKey.h"

#include "common/Calc.h"
#include "common/Notice.h"
#include "payroll/calc/MemberPremiums.h"
#include "payroll/register/KenhoHyo.h"
#include "payroll/register/MemberRegister.h"
#include "platform/CheckedMath.h"
#include "platform/Convert.h"
#include "platform/EditText.h"
#include "platform/Messages.h"
#include "platform/NumberFormat.h"
#include "platform/NumericText.h"
#include "platform/TextTrim.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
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

TfmMembEdit::TfmMembEdit(TPayrollState& state, QWidget* parent) : TFieldDialog(parent), state_(state) {
    setWindowTitle(QStringLiteral("社員情報の編集"));
    // amountEdits_[i] is made from the i-th entry of kMemberAmountFields, and ShowForm, Form and
    // Amount all rely on that match. The builders called next fetch these fields through Amount,
    // so this loop has to run before them.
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
    SetTabOrder();
    ConnectInputs();
}

void TfmMembEdit::ConnectInputs() {
    // inputs_ are the widgets that get the key filter and that count as the last input. The number
    // fields from numbers_ (the amounts, edFuyou and edSinzoku) are added to them; edMyNo is
    // listed on its own.
    inputs_ = {edSimei,    edBusyo,  cbKubun, cbSyugyo, cbKeitai, edMyNo,     cbHide,     rbZeigaku0,
               rbZeigaku1, cbGenkin, cbKoyou, cbKenkou, cbKaigo,  cbNenHoken, cbNenKikin, cbSikUnit};
    for (TNumEdit* number : numbers_) {
        inputs_.append(number);
    }
    for (QWidget* input : inputs_) {
        input->installEventFilter(this);
    }
    // With the input method off, characters typed into these lists arrive as plain key presses,
    // which eventFilter checks.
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
    // focusChanged reports every window of the application; FocusChanged drops the widgets that
    // are not in this editor.
    focusConnection_ = connect(qApp, &QApplication::focusChanged, this,
                               [this](QWidget*, QWidget* now) { FocusChanged(now); });
}

TfmMembEdit::~TfmMembEdit() {
    // The base class's destructor hides the window and moves the focus; by then this editor is gone, so
    // it must no longer hear of focus changes.
    disconnect(focusConnection_);
}

int TfmMembEdit::ShowModal() {
    return exec() == QDialog::Accepted ? mrOk : mrCancel;
}

TfmKenhoHyo* TfmMembEdit::Picker() {
    if (!fmKenhoHyo) {
        // The picker is made with the state's grade table and parented to the editor, so it lives
        // as long as the editor.
        fmKenhoHyo = new TfmKenhoHyo(state_.Tables.GradeTable, this);
    }
    return fmKenhoHyo;
}

int& TfmMembEdit::SelToKyu() {
    // Returned by reference so callers can assign the grade straight into the picker.
    return Picker()->SelToKyu;
}

bool TfmMembEdit::IsInput(QWidget* w) const {
    return inputs_.contains(w);
}

// ---- showing ----

void TfmMembEdit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A show the system makes on its own, such as a restore, must not reload the record and throw
    // away what the user typed.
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
    // For a new employee InitNewMember prepares EditMember, and LoadMemberToForm(-1) then shows it
    // without reading a slot.
    if (MemberNo < 0) {
        InitNewMember(state_, EditMember);
    }
    SetBrowseButtons();
    LoadMemberToForm(MemberNo);
    // The record's grade goes into the picker after every load, so a save writes it back unchanged
    // unless the user picks another grade.
    SelToKyu() = EditMember.Kyu;
    // The individual number is hidden whenever the editor opens; the user shows it on purpose.
    cbHide->setChecked(true);
    edMyNo->setEchoMode(QLineEdit::Password);
    // The calculator stays off until a number field takes the focus.
    CalcTarget = nullptr;
    sbCalculator->setEnabled(false);
    LastInputControl = edSimei;
}

void TfmMembEdit::FormActivate() {
    // The first-run notice appears once for each editor object.
    if (state_.FirstRun && !firstRunNoticeShown_) {
        firstRunNoticeShown_ = true;
        ShowMessage(MsgKind::Information, QStringLiteral("給与･賞与計算に必要な社員情報を入力して下さい。"));
    }
}

void TfmMembEdit::SetBrowseButtons() {
    // Slots count from 1. For example, at slot 3 with slot 4 unused, only back is enabled. A new
    // employee (-1) disables both buttons, and the kMaxMembers bound keeps MemberNo + 1 inside the
    // table.
    sbBackData->setEnabled(MemberNo > 1);
    sbNextData->setEnabled(MemberNo >= 1 && MemberNo < kMaxMembers &&
                           IsSlotUsed(state_.MemberTable[MemberNo + 1]));
}

// ---- record and form ----

void TfmMembEdit::LoadMemberToForm(int n) {
    if (n > 0) {
        EditMember = state_.MemberTable[n];
    }
    // While loading_ is set, FuyouChanged does nothing, so showing stored values does not rewrite
    // the dependants' count.
    loading_ = true;
    ShowForm(MemberFormOf(EditMember));
    loading_ = false;

    // What the form holds now, not the stored bytes, is the base for telling changes: bytes the form
    // does not show (behind a text's length, reserved areas, blanks around the name) are no change the
    // user made.
    LoadedMember = EditMember;
    WriteMemberForm(Form(), LoadedMember);
    // SaveFormToMember zeroes the same reserved bytes, so an untouched form compares equal to
    // this.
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
    // The form is written into a copy, so a conversion error leaves the caller's record as it was.
    // The grade is taken from the picker because the form has no field for it.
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
    // The failed check names the field to fix: the name field, otherwise the individual number.
    if (const std::optional<TMemberFormError> error = CheckMemberForm(Form())) {
        ShowMessage(MsgKind::Error, error->Message);
        (error->Field == TMemberFormField::Simei ? static_cast<QWidget*>(edSimei) : edMyNo)->setFocus();
        return;
    }
    // Both texts are cut to their length limit before they are written, so overlong text cannot
    // reach the record.
    edSimei->setText(CutToMaxLength(*edSimei));
    edBusyo->setText(CutToMaxLength(*edBusyo));
    if (!SaveFormToMember(EditMember)) {
        return;
    }
    // MemberNo -1 tells StoreMember this is a new employee.
    StoreMember(state_, EditMember, MemberNo);
    done(QDialog::Accepted);
}

void TfmMembEdit::BrowseClick(int step) {
    // EditMember takes the form before the comparison. Because any difference stops the move,
    // EditMember then still equals the loaded record.
    if (!SaveFormToMember(EditMember)) {
        return;
    }
    if (std::memcmp(&EditMember, &LoadedMember, sizeof EditMember) != 0) {
        ShowMessage(MsgKind::Warning, QStringLiteral("データ内容に変更がある場合は出来ません。"));
        return;
    }
    // The caller picks the step; the buttons and keys are only live when the target slot is
    // allowed by SetBrowseButtons.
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
        // A zeroed record has no stamp, so SaveFormToMember treats it as new and stamps it before
        // writing the form into it.
        TMemberRecord record{};
        if (SaveFormToMember(record) && SaveTemplate(state_, record)) {
            ShowNotice(this, QStringLiteral("新規作成時の基本にしました。"));
        }
    } else if (answer == mrNo) {
        if (ShowMessage(MsgKind::Confirmation, QStringLiteral("新規作成時の基本設定を解除します。"),
                        mbYesNo) == mrYes &&
            ClearTemplate(state_)) {
            // Only a new employee's form is rebuilt, because InitNewMember no longer finds a
            // template; a stored employee stays as shown.
            if (MemberNo < 0) {
                InitNewMember(state_, EditMember);
                LoadMemberToForm(MemberNo);
                SelToKyu() = EditMember.Kyu;
            }
            ShowNotice(this, QStringLiteral("基本に設定を解除しました。"));
        }
    }
    // The message boxes take the focus, and the speed buttons never do, so the focus is handed
    // back to the field the user left.
    if (LastInputControl) {
        LastInputControl->setFocus();
    }
}

void TfmMembEdit::sbAutoSetClick() {
    if (LastInputControl) {
        LastInputControl->setFocus();
    }
    // The question is asked until the user first answers yes; after that AskBeforeGradeSet stays
    // false for this editor.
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
        // No premiums for the grade leaves all four fields unchanged; an overflow shows its
        // message instead.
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
    // The calculator runs its own modal loop, so the target is kept in a QPointer and checked
    // again after the dialog closes. The result is cut toward zero and formatted to the width of
    // the field's tag.
    QPointer<TNumEdit> target = CalcTarget;
    if (!target) {
        return;
    }
    {
        // The calculator is scoped so that it is gone before the focus goes back to the field.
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
    // InsuranceFieldsOf decides all states from the four boxes. Changing cbKaigo here fires its
    // toggled signal, which runs this method once more with the new state.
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
    // SinzokuAfterFuyou gives a value only when the dependants' count should follow the new 扶養人数;
    // otherwise edSinzoku keeps what was typed.
    if (const std::optional<QString> sinzoku = SinzokuAfterFuyou(edFuyou->text(), edSinzoku->text())) {
        edSinzoku->ShowText(*sinzoku);
    }
}

void TfmMembEdit::KubunEdited() {
    QLineEdit* edit = cbKubun->lineEdit();
    TrimEditToMaxLength(*edit);
    // Once the text fills the byte limit, the cursor is put at its end without selecting.
    if (static_cast<int>(Cp932Length(edit->text())) >= EditMaxLength(*edit)) {
        edit->end(false);
    }
}

void TfmMembEdit::FocusChanged(QWidget* now) {
    // Focus in other windows, including the picker and the calculator, is ignored.
    if (!now || now->window() != this) {
        return;
    }
    // OK and Cancel count as last input, so the commands return the focus there as well.
    const bool okCancel = now == bbOk || now == bbCancel;
    if (IsInput(now) || okCancel) {
        LastInputControl = now;
    }
    // Only fields in numbers_ become the calculator's target. edMyNo is a TNumEdit too, but it is
    // not in numbers_, so it turns the calculator off like any other input.
    auto* number = qobject_cast<TNumEdit*>(now);
    if (number && numbers_.contains(number)) {
        CalcTarget = number;
        sbCalculator->setEnabled(true);
    } else if (IsInput(now) || okCancel) {
        sbCalculator->setEnabled(false);
    }
}

bool TfmMembEdit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
        return QDialog::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers();
    // Browsing keys are checked first, so they work in every filtered widget, number fields
    // included, and only while the matching button is enabled.
    if (key->key() == Qt::Key_PageDown && sbBackData->isEnabled()) {
        BrowseClick(-1);
        return true;
    }
    if (key->key() == Qt::Key_PageUp && sbNextData->isEnabled()) {
        BrowseClick(1);
        return true;
    }
    // Keys in number fields other than browsing are left to the field itself.
    if (qobject_cast<TNumEdit*>(watched)) {
        return false; // the numeric field filters its own keys
    }
    // A plain Enter moves along the order set by SetTabOrder.
    if (IsPlainEnter(key)) {
        focusNextChild();
        return true;
    }
    // Backspace is refused in the employee-class box, with a message.
    if (watched == cbKubun && key->key() == Qt::Key_Backspace) {
        ShowMessage(MsgKind::Information, QStringLiteral("この項目ではBackSpaceキーは使用できません。\n"
                                                         "Deleteキーで編集を行って下さい。"));
        return true;
    }
    // Ctrl+Delete empties a text field; for the employee-class box it empties the box's line edit.
    if (key->key() == Qt::Key_Delete && (mods & Qt::ControlModifier)) {
        QLineEdit* edit = watched == cbKubun ? cbKubun->lineEdit() : qobject_cast<QLineEdit*>(watched);
        if (edit) {
            edit->clear();
            return true;
        }
    }
    auto* list = qobject_cast<QComboBox*>(watched);
    // In a list that cannot be edited, a printable character other than a digit beeps and is
    // swallowed. For example, 'a' beeps, while '2' reaches the list.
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
