/*
 * Drives the background-and-font dialog through its widgets and checks focus, speech, the font and
 * colour lists, size entry, menus, accessible names and layout. The fixture builds the font the
 * dialog starts from and records what the screen-reader facade speaks and which questions are
 * asked. It also counts beeps by swapping the beep function for the test's lifetime. Open shows
 * the dialog active, as the main window does, and can fire the speech timer at once instead of
 * waiting for it. Two parameterized suites run size tables through the same fixture.
 */
#include "VolumeFontTestSupport.h"

#include "common/ColorNumbers.h"
#include "common/FontMetrics.h"
#include "dialogs/Beep.h"
#include "dialogs/FontSizeEdit.h"
#include "dialogs/LxBackFontDlg.h"

#include <QAccessible>
#include <QRegularExpression>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>

using namespace VolumeFontTest;

namespace {

constexpr int White = 0xFFFFFF;

// The name a screen reader reads for a control. A colour list carries its own name, and its shown
// line is its value and its text, never its name.
QString ReadName(QAccessibleInterface* AFace)
{
    // For a colour list, the accessible value and the text interface's content must both equal the
    // list's shown line. If either interface is missing or differs, a sentinel is returned that
    // matches no expected name, so the name check fails.
    if (AFace->role() == QAccessible::ComboBox) {
        auto* list = qobject_cast<QComboBox*>(AFace->object());
        QAccessibleTextInterface* text = AFace->textInterface();
        if (!list || !text || AFace->text(QAccessible::Value) != list->currentText()
            || text->text(0, text->characterCount()) != list->currentText())
            return QStringLiteral("(the shown colour is not the list's value)");
    }
    return AFace->text(QAccessible::Name);
}

class BackFontDlgTest : public testing::Test {
protected:
    // Every test starts from 12 pt of the installed family, colour 0 and CharSet 1, and the
    // CharSet checks rely on that value surviving GetNewFont.
    BackFontDlgTest()
    {
        FFont.Font = QFont(InstalledFamily(), 12);
        FFont.Color = 0;
        FFont.CharSet = 1;
        // During the test a beep only bumps FBeeps. The previous function is kept and put back by
        // the destructor, so later tests get it again.
        FOldBeep = SetBeepFunction([this] { ++FBeeps; });
    }
    ~BackFontDlgTest() override { SetBeepFunction(FOldBeep); }

    // Opens the dialog as the main window does, shown and active, and lets the speech timer fire.
    std::unique_ptr<TBackFontDlg> Open(bool AWithSpeech = true, bool AFireTimer = true)
    {
        // Without speech the dialog gets a null facade, which the silent-dialog test depends on.
        auto dlg = std::make_unique<TBackFontDlg>(&FOwner, FBackColor, FFont, AWithSpeech ? &FSpeech.Facade() : nullptr);
        EXPECT_TRUE(ShowActive(*dlg));
        // Calling the timer's handler directly does at once what the 25 ms timer would do. Tests
        // that check the state right after showing pass false.
        if (AFireTimer)
            dlg->TimerSpracheTimer();
        return dlg;
    }

    // This tabs from whichever widget has focus, so the dialog must already be active and focused.
    static void Tab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }

    static QStringList Lines(const QTreeWidget* AList)
    {
        QStringList lines;
        for (int i = 0; i < AList->topLevelItemCount(); ++i)
            lines.append(AList->topLevelItem(i)->text(0));
        return lines;
    }

