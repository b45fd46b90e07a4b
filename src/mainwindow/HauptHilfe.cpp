/*
 * Runs the Help menu. When the menu opens, each item is enabled only if its help text, the updater
 * or the maker's address exists. The three help texts share one slot and the three addresses
 * another, and each slot tells its items apart by the sender's tag.
 */
#include "mainwindow/Haupt.h"

#include "mainwindow/HelpCommands.h"
#include "mainwindow/Tags.h"

#include <QAction>

void TForm1_SP::MM_HilfeClick()
{
    MM_H_Hilfe->setEnabled(HelpTextExists(HelpTagHilfe));
    MM_H_Kurztasten->setEnabled(HelpTextExists(HelpTagKurztasten));
    MM_H_History->setEnabled(HelpTextExists(HelpTagHistory));
    MM_H_Update->setEnabled(UpdaterExists());
    // An address the build leaves empty has nothing to open.
    MM_H_Mail->setEnabled(MakerAddressSet(MakerTagMail));
    MM_H_Homepage->setEnabled(MakerAddressSet(MakerTagHomepage));
    MM_H_Spenden->setEnabled(MakerAddressSet(MakerTagSpenden));
}

void TForm1_SP::MM_H_HilfeKurztastenHistoryClick(QObject* ASender)
{
    OpenHelpText(TagOf(ASender));
}

void TForm1_SP::MM_H_MailHomepageSpendenClick(QObject* ASender)
{
    OpenMakerAddress(this, TagOf(ASender));
}

void TForm1_SP::MM_H_UpdateClick()
{
    StartUpdater(this, windowTitle(), FLook.MainFont);
}

void TForm1_SP::MM_H_InfoClick()
{
    ShowInfoBox();
}
