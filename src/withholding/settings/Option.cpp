/*
 * Runs the settings dialog over the state's GensenOptions. The constructor builds the 種別 edit, two
 * signed offset edits and the check boxes, three of them hidden. On each program-initiated show,
 * FormShow fills every widget through GensenOptionFormOf. OK converts the widgets with
 * GensenOptionsOfForm and writes the settings file. Only when both steps succeed does it copy the
 * settings into the state and into TNumEdit's static members. A ConvertError or IoError shows a
 * message and leaves the dialog open with the state unchanged.
 */
#include "withholding/settings/Option.h"

#include "platform/Convert.h"
#include "platform/EditText.h"
#include "platform/EnterKey.h"
#include "platform/IniFile.h"
#include "platform/IoError.h"
#include "platform/Messages.h"
#include "platform/ModalResult.h"
#include "platform/NumEdit.h"
#include "platform/NumericInput.h"
#include "platform/OkCancelRow.h"
#include "withholding/Common.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace withholding {

namespace {

TNumEdit* OffsetEdit(QWidget* parent, const char* name) {
    auto* edit = new TNumEdit(51, 5, parent);
    edit->setObjectName(QLatin1String(name));
    // A minus sign is accepted because an offset can shift the print either way.
    edit->SetAcceptMinus(true);
    // The formatter parses the normalized text and prints it back as "%5.1f", for example "3"
    // becomes "  3.0" and "-1.5" becomes " -1.5".
    edit->SetFormatter([](const QString& normalized) { return FormatPrintOffset(ScanDecimal(normalized)); });
    return edit;
}

QCheckBox* CheckBox(const QString& caption, const char* name, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

TfmOption::TfmOption(TWithholdingState& state, QWidget* parent) : TFieldDialog(parent), state_(state) {
    setWindowTitle(QStringLiteral("動作環境設定"));

    edSyubetu = new QLineEdit(this);
    edSyubetu->setObjectName(QStringLiteral("edSyubetu"));
    edSyubetu->setMaxLength(kSyubetuMaxBytes);
    edSyubetu->installEventFilter(this);
    // Same character limit and trim hook as the payer dialog's edits; only this edit gets the
    // Ctrl+Delete filter.
    connect(edSyubetu, &QLineEdit::textChanged, this, [this] { TrimEditToMaxLength(*edSyubetu); });
    edPrAdjustH = OffsetEdit(this, "edPrAdjustH");
    edPrAdjustV = OffsetEdit(this, "edPrAdjustV");
    cbPrnLine = CheckBox(QStringLiteral("切り分けの補助線を印刷する"), "cbPrnLine", this);
    cbHasuuCut = CheckBox(QStringLiteral("源泉徴収税額の100円未満切り捨て"), "cbHasuuCut", this);
    cbAutoSel = CheckBox(QStringLiteral("数値項目を自動選択する"), "cbAutoSel", this);
    cbInpOverN = CheckBox(QStringLiteral("数値項目を上書き入力する"), "cbInpOverN", this);
    gbYubin = new QGroupBox(QStringLiteral("郵便番号→住所変換"), this);
    cbAtokDic = CheckBox(QStringLiteral("ＡＴＯＫ郵便番号辞書を使用"), "cbAtokDic", gbYubin);
    cbYubinDat = CheckBox(QStringLiteral("日本郵便･郵便番号データを使用"), "cbYubinDat", gbYubin);
    // The two hooks make the boxes exclusive: checking one unchecks the other. Unchecking leaves
    // both off, which GensenOptionsOfForm maps to YubinDat 0.
    connect(cbAtokDic, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            cbYubinDat->setChecked(false);
        }
    });
    connect(cbYubinDat, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            cbAtokDic->setChecked(false);
        }
    });
    auto* yubinLayout = new QVBoxLayout(gbYubin);
    yubinLayout->addWidget(cbAtokDic);
    yubinLayout->addWidget(cbYubinDat);
    // The user cannot change these; the dialog only keeps what is stored.
    for (QWidget* hidden : {static_cast<QWidget*>(cbAutoSel), static_cast<QWidget*>(cbInpOverN),
                            static_cast<QWidget*>(gbYubin)}) {
        hidden->setVisible(false);
    }

    const TOkCancelRow buttons = MakeOkCancelRow(this, {.EnterPressesOk = false});
    btSysSave = buttons.Ok;
    btSysSave->setObjectName(QStringLiteral("btSysSave"));
    btCancel = buttons.Cancel;
    btCancel->setObjectName(QStringLiteral("btCancel"));
    connect(btSysSave, &QPushButton::clicked, this, &TfmOption::btSysSaveClick);

    auto* syubetu = new QHBoxLayout;
    syubetu->addWidget(new QLabel(QStringLiteral("種 別"), this));
    syubetu->addWidget(edSyubetu, 1);

    auto* offsets = new QGroupBox(QStringLiteral("印刷位置補正"), this);
    auto* offsetLayout = new QGridLayout(offsets);
    offsetLayout->addWidget(new QLabel(QStringLiteral("全体を横方向に"), offsets), 0, 0);
    offsetLayout->addWidget(edPrAdjustH, 0, 1);
    offsetLayout->addWidget(new QLabel(QStringLiteral("mmずらす"), offsets), 0, 2);
    offsetLayout->addWidget(new QLabel(QStringLiteral("全体を縦方向に"), offsets), 1, 0);
    offsetLayout->addWidget(edPrAdjustV, 1, 1);
    offsetLayout->addWidget(new QLabel(QStringLiteral("mmずらす"), offsets), 1, 2);
    // The empty fourth column takes the spare width so the offset edits and their labels stay
    // packed on the left.
    offsetLayout->setColumnStretch(3, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(syubetu);
    layout->addWidget(offsets);
    layout->addWidget(cbPrnLine);
    layout->addWidget(cbHasuuCut);
    layout->addWidget(cbAutoSel);
    layout->addWidget(cbInpOverN);
    layout->addWidget(gbYubin);
    layout->addLayout(buttons.Layout);
}

