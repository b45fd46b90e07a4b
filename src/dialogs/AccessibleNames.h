#pragma once

#include <QString>

// The name a screen reader reads for a control named by a label: the label's caption without its
// accelerator marks and without a closing colon ("&Lautstärke:" names the field "Lautstärke").
QString AccessibleNameOfLabel(const QString& ACaption);
