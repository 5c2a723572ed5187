/*
 * Builds the modal preview: a tool bar of five buttons over a scroll box holding a grey sheet
 * widget with a paint box on it. DoLayout sizes the sheet through LayoutPreview when the dialog is
 * shown, the factor toggles or the scroll box resizes. The paint box's paint events call
 * PaintPage, which draws the current page through the report's DrawPage on a PainterSurface. An
 * event filter on the dialog, its buttons and the scroll box turns keys and the wheel into page
 * changes and scrolling wherever the focus lies.
 */
#include "print/PreviewWindow.h"

#include "platform/Messages.h"
#include "platform/ModalResult.h"
#include "platform/WinColor.h"
#include "print/PainterSurface.h"
#include "print/PrinterSettings.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

namespace {

// The light grey of the whole sheet around its printable area.
constexpr uint32_t kPaperColor = 16053492;

// Lies over the whole sheet, not only its printable area: a printer prints what a report draws past
// its margins, so the preview shows that part too, on the grey of the sheet around the white area.
class PaintBox : public QWidget {
public:
    // The preview is an ancestor of this widget in the constructor's tree, so the pointer stays
    // valid while it paints.
    PaintBox(PreviewWindow* preview, QWidget* parent) : QWidget(parent), preview_(preview) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        preview_->PaintPage(painter);
    }

private:
    PreviewWindow* preview_;
};

QToolButton* ToolButton(const QString& text, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMinimumSize(88, 30);
    return button;
}

} // namespace

PreviewWindow::PreviewWindow(QPrinter& printer, PreviewOptions options, QWidget* parent)
    : QDialog(parent), printer_(printer), options_(options) {
    setWindowTitle(QStringLiteral("印刷プレビュー"));

    pnToolBar = new QWidget(this);
    auto* bar = new QHBoxLayout(pnToolBar);
    bar->setContentsMargins(4, 2, 4, 2);
    sbPrint = ToolButton(QStringLiteral("印刷実行"), pnToolBar);
    sbWDisp = ToolButton(QStringLiteral("拡大表示"), pnToolBar);
    sbBackPage = ToolButton(QStringLiteral("前ページ"), pnToolBar);
    sbNextPage = ToolButton(QStringLiteral("次ページ"), pnToolBar);
    sbClose = ToolButton(QStringLiteral("閉じる"), pnToolBar);
    for (QToolButton* b : {sbPrint, sbWDisp, sbBackPage, sbNextPage, sbClose}) {
        bar->addWidget(b);
    }
    bar->addStretch();
    pnToolBar->setVisible(options_.ToolBarVisible);

    ScrollBox = new QScrollArea(this);
    // Not resizable: DoLayout sizes the content widget itself, so scroll bars appear only when the
    // sheet is larger than the viewport.
    ScrollBox->setWidgetResizable(false);
    ScrollBox->setBackgroundRole(QPalette::Dark);
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    ScrollBox->setWidget(content);
    pnPaper = new QWidget(content);
    pnPaper->setAutoFillBackground(true);
    // Its own role: it would otherwise take the scroll box's dark one and hide the sheet's grey.
    pnPaper->setBackgroundRole(QPalette::Window);
    QPalette paper = pnPaper->palette();
    paper.setColor(QPalette::Window, WinColor(kPaperColor));
    pnPaper->setPalette(paper);
    // The paint box sits at the sheet's corner with the sheet's size (see DoLayout), so PaintPage
    // works in sheet coordinates.
    pbImage = new PaintBox(this, pnPaper);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnToolBar);
    layout->addWidget(ScrollBox, 1);

    connect(sbPrint, &QToolButton::clicked, this, &PreviewWindow::PrintReport);
    connect(sbWDisp, &QToolButton::clicked, this, &PreviewWindow::ToggleFactor);
    connect(sbBackPage, &QToolButton::clicked, this, [this] { ChangePage(-1); });
    connect(sbNextPage, &QToolButton::clicked, this, [this] { ChangePage(+1); });
    connect(sbClose, &QToolButton::clicked, this, [this] { done(mrCancel); });

    // The page and scroll keys reach the preview whichever part has the focus.
    for (QObject* o : std::initializer_list<QObject*>{this, sbPrint, sbWDisp, sbBackPage, sbNextPage, sbClose,
                                                      ScrollBox, ScrollBox->viewport()}) {
        // Key presses on any of these reach HandleKey before the widget itself; wheel and resize
        // events matter only for the viewport and the scroll box.
        o->installEventFilter(this);
    }
}

