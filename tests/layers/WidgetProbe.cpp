// A unit of a library built on Qt Core alone (the file formats, a calculation) that asks for a widget.
// It must not compile: the widget headers are not on the include path of anything built without a screen.
#include <QWidget>

void ShowSomething() {
    QWidget().show();
}
