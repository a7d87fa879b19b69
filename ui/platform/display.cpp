// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "display.h"

#include <QCoreApplication>
#include <QList>
#include <QMutex>

#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_WIN
#include <windows.h>

#include <string>
#endif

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

#ifdef Q_OS_WIN
// A program without a console has nowhere else to say it: a message box, laid
// out right to left as Arabic reads (mirrored, the icon on the right, the text
// from the right edge) and its text read right to left.
[[noreturn]] void endWithMessage(const wchar_t *text)
{
    SetProcessDefaultLayout(LAYOUT_RTL);
    MessageBoxW(nullptr, text, L"نيرومار", MB_OK | MB_ICONERROR | MB_RTLREADING | MB_SETFOREGROUND);
    std::_Exit(EXIT_FAILURE);
}

// What keeps Qt's Windows platform plug-in from loading: its file, or a
// library it needs, missing; or a Windows without a function it calls (Windows
// 10 before version 1703 has no SetProcessDpiAwarenessContext).
enum class PluginLoad { Loads, Missing, WindowsTooOld };

PluginLoad windowsPluginLoad()
{
    // As long as a path on Windows may be.
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), DWORD(path.size())));
    path.erase(path.find_last_of(L'\\') + 1);
    path += L"platforms\\qwindows.dll";
    // Quietly, as Qt loads its plug-ins: Windows would otherwise tell of a
    // missing function in a box of its own. Once loaded, it stays, for Qt.
    DWORD errorMode = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &errorMode);
    const HMODULE plugin = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    const DWORD error = GetLastError();
    SetThreadErrorMode(errorMode, nullptr);
    if (plugin)
        return PluginLoad::Loads;
    return error == ERROR_PROC_NOT_FOUND ? PluginLoad::WindowsTooOld : PluginLoad::Missing;
}
#endif

} // namespace

void endWithoutDesktop()
{
    QByteArray tried = shown("DISPLAY") + ", " + shown("WAYLAND_DISPLAY");
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        tried += ", " + shown("QT_QPA_PLATFORM");
    std::fprintf(stderr, "niromar: needs a graphical desktop, but none answered (%s)\n",
                 tried.constData());
    std::fflush(stderr);
#ifdef Q_OS_WIN
    endWithMessage(L"تعذّر تشغيل نيرومار.");
#else
    std::_Exit(EXIT_FAILURE);
#endif
}

void requirePlatformPlugin()
{
#ifdef Q_OS_WIN
    // Qt itself would show a box of its own, in English, and only then give up.
    switch (windowsPluginLoad()) {
    case PluginLoad::Loads: break;
    case PluginLoad::Missing:
        endWithMessage(
            L"تعذّر تشغيل نيرومار: لم يتمكن من تحميل platforms\\qwindows.dll. قم بتنصيب نيرومار من جديد.");
    case PluginLoad::WindowsTooOld:
        endWithMessage(L"يحتاج نيرومار إلى ويندوز 10، الإصدار 1703 أو أحدث.");
    }
#endif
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
