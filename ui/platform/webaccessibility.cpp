// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt's web platform has no accessibility bridge: a browser's screen reader
// finds nothing but a canvas. The web build keeps a bridge of its own. It
// switches Qt's accessibility on, and whenever something changes (a window
// shown, hidden, moved or scrolled, an answer chosen, a caption or the focus
// changed) it hands the page a description of every shown window, as the
// windows' accessible interfaces present themselves: roles, names, states and
// where each object stands. The page (web/accessibility.js) mirrors that in
// elements with ARIA roles laid over the canvas, and an element activated there
// comes back here to do its object's own first action, which refuses where a
// click would be refused, in a window a modal window blocks.
#include "platform/web.h"

#include <QAccessible>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QWidget>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QString roleOf(const QAccessibleInterface *object)
{
    switch (object->role()) {
    case QAccessible::Window:
    case QAccessible::Dialog: return u"dialog"_s;
    case QAccessible::RadioButton: return u"radio"_s;
    case QAccessible::Button: return u"button"_s;
    case QAccessible::StaticText: return u"text"_s;
    case QAccessible::Grouping:
        for (int i = 0; i < object->childCount(); ++i) {
            if (object->child(i)->role() == QAccessible::RadioButton)
                return u"radiogroup"_s;
        }
        return u"group"_s;
    default: return {};
    }
}

// An object and what it holds, where they stand within view: what the client
// area's scrolling has taken out of the window's view is put at its edge.
QJsonObject describe(QAccessibleInterface *object, const QRect &view)
{
    const QAccessible::State state = object->state();
    const QRect whole = object->rect();
    QRect rect = whole & view;
    // A pixel on the edge nearest to it, on the side where dragging the
    // content brings it into view.
    if (rect.isEmpty()) {
        rect = QRect(QPoint(std::clamp(whole.center().x(), view.left(), view.right()),
                            std::clamp(whole.center().y(), view.top(), view.bottom())),
                     QSize(1, 1));
    }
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

class Mirror : public QObject {
public:
    static Mirror &instance()
    {
        static Mirror mirror;
        return mirror;
    }

    // Something may have changed: the page hears of it once the event loop is
    // back, once for everything that changed meanwhile.
    void schedule()
    {
        if (m_pending)
            return;
        m_pending = true;
        QTimer::singleShot(0, this, &Mirror::publish);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowTitleChange:
            if (watched->isWidgetType())
                schedule();
            break;
        default: break;
        }
        return false;
    }

private:
    void publish()
    {
        m_pending = false;
        const emscripten::val page = emscripten::val::global("niromarAccessibility");
        if (page.isUndefined())
            return;
        // The modal window last, above what it blocks.
        QJsonArray windows, modal;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            QAccessibleInterface *object = QAccessible::queryAccessibleInterface(window);
            if (!window->isVisible() || !object || !object->isValid() || roleOf(object).isEmpty())
                continue;
            (object->state().modal ? modal : windows).append(describe(object, object->rect()));
        }
        for (const QJsonValue &window : std::as_const(modal))
            windows.append(window);
        page.call<void>("update",
                        QJsonDocument(windows).toJson(QJsonDocument::Compact).toStdString());
    }

    bool m_pending = false;
};

void mirrorChange(QAccessibleEvent *)
{
    Mirror::instance().schedule();
}

// An element of the page activated: its object's first action (a button's
// press, an option's choice), from the event loop, as a click would come.
void activate(unsigned id)
{
    QTimer::singleShot(0, qApp, [id] {
        QAccessibleInterface *object = QAccessible::accessibleInterface(id);
        QAccessibleActionInterface *actions =
            object && object->isValid() ? object->actionInterface() : nullptr;
        if (actions && !actions->actionNames().isEmpty())
            actions->doAction(actions->actionNames().constFirst());
    });
}

} // namespace

void web::leaveOutTextInput()
{
    // On a touch screen Qt's web platform keeps an input method, whose hidden
    // text field (in the page at once, where the browser says Android) opens
    // a phone's on-screen keyboard. The program takes no text: a screen
    // reader would meet that field as an unnamed text box on every screen.
    // An input method that is not there, asked for by name, leaves Qt none.
    qputenv("QT_IM_MODULE", "none");
}

void web::installAccessibilityMirror()
{
    // Qt hands accessibility events to anyone only while its platform's
    // accessibility is active, which on the web nothing else switches on.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    QAccessible::installUpdateHandler(mirrorChange);
    qApp->installEventFilter(&Mirror::instance());
}

EMSCRIPTEN_BINDINGS(niromar_accessibility)
{
    emscripten::function("niromarActivate", &activate);
}
