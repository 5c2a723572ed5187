/*
 * Builds the company dialog over the open period's header and runs its life cycle. Each show
 * started by the program fills in defaults, loads the fields from the header and remembers the
 * insurance rates. OK hands the typed form to AcceptCorpInfo, then either closes with mrOk or
 * moves focus to the control the result names. Closing goes through reject, which during first use
 * asks before ending. A deferred call after each show raises the first-run notice once.
 */
#include "payroll/settings/CorpInfo.h"
#include "platform/EnterKey.h"

#include "payroll/Common.h"
#include "payroll/calc/InputHelpers.h"
#include "payroll/settings/KenRitu.h"
#include "payroll/settings/SetPass.h"
#include "payroll/workbook/HoursField.h"
#include "platform/EditText.h"
#include "platform/Messages.h"
#include "platform/ModalResult.h"
#include "platform/OkCancelRow.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace payroll {

namespace {

// All five rate fields share the same TNumEdit settings; only the object name differs.
TNumEdit* RateEdit(QWidget* parent, const char* name) {
    auto* edit = new TNumEdit(63, 6, parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QPushButton* Button(const QString& caption, const char* name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // Enter moves between the controls; it never presses a button.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TfmCorpInfo::TfmCorpInfo(TPayrollState& state, QWidget* parent) : TFieldDialog(parent), state_(state) {
    setWindowTitle(QStringLiteral("会社情報の設定"));

    edSyamei = new QLineEdit(this);
    edSyamei->setObjectName(QStringLiteral("edSyamei"));
    edSyamei->setMaxLength(kCompanyNameMaxBytes);
    // Watched by eventFilter for the key that clears the whole name.
    edSyamei->installEventFilter(this);
    // TrimEditToMaxLength runs on every change, including pasted text and the setText done by
    // FillForm.
    connect(edSyamei, &QLineEdit::textChanged, this, [this] { TrimEditToMaxLength(*edSyamei); });

    edHouNo = new TNumEdit(20, 13, this);
    edHouNo->setObjectName(QStringLiteral("edHouNo"));
    edHouNo->SetNormalizeOnLeave(false); // thirteen digits: the Tag only selects the digit filter
    // The style sheet sets the mask character. Whether the number is hidden is switched by cbHide
    // through RefreshHouNoMask.
    edHouNo->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    cbHide = new QCheckBox(QStringLiteral("隠す"), this);
    cbHide->setObjectName(QStringLiteral("cbHide"));
    // Checked by default, so the corporate number is masked when the dialog opens.
    cbHide->setChecked(true);
    connect(cbHide, &QCheckBox::toggled, this, &TfmCorpInfo::RefreshHouNoMask);

    edSikyubi = new TNumEdit(20, 2, this);
    edSikyubi->setObjectName(QStringLiteral("edSikyubi"));
    edSikyubi->setToolTip(QStringLiteral("月末の場合は31を入力"));
    cbSikyuM1 = new QCheckBox(QStringLiteral("入力月の前月の給与明細とする"), this);
    cbSikyuM1->setObjectName(QStringLiteral("cbSikyuM1"));

    edJikanD = new TNumEdit(52, 5, this);
    edJikanD->setObjectName(QStringLiteral("edJikanD"));
    edJikanD->SetAcceptColon(true);
    // Formats the daily hours the same way CorpInfoFormOf fills them, including dropping the first
    // character of FormatHours. A value typed with or without a colon therefore settles into the
    // shape shown on open.
    edJikanD->SetFormatter([this](const QString& normalized) {
        return FormatHours(ParseHoursMinutes(normalized, ScreenReporter()), state_.OptionRecord.TimeStyle)
            .mid(1);
    });

    rbJigyo = new QRadioButton(QStringLiteral("一般事業所"), this);
    rbJigyo->setObjectName(QStringLiteral("rbJigyo"));
    rbIgai = new QRadioButton(QStringLiteral("それ以外"), this);
    rbIgai->setObjectName(QStringLiteral("rbIgai"));
    // Connected to clicked, not toggled, so only a user's click resets the employment rate;
    // FillForm's setChecked keeps the stored rate.
    connect(rbJigyo, &QRadioButton::clicked, this, [this] { BusinessTypeClick(true); });
    connect(rbIgai, &QRadioButton::clicked, this, [this] { BusinessTypeClick(false); });

    edKoyRitu = RateEdit(this, "edKoyRitu");
    edKenRitu = RateEdit(this, "edKenRitu");
    edKaiRitu = RateEdit(this, "edKaiRitu");
    edNenRitu = RateEdit(this, "edNenRitu");
    edKknRitu = RateEdit(this, "edKknRitu");

    btKenRitu = Button(QStringLiteral("健康保険料率選択"), "btKenRitu", this);
    sbSetPass = Button(QStringLiteral("パスワード設定"), "sbSetPass", this);
    // EnterPressesOk is off, in line with Enter moving between controls rather than pressing
    // buttons.
    const TOkCancelRow buttons = MakeOkCancelRow(this, {.EnterPressesOk = false});
    bbOk = buttons.Ok;
    bbOk->setObjectName(QStringLiteral("bbOk"));
    bbCancel = buttons.Cancel;
    bbCancel->setObjectName(QStringLiteral("bbCancel"));
    connect(btKenRitu, &QPushButton::clicked, this, &TfmCorpInfo::btKenRituClick);
    connect(sbSetPass, &QPushButton::clicked, this, &TfmCorpInfo::sbSetPassClick);
    connect(bbOk, &QPushButton::clicked, this, &TfmCorpInfo::bbOkClick);

    // Company.
    auto* company = new QGridLayout;
    company->addWidget(new QLabel(QStringLiteral("会社名"), this), 0, 0);
    company->addWidget(edSyamei, 0, 1, 1, 2);
    company->addWidget(new QLabel(QStringLiteral("法人番号"), this), 1, 0);
    company->addWidget(edHouNo, 1, 1);
    company->addWidget(cbHide, 1, 2);

    auto* terms = new QGroupBox(QStringLiteral("所定労働条件"), this);
    auto* termsLayout = new QGridLayout(terms);
    termsLayout->addWidget(new QLabel(QStringLiteral("給与支給日"), terms), 0, 0);
    termsLayout->addWidget(edSikyubi, 0, 1);
    termsLayout->addWidget(new QLabel(QStringLiteral("(月末は31を入力)"), terms), 0, 2);
    termsLayout->addWidget(cbSikyuM1, 1, 0, 1, 3);
    termsLayout->addWidget(new QLabel(QStringLiteral("1日の労働時間数"), terms), 2, 0);
    termsLayout->addWidget(edJikanD, 2, 1);

    auto* employment = new QGroupBox(QStringLiteral("雇用保険"), this);
    auto* employmentLayout = new QGridLayout(employment);
    employmentLayout->addWidget(new QLabel(QStringLiteral("保険料率(%)"), employment), 0, 0);
    employmentLayout->addWidget(edKoyRitu, 0, 1);
    employmentLayout->addWidget(rbJigyo, 1, 0);
    employmentLayout->addWidget(rbIgai, 1, 1);

    auto* premiums = new QGroupBox(QStringLiteral("保険料負担率"), this);
    auto* premiumsLayout = new QGridLayout(premiums);
    premiumsLayout->addWidget(new QLabel(QStringLiteral("健康保険(%)"), premiums), 0, 0);
    premiumsLayout->addWidget(edKenRitu, 0, 1);
    premiumsLayout->addWidget(btKenRitu, 0, 2);
    premiumsLayout->addWidget(new QLabel(QStringLiteral("介護保険(%)"), premiums), 1, 0);
    premiumsLayout->addWidget(edKaiRitu, 1, 1);
    premiumsLayout->addWidget(new QLabel(QStringLiteral("厚生年金(%)"), premiums), 2, 0);
    premiumsLayout->addWidget(edNenRitu, 2, 1);
    premiumsLayout->addWidget(new QLabel(QStringLiteral("厚生年金基金(%)"), premiums), 3, 0);
    premiumsLayout->addWidget(edKknRitu, 3, 1);

    auto* note = new QVBoxLayout;
    note->addWidget(
        new QLabel(QStringLiteral("保険料負担率変更後は｢社員情報の編集｣にて、社員１人ずつ等級表の"), this));
    note->addWidget(new QLabel(QStringLiteral("再設定をお願いいたします。"), this));

    // Puts the password button at the front of the OK/Cancel row.
    buttons.Layout->insertWidget(0, sbSetPass);
    // The employment rate is read before its business type, and the rate picker comes after the rates
    // it helps with: an Enter after a rate never lands where the next digits would be lost.
    setTabOrder(edJikanD, edKoyRitu);
    setTabOrder(edKoyRitu, rbJigyo);
    setTabOrder(rbJigyo, rbIgai);
    setTabOrder(rbIgai, edKenRitu);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(company);
    layout->addWidget(terms);
    layout->addWidget(employment);
    layout->addWidget(premiums);
    layout->addLayout(note);
    layout->addLayout(buttons.Layout);
}

TCorpInfoForm TfmCorpInfo::Form() const {
    TCorpInfoForm form;
    form.Syamei = edSyamei->text();
    form.HouNo = edHouNo->text();
    form.Sikyubi = edSikyubi->text();
    form.SikyuM1 = cbSikyuM1->isChecked();
    form.JikanD = edJikanD->text();
    form.Jigyo = rbJigyo->isChecked();
    form.KoyRitu = edKoyRitu->text();
    form.KenRitu = edKenRitu->text();
    form.KaiRitu = edKaiRitu->text();
    form.NenRitu = edNenRitu->text();
    form.KknRitu = edKknRitu->text();
    return form;
}

void TfmCorpInfo::FillForm(const TCorpInfoForm& form) {
    edSyamei->setText(form.Syamei);
    edHouNo->setText(form.HouNo);
    edSikyubi->setText(form.Sikyubi);
    cbSikyuM1->setChecked(form.SikyuM1);
    edJikanD->setText(form.JikanD);
    rbJigyo->setChecked(form.Jigyo);
    rbIgai->setChecked(!form.Jigyo);
    edKoyRitu->setText(form.KoyRitu);
    edKenRitu->setText(form.KenRitu);
    edKaiRitu->setText(form.KaiRitu);
    edNenRitu->setText(form.NenRitu);
    edKknRitu->setText(form.KknRitu);
}

// Spontaneous shows come from the window system, such as a restore from minimized. Refilling then
// would discard what was typed, so only shows caused by the program reload the header.
void TfmCorpInfo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TfmCorpInfo::FormShow() {
    // Defaults are written into the period header itself before the fields are filled from it.
    ApplyCorpInfoDefaults(state_.PeriodHeader);
    FillForm(CorpInfoFormOf(state_.PeriodHeader, state_.OptionRecord.TimeStyle));
    RefreshHouNoMask();
    // Taken after the defaults, so a default filled in here does not count as a rate change when
    // AcceptCorpInfo compares rates.
    remembered_ = InsuranceRatesOf(state_.PeriodHeader);
    edSyamei->setFocus();
    // Reset on each show so that each first-run opening gets the notice once.
    firstRunNoticeShown_ = false;
    // Activation events do not always arrive under a bare X server; the first show stands in.
    QTimer::singleShot(0, this, &TfmCorpInfo::FormActivate);
}

void TfmCorpInfo::FormActivate() {
    // The deferred call may arrive when no notice is due, after a repeat, or after the dialog has
    // closed; each guard ends it silently.
    if (!state_.FirstRun || firstRunNoticeShown_ || !isVisible()) {
        return;
    }
    firstRunNoticeShown_ = true;
    // Lets the dialog finish painting before the modal message box appears over it.
    QCoreApplication::processEvents();
    ShowMessage(MsgKind::Information, QStringLiteral("会社名や所定労働条件などの会社情報を設定して下さい。"));
}

void TfmCorpInfo::RefreshHouNoMask() {
    edHouNo->setEchoMode(cbHide->isChecked() ? QLineEdit::Password : QLineEdit::Normal);
}

void TfmCorpInfo::BusinessTypeClick(bool jigyo) {
    // Overwrites any typed rate with the standard rate for the type: " 0.500" for 一般事業所, " 0.600"
    // otherwise.
    edKoyRitu->setText(FormatRate(EmploymentRateOf(jigyo)));
}

void TfmCorpInfo::btKenRituClick() {
    // The picker reads from the program folder. Only an OK answer copies SelRitu, formatted like
    // every other rate.
    TfmKenRitu picker(state_.ProgramFolder, this);
    if (picker.exec() == mrOk) {
        edKenRitu->setText(FormatRate(picker.SelRitu));
    }
}

void TfmCorpInfo::sbSetPassClick() {
    // The result is ignored; no company field depends on it.
    TfmSetPass setPass(state_.IniPath, this);
    setPass.ShowModal();
}

void TfmCorpInfo::bbOkClick() {
    // Every refusal has already been shown by AcceptCorpInfo; this switch only decides where the
    // user continues. remembered_ holds the rates loaded at show time.
    switch (AcceptCorpInfo(state_, Form(), remembered_)) {
    // Stored means the header and the INI file are updated.
    case CorpInfoFocus::Stored:
        done(mrOk);
        return;
    // Focus stays where it was, for example after a health or fund rate that does not parse, or
    // after a failed INI write.
    case CorpInfoFocus::Stay:
        return;
    case CorpInfoFocus::edSyamei:
        edSyamei->setFocus();
        return;
    case CorpInfoFocus::edJikanD:
        edJikanD->setFocus();
        return;
    case CorpInfoFocus::edSikyubi:
        edSikyubi->setFocus();
        return;
    case CorpInfoFocus::edKoyRitu:
        edKoyRitu->setFocus();
        return;
    // A zero health rate opens the rate picker instead of focusing the field.
    case CorpInfoFocus::btKenRitu:
        btKenRituClick();
        return;
    case CorpInfoFocus::edKaiRitu:
        edKaiRitu->setFocus();
        return;
    case CorpInfoFocus::edNenRitu:
        edNenRitu->setFocus();
        return;
    case CorpInfoFocus::edHouNo:
        edHouNo->setFocus();
        return;
    }
}

void TfmCorpInfo::reject() {
    // During first use, closing ends the program, so it needs a Yes and any other answer keeps the
    // dialog open; otherwise it closes at once.
    if (state_.FirstRun && ShowMessage(MsgKind::Confirmation,
                                       QStringLiteral("初期設定を中止し、プログラムを終了して宜しいですか？"),
                                       mbYesNo) != mrYes) {
        return;
    }
    done(mrCancel);
}

bool TfmCorpInfo::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses on the company name are inspected; everything else goes to the default
    // handling.
    if (watched == edSyamei && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (IsCtrlDelete(key)) {
            edSyamei->clear();
            // Consumed so the line edit does not also handle the key itself.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace payroll
