/*
 * The operating options dialog. The constructor builds every control and then loads the options
 * from the settings file into the shared state once. Each show by the program refills the controls
 * from state_.OptionRecord through OptionFormOf. OK reads the controls back into a TOptionForm and
 * hands it to StoreOptions, which validates it and writes it. Only a successful store closes the
 * dialog and pushes the input options to every numeric field. Cancel on the first run needs the
 * user's confirmation.
 */
#include "payroll/settings/Option.h"

#include "platform/EditText.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/OkCancelRow.h"

#include <QButtonGroup>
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

namespace payroll {

namespace {

// kOptionNames is indexed by TOptionField, so a field number picks that field's caption.
QString Caption(int field) {
    return QString::fromUtf16(kOptionNames[static_cast<std::size_t>(field)].Caption);
}

} // namespace

TfmOption::TfmOption(TPayrollState& state, QWidget* parent) : TFieldDialog(parent), state_(state) {
    setWindowTitle(QStringLiteral("動作環境設定"));
    auto* main = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    main->addLayout(columns);

    // The user's items and their attributes.
    auto* items = new QGroupBox(QStringLiteral("ユーザー追加項目と属性の設定"), this);
    auto* itemGrid = new QGridLayout(items);
    // Rows 0..11 are the allowances and deductions (ofFixTeate1..ofVarKoujo3); each row gets a
    // name edit and two check boxes. Both check box labels in rows 6..11 differ from rows 0..5,
    // but the boxes still map to the same Kazei and Hoken flags by row.
    for (int row = 0; row < 12; ++row) {
        auto* edit = new QLineEdit(items);
        NameEdits[static_cast<std::size_t>(row)] = edit;
        cbKazei[static_cast<std::size_t>(row)] =
            new QCheckBox(row < 6 ? QStringLiteral("課税支給") : QStringLiteral("社保料計"), items);
        cbHoken[static_cast<std::size_t>(row)] = new QCheckBox(QStringLiteral("社保算定"), items);
        itemGrid->addWidget(new QLabel(Caption(row), items), row, 0);
        itemGrid->addWidget(edit, row, 1);
        itemGrid->addWidget(cbKazei[static_cast<std::size_t>(row)], row, 2);
        itemGrid->addWidget(cbHoken[static_cast<std::size_t>(row)], row, 3);
    }
    // Fields 12..16 get only a name. The grid row equals the field number, so they sit right below
    // the twelve item rows.
    for (int field = ofSonota1; field <= ofKintaiFre; ++field) {
        auto* label = new QLabel(Caption(field), items);
        auto* edit = new QLineEdit(items);
        NameEdits[static_cast<std::size_t>(field)] = edit;
        itemGrid->addWidget(label, field, 0);
        itemGrid->addWidget(edit, field, 1);
        if (field == ofKintaiFre) {
            // The free attendance item has no visible control; its value passes through.
            label->hide();
            edit->hide();
            // The hidden edit stays in NameEdits, so FormShow and FormValues carry the stored name
            // through unchanged.
            lbKintaiFre = label;
        }
    }
    // This list must follow TOptionField order, because index i names NameEdit(i).
    const std::array<const char*, kOptionNameCount> names = {
        "edFixTeate1", "edFixTeate2", "edFixTeate3", "edVarTeate1", "edVarTeate2", "edVarTeate3",
        "edFixKoujo1", "edFixKoujo2", "edFixKoujo3", "edVarKoujo1", "edVarKoujo2", "edVarKoujo3",
        "edSonota1",   "edSonota2",   "edSonota3",   "edTokuSyoyo", "edKintaiFre"};
    for (int field = 0; field < kOptionNameCount; ++field) {
        QLineEdit* edit = NameEdit(field);
        edit->setObjectName(QString::fromLatin1(names[static_cast<std::size_t>(field)]));
        // The limit counts code page 932 bytes; Qt's own count of characters is never tighter.
        edit->setMaxLength(kOptionNames[static_cast<std::size_t>(field)].MaxLength);
        // Wide enough for the longest name: one full-width character per two bytes.
        edit->setMinimumWidth(
            edit->fontMetrics().horizontalAdvance(
                QString(kOptionNames[static_cast<std::size_t>(field)].MaxLength / 2, QChar(0x5168))) +
            12);
        // textEdited fires only for the user's typing, not for setText, so the texts FormShow puts
        // in are not trimmed here. StoreOptions cuts all names again on OK.
        connect(edit, &QLineEdit::textEdited, this, [edit] { TrimEditToMaxLength(*edit); });
    }
    columns->addWidget(items);

    auto* right = new QVBoxLayout;
    columns->addLayout(right);

    auto* time = new QGroupBox(QStringLiteral("時間の表示･印刷形式"), this);
    auto* timeBox = new QVBoxLayout(time);
    rbTimeStyle10 = new QRadioButton(QStringLiteral("10進法（１時間45分→1.75）"), time);
    rbTimeStyle60 = new QRadioButton(QStringLiteral("60進法（１時間45分→1:45）"), time);
    timeBox->addWidget(rbTimeStyle10);
    timeBox->addWidget(rbTimeStyle60);
    right->addWidget(time);

    auto* rounding = new QGroupBox(QStringLiteral("１円未満の端数処理"), this);
    auto* roundingGrid = new QGridLayout(rounding);
    rbSikCeil = new QRadioButton(QStringLiteral("切り上げ"), rounding);
    rbSikRound = new QRadioButton(QStringLiteral("四捨五入"), rounding);
    rbGenTrunc = new QRadioButton(QStringLiteral("切り捨て"), rounding);
    rbGenRound = new QRadioButton(QStringLiteral("四捨五入"), rounding);
    rbKouTrunc = new QRadioButton(QStringLiteral("切り捨て"), rounding);
    rbKouRound = new QRadioButton(QStringLiteral("四捨五入"), rounding);
    const std::array<std::pair<QString, std::pair<QRadioButton*, QRadioButton*>>, 3> panels = {{
        {QStringLiteral("支給項目"), {rbSikCeil, rbSikRound}},
        {QStringLiteral("減額項目"), {rbGenTrunc, rbGenRound}},
        {QStringLiteral("控除項目"), {rbKouTrunc, rbKouRound}},
    }};
    // Row i goes into radioGroups_[i + 1]: 1 is the payments, 2 the reductions, 3 the deductions.
    // Slot 0 is left for the time style.
    for (int i = 0; i < 3; ++i) {
        const auto& [caption, buttons] = panels[static_cast<std::size_t>(i)];
        roundingGrid->addWidget(new QLabel(caption, rounding), i, 0);
        roundingGrid->addWidget(buttons.first, i, 1);
        roundingGrid->addWidget(buttons.second, i, 2);
        // All six buttons share the rounding box as parent, so without a group per row Qt's
        // auto-exclusivity would allow only one checked button among all six.
        auto* group = new QButtonGroup(this);
        group->addButton(buttons.first);
        group->addButton(buttons.second);
        radioGroups_[static_cast<std::size_t>(i + 1)] = group;
    }
    // The time style group exists only so that SetChecked can lift exclusivity for it like the
    // others.
    radioGroups_[0] = new QButtonGroup(this);
    radioGroups_[0]->addButton(rbTimeStyle10);
    radioGroups_[0]->addButton(rbTimeStyle60);
    right->addWidget(rounding);

    auto* paper = new QGroupBox(QStringLiteral("用紙タイプ"), this);
    auto* paperBox = new QHBoxLayout(paper);
    paperBox->addWidget(new QLabel(QStringLiteral("給与/賞与明細"), paper));
    // The item index is stored directly as FormType (0..2). A stored value outside that range
    // shows no selection.
    cbFormType = new QComboBox(paper);
    cbFormType->addItems({QStringLiteral("A4用紙(1名/枚)"), QStringLiteral("A4用紙(2名/枚)"),
                          QStringLiteral("HISAGO GB1150")});
    paperBox->addWidget(cbFormType);
    right->addWidget(paper);

    auto* offsets = new QGroupBox(QStringLiteral("印刷位置補正"), this);
    auto* offsetGrid = new QGridLayout(offsets);
    edPrAdjustH = new TNumEdit(51, 5, offsets);
    edPrAdjustV = new TNumEdit(51, 5, offsets);
    const std::array<std::pair<QString, TNumEdit*>, 2> offsetRows = {{
        {QStringLiteral("全体を横方向に"), edPrAdjustH},
        {QStringLiteral("全体を縦方向に"), edPrAdjustV},
    }};
    for (int i = 0; i < 2; ++i) {
        const auto& [caption, edit] = offsetRows[static_cast<std::size_t>(i)];
        // Offsets may shift either way. StoreOptions refuses any value of 1000 mm or more in size.
        edit->SetAcceptMinus(true);
        edit->setFixedWidth(60);
        offsetGrid->addWidget(new QLabel(caption, offsets), i, 0);
        offsetGrid->addWidget(edit, i, 1);
        offsetGrid->addWidget(new QLabel(QStringLiteral("mmずらす"), offsets), i, 2);
    }
    edPrAdjustH->setObjectName(QStringLiteral("edPrAdjustH"));
    edPrAdjustV->setObjectName(QStringLiteral("edPrAdjustV"));
    right->addWidget(offsets);

    cbPrRuikei = new QCheckBox(QStringLiteral("給与/賞与明細書の累計欄を印刷する"), this);
    cbNameWide = new QCheckBox(QStringLiteral("一覧入力画面の氏名表示を広げる"), this);
    cbUse2000 = new QCheckBox(QStringLiteral("支払金種一覧表で二千円札を使用"), this);
    cbNoBakCol = new QCheckBox(QStringLiteral("印刷時の背景色を無色にする"), this);
    cbInpOverN = new QCheckBox(QStringLiteral("数値項目を上書き入力する"), this);
    cbAutoSel = new QCheckBox(QStringLiteral("数値項目を自動選択する"), this);
    for (QCheckBox* box : {cbPrRuikei, cbNameWide, cbUse2000, cbNoBakCol, cbInpOverN, cbAutoSel}) {
        right->addWidget(box);
    }
    // The hidden boxes are still filled by FormShow and read by FormValues, so their stored values
    // survive a save.
    for (QCheckBox* hidden : {cbNoBakCol, cbInpOverN, cbAutoSel}) {
        hidden->hide();
    }
    right->addStretch();

    // Enter moves on to the next control everywhere, buttons included.
    const TOkCancelRow buttons = MakeOkCancelRow(this, {.EnterPressesOk = false});
    btSysSave = buttons.Ok;
    btCancel = buttons.Cancel;
    main->addLayout(buttons.Layout);
    connect(btSysSave, &QPushButton::clicked, this, &TfmOption::btSysSaveClick);

    // Must run last: it loads state_.OptionRecord from the settings file and sets the numeric
    // field options before the first show.
    FormCreate();
}

void TfmOption::FormCreate() {
    LoadOptions(state_.OptionRecord, IniFile(state_.IniPath));
    ApplyToNumericFields();
}

// Every numeric field of the program selects and overwrites as the options say.
void TfmOption::ApplyToNumericFields() {
    // These are static members, so they change the behaviour of every TNumEdit in the program, not
    // just this dialog's.
    TNumEdit::AutoSelect = state_.OptionRecord.AutoSelect;
    TNumEdit::InputOverN = state_.OptionRecord.InputOverN;
}

void TfmOption::SetChecked(QButtonGroup* group, QRadioButton* first, bool firstOn, QRadioButton* second,
                           bool secondOn) {
    // A stored value outside the two choices leaves both buttons unchecked, which an exclusive group
    // would not allow.
    group->setExclusive(false);
    first->setChecked(firstOn);
    second->setChecked(secondOn);
    // Turning exclusivity back on does not uncheck anything. TimeStyle 2 therefore still shows
    // neither button.
    group->setExclusive(true);
}

void TfmOption::FormShow() {
    const TOptionForm form = OptionFormOf(state_.OptionRecord);
    // Every program-driven show starts from the stored options, so unsaved edits from an earlier
    // cancelled showing are discarded.
    for (int field = 0; field < kOptionNameCount; ++field) {
        NameEdit(field)->setText(form.Names[static_cast<std::size_t>(field)]);
    }
    for (std::size_t k = 0; k < 12; ++k) {
        cbKazei[k]->setChecked(form.Kazei[k]);
        cbHoken[k]->setChecked(form.Hoken[k]);
    }
    SetChecked(radioGroups_[0], rbTimeStyle10, form.TimeStyle10, rbTimeStyle60, form.TimeStyle60);
    SetChecked(radioGroups_[1], rbSikCeil, form.SikCeil, rbSikRound, form.SikRound);
    SetChecked(radioGroups_[2], rbGenTrunc, form.GenTrunc, rbGenRound, form.GenRound);
    SetChecked(radioGroups_[3], rbKouTrunc, form.KouTrunc, rbKouRound, form.KouRound);
    // An index of -1 clears the selection.
    cbFormType->setCurrentIndex(form.FormType);
    edPrAdjustH->setText(form.PrAdjustH);
    edPrAdjustV->setText(form.PrAdjustV);
    cbPrRuikei->setChecked(form.PrRuikei);
    cbNameWide->setChecked(form.NameWide);
    cbUse2000->setChecked(form.Use2000);
    cbNoBakCol->setChecked(form.NoBakCol);
    cbInpOverN->setChecked(form.InpOverN);
    cbAutoSel->setChecked(form.AutoSel);
}

TOptionForm TfmOption::FormValues() const {
    TOptionForm form;
    for (int field = 0; field < kOptionNameCount; ++field) {
        form.Names[static_cast<std::size_t>(field)] = NameEdit(field)->text();
    }
    for (std::size_t k = 0; k < 12; ++k) {
        form.Kazei[k] = cbKazei[k]->isChecked();
        form.Hoken[k] = cbHoken[k]->isChecked();
    }
    form.TimeStyle10 = rbTimeStyle10->isChecked();
    form.TimeStyle60 = rbTimeStyle60->isChecked();
    form.SikCeil = rbSikCeil->isChecked();
    form.SikRound = rbSikRound->isChecked();
    form.GenTrunc = rbGenTrunc->isChecked();
    form.GenRound = rbGenRound->isChecked();
    form.KouTrunc = rbKouTrunc->isChecked();
    form.KouRound = rbKouRound->isChecked();
    // -1 when nothing is selected; StoreOptions stores it as FormType as it stands.
    form.FormType = cbFormType->currentIndex();
    form.PrAdjustH = edPrAdjustH->text();
    form.PrAdjustV = edPrAdjustV->text();
    form.PrRuikei = cbPrRuikei->isChecked();
    form.NameWide = cbNameWide->isChecked();
    form.Use2000 = cbUse2000->isChecked();
    form.NoBakCol = cbNoBakCol->isChecked();
    form.InpOverN = cbInpOverN->isChecked();
    form.AutoSel = cbAutoSel->isChecked();
    return form;
}

void TfmOption::btSysSaveClick() {
    // form is passed by reference because StoreOptions cuts the names to their byte limits even
    // when it refuses them.
    TOptionForm form = FormValues();
    const TOptionStoreResult result = StoreOptions(state_, form);
    // The cut names are shown even after a refusal, so the user sees what would have been stored.
    for (int field = 0; field < kOptionNameCount; ++field) {
        NameEdit(field)->setText(form.Names[static_cast<std::size_t>(field)]);
    }
    if (!result.Stored) {
        QWidget* focus = nullptr;
        // FocusField 17 and 18 are the offset fields, 0..16 are name edits, and -1 (a failed
        // write) moves no focus.
        if (result.FocusField == ofPrAdjustH) {
            focus = edPrAdjustH;
        } else if (result.FocusField == ofPrAdjustV) {
            focus = edPrAdjustV;
        } else if (result.FocusField >= 0) {
            focus = NameEdit(result.FocusField);
        }
        if (focus) {
            focus->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    // Only after a successful store, so the numeric fields follow the options that were really
    // saved.
    ApplyToNumericFields();
    done(mrOk);
}

void TfmOption::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimized window.
    // Skipping them keeps the user's edits in place.
    if (event->spontaneous()) {
        return;
    }
    FormShow();
    activation_.Shown(this, [this] {
        // The hint appears only on the first run, when the options have not been set yet.
        if (state_.FirstRun) {
            ShowMessage(MsgKind::Information, QStringLiteral("項目名と属性や各種動作環境を設定して下さい。"));
        }
    });
}

void TfmOption::reject() {
    // Esc and the window's close button also reach reject(). Returning without done() keeps the
    // dialog open, so on the first run any answer but Yes cancels the cancel.
    if (state_.FirstRun && ShowMessage(MsgKind::Confirmation,
                                       QStringLiteral("初期設定を中止し、プログラムを終了して宜しいですか？"),
                                       mbYesNo) != mrYes) {
        return;
    }
    done(mrCancel);
}

} // namespace payroll
