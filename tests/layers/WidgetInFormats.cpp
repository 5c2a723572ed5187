// A unit of the file formats that asks for a widget. It must not compile: the widget headers are not on
// the include path of anything built on the file formats alone.
#include <QWidget>

void ShowSomething() {
    QWidget().show();
}
