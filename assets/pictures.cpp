// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pictures.h"

#include <QCoreApplication>
#include <QFile>
#include <QPixmap>
#include <QPointer>
#include <QtEndian>

namespace pictures {
namespace {

QCursor readCursor(const QString &path)
{
    // Qt's image reader drops the hot spot; a cursor file keeps it in its first
    // directory entry, after the 6-byte header and 4 bytes of size and colours.
    QFile file(path);
    const QByteArray head = file.open(QIODevice::ReadOnly) ? file.read(14) : QByteArray();
    if (head.size() < 14)
        qFatal("the arrow cursor is missing from the program's resources");
    const auto x = qFromLittleEndian<quint16>(head.constData() + 10);
    const auto y = qFromLittleEndian<quint16>(head.constData() + 12);
    return QCursor(QPixmap(path), x, y);
}

// The pictures, decoded once for the whole run: the result window is built
// anew after every close from its title bar. They go with the application,
// before the window system they were decoded for.
struct Decoded : QObject {
    using QObject::QObject;

    const QIcon program{QStringLiteral(":/pictures/program.ico")};
    const QIcon smiley{QStringLiteral(":/pictures/smiley.ico")};
    const QCursor arrow = readCursor(QStringLiteral(":/pictures/arrow.cur"));
};

const Decoded &decoded()
{
    static QPointer<Decoded> pictures;
    if (!pictures)
        pictures = new Decoded(QCoreApplication::instance());
    return *pictures;
}

} // namespace

QIcon programIcon()
{
    return decoded().program;
}

QIcon smileyIcon()
{
    return decoded().smiley;
}

QCursor arrowCursor()
{
    return decoded().arrow;
}

} // namespace pictures
