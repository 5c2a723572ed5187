#pragma once

#include "print/RecordingSurface.h"

#include <QString>

// The recorded pages of a report as text, compared with the copy kept under tests/pages: a change to
// the page model or to a renderer that moves a text or a line shows here as a diff. To accept a change
// that is meant, run the test with ZEPHALO_UPDATE_PAGES=1 and review the diff of the kept copy.

// One line per text (font, colour, first and last character's device point and millimetre point, the
// text) and one per shape, in drawing order.
QString DumpRecording(const RecordingSurface& surface);

// Compares pages with tests/pages/<name>.txt (or writes it when updating); a failure names the first
// line that differs.
void ExpectSameAsKept(const QString& name, const QString& pages);
