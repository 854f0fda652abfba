#pragma once
// A hall page as a browser runs it: headless Chromium loads it, runs it for a few seconds of
// its own time, and hands back the document it ended with.

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

inline bool HasChromium() {
    return !QStandardPaths::findExecutable(QStringLiteral("chromium")).isEmpty();
}

// The page at `url` once headless Chromium has run it for a few seconds of its own time; empty
// where there is no Chromium or it did not finish. The page's server answers from the
// calling test's event loop, which runs while the browser loads.
inline QString RenderedPage(const QString& url) {
    const QString browser = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (browser.isEmpty()) {
        return {};
    }
    QTemporaryDir profile;
    QProcess chromium;
    chromium.start(browser, {"--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                             "--disable-background-networking", "--user-data-dir=" + profile.path(),
                             "--virtual-time-budget=5000", "--dump-dom", url});
    if (!QTest::qWaitFor([&] { return chromium.state() == QProcess::NotRunning; }, 60000)) {
        return {};
    }
    return QString::fromUtf8(chromium.readAllStandardOutput());
}