    // Builds the lines the font list is expected to show. Foundry suffixes are removed, and the
    // names are sorted and de-duplicated without regard to case. "Nimbus Sans [UKWN]" and a second
    // foundry's bracketed Nimbus Sans therefore come out as one "Nimbus Sans".
    static QStringList SortedUniqueFamilies()
    {
        QStringList families;
        // A family offered by two foundries is named with the foundry: "Nimbus Sans [UKWN]".
        static const QRegularExpression foundry(QStringLiteral(" \\[[^\\]]*\\]$"));
        for (QString family : QFontDatabase::families())
            families << family.remove(foundry);
        std::sort(families.begin(), families.end(), [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        // std::unique only drops adjacent duplicates, and the case-insensitive sort above is what
        // makes them adjacent.
        families.erase(std::unique(families.begin(), families.end(),
                                   [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }),
                       families.end());
        return families;
    }

    // The font handed to the dialog. Tests change it before Open, and GetNewFont may write the
    // result back into it.
    TFont FFont;
    int FBackColor = White;
    // Collects the spoken texts, and Clear empties it between steps.
    TSpeechRecorder FSpeech;
    TMessageRecorder FMessages;
    // The parent given to every dialog the fixture opens.
    QWidget FOwner;
    int FBeeps = 0;

private:
    std::function<void()> FOldBeep;
};

} // namespace

TEST_F(BackFontDlgTest, ShowingFocusesCancelThenTheTimerMovesToTheFontListWhichNamesTheFont)
{
    auto dlg = Open(true, false);
    // Showing focuses Cancel first and starts the speech timer. Only when the timer fires does
    // focus move to the font list, which then speaks its marked current line.
    EXPECT_EQ(QApplication::focusWidget(), dlg->Btn2Cancel);
    EXPECT_TRUE(dlg->TimerSprache->isActive());
    EXPECT_EQ(dlg->TimerSprache->interval(), 25);
    EXPECT_TRUE(FSpeech.Spoken().isEmpty());

    dlg->TimerSpracheTimer();
    EXPECT_FALSE(dlg->TimerSprache->isActive()) << "fires once";
    EXPECT_EQ(QApplication::focusWidget(), dlg->LvFonts);
    EXPECT_EQ(FSpeech.Spoken(), QStringList{QStringLiteral("Schriftart: *") + InstalledFamily()});
}

TEST_F(BackFontDlgTest, EnteringEachListAndTheSizeFieldSpeaksItsValue)
{
    auto dlg = Open();
    FSpeech.Clear();
    // After Open the focus is on the font list, so each Tab moves to the next control and the last
    // one wraps back to the list. Only the lists and the size field speak, and a leading "*" marks
    // the line holding the current value.
    const struct {
        QWidget* Control;
        QString Spoken; // empty: the control speaks nothing
    } steps[] = {
        {dlg->LeSize, QStringLiteral("Schriftgröße (5 bis 35): 12")},
        {dlg->CbBold, QString()},
        {dlg->CoBoColors, QStringLiteral("Schriftfarbe: *Schwarz")},
        {dlg->CoBoBackColors, QStringLiteral("Hintergrundfarbe: *Weiß (Hintergrund)")},
        {dlg->EditTest, QString()},
        {dlg->Btn1OK, QString()},
        {dlg->Btn2Cancel, QString()},
        {dlg->LvFonts, QStringLiteral("Schriftart: *") + InstalledFamily()},
    };
    for (const auto& step : steps) {
        Tab();
        ASSERT_EQ(QApplication::focusWidget(), step.Control) << step.Spoken.toStdString();
        EXPECT_EQ(FSpeech.Spoken(), step.Spoken.isEmpty() ? QStringList() : QStringList{step.Spoken});
        FSpeech.Clear();
    }
    // No entry speech may be flagged as interrupting.
    EXPECT_FALSE(FSpeech.AnyInterrupting());
}

TEST_F(BackFontDlgTest, SpeechNamesTheChosenLineNotTheCurrentOne)
{
    auto dlg = Open();
    // Index 12 is red while the current colour is black, so the spoken colour line carries no
    // mark. Each control speaks its selected line, not the marked one.
    dlg->CoBoColors->setCurrentIndex(12);
    dlg->LvFonts->setCurrentItem(dlg->LvFonts->topLevelItem(0));
    FSpeech.Clear();
    dlg->CoBoColors->setFocus();
    dlg->LvFonts->setFocus();
    EXPECT_EQ(FSpeech.Spoken(), (QStringList{QStringLiteral("Schriftfarbe: Rot"),
                                             QStringLiteral("Schriftart: ") + dlg->LvFonts->topLevelItem(0)->text(0)}));
}

TEST_F(BackFontDlgTest, OpeningAListAndComingBackFromAnotherWindowSpeakNothingAgain)
{
    auto dlg = Open();
    dlg->CoBoColors->setFocus();
    FSpeech.Clear();
    // Opening and closing the popup, and a round trip through another window, keep focus on the
    // colour list and must not speak it again.
    dlg->CoBoColors->showPopup();
    dlg->CoBoColors->hidePopup();
    QWidget other;
    ASSERT_TRUE(ShowActive(other));
    ASSERT_TRUE(ShowActive(*dlg));
    EXPECT_EQ(QApplication::focusWidget(), dlg->CoBoColors);
    EXPECT_TRUE(FSpeech.Spoken().isEmpty());
}

TEST_F(BackFontDlgTest, WithoutScreenReaderFacadeTheDialogWorksSilently)
{
    // With a null facade the timer still moves focus to the font list and OK still accepts;
    // nothing reaches the recorder.
    auto dlg = Open(false);
    EXPECT_EQ(QApplication::focusWidget(), dlg->LvFonts);
    Tab();
    Tab();
    Tab();
    dlg->CoBoColors->setCurrentIndex(12);
    dlg->Btn1OK->click();
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_TRUE(FSpeech.Spoken().isEmpty());
}

TEST_F(BackFontDlgTest, FontListHoldsEveryFamilyOnceSortedWithTheCurrentOneMarkedAndSelected)
{
    auto dlg = Open();
    const QStringList families = SortedUniqueFamilies();
    ASSERT_FALSE(families.isEmpty());
    const qsizetype current = families.indexOf(InstalledFamily());
    ASSERT_GE(current, 0);
    // Only the installed family's line carries the "*"; it alone is selected and it is also the
    // current item.
    QStringList expected = families;
    expected[current] = QStringLiteral("*") + InstalledFamily();
    EXPECT_EQ(Lines(dlg->LvFonts), expected);
    ASSERT_EQ(dlg->LvFonts->selectedItems().size(), 1);
    EXPECT_EQ(dlg->LvFonts->selectedItems().first(), dlg->LvFonts->topLevelItem(static_cast<int>(current)));
    EXPECT_EQ(dlg->LvFonts->currentItem(), dlg->LvFonts->selectedItems().first());
    EXPECT_EQ(dlg->LvFonts->headerItem()->text(0), QStringLiteral("Schriftart"));
    EXPECT_EQ(dlg->LvFonts->columnCount(), 1);
}

TEST_F(BackFontDlgTest, AFamilyFromTwoFoundriesIsListedOnceByItsPlainName)
{
    // Debian's fonts-urw-base35 (pulled in by Ghostscript on most desktops, and in the package
    // list) offers Nimbus Sans beside another foundry's; the font system then names each with its
    // foundry. The run with few fonts has no such family; the listening tests insist on it.
    const QStringList installed = QFontDatabase::families();
    // The test is skipped unless some family carries a foundry suffix.
    if (!std::any_of(installed.begin(), installed.end(),
                     [](const QString& f) { return f.startsWith(QStringLiteral("Nimbus Sans [")); }))
        GTEST_SKIP() << "no family from two foundries among the fonts (fonts-urw-base35)";
    auto dlg = Open();
    const QStringList lines = Lines(dlg->LvFonts);
    EXPECT_EQ(lines.count(QStringLiteral("Nimbus Sans")), 1);
    for (const QString& line : lines)
        EXPECT_FALSE(line.contains(u'[')) << line.toStdString();
    // Folding case and dropping duplicates would shrink the list if two lines differed only in
    // case.
    QStringList folded;
    for (const QString& line : lines)
        folded << line.toCaseFolded();
    folded.removeDuplicates();
    EXPECT_EQ(folded.size(), lines.size());
    // Choosing it applies the plain family.
    const QList<QTreeWidgetItem*> nimbus = dlg->LvFonts->findItems(QStringLiteral("Nimbus Sans"), Qt::MatchExactly);
    ASSERT_EQ(nimbus.size(), 1);
    // GetNewFont reads the selected line, so the plain name is what must be applied.
    dlg->LvFonts->setCurrentItem(nimbus.first());
    TFont chosen;
    dlg->GetNewFont(chosen);
    EXPECT_EQ(chosen.Font.family(), QStringLiteral("Nimbus Sans"));
}

TEST_F(BackFontDlgTest, AFaceThatIsNotInstalledPreselectsTheFirstFamilyWhichOkApplies)
{
    FFont.Font.setFamily(QStringLiteral("Keine solche Schrift"));
    auto dlg = Open();
    const QStringList lines = Lines(dlg->LvFonts);
    // A missing face marks no line; the first line is selected, so OK applies the first sorted
    // family.
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const QString& l) { return l.startsWith(u'*'); }));
    EXPECT_EQ(dlg->LvFonts->selectedItems().value(0), dlg->LvFonts->topLevelItem(0));
    TFont font;
    dlg->GetNewFont(font);
    EXPECT_EQ(font.Font.family(), SortedUniqueFamilies().first());
}

