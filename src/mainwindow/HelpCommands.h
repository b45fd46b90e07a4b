#pragma once

#include "common/ProgramFont.h"

#include <QString>

class QWidget;

// The "&Hilfe" menu's commands: the help texts beside the program, mail, home page and donation
// page of the maker, the information box and the hand-off to the updater.

// Tags of the "&Hilfe" menu items, as the menu gives them.
inline constexpr int HelpTagHilfe = 1, HelpTagKurztasten = 3, HelpTagHistory = 4;
inline constexpr int MakerTagMail = 1, MakerTagHomepage = 2, MakerTagSpenden = 3;

bool HelpTextExists(int ATag);                  // its file lies beside the program (any other tag: History.txt)
void OpenHelpText(int ATag);                    // OpenTextFile(..., Wait false); a missing file does nothing
bool UpdaterExists();                           // "Nachschub" (Linux) / "Nachschub.exe" beside the program
bool MakerAddressSet(int ATag);                 // the build setting behind the item is not empty
void OpenMakerAddress(QWidget* AOwner, int ATag); // mailto with subject "Tickora V1.01", home page, donation page
void ShowInfoBox();                             // information box through ShowMessage
void StartUpdater(QWidget* AOwner, const QString& AWindowCaption, const TFont& AMainFont); // Tickora.cfg + start
