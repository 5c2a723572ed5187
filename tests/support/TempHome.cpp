/*
 * Points HOME at the temporary folder while the object lives, then restores or unsets it.
 */
#include "support/TempHome.h"

TempHome::TempHome() : previous_(qgetenv("HOME")), hadPrevious_(qEnvironmentVariableIsSet("HOME")) {
    qputenv("HOME", dir_.path().toUtf8());
}

TempHome::~TempHome() {
    if (hadPrevious_) {
        qputenv("HOME", previous_);
    } else {
        qunsetenv("HOME");
    }
}
