#pragma once

#include <QDialog>

class QAction;
class QListWidget;

// Lists the system log and exports it as a CSV file.
class TfmShowLog : public QDialog {
    Q_OBJECT
public:
    // dataFolder with a trailing slash.
    explicit TfmShowLog(const QString& dataFolder, QWidget* parent = nullptr);

    int ShowModal();

    QListWidget* ListBox1;
    QAction* miCsvOut; // ファイル / CSVファイルに出力

    // Fills the list with the lines of the log.
    void LoadLog();
    // The menu command: confirmation, save dialog, the file, the report.
    void miCsvOutClick();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString dataFolder_;
    bool readFailureShown_ = false;
};
