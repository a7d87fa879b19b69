#include "pictures.h"

#include <QFile>
#include <QPixmap>
#include <QtEndian>

namespace pictures {

QIcon programIcon()
{
    return QIcon(QStringLiteral(":/pictures/program.ico"));
}

QIcon smileyIcon()
{
    return QIcon(QStringLiteral(":/pictures/smiley.ico"));
}

QCursor arrowCursor()
{
    const QString path = QStringLiteral(":/pictures/arrow.cur");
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

}  // namespace pictures
