#pragma once

#include <QDialog>

class QLabel;
class QTimer;

// A pop-up that confirms a completed action over the window that did it and closes itself.
class TfmNotice : public QDialog {
    Q_OBJECT
public:
    static constexpr int kShowMs = 1500;

    explicit TfmNotice(QWidget* parent = nullptr);

    // Returns when the pop-up has closed itself.
    int ShowModal();

    QWidget* BaseForm = nullptr; // the window the pop-up is centred on
    QLabel* pnMessage;
    QTimer* Timer1;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

// The notice every save shows, centred on baseForm.
void ShowNotice(QWidget* baseForm, const QString& text = QStringLiteral("データファイルに保存しました。"));
