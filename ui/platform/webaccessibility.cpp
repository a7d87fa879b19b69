// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt's web platform has no accessibility bridge: a browser's screen reader
// finds nothing but a canvas. The web build keeps a bridge of its own. It
// switches Qt's accessibility on, and whenever something changes (a window
// shown, hidden, moved or scrolled, an answer chosen, a caption or the focus
// changed) it hands the page a description of every shown window, as the
// windows' accessible interfaces present themselves (webdescription.h). The
// page (web/accessibility.js) mirrors that in elements with ARIA roles laid
// over the canvas, and an element activated there comes back here to do its
// object's own first action, which refuses where a click would be refused, in
// a window a modal window blocks.
#include "platform/web.h"

#include "platform/webdescription.h"

#include <QAccessible>
#include <QApplication>
#include <QJsonDocument>
#include <QTimer>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <emscripten/bind.h>
#include <emscripten/val.h>

using namespace Qt::StringLiterals;

namespace {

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
        page.call<void>("update", QJsonDocument(webdescription::shownWindows())
                                      .toJson(QJsonDocument::Compact)
                                      .toStdString());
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
