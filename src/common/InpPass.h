#pragma once

#include "platform/Cp932.h"
#include "platform/IniFile.h"

#include <QDialog>
#include <cstdint>

class QCheckBox;
class QLineEdit;
class QPushButton;

// What the prompt does with a value in the earlier versions' reversible form once the right password
// was typed: the program that owns the key replaces it with a digest; a program that only reads the
// key keeps it.
enum class LegacyPassword { Rewrite, Keep };

// The start-up password prompt. The stored password is read once, when the window is made; Passed is
// true from the start when none is set.
class TfmInpPass : public QDialog {
    Q_OBJECT
public:
    explicit TfmInpPass(const QString& iniPath, QWidget* parent = nullptr,
                        LegacyPassword legacy = LegacyPassword::Rewrite);

    // mrOk when the right password was typed, mrCancel otherwise.
    int ShowModal();

    bool Passed = false;

    QLineEdit* edPassword;
    QCheckBox* cbDispChar;
    QPushButton* btOk;
    QPushButton* btCancel;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void btOkClick();

    IniFile ini_;
    Cp932String stored_;
    std::uint8_t legacyKey_;
    LegacyPassword legacy_;
};
