#pragma once

#include "print/PageModel.h"
#include "print/PreviewLayout.h"

#include <QDialog>
#include <exception>
#include <functional>

class QPrinter;
class QScrollArea;
class QToolButton;
class QWidget;

// The print preview both programs show: one page at a time, drawn by the report's own page function
// onto the current printer's sheet, white over its printable area, at a size where the sheet fills the
// window's height or width, or twice that. It stays maximised; it ends with OK
// after it printed and with Cancel when it was closed.

struct PreviewOptions {
    int ThinPen = 1;  // the payroll reports draw every line one pixel wide;
    int ThickPen = 1; // the withholding forms keep thick frames at two
    // Enter toggles the size, F12 and F11 turn the pages as PageUp and PageDown do, Esc closes.
    bool ExtraKeys = false;
    bool ToolBarVisible = true;
};

struct PreviewReport {
    int PageCount = 0;
    PageAdjust Adjust;
    // Draws page 1..PageCount; may throw: the error is shown once, after the paint.
    std::function<void(TPageModel&, int page)> DrawPage;
    // Runs the print job over the whole report; true when it printed.
    std::function<bool()> Print;
    // The message of an error thrown while a page was drawn.
    std::function<QString(std::exception_ptr)> ErrorText;
};

class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    PreviewWindow(QPrinter& printer, PreviewOptions options, QWidget* parent = nullptr);

    // Shows the report from page 1, maximised and modal; mrOk when it printed, else mrCancel.
    int ShowReport(const PreviewReport& report);

    int CurrentPage() const { return currentPage_; }
    int Factor() const { return factor_; }
    const PreviewLayout& Layout() const { return layout_; }

    QToolButton* sbPrint;
    QToolButton* sbWDisp;
    QToolButton* sbBackPage;
    QToolButton* sbNextPage;
    QToolButton* sbClose;
    QWidget* pnToolBar;
    QScrollArea* ScrollBox;
    QWidget* pnPaper; // the whole sheet, light grey
    QWidget* pbImage; // the drawn page over the sheet, white over the printable area

    // Draws the current page into the paint box's painter; the paint box calls it.
    void PaintPage(class QPainter& painter);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ChangePage(int delta);
    void UpdatePageButtons();
    void ToggleFactor();
    void DoLayout();
    void PrintReport();
    bool HandleKey(class QKeyEvent* key);
    void ScrollBy(int dx, int dy);

    QPrinter& printer_;
    PreviewOptions options_;
    PreviewReport report_;
    PreviewLayout layout_{};
    int currentPage_ = 1;
    int factor_ = 1;
    bool errorShown_ = false;
};
