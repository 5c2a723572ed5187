#pragma once

#include "withholding/entry/FamilyLogic.h"
#include "withholding/entry/KanaCapture.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace withholding {

struct TWithholdingState;

// "配偶者／扶養親族": the spouse, four dependants and four dependants under 16 of a Heisei-28 record with
// their individual numbers (shown masked while 個人番号を隠す is checked), and five further names of each
// group. Closing stores the window into the record once every number is empty or twelve digits.
class TfmFamily : public QDialog {
    Q_OBJECT

public:
    explicit TfmFamily(TWithholdingState& state, QWidget* parent = nullptr);

    int MemberNo = 1; // set by the entry window before every opening

    int ShowModal();

    std::array<QLineEdit*, kFamilyRows> edName{};
    std::array<QLineEdit*, kFamilyRows> edFuri{};
    std::array<QLineEdit*, kFamilyRows> edNumb{};
    std::array<QCheckBox*, kFamilyRows> cbHiKi{};
    std::array<QLineEdit*, 5> edBikou1{};
    std::array<QLineEdit*, 5> edBikou2{};
    QCheckBox* cbHide;
    QPushButton* bbCancel;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* NewEdit(const QString& name, int maxLength, bool inputMethod);
    void ApplyHide();
    TFamilyForm Form() const;

    TWithholdingState& state_;
    TKanaCapture capture_;
};

} // namespace withholding
