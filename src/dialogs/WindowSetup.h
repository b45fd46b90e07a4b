#pragma once

#include "common/FontMetrics.h"
#include "common/ProgramFont.h"

#include <QList>

class QAbstractButton;
class QPushButton;
class QWidget;

// The set-up rule every window follows: content controls take the background colour and the whole
// font, buttons only face, size and style; sizes come from the measured font; dialogs centre
// themselves over their owner.

// Edit boxes and everything derived from them (spin boxes, the time field), buttons, the status
// bar, check boxes; anything else counts as other.
TControlKind ControlKindOf(const QWidget* AControl);
int MeasureControlHeight(const QFont& AFont, const QWidget* AControl);

// Whether the control is a content control: labels, edit and spin boxes, lists, combo boxes,
// check boxes, status bars.
bool IsContentControl(const QWidget* AControl);
// The background colour and the whole font, colour included.
void AssignContentFont(QWidget* AControl, const TFont& AFont, int ABackColor);
// Face, size and style only: a button's text and face colour stay the system's.
void AssignButtonFont(QAbstractButton* AButton, const TFont& AFont);
// Visits the window's controls in creation order: content controls (less those in AExcept) get
// AssignContentFont, push buttons AssignButtonFont, others are left alone.
void AssignWindowFont(QWidget* AWindow, const TFont& AFont, int ABackColor,
                      const QList<const QWidget*>& AExcept = {});

// Every button gets the height of its font and the width of the longest caption (accelerators
// removed; the first of equally long ones) followed by "MM". Answers that common width W.
int SizeButtons(const QList<QPushButton*>& AButtons);
// The longest caption without accelerators; among equally long ones the first.
QString LongestCaption(const QList<QPushButton*>& AButtons);

// OK and Abbrechen side by side at ATop, AGap apart and centred as a pair in AClientWidth.
void PlaceOkCancel(QWidget* AOk, QWidget* ACancel, int AClientWidth, int ATop, int AGap);

// The client area's size, set last by every layout.
void SetClientSize(QWidget* AWindow, int AWidth, int AHeight);
// A dialog is centred over its owner window, else over the program's main window; with neither it
// keeps its place.
void CenterOverOwner(QWidget* ADialog);
// The place CenterOverOwner chooses for a window of AOuter's size over the reference rectangle.
QPoint CenteredPosition(const QRect& AReference, const QSize& AOuter);

// The work area (the screen less panels and docks) of the screen the window shows on: its owner's
// screen, else its own, else the primary one. Empty without a screen.
QRect WorkArea(const QWidget* AWindow);
// The largest client size that, with the window's frame, fits the work area. A large font lays a
// window out within it: rows wrap, lists scroll.
QSize LargestClientSize(const QWidget* AWindow);
// AOuter's top left moved so that the outer rectangle lies within AWork; where it is larger, its
// top left stays at AWork's top left.
QPoint KeptInside(const QRect& AWork, const QPoint& ATopLeft, const QSize& AOuter);
