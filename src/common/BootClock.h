#pragma once

#include <QtGlobal>

// Milliseconds since the system started, counting the time it slept: a clock that nobody sets,
// which never goes back and runs on through a suspend.
qint64 SystemMsecsSinceBoot();
