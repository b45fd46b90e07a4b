#pragma once

#include "common/DateTime.h"
#include "schedule/TageFeld.h"
#include "schedule/Wochentage.h"

#include <QString>
#include <QStringView>

// What an entry carries besides the three words of its [Zeitplan] item: its weekdays and its
// spoken text. They live in a section of their own, [Zeitplan-Zusatz], one record per entry that
// has any, so that the item lines stay as readers of the old keys know them:
//
//   Eintrag1=07:30 | Kuckucksuhr.wav | Mo,Di,Mi,Do,Fr | Tabletten nehmen
//
// A record names its entry by time and sound; the days field is empty for every day. It also
// holds a one-off date and a repeat (TageFeld.h).

// The longest spoken text the entry dialog takes, in characters. A settings file may bring a
// longer one; it is kept whole, but only this much of it is shown in the list and said.
inline constexpr int kMaxAnsageLength = 200;

// What is said of an entry's text: the first kMaxAnsageLength characters, control characters as
// blanks, and a word cut in half there left out.
QString AnsageSprechtext(const QString& AAnsage);

struct TZusatzRecord {
    int MinuteOfDay = 0;
    QString Filename; // empty: the standard sound
    TWochentage Wochentage = kAlleWochentage;
    // False when the days field named something that is no day (it was left out).
    bool AllDaysKnown = true;
    QString Ansage;
    TEinmalig Einmalig;
    TWiederholung Wiederholung;
};

// "hh:mm | sound | days | text", the text escaped (EscapeAnsage).
QString FormatZusatzRecord(TDateTime AZeit, const QString& AFilename, TWochentage AWochentage, const QString& AAnsage,
                           const TEinmalig& AEinmalig = {}, const TWiederholung& AWiederholung = {});
// False for a record without a readable time; a record cut short lacks the fields it lost.
bool ParseZusatzRecord(QStringView AValue, TZusatzRecord& ARecord);

// The text in a form the settings file gives back unchanged: "\uXXXX" (four hex digits of a UTF-16
// unit) stands for "\" and "|", for control characters, for blanks at either end (reading trims
// them) and for halves of a character pair standing alone (no file encoding holds them).
// Everything else, umlauts and characters of any script included, is written as it is: the file
// is Unicode (UTF-8, or UTF-16 where it was found so).
QString EscapeAnsage(QStringView AText);
// The reverse; a "\" not followed by "u" and four hex digits stays as it is. Line breaks (only a
// hand edit brings them) become blanks: the text is one line.
QString UnescapeAnsage(QStringView AText);
