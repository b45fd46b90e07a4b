#pragma once

#include "schedule/Wochentage.h"

#include <QDate>
#include <QString>
#include <QStringView>

// Besides weekdays an entry may sound once, on a date, and may repeat until the user confirms it.
// Both are kept in the days field of its [Zeitplan-Zusatz] record, after the days, as words a
// reader of the older keys passes over as unknown days:
//
//   Eintrag1=18:00 | | Do,Einmalig 24.12.2026 | Bescherung
//   Eintrag2=08:00 | | Mo,Di,Mi,Do,Fr,Wiederholen 5 Min 10 Mal | Tabletten
//
// A one-off entry writes its date's weekday too: that reader keeps it as a weekly entry on that
// day rather than an everyday one. "Erledigt" follows once it has sounded.

// An entry that sounds once: on Datum at its time of day. Not valid: it sounds on its weekdays.
struct TEinmalig {
    QDate Datum;
    // It has sounded; it never sounds again until given a new date.
    bool Erledigt = false;

    bool Aktiv() const { return Datum.isValid(); }
    bool operator==(const TEinmalig&) const = default;
};

inline constexpr int kMinWiederholMinuten = 1;
inline constexpr int kMaxWiederholMinuten = 60;
inline constexpr int kMinWiederholAnzahl = 1;
inline constexpr int kMaxWiederholAnzahl = 99;
inline constexpr int kStandardWiederholAnzahl = 10;

// After its minute the entry sounds again every Minuten minutes, at most Anzahl times, until
// confirmed. Minuten 0: it sounds once.
struct TWiederholung {
    int Minuten = 0;
    int Anzahl = kStandardWiederholAnzahl;

    bool Aktiv() const { return Minuten > 0; }
    bool operator==(const TWiederholung&) const = default;
};

// Keeps the values within their limits; an interval out of range switches the repeat off.
TWiederholung NormalizeWiederholung(TWiederholung AValue);

// "24.12.2026".
QString DatumText(const QDate& ADate);

// The days field: the days as WochentageToIni writes them (for a one-off entry its date's weekday),
// then the one-off date, "Erledigt" and the repeat.
QString TageFeldToIni(TWochentage ATage, const TEinmalig& AEinmalig, const TWiederholung& AWiederholung);
// Reads it. AAllKnown tells whether every word was understood; a word that is neither a day nor
// one of the above (nor a valid date) is left out.
TWochentage TageFeldFromIni(QStringView AText, TEinmalig& AEinmalig, TWiederholung& AWiederholung,
                            bool* AAllKnown = nullptr);

// What the days column shows of a one-off entry: "am 24.12.2026", once sounded
// "erledigt (24.12.2026)"; and in words a screen reader says well ("am 24. Dezember 2026").
// In another language with the locale's dates: "on 12/24/2026", "on December 24, 2026".
QString EinmaligText(const TEinmalig& AEinmalig);
QString EinmaligSprechtext(const TEinmalig& AEinmalig);
// The date alone in those words: "24. Dezember 2026", "December 24, 2026".
QString DatumSprechtext(const QDate& ADate);
// What it adds for a repeat: ", wiederholen alle 5 Min." and ", wiederholen alle 5 Minuten"; empty
// for none.
QString WiederholungText(const TWiederholung& AWiederholung);
QString WiederholungSprechtext(const TWiederholung& AWiederholung);
