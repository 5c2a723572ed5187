/*
 * Builds a row that holds a stretch and then the OK and Cancel buttons, with the buttons parented
 * to the dialog. The layout is left without a parent for the caller to place. Only Cancel is
 * connected here.
 */
#include "platform/OkCancelRow.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

TOkCancelRow MakeOkCancelRow(QDialog* dialog, const TOkCancelLook& look) {
    TOkCancelRow row{new QHBoxLayout, new QPushButton(look.OkText, dialog),
                     new QPushButton(look.CancelText, dialog)};
    if (look.EnterPressesOk) {
        row.Ok->setDefault(true);
    } else {
        // Clearing autoDefault as well keeps a button that gets the focus from becoming the
        // default, so Enter does not press it.
        for (QPushButton* button : {row.Ok, row.Cancel}) {
            button->setAutoDefault(false);
            button->setDefault(false);
        }
    }
    row.Layout->addStretch();
    row.Layout->addWidget(row.Ok);
    row.Layout->addWidget(row.Cancel);
    QObject::connect(row.Cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return row;
}
