#pragma once

#include "payroll/Common.h"
#include "payroll/settings/ItemSettings.h"

#include "platform/ShowActivation.h"

#include <QDialog>

class QFrame;
class QHBoxLayout;
class QPushButton;
class QTabBar;

namespace payroll {

class TItemGrid;

// What the salary and the bonus item dialogs share: the pay-form tabs, the four grids (the bonus dialog
// has no attendance grid), toggling, row moving, the defaults and OK. The dialog edits the item tables of
// the state directly; only OK builds the layouts and writes the settings.
class TfmPrnFormBase : public QDialog {
    Q_OBJECT
public:
    // Reads the settings of the dialog's kind into the item tables; with Apply also builds the layouts.
    void LoadItemSettings(bool Apply);
    // Builds the layouts; fromButton also writes the settings and closes the dialog with OK.
    void bbOkClick(bool fromButton);
    // 1 月給, 2 日給, 3 時間給: the pay form of the active tab.
    int CurrentPayForm() const;
    bool IsItemUsed(const TItemGrid* grid, int row) const;
    // The colour of unused or automatic items (the legend swatch's colour).
    QColor DisabledItemColor() const;

    QTabBar* tcPayForm = nullptr;
    TItemGrid* sgKintai = nullptr; // salary only
    TItemGrid* sgSikyu = nullptr;
    TItemGrid* sgKoujo = nullptr;
    TItemGrid* sgSonota = nullptr;
    QPushButton* sbDefault = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbCancel = nullptr;
    QFrame* pnDisable = nullptr;

protected:
    TfmPrnFormBase(TPayrollState& state, TItemKind kind, const QString& caption, const QString& firstUseText,
                   QWidget* parent);

    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    TItemGrid* AddGrid(int tag, int rows, const QString& label, QHBoxLayout* row);
    void FillGrids();
    void RepaintGrids();
    void ItemSelected(TItemGrid* grid, int row);
    void ItemMoved(TItemGrid* grid, int from, int to);
    void sbDefaultClick();
    void FirstUseNotice();

    TPayrollState& state_;
    TItemKind kind_;
    QString firstUseText_;
    TShowActivation activation_;
};

} // namespace payroll
