#pragma once

#include <QString>

// A family this machine does not have is drawn with whatever fontconfig offers in its place, and on a
// machine with few fonts that may be a monospace font ("Arial" or "Sans Serif" drawn with Liberation
// Mono). A program window in a typewriter font reads badly; this makes such a family stand for a
// proportional sans font instead, where one is installed. Installed families, monospace ones the
// user chose included, are left as they are. The family's name stays what it was, so settings keep it.
void PreferProportionalStandIn(const QString& AFamily);

// The proportional sans family chosen for families that would fall back to a monospace font; empty
// when the machine has no proportional font at all.
QString ProportionalSansFamily();