int PreviewWindow::ShowReport(const PreviewReport& report) {
    // Each call starts afresh: page 1, scrolled to the top left, no error shown yet, and the page
    // buttons matched to the new page count.
    report_ = report;
    currentPage_ = 1;
    errorShown_ = false;
    ScrollBox->horizontalScrollBar()->setValue(0);
    ScrollBox->verticalScrollBar()->setValue(0);
    UpdatePageButtons();
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    // The whole screen also where no window manager maximises windows.
    QScreen* s = parentWidget() != nullptr ? parentWidget()->screen() : QApplication::primaryScreen();
    setGeometry(s->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    const int result = exec();
    // Any other exec result, such as a reject by Esc, becomes mrCancel.
    return result == mrOk ? mrOk : mrCancel;
}

void PreviewWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Laid out here because the scroll box has its shown size only now; the Resize filter skips
    // while the dialog is hidden.
    DoLayout();
    // The focus lands on a filtered object either way, so the keys work from the start.
    if (pnToolBar->isVisible()) {
        sbWDisp->setFocus();
    } else {
        setFocus();
    }
}

void PreviewWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // There is no smaller preview: a restore puts it back over the whole screen.
    if (event->type() == QEvent::WindowStateChange && isVisible() && !(windowState() & Qt::WindowMaximized)) {
        // Deferred until the state change has been handled; visibility is checked again because
        // the dialog may have closed meanwhile.
        QTimer::singleShot(0, this, [this] {
            if (isVisible()) {
                setWindowState(windowState() | Qt::WindowMaximized);
            }
        });
    }
}

void PreviewWindow::UpdatePageButtons() {
    sbBackPage->setEnabled(currentPage_ > 1);
    sbNextPage->setEnabled(currentPage_ < report_.PageCount);
}

void PreviewWindow::ChangePage(int delta) {
    // With PageCount 0 the upper bound is still 1, so clamp gets a valid range; on page 3 of 3, +1
    // stays at 3.
    currentPage_ = std::clamp(currentPage_ + delta, 1, std::max(report_.PageCount, 1));
    errorShown_ = false;
    UpdatePageButtons();
    pbImage->update();
}

void PreviewWindow::ToggleFactor() {
    factor_ = factor_ == 1 ? 2 : 1;
    sbWDisp->setText(factor_ == 2 ? QStringLiteral("全体表示") : QStringLiteral("拡大表示"));
    DoLayout();
}

void PreviewWindow::DoLayout() {
    const PrinterMetrics printer = MetricsOf(printer_);
    PreviewLayoutInput in;
    QScreen* s = screen() != nullptr ? screen() : QApplication::primaryScreen();
    in.Screen = s->size();
    // The viewport's size as if no scroll bars were shown, so the sheet's fit does not depend on
    // bars currently visible.
    in.Box = ScrollBox->maximumViewportSize();
    in.PhysicalPage = printer.PhysicalPage;
    in.PrintingOffset = printer.PhysicalOffset;
    in.PrintablePage = printer.PrintablePage;
    in.PrinterDpiY = printer.DpiY;
    in.ScreenDpi = logicalDpiY();
    in.Factor = factor_;
    layout_ = LayoutPreview(in);

    pnPaper->setGeometry(layout_.Paper);
    pbImage->setGeometry(QRect(QPoint(0, 0), layout_.Paper.size()));
    // At least the viewport's size and reaching the sheet's right and bottom edges; + 1 because
    // QRect's right and bottom are the last pixel inside it.
    ScrollBox->widget()->resize(std::max(in.Box.width(), layout_.Paper.right() + 1),
                                std::max(in.Box.height(), layout_.Paper.bottom() + 1));
    pbImage->update();
}

