// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the tests of pictures compare them by.
#pragma once

#include <QImage>

// The picture in one pixel format, whatever format it was read or drawn in, so
// that two pictures compare equal when their pixels are alike.
inline QImage premultiplied(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
