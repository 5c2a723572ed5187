/*
 * Builds the payroll preview on the shared preview window: one-pixel thin and thick pens, no extra
 * keys, toolbar shown.
 */
#include "payroll/print/PreView.h"

namespace payroll {

TfmPreView::TfmPreView(QPrinter& printer, QWidget* parent)
    : PreviewWindow(printer,
                    PreviewOptions{.ThinPen = 1, .ThickPen = 1, .ExtraKeys = false, .ToolBarVisible = true},
                    parent) {}

} // namespace payroll
