#pragma once

#include <QString>

#include <functional>

// The one way the program shows a message box. The core may ask for one without knowing about
// widgets: the window layer installs the handler that shows real boxes, tests install one that
// answers and records.
// A warning question is a Yes/No question shown with the warning's sign, for a question that
// follows a failure.
enum class TMessageKind { mkError, mkWarning, mkInformation, mkQuestion, mkWarningQuestion };
enum class TMessageAnswer { maOk, maYes, maNo, maCancel };

// Whether a box of this kind asks Yes or No.
constexpr bool IsQuestion(TMessageKind AKind)
{
    return AKind == TMessageKind::mkQuestion || AKind == TMessageKind::mkWarningQuestion;
}

using TMessageHandler = std::function<TMessageAnswer(TMessageKind AKind, const QString& AText)>;

// Shows AText. Error, warning and information boxes answer maOk; a question answers maYes or maNo.
// With no handler installed (a program without windows) nothing is shown: information answers maOk,
// a question maNo.
TMessageAnswer ShowMessage(TMessageKind AKind, const QString& AText);

// Installs the handler; an empty one removes it. Answers the previous handler.
TMessageHandler SetMessageHandler(TMessageHandler AHandler);
