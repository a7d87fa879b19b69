// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "display.h"

#include <QCoreApplication>
#include <QList>
#include <QMutex>

#include <cstdio>
#include <cstdlib>

namespace display {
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
    const QByteArray name(variable);
    if (qEnvironmentVariableIsSet(variable))
        return name + '=' + qgetenv(variable);
    return name + " not set";
}

void holdWhileStarting(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // Nothing but the platform plugin gives up while the application starts.
    if (type == QtFatalMsg)
        endWithoutDesktop();
    const QMutexLocker locker(&heldLock);
    held.append({type, context.category, text});
}

} // namespace

void endWithoutDesktop()
{
    QByteArray tried = shown("DISPLAY") + ", " + shown("WAYLAND_DISPLAY");
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        tried += ", " + shown("QT_QPA_PLATFORM");
    std::fprintf(stderr, "niromar: needs a graphical desktop, but none answered (%s)\n",
                 tried.constData());
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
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

} // namespace display
