/*
 * Builds the row settings dialog in code: two groups of fifteen check boxes, a default button and
 * OK/Cancel. Each time the dialog is shown, the captions are rebuilt from the options and the
 * boxes are loaded from the settings file. The default button only clears the boxes. OK hands both
 * groups to StoreDaichoSettings and closes the dialog only when they were stored.
 */
#include "payroll/print/PrnItem.h"

#include "payroll/print/PrnItemLogic.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/OkCancelRow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace payroll {

namespace {

// Fifteen boxes in three columns of six, six and three.
QGroupBox* BoxGroup(QWidget* parent, const QString& title, const QString& namePrefix,
                    std::vector<QCheckBox*>& boxes) {
    auto* group = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(group);
    for (int i = 0; i < kDaichoPositions; ++i) {
        auto* box = new QCheckBox(group);
        box->setObjectName(namePrefix + QString::number(i + 1));
        // Box i goes to row i % 6 and column i / 6, e.g. i = 13 lands in row 1 of the third
        // column. The vector keeps creation order, so index i is box i + 1.
        grid->addWidget(box, i % 6, i / 6);
        boxes.push_back(box);
    }
    return group;
}

// Flag i is the check of box i, in the order BoxGroup created them.
TDaichoFlags FlagsOf(const std::vector<QCheckBox*>& boxes) {
    TDaichoFlags flags{};
    for (std::size_t i = 0; i < flags.size(); ++i) {
        flags[i] = boxes[i]->isChecked();
    }
    return flags;
}

} // namespace

TfmPrnItem::TfmPrnItem(TPayrollState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setWindowTitle(QStringLiteral("給与台帳/月別一覧の印刷項目"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));

    GroupBox1 = BoxGroup(this, QStringLiteral("印刷項目に追加する勤怠項目"), QStringLiteral("cbAddItem"),
                         AddItemBoxes);
    GroupBox2 = BoxGroup(this, QStringLiteral("印刷項目から削除する支給/控除/その他項目    "),
                         QStringLiteral("cbDelItem"), DelItemBoxes);

    sbDefault = new QPushButton(QStringLiteral("初期状態"), this);
    const TOkCancelRow buttons = MakeOkCancelRow(this);
    bbOk = buttons.Ok;
    bbCancel = buttons.Cancel;
    // The default button goes first in the row, ahead of OK and Cancel.
    buttons.Layout->insertWidget(0, sbDefault);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2);
    layout->addLayout(buttons.Layout);
    // The fixed size constraint keeps the dialog at its layout's size hint.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(sbDefault, &QPushButton::clicked, this, &TfmPrnItem::sbDefaultClick);
    // OK does not close the dialog by itself; bbOkClick accepts only after a successful store.
    connect(bbOk, &QPushButton::clicked, this, &TfmPrnItem::bbOkClick);
}

// Any result other than Accepted, including closing the window, counts as mrCancel.
int TfmPrnItem::ShowModal() {
    return exec() == QDialog::Accepted ? mrOk : mrCancel;
}

void TfmPrnItem::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // FormShow runs on every show, so changes left unsaved by a cancelled visit are replaced by
    // the stored settings.
    FormShow();
}

void TfmPrnItem::FormShow() {
    const auto addCaptions = AddBoxCaptions(state_.OptionRecord);
    const auto delCaptions = DelBoxCaptions(state_.OptionRecord);
    const TDaichoSettings stored = ReadDaichoSettings(IniFile(state_.IniPath));
    for (std::size_t i = 0; i < kDaichoPositions; ++i) {
        // The box of a position without an item is kept, hidden, so that OK writes its state back.
        AddItemBoxes[i]->setText(addCaptions[i]);
        // Only the addition boxes hide when their caption is empty; the removal boxes always stay
        // visible.
        AddItemBoxes[i]->setVisible(!addCaptions[i].isEmpty());
        AddItemBoxes[i]->setChecked(stored.Add[i]);
        DelItemBoxes[i]->setText(delCaptions[i]);
        DelItemBoxes[i]->setChecked(stored.Del[i]);
    }
}

// Clearing only changes the boxes; nothing reaches the settings file until OK.
void TfmPrnItem::sbDefaultClick() {
    if (ShowMessage(MsgKind::Confirmation, QStringLiteral("追加/削除する項目設定を初期状態に戻します。"),
                    mbYesNo) != mrYes) {
        return;
    }
    for (auto* boxes : {&AddItemBoxes, &DelItemBoxes}) {
        for (QCheckBox* box : *boxes) {
            box->setChecked(false);
        }
    }
}

// On a refused or failed store the dialog stays open with the boxes as the user left them.
void TfmPrnItem::bbOkClick() {
    IniFile ini(state_.IniPath);
    if (StoreDaichoSettings(ini, {FlagsOf(AddItemBoxes), FlagsOf(DelItemBoxes)})) {
        accept();
    }
}

} // namespace payroll
