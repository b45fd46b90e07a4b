#pragma once

// The time field (TTimePicker) as a screen reader sees it: a segmented field
// (SegmentedFieldAccessible.h) of Stunden, Minuten and, where shown, Sekunden.
class TTimePickerAccessible {
public:
    // Makes every time field use it; once per program.
    static void Install();
};