TEST_F(BackFontDlgTest, AFaceTheSystemStandsInForMarksTheFamilyItUses)
{
    // Arial is no family here; the system draws it with a family of its own choice.
    FFont.Font.setFamily(QStringLiteral("Arial"));
    // QFontInfo resolves the family the system actually draws the request with, and that family's
    // line must carry the mark.
    const QString used = QFontInfo(FFont.Font).family();
    ASSERT_FALSE(SortedUniqueFamilies().contains(QStringLiteral("Arial"), Qt::CaseInsensitive));
    auto dlg = Open();
    ASSERT_EQ(dlg->LvFonts->selectedItems().size(), 1);
    EXPECT_EQ(dlg->LvFonts->selectedItems().first()->text(0), QStringLiteral("*") + used);
}

TEST_F(BackFontDlgTest, ChoosingAFontLineAppliesItsFamilyWithoutTheMark)
{
    auto dlg = Open();
    // Home moves to the first line, and both the result and the preview follow it.
    QTest::keyClick(dlg->LvFonts, Qt::Key_Home);
    ASSERT_EQ(dlg->LvFonts->selectedItems().value(0), dlg->LvFonts->topLevelItem(0));
    const QString first = SortedUniqueFamilies().first();
    TFont font;
    dlg->GetNewFont(font);
    EXPECT_EQ(font.Font.family(), first);
    EXPECT_EQ(dlg->EditTest->font().family(), first) << "the preview follows the chosen line";
}

namespace {

// Current is the size the font starts with; Shown is what the field must show and OK must apply.
struct TSizeCase {
    int Current;
    int Shown;
};

// gtest prints a case by its starting size, for example "40pt".
void PrintTo(const TSizeCase& ACase, std::ostream* AStream)
{
    *AStream << ACase.Current << "pt";
}

class BackFontDlgSizes : public BackFontDlgTest, public testing::WithParamInterface<TSizeCase> {};

} // namespace

TEST_P(BackFontDlgSizes, TheCurrentSizeIsShownWithinFiveToThirtyFiveAndOkAppliesIt)
{
    FFont.Font.setPointSize(GetParam().Current);
    auto dlg = Open();
    EXPECT_EQ(dlg->LeSize->Text(), QString::number(GetParam().Shown));
    EXPECT_TRUE(dlg->Btn1OK->isEnabled());
    dlg->Btn1OK->click();
    ASSERT_EQ(dlg->result(), QDialog::Accepted);
    TFont font;
    dlg->GetNewFont(font);
    EXPECT_EQ(font.Font.pointSize(), GetParam().Shown);
}

// Sizes outside 5 to 35 are pulled to the nearer bound, so 40 shows 35 and 3 shows 5, while both
// bounds are kept as they are.
INSTANTIATE_TEST_SUITE_P(Table, BackFontDlgSizes,
                         testing::Values(TSizeCase{12, 12}, TSizeCase{40, 35}, TSizeCase{35, 35}, TSizeCase{5, 5},
                                         TSizeCase{3, 5}));

TEST_F(BackFontDlgTest, BoldAndItalicShowsBoldCheckedAndOkGivesBoldOnly)
{
    // Only bold is offered. The check box shows it, and GetNewFont drops italic, underline and
    // strike-out while keeping the rest of the font, such as CharSet.
    FFont.Font.setBold(true);
    FFont.Font.setItalic(true);
    FFont.Font.setUnderline(true);
    FFont.Font.setStrikeOut(true);
    auto dlg = Open();
    EXPECT_TRUE(dlg->CbBold->isChecked());
    TFont font;
    dlg->GetNewFont(font);
    EXPECT_TRUE(font.Font.bold());
    EXPECT_FALSE(font.Font.italic());
    EXPECT_FALSE(font.Font.underline());
    EXPECT_FALSE(font.Font.strikeOut());
    EXPECT_EQ(font.CharSet, 1) << "the rest of the font is kept";

    // Space toggles the box, and both the result and the preview lose bold.
    QTest::keyClick(dlg->CbBold, Qt::Key_Space);
    EXPECT_FALSE(dlg->CbBold->isChecked());
    dlg->GetNewFont(font);
    EXPECT_FALSE(font.Font.bold());
    EXPECT_FALSE(dlg->EditTest->font().bold()) << "the preview follows the check box";
}

