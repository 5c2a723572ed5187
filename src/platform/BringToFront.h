#pragma once

class QWidget;

// Shows a window, restores it when minimised and puts it in front: what a running program does
// when a second start asks for it.
void BringToFront(QWidget* window);
