#pragma once

#include <QString>

// The reason given for a data file whose size is not its layout's: it was shortened, lengthened or
// written by another program, so it is neither read nor written into. The sizes are in the figures a
// clerk reads.
QString WrongSizeReason(qint64 size, qint64 layoutSize);
