#pragma once

// The date field (TDatePicker) as a screen reader sees it: a segmented field
// (SegmentedFieldAccessible.h) of Tag, Monat and Jahr, like the time field.
class TDatePickerAccessible {
public:
    // Makes every date field use it; once per program.
    static void Install();
};
