#pragma once

#include <QObject>
#include <QVariant>

// A command's tag, carried by the button or menu item that sends it; the one command handler of
// the window dispatches on it.
inline void SetTag(QObject* AObject, int ATag)
{
    AObject->setProperty("Tag", ATag);
}

// 0 for an object without a tag.
inline int TagOf(const QObject* AObject)
{
    return AObject ? AObject->property("Tag").toInt() : 0;
}
