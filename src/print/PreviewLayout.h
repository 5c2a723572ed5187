#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the preview puts the sheet and its printable area: a plain function of the screen, the box
// the sheet lies in, the printer's page and the size factor, so that every screen can be tried.

struct PreviewLayoutInput {
    QSize Screen;          // the whole screen, for its width / height ratio
    QSize Box;             // the scroll box the sheet lies in
    QSize PhysicalPage;    // the printer's sheet in printer pixels
    QPoint PrintingOffset; // the printable area's corner in printer pixels
    QSize PrintablePage;   // the printable area in printer pixels
    int PrinterDpiY = 0;
    int ScreenDpi = 96;
    int Factor = 1; // 1 the sheet fits, 2 twice that
};

struct PreviewLayout {
    QRect Paper;     // the sheet in the scroll box
    int PreviewZoom; // percent
    QPoint PaintOffset;
    QRect PaintBox; // the printable area on the sheet
};

PreviewLayout LayoutPreview(const PreviewLayoutInput& in);