TEST_F(BackFontDlgTest, TheCurrentColoursAreMarkedAndSelected)
{
    // The font list shows 0x0000FF as "*Rot" at index 12, and the background list shows 0x00FFFF
    // as "*Gelb (Hintergrund)" at index 2. Both lists hold 17 lines and open five at a time.
    FFont.Color = 0x0000FF;
    FBackColor = 0x00FFFF;
    auto dlg = Open();
    EXPECT_EQ(dlg->CoBoColors->currentIndex(), 12);
    EXPECT_EQ(dlg->CoBoColors->currentText(), QStringLiteral("*Rot"));
    EXPECT_EQ(dlg->CoBoColors->itemText(0), QStringLiteral("Schwarz"));
    EXPECT_EQ(dlg->CoBoBackColors->currentIndex(), 2);
    EXPECT_EQ(dlg->CoBoBackColors->currentText(), QStringLiteral("*Gelb (Hintergrund)"));
    EXPECT_EQ(dlg->CoBoBackColors->itemText(1), QStringLiteral("Weiß (Hintergrund)"));
    EXPECT_EQ(dlg->CoBoColors->count(), 17);
    EXPECT_EQ(dlg->CoBoBackColors->count(), 17);
    EXPECT_EQ(dlg->CoBoColors->maxVisibleItems(), 5);
    EXPECT_EQ(dlg->CoBoBackColors->maxVisibleItems(), 5);
}

TEST_F(BackFontDlgTest, AColourOutsideTheTablePreselectsBlackWithoutMarkAndOkAppliesBlack)
{
    // A colour outside the table falls back to black, unmarked, in both lists. Both then hold
    // black, so OK asks the equal-colours question, and the preset Yes lets the dialog close.
    FFont.Color = clWindowText;
    FBackColor = 0x404040;
    auto dlg = Open();
    EXPECT_EQ(dlg->CoBoColors->currentIndex(), 0);
    EXPECT_EQ(dlg->CoBoColors->currentText(), QStringLiteral("Schwarz"));
    EXPECT_EQ(dlg->CoBoBackColors->currentText(), QStringLiteral("Schwarz (Hintergrund)"));
    FMessages.Answer = TMessageAnswer::maYes;
    dlg->Btn1OK->click();
    ASSERT_EQ(dlg->result(), QDialog::Accepted);
    TFont font;
    dlg->GetNewFont(font);
    // Black comes back as 0 in both results.
    EXPECT_EQ(font.Color, 0);
    EXPECT_EQ(dlg->NewBackColor(), 0);
}

TEST_F(BackFontDlgTest, RedOnYellowShowsInThePreviewAndOkReturnsTheirColourValues)
{
    auto dlg = Open();
    dlg->CoBoColors->setFocus();
    dlg->CoBoColors->setCurrentIndex(dlg->CoBoColors->findText(QStringLiteral("Rot")));
    dlg->CoBoBackColors->setFocus();
    dlg->CoBoBackColors->setCurrentIndex(dlg->CoBoBackColors->findText(QStringLiteral("Gelb (Hintergrund)")));
    const QPalette preview = dlg->EditTest->palette();
    // The preview takes the new colours as soon as the lists change.
    EXPECT_EQ(preview.color(QPalette::Active, QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(preview.color(QPalette::Active, QPalette::Base), QColor(255, 255, 0));
    dlg->Btn1OK->click();
    ASSERT_EQ(dlg->result(), QDialog::Accepted);
    // Differing colours close without any question.
    EXPECT_TRUE(FMessages.Questions.isEmpty());
    TFont font;
    dlg->GetNewFont(font);
    // Red comes back as 255 and yellow as 65535: the colour values keep red in the low byte,
    // unlike the QColor arguments above.
    EXPECT_EQ(font.Color, 255);
    EXPECT_EQ(dlg->NewBackColor(), 65535);
}

TEST_F(BackFontDlgTest, EqualColoursAskBeforeOkNoKeepsTheDialogOpenOnTheFontColourList)
{
    FFont.Color = 0x0000FF;
    FBackColor = 0x0000FF;
    auto dlg = Open();
    FMessages.Answer = TMessageAnswer::maNo;
    // Enter in the font list presses the default OK button. With the same colour twice the
    // question is asked, and No keeps the dialog open with focus moved to the font-colour list.
    QTest::keyClick(dlg->LvFonts, Qt::Key_Return);
    ASSERT_EQ(FMessages.Questions,
              QStringList{QStringLiteral("Schriftfarbe und Hintergrundfarbe sind identisch!\r\n"
                                         "Soll trotzdem fortgesetzt werden?")});
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), dlg->CoBoColors);

    FMessages.Answer = TMessageAnswer::maYes;
    dlg->Btn1OK->click();
    // The second OK asks again, and Yes accepts.
    EXPECT_EQ(FMessages.Questions.size(), 2);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
}

