// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the web build's page is told of the shown windows, for its elements
// with ARIA roles over the canvas (web/accessibility.js): each object's ARIA
// role, name, states and where it stands, as the windows' accessible
// interfaces present themselves. Built for every platform, so that the
// desktop's tests check what the browser's screen reader will be given.
#pragma once

#include <QJsonArray>

class QAccessibleInterface;
class QJsonObject;
class QRect;
class QString;

namespace webdescription {

// The ARIA role the object takes on the page; empty for one the page leaves out.
QString roleOf(const QAccessibleInterface *object);

// The object and what it holds, where they stand within view: what the client
// area's scrolling has taken out of the window's view is put at its edge.
QJsonObject describe(QAccessibleInterface *object, const QRect &view);

// Every shown window of the application, a modal one last, above what it blocks.
QJsonArray shownWindows();

} // namespace webdescription
