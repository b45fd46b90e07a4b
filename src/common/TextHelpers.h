#pragma once

#include <QString>

// A caption without its accelerator marks, as it is measured, spoken or listed. Every "&" goes,
// a doubled one too.
QString RemoveAmpersand(const QString& AText);
