#pragma once

#include "print/PreviewWindow.h"

class QPrinter;

namespace withholding {

// The withholding program's print preview: the shared preview with thick frames two pixels wide, the
// tool bar as the stored setting says, and Enter, F11, F12 and Esc besides the page and scroll keys.
class TfmPreView : public PreviewWindow {
    Q_OBJECT
public:
    TfmPreView(QPrinter& printer, bool toolBarVisible, QWidget* parent = nullptr);
};

} // namespace withholding
