// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The running program introduces itself to the desktop: with the release's
// version, and with the file name of the desktop entry it installs, by which
// Wayland compositors match its windows to that entry's name and icon.
#include "platform/identity.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTest>

class IdentityTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void nameAndVersion();
    void desktopEntry();
};

void IdentityTest::initTestCase()
{
    identity::introduce();
}

void IdentityTest::nameAndVersion()
{
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("niromar"));
    QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral(NIROMAR_PROJECT_VERSION));
}

void IdentityTest::desktopEntry()
{
    const QString entry = QStringLiteral(NIROMAR_PACKAGING_DIR "/")
                          + QGuiApplication::desktopFileName() + QStringLiteral(".desktop");
    QVERIFY2(QFileInfo::exists(entry), qPrintable(entry));
}

QTEST_MAIN(IdentityTest)
#include "identity_test.moc"
