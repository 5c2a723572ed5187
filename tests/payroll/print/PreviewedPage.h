#pragma once

#include "payroll/print/Inji.h"
#include "payroll/print/PreView.h"
#include "support/ForALook.h"
#include "support/ModalDriver.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <utility>

namespace payroll {

// The first page of the report in the preview, from the report dialog that is up; the dialog is then
// cancelled. For a look at it: ZEPHALO_SCREENSHOTS=<folder> writes the preview window as
// name-preview.png.
inline QImage PreviewedFirstPage(TfmInji& inji, const QString& name) {
    QImage page;
    WhenModal<TfmPreView>([&page, name](TfmPreView& p) {
        QApplication::processEvents();
        page = p.pbImage->grab().toImage();
        SaveForALook(p, name + QStringLiteral("-preview"));
        p.sbClose->click();
    });
    inji.btPreView->click();
    inji.btCancel->click();
    return page;
}

// The share of a page's pixels in the shading colour, and the count of dark ones.
inline std::pair<double, int> ShadeAndInk(const QImage& page) {
    int shade = 0;
    int ink = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QRgb p = page.pixel(x, y);
            shade += p == qRgb(187, 221, 255) ? 1 : 0;
            ink += qGray(p) < 60 ? 1 : 0;
        }
    }
    return {double(shade) / (page.width() * page.height()), ink};
}

} // namespace payroll