// The hidden boxes are read too, so their stored values pass through a save unchanged.
TGensenOptionForm TfmOption::Form() const {
    TGensenOptionForm form;
    form.Syubetu = edSyubetu->text();
    form.PrAdjustH = edPrAdjustH->text();
    form.PrAdjustV = edPrAdjustV->text();
    form.AtokDic = cbAtokDic->isChecked();
    form.YubinFile = cbYubinDat->isChecked();
    form.AutoSel = cbAutoSel->isChecked();
    form.InpOverN = cbInpOverN->isChecked();
    form.PrnLine = cbPrnLine->isChecked();
    form.HasuuCut = cbHasuuCut->isChecked();
    return form;
}

void TfmOption::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Same rule as the payer dialog: spontaneous shows do not reload, so unsaved edits survive.
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TfmOption::FormShow() {
    const TGensenOptionForm form = GensenOptionFormOf(state_.GensenOptions);
    edSyubetu->setText(form.Syubetu);
    edPrAdjustH->setText(form.PrAdjustH);
    edPrAdjustV->setText(form.PrAdjustV);
    // These calls fire the toggled hooks. GensenOptionFormOf sets at most one of the two flags, so
    // the boxes end up matching the form.
    cbAtokDic->setChecked(form.AtokDic);
    cbYubinDat->setChecked(form.YubinFile);
    cbAutoSel->setChecked(form.AutoSel);
    cbInpOverN->setChecked(form.InpOverN);
    cbPrnLine->setChecked(form.PrnLine);
    cbHasuuCut->setChecked(form.HasuuCut);
    edSyubetu->setFocus();
}

// The order of steps matters. Conversion runs first, so an offset such as "abc" throws
// ConvertError before the file is opened. The file is written next, and the state is touched only
// after both succeed.
void TfmOption::btSysSaveClick() {
    TGensenOptions options;
    try {
        options = GensenOptionsOfForm(Form());
        // The settings file is opened afresh for each save from the path kept in the state.
        IniFile ini(state_.IniPath);
        StoreGensenOptions(ini, options);
    } catch (const ConvertError& e) {
        ShowMessage(MsgKind::Error, e.Message());
        return;
    } catch (const IoError& e) {
        ShowMessage(MsgKind::Error, e.Message());
        return;
    }
    state_.GensenOptions = options;
    // The two input settings are copied into TNumEdit's static members so they match what was just
    // saved.
    TNumEdit::AutoSelect = options.AutoSelect;
    TNumEdit::InputOverN = options.InputOverN;
    // Shows the 種別 after it has been cut to 12 bytes.
    edSyubetu->setText(options.Syubetu);
    done(mrOk);
}

bool TfmOption::eventFilter(QObject* watched, QEvent* event) {
    // The filter is installed only on edSyubetu, so the offset edits never reach this branch.
    if (watched == edSyubetu && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (IsCtrlDelete(key)) {
            edSyubetu->clear();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace withholding
