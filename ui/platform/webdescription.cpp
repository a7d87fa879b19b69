// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "webdescription.h"

#include <QAccessible>
#include <QApplication>
#include <QJsonObject>
#include <QWidget>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace webdescription {

// The role doubles as a filter: an object given an empty one is skipped by describe and
// shownWindows, and everything below it goes with it.
QString roleOf(const QAccessibleInterface *object)
{
    switch (object->role()) {
    case QAccessible::Window:
    case QAccessible::Dialog: return u"dialog"_s;
    case QAccessible::RadioButton: return u"radio"_s;
    case QAccessible::Button: return u"button"_s;
    case QAccessible::StaticText: return u"text"_s;
    case QAccessible::Grouping:
        // One radio button among the direct children is enough; those nested deeper are not looked
        // for.
        for (int i = 0; i < object->childCount(); ++i) {
            if (object->child(i)->role() == QAccessible::RadioButton)
                return u"radiogroup"_s;
        }
        return u"group"_s;
    default: return {};
    }
}

// Walks down the tree, handing the same view to every level, so all rectangles stay in screen
// coordinates rather than relative to the parent. The object needs a QObject behind it, as its
// name is read.
QJsonObject describe(QAccessibleInterface *object, const QRect &view)
{
    const QAccessible::State state = object->state();
    const QRect whole = object->rect();
    QRect rect = whole & view;
    // A pixel on the edge nearest to it, on the side where dragging the
    // content brings it into view.
    if (rect.isEmpty()) {
        // The centre is clamped into the view: with a view of 100 by 100 at (0, 0), a 40 by 20
        // control at (20, 150) has its centre at (39, 159) and becomes the single pixel (39, 99).
        // The view must not be empty, or the clamp's bounds would cross.
        rect = QRect(QPoint(std::clamp(whole.center().x(), view.left(), view.right()),
                            std::clamp(whole.center().y(), view.top(), view.bottom())),
                     QSize(1, 1));
    }
    // The id is what activate later turns back into the object; it is widened to qint64 because
    // JSON values take no unsigned type.
    QJsonObject node{
        {u"id"_s, qint64(QAccessible::uniqueId(object))},
        {u"role"_s, roleOf(object)},
        {u"object"_s, object->object()->objectName()},
        {u"name"_s, object->text(QAccessible::Name)},
        {u"x"_s, rect.x()},
        {u"y"_s, rect.y()},
        {u"width"_s, rect.width()},
        {u"height"_s, rect.height()},
    };
    // Written even when false, so that an unchecked option differs from an object that cannot be
    // checked; the states below appear only when true.
    if (state.checkable)
        node[u"checked"_s] = bool(state.checked);
    if (state.focused)
        node[u"focused"_s] = true;
    if (state.modal)
        node[u"modal"_s] = true;
    if (state.disabled)
        node[u"disabled"_s] = true;
    QJsonArray children;
    for (int i = 0; i < object->childCount(); ++i) {
        QAccessibleInterface *child = object->child(i);
        if (child && !child->state().invisible && !roleOf(child).isEmpty())
            children.append(describe(child, view));
    }
    node[u"children"_s] = children;
    return node;
}

namespace {

// The part of a window that shows its controls: all of it, less the title bar
// it draws itself where it fills a narrow page, which the content scrolls under.
QRect viewOf(const QWidget *window, const QAccessibleInterface *object)
{
    QRect view = object->rect();
    const auto *bar = window->findChild<QWidget *>(u"titleBar"_s, Qt::FindDirectChildrenOnly);
    // Moving the top keeps the bottom in place: 600 high with a bar of 40 leaves 560.
    if (bar && bar->isVisible())
        view.setTop(view.top() + bar->height());
    return view;
}

} // namespace

QJsonArray shownWindows()
{
    // Modal windows are gathered apart, since topLevelWidgets promises no order.
    QJsonArray windows, modal;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        QAccessibleInterface *object = QAccessible::queryAccessibleInterface(window);
        if (!window->isVisible() || !object || !object->isValid() || roleOf(object).isEmpty())
            continue;
        (object->state().modal ? modal : windows).append(describe(object, viewOf(window, object)));
    }
    for (const QJsonValue &window : std::as_const(modal))
        windows.append(window);
    return windows;
}

} // namespace webdescription
