#pragma once

#include "Accelerators.h"

#include <QAction>
#include <QChar>
#include <QMap>
#include <QMenu>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

// Each item of a menu (the texts of its items by their names, the menus by theirs) has an
// accelerator, and no two of one menu the same.
inline void ExpectUniqueAccelerators(const QMap<QString, QMap<QString, QString>>& AMenus)
{
    for (auto menu = AMenus.begin(); menu != AMenus.end(); ++menu) {
        QMap<QChar, QString> taken;
        for (auto item = menu->begin(); item != menu->end(); ++item) {
            const QChar key = Accelerator(item.value());
            EXPECT_FALSE(key.isNull()) << menu.key().toStdString() << ": " << item.value().toStdString();
            if (key.isNull())
                continue;
            EXPECT_FALSE(taken.contains(key)) << menu.key().toStdString() << ": \"" << item.value().toStdString()
                                              << "\" and \"" << taken.value(key).toStdString() << "\" share &"
                                              << QString(key).toStdString();
            taken.insert(key, item.value());
        }
    }
}

// The menus from ARoots on (a menu bar or menu, their submenus) with the texts of their items by
// their names; a submenu's item goes by the submenu's name.
inline QMap<QString, QMap<QString, QString>> MenuTextsFrom(std::vector<QWidget*> ARoots)
{
    QMap<QString, QMap<QString, QString>> menus;
    while (!ARoots.empty()) {
        QWidget* menu = ARoots.back();
        ARoots.pop_back();
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            const QString name = action->menu() ? action->menu()->objectName() : action->objectName();
            menus[menu->objectName()][name] = action->text();
            if (action->menu())
                ARoots.push_back(action->menu());
        }
    }
    return menus;
}
