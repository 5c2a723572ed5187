#pragma once

#include "print/PreviewWindow.h"

class QPrinter;

namespace payroll {

// The payroll program's print preview: the shared preview with every line one pixel wide and the page
// and scroll keys only.
class TfmPreView : public PreviewWindow {
    Q_OBJECT
public:
    explicit TfmPreView(QPrinter& printer, QWidget* parent = nullptr);
};

} // namespace payroll
