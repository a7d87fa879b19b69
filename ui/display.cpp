// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Without a display to open, Qt's platform plugin gives up with a fatal message
// that blames the installation and aborts with a core dump. The program says
// instead, in one line, that it needs a graphical desktop and which display it
// tried, and exits with status 1. Qt's messages while the application starts
// are held back meanwhile, and passed on once a display is open.
#include <QCoreApplication>
#include <QList>
#include <QMutex>

#include <cstdio>
#include <cstdlib>

namespace {

struct HeldMessage {
    QtMsgType type;
    const char *category; // a category's name outlives it
    QString text;
};

QtMessageHandler passOn = nullptr;
// Threads that Qt starts with the application may have their say too.
QMutex heldLock;
QList<HeldMessage> held;

QByteArray shown(const char *variable)
{
    const QByteArray value = qgetenv(variable);
    return variable + (qEnvironmentVariableIsSet(variable) ? "=" + value : " not set");
}

void holdWhileStarting(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg && text.contains(QLatin1String("Qt platform plugin"))) {
        QByteArray tried = shown("DISPLAY") + ", " + shown("WAYLAND_DISPLAY");
        if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            tried += ", " + shown("QT_QPA_PLATFORM");
        std::fprintf(stderr, "niromar: needs a graphical desktop, but none answered (%s)\n",
                     tried.constData());
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    if (type == QtFatalMsg) {
        passOn(type, context, text);
        return;
    }
    const QMutexLocker locker(&heldLock);
    held.append({type, context.category, text});
}

void holdMessages()
{
    passOn = qInstallMessageHandler(holdWhileStarting);
}

void passMessagesOn()
{
    QList<HeldMessage> messages;
    {
        const QMutexLocker locker(&heldLock);
        qInstallMessageHandler(passOn);
        messages.swap(held);
    }
    for (const HeldMessage &message : std::as_const(messages))
        passOn(message.type, QMessageLogContext(nullptr, 0, nullptr, message.category),
               message.text);
}

} // namespace

// Before main(), so as to be in place while the application is constructed.
Q_CONSTRUCTOR_FUNCTION(holdMessages)
// Runs once the platform plugin has opened its display.
Q_COREAPP_STARTUP_FUNCTION(passMessagesOn)
