/*
 * Builds the withholding program's print preview on the shared preview window with fixed pen
 * widths and extra keys, and sets its title.
 */
#include "withholding/print/PreView.h"

namespace withholding {

TfmPreView::TfmPreView(QPrinter& printer, bool toolBarVisible, QWidget* parent)
    : PreviewWindow(
          printer,
          PreviewOptions{.ThinPen = 1, .ThickPen = 2, .ExtraKeys = true, .ToolBarVisible = toolBarVisible},
          parent) {
    setWindowTitle(QStringLiteral("印刷プレビュー"));
}

} // namespace withholding
