#pragma once

#include <QIcon>

namespace withholding {

// The pictures of the three print buttons: a printed sheet in the form's own colour with the first
// character of the form's name, so that each reads as its form, in full colour while the button is
// enabled.
enum class TFormIcon { Gensen, Kanpukin, Siharai };
QIcon FormIcon(TFormIcon form);

} // namespace withholding
