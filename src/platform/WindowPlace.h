#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window's frame goes when it is centred on a rectangle (another window's frame, or the
// screen's available area): centred first, then moved just far enough to lie wholly inside the
// available area, so that no button or column is ever off the screen. A window larger than the area
// keeps its top left corner at the area's.
QPoint CentredInside(const QSize& frame, const QRect& over, const QRect& available);

// Places a top-level window centred on the window `over` (the screen's available area when over is
// null) and wholly inside the available area of the screen under that centre. Call it once the window
// has its size.
void CentreOn(QWidget& window, const QWidget* over);
