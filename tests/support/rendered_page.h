#pragma once
// A hall page as a browser runs it: headless Chromium loads it, runs it for a few seconds of
// its own time, and hands back the document it ended with.

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Why the page cannot be rendered here, or nullptr when it can.
inline const char* WhyNoBrowser() {
#ifdef Q_OS_WIN
    return "no Windows browser here; the pages are the same on both platforms and the Linux "
           "suite renders them";
#else
    return QStandardPaths::findExecutable(QStringLiteral("chromium")).isEmpty()
               ? "no chromium on this machine (scripts/deps.sh test installs it)"
               : nullptr;
#endif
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
