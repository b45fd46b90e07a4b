#pragma once

#include <QByteArray>

// Writes all of ABytes to the open file AFd, going on after a partial write or an interrupt. False on
// any error.
bool WriteAll(int AFd, const QByteArray& ABytes);