void PreviewWindow::PaintPage(QPainter& painter) {
    // Filled even without a page function, so an empty report still shows the white printable area
    // on the grey sheet.
    painter.fillRect(layout_.PaintBox, Qt::white);
    if (!report_.DrawPage) {
        return;
    }
    // Page drawing starts at the printable area's corner, as on the printer; what lies past it
    // falls on the grey margin.
    painter.translate(layout_.PaintOffset);
    TPageModel model;
    // The model uses the layout's rounded zoom, the same one the paint box was scaled by.
    SetUpForScreen(model, MetricsOf(printer_), logicalDpiY(), layout_.PreviewZoom, options_.ThinPen,
                   options_.ThickPen);
    model.Adjust = report_.Adjust;
    PainterSurface surface(painter);
    model.PrintCanvas = &surface;
    try {
        report_.DrawPage(model, currentPage_);
    } catch (...) {
        // Shown after the paint, and once: the paint box repaints whenever it is uncovered.
        if (!errorShown_) {
            errorShown_ = true;
            // Built inside the handler, where current_exception still refers to the thrown error,
            // and captured by value for the deferred call; empty when there is no ErrorText.
            const QString text = report_.ErrorText ? report_.ErrorText(std::current_exception()) : QString();
            QTimer::singleShot(0, this, [text] { ShowMessage(MsgKind::Error, text); });
        }
    }
}

void PreviewWindow::PrintReport() {
    if (!sbPrint->isEnabled() || !report_.Print) {
        return;
    }
    // Hidden and pending events processed first, so the preview leaves the screen before the print
    // job runs; the job's result then ends the dialog.
    hide();
    QCoreApplication::processEvents();
    done(report_.Print() ? mrOk : mrCancel);
}

void PreviewWindow::ScrollBy(int dx, int dy) {
    QScrollBar* h = ScrollBox->horizontalScrollBar();
    QScrollBar* v = ScrollBox->verticalScrollBar();
    h->setValue(h->value() + dx);
    v->setValue(v->value() + dy);
}

bool PreviewWindow::HandleKey(QKeyEvent* key) {
    // PageUp and PageDown are always consumed, even at the first or last page; F12, F11 and Enter
    // are consumed only with ExtraKeys and otherwise pass on to the object.
    const bool extra = options_.ExtraKeys;
    switch (key->key()) {
    case Qt::Key_PageUp:
        if (sbNextPage->isEnabled()) {
            ChangePage(+1);
        }
        return true;
    case Qt::Key_PageDown:
        if (sbBackPage->isEnabled()) {
            ChangePage(-1);
        }
        return true;
    case Qt::Key_F12:
        if (extra && sbNextPage->isEnabled()) {
            ChangePage(+1);
        }
        return extra;
    case Qt::Key_F11:
        if (extra && sbBackPage->isEnabled()) {
            ChangePage(-1);
        }
        return extra;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (extra) {
            ToggleFactor();
        }
        return extra;
    case Qt::Key_Left:
        ScrollBy(-20, 0);
        return true;
    case Qt::Key_Right:
        ScrollBy(20, 0);
        return true;
    case Qt::Key_Up:
        ScrollBy(0, -20);
        return true;
    case Qt::Key_Down:
        ScrollBy(0, 20);
        return true;
    default:
        return false;
    }
}

bool PreviewWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        // Returning false lets the object handle the key itself, as Esc reaching the dialog.
        return HandleKey(static_cast<QKeyEvent*>(event));
    case QEvent::Wheel:
        if (watched == ScrollBox->viewport()) {
            const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
            // Each wheel event scrolls a fixed 10 pixels against the wheel's direction, whatever
            // its size; a zero vertical delta scrolls nothing but is still consumed.
            ScrollBy(0, delta > 0 ? -10 : (delta < 0 ? 10 : 0));
            return true;
        }
        return false;
    case QEvent::Resize:
        if (watched == ScrollBox && isVisible()) {
            DoLayout();
        }
        return false;
    default:
        return QDialog::eventFilter(watched, event);
    }
}