TEST_F(BackFontDlgTest, CancelNeverAsksAboutEqualColours)
{
    FFont.Color = 0;
    FBackColor = 0;
    auto dlg = Open();
    // Escape rejects even with both colours black, and no question is asked.
    QTest::keyClick(dlg->LvFonts, Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    EXPECT_TRUE(FMessages.Questions.isEmpty());
}

namespace {

// Name is the gtest case name and Typed the keys sent. Shown is what the field must then hold, and
// OkEnabled says whether that is a valid size. AfterLeaving is the size shown once focus leaves,
// which GetNewFont also returns.
struct TTypingCase {
    const char* Name;
    const char* Typed;
    const char* Shown;
    bool OkEnabled;
    const char* AfterLeaving;
};

void PrintTo(const TTypingCase& ACase, std::ostream* AStream)
{
    *AStream << '"' << ACase.Typed << '"';
}

class BackFontDlgTyping : public BackFontDlgTest, public testing::WithParamInterface<TTypingCase> {};

} // namespace

TEST_P(BackFontDlgTyping, OkOnlyForAValidSizeAndLeavingPutsTheNearestOne)
{
    const TTypingCase& c = GetParam();
    auto dlg = Open();
    Tab();
    ASSERT_EQ(QApplication::focusWidget(), dlg->LeSize);
    // Selecting and deleting first makes the typed keys replace "12" instead of joining it.
    dlg->LeSize->selectAll();
    QTest::keyClick(dlg->LeSize, Qt::Key_Delete);
    QTest::keyClicks(dlg->LeSize, QString::fromUtf8(c.Typed));
    EXPECT_EQ(dlg->LeSize->Text(), QString::fromUtf8(c.Shown));
    EXPECT_EQ(dlg->Btn1OK->isEnabled(), c.OkEnabled);

    // Enter closes only with a valid size.
    QTest::keyClick(dlg->LeSize, Qt::Key_Return);
    // With a valid size Enter accepts and hides the dialog. Otherwise it stays open, and leaving
    // the field puts in the nearest size within 5 to 35.
    EXPECT_EQ(dlg->isVisible(), !c.OkEnabled);
    if (!c.OkEnabled) {
        Tab();
        EXPECT_EQ(dlg->LeSize->Text(), QString::fromUtf8(c.AfterLeaving));
        EXPECT_TRUE(dlg->Btn1OK->isEnabled());
    }
    TFont font;
    dlg->GetNewFont(font);
    // Either way the result is AfterLeaving: typing "99" and leaving gives 35, and typing nothing
    // gives 5.
    EXPECT_EQ(font.Font.pointSize(), QString::fromUtf8(c.AfterLeaving).toInt());
}

// The field takes at most two digits and no letters or signs. "123" stops at "12", and "a1b" keeps
// only "1", which is below 5, so OK stays off. "-7" becomes a valid 7.
INSTANTIATE_TEST_SUITE_P(
    Table, BackFontDlgTyping,
    testing::Values(TTypingCase{"Four", "4", "4", false, "5"}, TTypingCase{"NinetyNine", "99", "99", false, "35"},
                    TTypingCase{"Zero", "0", "0", false, "5"}, TTypingCase{"Nothing", "", "", false, "5"},
                    TTypingCase{"ThirtySix", "36", "36", false, "35"}, TTypingCase{"Twenty", "20", "20", true, "20"},
                    TTypingCase{"Five", "5", "5", true, "5"}, TTypingCase{"ThirtyFive", "35", "35", true, "35"},
                    TTypingCase{"ThirdDigitRefused", "123", "12", true, "12"},
                    TTypingCase{"LettersRefused", "a1b", "1", false, "5"},
                    TTypingCase{"SignsRefused", "-7", "7", true, "7"}),
    [](const testing::TestParamInfo<TTypingCase>& AInfo) { return std::string(AInfo.param.Name); });

TEST_F(BackFontDlgTest, StepsInTheSizeFieldShowInThePreviewAtOnce)
{
    auto dlg = Open();
    Tab();
    // Up and Down step by one, stop at the bounds without wrapping, and the preview takes each new
    // size at once.
    QTest::keyClick(dlg->LeSize, Qt::Key_Up);
    EXPECT_EQ(dlg->LeSize->Text(), QStringLiteral("13"));
    EXPECT_EQ(dlg->EditTest->font().pointSize(), 13);
    dlg->LeSize->setValue(35);
    QTest::keyClick(dlg->LeSize, Qt::Key_Up);
    EXPECT_EQ(dlg->LeSize->Text(), QStringLiteral("35")) << "no wrap-around";
    dlg->LeSize->setValue(5);
    QTest::keyClick(dlg->LeSize, Qt::Key_Down);
    EXPECT_EQ(dlg->LeSize->Text(), QStringLiteral("5"));
    EXPECT_EQ(dlg->EditTest->font().pointSize(), 5);
}

TEST_F(BackFontDlgTest, PastingIntoTheSizeFieldBeepsAndPastesNothingAndItHasNoContextMenu)
{
    auto dlg = Open();
    Tab();
    QApplication::clipboard()->setText(QStringLiteral("20"));
    dlg->LeSize->selectAll();
    // Ctrl+V and Shift+Insert each beep once and leave "12" in place. PuEinfuegen carries the
    // paste caption and shortcut but is never shown.
    QTest::keyClick(dlg->LeSize, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(FBeeps, 1);
    QTest::keyClick(dlg->LeSize, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(FBeeps, 2);
    EXPECT_EQ(dlg->LeSize->Text(), QStringLiteral("12"));
    EXPECT_FALSE(dlg->PuEinfuegen->isVisible());
    EXPECT_EQ(dlg->PuEinfuegen->text(), QStringLiteral("Einfügen"));
    EXPECT_EQ(dlg->PuEinfuegen->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_V));

    // Any menu that opened would be closed again and counted.
    QWidget* opened = nullptr;
    // The timer is queued before the event so it also runs if a menu opens with its own event
    // loop, where the zero timer fires inside that loop. Otherwise processEvents runs it
    // afterwards. Either way any popup is closed and recorded.
    QTimer::singleShot(0, [&opened] {
        if ((opened = QApplication::activePopupWidget()))
            opened->close();
    });
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(2, 2), dlg->LeSize->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(dlg->LeSize, &menuKey);
    QApplication::processEvents();
    EXPECT_EQ(opened, nullptr);
}

TEST_F(BackFontDlgTest, PreviewMenuEnablesSelectAllForTextAndCopyForASelection)
{
    auto dlg = Open();
    const QList<QAction*> entries = dlg->PuMenuVorschau->actions();
    ASSERT_EQ(entries, (QList<QAction*>{dlg->PuVorschauAllesMarkieren, dlg->PuVorschauKopieren}));
    EXPECT_EQ(dlg->PuVorschauAllesMarkieren->text(), QStringLiteral("Alles &markieren"));
    EXPECT_EQ(dlg->PuVorschauKopieren->text(), QStringLiteral("&Kopieren"));
    EXPECT_EQ(dlg->PuVorschauAllesMarkieren->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
    EXPECT_EQ(dlg->PuVorschauKopieren->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    EXPECT_EQ(dlg->EditTest->contextMenuPolicy(), Qt::CustomContextMenu);

    // Tabbing into the preview selects nothing.
    dlg->LvFonts->setFocus();
    // Tabs from the font list until the preview has focus; entering it by Tab must not select its
    // text.
    while (QApplication::focusWidget() != dlg->EditTest)
        Tab();
    EXPECT_FALSE(dlg->EditTest->hasSelectedText());

    // PuMenuVorschauPopup sets the entries' enabled state: Select All needs text, and Copy needs a
    // selection.
    dlg->PuMenuVorschauPopup();
    EXPECT_TRUE(dlg->PuVorschauAllesMarkieren->isEnabled());
    EXPECT_FALSE(dlg->PuVorschauKopieren->isEnabled());

    dlg->Btn1OK->setFocus();
    // Triggering the entry while another control has focus moves focus back to the preview.
    dlg->PuVorschauAllesMarkieren->trigger();
    EXPECT_EQ(QApplication::focusWidget(), dlg->EditTest);
    EXPECT_EQ(dlg->EditTest->selectedText(), QStringLiteral("Das ist eine Vorschau, wie der Text aussehen wird."));
    dlg->PuMenuVorschauPopup();
    EXPECT_TRUE(dlg->PuVorschauKopieren->isEnabled());

    // The menu keeps the preview's selection while it is open.
    QApplication::clipboard()->clear();
    // Characters 4 to 6 of the preview text are "ist", which Copy must put on the clipboard.
    dlg->EditTest->setSelection(4, 3);
    dlg->PuVorschauKopieren->trigger();
    EXPECT_EQ(QApplication::focusWidget(), dlg->EditTest);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("ist"));

    // With empty text both entries are disabled.
    dlg->EditTest->setText(QString());
    dlg->PuMenuVorschauPopup();
    EXPECT_FALSE(dlg->PuVorschauAllesMarkieren->isEnabled());
    EXPECT_FALSE(dlg->PuVorschauKopieren->isEnabled());
}

TEST_F(BackFontDlgTest, CaptionsAndAccessibleNamesAndRoles)
{
    auto dlg = Open();
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Schrifteinstellungen"));
    EXPECT_EQ(dlg->LeSizeLabel->text(), QStringLiteral("Schrift&größe (5-35):"));
    EXPECT_EQ(dlg->LeSizeLabel->buddy(), dlg->LeSize);
    EXPECT_EQ(dlg->CbBold->text(), QStringLiteral("&Fett"));
    EXPECT_EQ(dlg->EditTest->text(), QStringLiteral("Das ist eine Vorschau, wie der Text aussehen wird."));
    EXPECT_TRUE(dlg->EditTest->isReadOnly());
    EXPECT_TRUE(dlg->Btn1OK->isDefault());
    const struct {
        QWidget* Control;
        const char16_t* Name;
        QAccessible::Role Role;
    } expected[] = {
        {dlg->LvFonts, u"Schriftart", QAccessible::Tree},
        {dlg->LeSize, u"Schriftgröße (5-35)", QAccessible::SpinBox},
        {dlg->CbBold, u"Fett", QAccessible::CheckBox},
        {dlg->CoBoColors, u"Schriftfarbe", QAccessible::ComboBox},
        {dlg->CoBoBackColors, u"Hintergrundfarbe", QAccessible::ComboBox},
        {dlg->EditTest, u"Vorschau", QAccessible::EditableText},
        {dlg->Btn1OK, u"OK", QAccessible::Button},
        {dlg->Btn2Cancel, u"Abbrechen", QAccessible::Button},
    };
    // Each accessible name is the caption without its "&" and trailing colon, as "Schrift&größe
    // (5-35):" gives "Schriftgröße (5-35)". The colour lists also go through ReadName's extra
    // check.
    for (const auto& e : expected) {
        const QString name = QString::fromUtf16(e.Name);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(e.Control);
        ASSERT_NE(face, nullptr) << name.toStdString();
        EXPECT_EQ(ReadName(face), name);
        EXPECT_EQ(face->role(), e.Role) << name.toStdString();
    }
}

TEST_F(BackFontDlgTest, TheCallersTextsWithEmptyOnesReplacedByTheDefaults)
{
    // Caller texts replace the defaults wherever they are not empty. The cleared OkCaption falls
    // back to "O&K" and the cleared BackgroundSuffix to " (Hintergrund)".
    TBackFontDlgTexts texts;
    texts.WindowCaption = QStringLiteral("Font");
    texts.FontSizeCaption = QStringLiteral("&Size (%d to %d):");
    texts.SpokenFontColor = QStringLiteral("Text colour: %s");
    texts.SpokenFontSize = QStringLiteral("Size %s of %d to %d");
    texts.ColorNames[0] = QStringLiteral("Black");
    texts.OkCaption.clear();
    texts.BackgroundSuffix.clear();
    FFont.Color = 0x0000FF;
    FBackColor = 0;
    // The dialog is built directly instead of through Open so that the texts can be passed.
    TBackFontDlg dlg(&FOwner, FBackColor, FFont, texts, &FSpeech.Facade());
    ASSERT_TRUE(ShowActive(dlg));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Font"));
    EXPECT_EQ(dlg.LeSizeLabel->text(), QStringLiteral("&Size (5 to 35):"));
    EXPECT_EQ(dlg.Btn1OK->text(), QStringLiteral("O&K"));
    EXPECT_EQ(dlg.CoBoColors->itemText(0), QStringLiteral("Black"));
    EXPECT_EQ(dlg.CoBoBackColors->currentText(), QStringLiteral("*Black (Hintergrund)"));
    // The accessible name is the spoken template without its ": %s" tail.
    EXPECT_EQ(ReadName(QAccessible::queryAccessibleInterface(dlg.CoBoColors)), QStringLiteral("Text colour"));
    FSpeech.Clear();
    dlg.CoBoColors->setFocus();
    dlg.LeSize->setFocus();
    // Placeholders are filled in order with 5, 35 and then the value, so "Size %s of %d to %d"
    // speaks "Size 5 of 35 to 12".
    EXPECT_EQ(FSpeech.Spoken(), (QStringList{QStringLiteral("Text colour: *Rot"), QStringLiteral("Size 5 of 35 to 12")}));
}

TEST_F(BackFontDlgTest, NewFontCanBeWrittenIntoTheFontTheDialogShows)
{
    auto dlg = Open();
    dlg->CoBoColors->setCurrentIndex(3);
    dlg->LeSize->setValue(20);
    QTest::keyClick(dlg->LvFonts, Qt::Key_Home);
    // GetNewFont may write into the very font the dialog was built from. Index 3 gives 0xFF0000,
    // and CharSet is kept.
    dlg->GetNewFont(FFont);
    EXPECT_EQ(FFont.Font.family(), SortedUniqueFamilies().first());
    EXPECT_EQ(FFont.Font.pointSize(), 20);
    EXPECT_EQ(FFont.Color, 0xFF0000);
    EXPECT_EQ(FFont.CharSet, 1);
}

TEST_F(BackFontDlgTest, ShowingAgainMarksEachCurrentValueOnce)
{
    auto dlg = Open();
    dlg->CoBoColors->setCurrentIndex(5);
    dlg->reject();
    // Showing again re-marks and selects the current values, so the earlier choice of index 5 is
    // undone and no line gets a second mark.
    ASSERT_TRUE(ShowActive(*dlg));
    EXPECT_EQ(dlg->CoBoColors->currentText(), QStringLiteral("*Schwarz"));
    EXPECT_EQ(dlg->CoBoBackColors->currentText(), QStringLiteral("*Weiß (Hintergrund)"));
    EXPECT_EQ(dlg->CoBoColors->itemText(5), QStringLiteral("Himmelblau"));
}

TEST_F(BackFontDlgTest, LayoutFromTheCurrentFontAtTwelveAndTwentyEightPoints)
{
    for (const int size : {12, 28}) {
        SCOPED_TRACE(size);
        FFont.Font = QFont(QStringLiteral("Arial"), size);
        auto dlg = Open();
        const QFont& font = FFont.Font;
        const int h = MeasureTextHeight(&font);
        const int w = MeasureCaptionWidth(&font, QStringLiteral("AbbrechenMM"));
        // Buttons are the text height plus 12 and the list is six buttons tall, so with h = 20 a
        // button is 32 pixels high and the list 192.
        const int buttonHeight = h + 12;
        const QRect list = dlg->LvFonts->geometry();
        EXPECT_EQ(list.topLeft(), QPoint(10, 10));
        EXPECT_EQ(list.height(), 6 * buttonHeight);
        EXPECT_EQ(dlg->Btn1OK->size(), QSize(w, buttonHeight));
        EXPECT_EQ(dlg->Btn2Cancel->size(), QSize(w, buttonHeight));

        const QRect preview = dlg->EditTest->geometry();
        // QRect::bottom() is the last row, so bottom() + 1 is the first row below; the preview
        // starts 20 pixels under the list.
        EXPECT_EQ(preview.top(), list.bottom() + 1 + 20);
        EXPECT_EQ(preview.left(), 10);
        EXPECT_EQ(preview.height(), MeasureTextHeight(&dlg->EditTest->font()) + 8);
        EXPECT_EQ(preview.width(), dlg->width() - 20);
        // The buttons start five preview heights plus 20 pixels below the preview's top.
        EXPECT_EQ(dlg->Btn1OK->y(), preview.top() + 5 * preview.height() + 20);
        EXPECT_EQ(dlg->Btn2Cancel->y(), dlg->Btn1OK->y());
        EXPECT_EQ(dlg->height(), dlg->Btn1OK->y() + buttonHeight + 10);
        // The two buttons split the width into three equal gaps. A 400-wide dialog with 100-wide
        // buttons puts OK at 66 and Cancel at 2 × 66 + 100 = 232.
        EXPECT_EQ(dlg->Btn1OK->x(), (dlg->width() - 2 * w) / 3);
        EXPECT_EQ(dlg->Btn2Cancel->x(), 2 * dlg->Btn1OK->x() + w);

        const QRect label = dlg->LeSizeLabel->geometry();
        const QRect field = dlg->LeSize->geometry();
        EXPECT_EQ(label.left(), list.right() + 1 + 10) << "the label stands between the list and the field";
        EXPECT_EQ(label.right() + 1 + 5, field.left());
        EXPECT_GE(label.width(), MeasureTextWidth(&font, QStringLiteral("Schriftgröße (5-35):")));
        // The size field sits a third of the way down the list's spare height: with a 192-pixel
        // list and h + 8 = 28, it is (192 − 28) / 3 = 54 below the list's top.
        EXPECT_EQ(field.top(), list.top() + (list.height() - (h + 8)) / 3);
        EXPECT_EQ(field.height(), h + 8);
        EXPECT_EQ(field.width(), MeasureCaptionWidth(&font, QStringLiteral("MM")) + dlg->LeSize->SpinArrowsWidth());

        const QRect bold = dlg->CbBold->geometry();
        EXPECT_EQ(bold.top(), field.top());
        EXPECT_EQ(bold.left(), field.right() + 1 + 10);
        EXPECT_EQ(bold.width(), MeasureCaptionWidth(&font, QStringLiteral("FettMM")));
        EXPECT_EQ(bold.height(), h + 8);
        // The check box's right edge plus a 10-pixel margin sets the dialog's width.
        EXPECT_EQ(dlg->width(), bold.right() + 1 + 10);

        const QRect colors = dlg->CoBoColors->geometry();
        const QRect backColors = dlg->CoBoBackColors->geometry();
        EXPECT_EQ(colors.top(), field.bottom() + 1 + 20);
        EXPECT_EQ(colors.left(), list.right() + 1 + 10);
        EXPECT_EQ(colors.right(), dlg->width() - 1 - 10);
        EXPECT_EQ(backColors.top(), colors.bottom() + 1 + 20);
        EXPECT_EQ(backColors.left(), colors.left());
        EXPECT_EQ(backColors.width(), colors.width());
        EXPECT_LE(backColors.bottom(), list.bottom()) << "the right-hand column fits beside the list";
        // The longest background line fits in its list.
        EXPECT_GE(backColors.width(), MeasureTextWidth(&font, QStringLiteral("*Marineblau (Hintergrund)")));

        // Each control uses the current font's size, not a default.
        EXPECT_EQ(dlg->LvFonts->font().pointSize(), size);
        EXPECT_EQ(dlg->LeSizeLabel->font().pointSize(), size);
        EXPECT_EQ(dlg->CoBoColors->font().pointSize(), size);
        dlg->reject();
    }
}

TEST_F(BackFontDlgTest, ListsFieldsAndTheCheckBoxShowTheCurrentColoursThePreviewTheNewOnes)
{
    FFont.Color = 0x00FFFF; // yellow text
    FBackColor = 0x000000;  // on black
    auto dlg = Open();
    const QColor yellow(255, 255, 0);
    const QColor black(0, 0, 0);
    // What each control paints at its right edge, clear of text and frame: the background.
    for (QWidget* control : {static_cast<QWidget*>(dlg->CbBold), static_cast<QWidget*>(dlg->LeSizeLabel)}) {
        // Two pixels in from the right edge and halfway down, these controls paint only
        // background, which must be the current background colour.
        const QImage image = control->grab().toImage();
        EXPECT_EQ(image.pixelColor(image.width() - 2, image.height() / 2), black) << control->metaObject()->className();
    }
    for (QComboBox* list : {dlg->CoBoColors, dlg->CoBoBackColors}) {
        EXPECT_EQ(list->palette().color(QPalette::Button), black);
        EXPECT_EQ(list->palette().color(QPalette::ButtonText), yellow);
        EXPECT_EQ(list->palette().color(QPalette::Text), yellow);
    }
    EXPECT_EQ(dlg->LvFonts->palette().color(QPalette::Base), black);
    EXPECT_EQ(dlg->LvFonts->palette().color(QPalette::Text), yellow);
    EXPECT_EQ(dlg->LeSize->palette().color(QPalette::Base), black);

    // Changing the selections recolours only the preview, while the lists keep the colours the
    // dialog started with.
    dlg->CoBoColors->setCurrentIndex(0);
    dlg->CoBoBackColors->setCurrentIndex(1);
    EXPECT_EQ(dlg->EditTest->palette().color(QPalette::Text), black);
    EXPECT_EQ(dlg->EditTest->palette().color(QPalette::Base), QColor(255, 255, 255));
    EXPECT_EQ(dlg->CoBoColors->palette().color(QPalette::ButtonText), yellow) << "the lists keep the current colours";
}

TEST_F(BackFontDlgTest, ClickingTheSizeLabelEntersTheSizeField)
{
    auto dlg = Open();
    FSpeech.Clear();
    // A click on the buddy label moves focus into the size field, which speaks its value just as
    // when it is tabbed to.
    QTest::mouseClick(dlg->LeSizeLabel, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), dlg->LeSize);
    EXPECT_EQ(FSpeech.Spoken(), QStringList{QStringLiteral("Schriftgröße (5 bis 35): 12")});
}
