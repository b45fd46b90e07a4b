#pragma once

#include "common/ProgramFont.h"
#include "mainwindow/MakerSettings.h"

#include <QString>

#include <functional>

class QWidget;

// The "&Hilfe" menu's commands: the help texts beside the program, mail, home page and donation
// page of the maker, the information box and the hand-off to the updater.

// Tags of the "&Hilfe" menu items, as the menu gives them.
inline constexpr int HelpTagHilfe = 1, HelpTagKurztasten = 3, HelpTagHistory = 4;
inline constexpr int MakerTagMail = 1, MakerTagHomepage = 2, MakerTagSpenden = 3;

// The commands against a given program folder and maker's settings. The free functions below are
// the running program's: its own folder, the settings it was built with, a real wait between
// attempts.
class THelpCommands {
public:
    // AProgramFolder empty: the running program's folder. ARetryWait: called between two failed
    // attempts to write the updater's file with the wait in milliseconds; empty: the thread sleeps.
    explicit THelpCommands(QString AProgramFolder = {}, TMakerSettings AMaker = BuiltMakerSettings(),
                           std::function<void(int AMilliseconds)> ARetryWait = {});

    bool HelpTextExists(int ATag) const;
    void OpenHelpText(int ATag) const;
    bool UpdaterExists() const;
    bool MakerAddressSet(int ATag) const;
    void OpenMakerAddress(QWidget* AOwner, int ATag) const;
    void ShowInfoBox() const;
    void StartUpdater(QWidget* AOwner, const QString& AWindowCaption, const TFont& AMainFont) const;

private:
    QString ProgramFolder() const;
    QString BesideProgram(const QString& AName) const;
    // The help text in the program's language beside the program, else the German one; empty
    // when neither is there.
    QString HelpTextPath(int ATag) const;
    QString MakerAddress(int ATag) const;
    QString UpdaterFile() const;
    void RetryWait() const;

    QString FProgramFolder;
    TMakerSettings FMaker;
    std::function<void(int)> FRetryWait;
};

bool HelpTextExists(int ATag);                  // its file lies beside the program (any other tag: History.txt)
void OpenHelpText(int ATag);                    // OpenTextFile(..., Wait false), in the program's language
                                                // where that text is there; a missing file does nothing
bool UpdaterExists();                           // "Nachschub" (Linux) / "Nachschub.exe" beside the program
bool MakerAddressSet(int ATag);                 // the build setting behind the item is not empty
void OpenMakerAddress(QWidget* AOwner, int ATag); // mailto with subject "Tickora V1.01", home page, donation page
void ShowInfoBox();                             // information box through ShowMessage
void StartUpdater(QWidget* AOwner, const QString& AWindowCaption, const TFont& AMainFont); // Tickora.cfg + start
