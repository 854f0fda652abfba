/*
 * Makes sure the catalogue file is present in the system folder; when it is missing, the copy
 * embedded in the program is written there while a progress bar follows. Start refuses when
 * another copy is running. Otherwise Check ends at once when the file exists, or shows the form
 * and hands over to WriteCatalogue. Every outcome goes through End, which shows a message and
 * emits Finished with an exit status.
 */
#include "control_check.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "block_writer.h"
#include "claim_owner.h"

ControlCheck::ControlCheck(ControlSystem& system, int blockPauseMs)
    : system_(system), blockPauseMs_(blockPauseMs) {}

ControlCheck::~ControlCheck() = default;

void ControlCheck::Start() {
    // A second copy ends with AlreadyRunning before any form is made.
    if (system_.AnotherCopyRunning()) {
        End(QStringLiteral("已有一个程序在运行"), ControlSystem::MessageKind::Warning,
            AlreadyRunning);
        return;
    }
    form_ = std::make_unique<Form1>();
    Check();
}

void ControlCheck::Check() {
    form_->hide();
    const QString folder = system_.SystemFolder();
    const QByteArray copy = system_.EmbeddedCopy();
    form_->P1->setRange(0, int(copy.size()));
    if (QFileInfo(QDir(folder).filePath(QString::fromLatin1(kCatalogueName))).isFile()) {
        // Qt finds its catalogues by file name alone: there is nothing to register.
        End(QStringLiteral("没有发现问题！"), ControlSystem::MessageKind::Information, Fine);
        return;
    }
    form_->show();
    WriteCatalogue(folder, copy);
}

void ControlCheck::WriteCatalogue(const QString& folder, const QByteArray& copy) {
    // The lambda keeps its own copy of folder, so the writer's Failed signal can still use it
    // after WriteCatalogue has returned. Its message closes with this platform's way to rerun the
    // program as administrator.
    const auto refuse = [this, folder](const QString& reason) {
        End(QStringLiteral("无法把 %1 写入文件夹 %2：%3。\n"
                           "请以管理员权限重新运行本程序，例如：%4")
                .arg(QString::fromLatin1(kCatalogueName), QDir::toNativeSeparators(folder), reason,
                     HowToRunAsAdministrator(QCoreApplication::applicationFilePath())),
            ControlSystem::MessageKind::Warning, NotWritten);
    };
    // The translations folder itself goes missing with the package that brings it.
    if (!QDir().mkpath(folder)) {
        refuse(qt_error_string());  // the system's own words, errno or GetLastError()
        return;
    }
    // The writer has this check as its parent, and the pause between blocks comes from the
    // constructor.
    auto* writer = new BlockWriter(QDir(folder).filePath(QString::fromLatin1(kCatalogueName)), copy,
                                   blockPauseMs_, this);
    connect(writer, &BlockWriter::Progressed, form_->P1,
            [this](qint64 index) { form_->P1->setValue(int(index)); });
    connect(writer, &BlockWriter::Finished, this, [this] {
        // Nothing to register either: the file in place is all Qt needs.
        End(QStringLiteral("%1 已成功安装！").arg(QString::fromLatin1(kCatalogueName)),
            ControlSystem::MessageKind::Information, Fine);
    });
    connect(writer, &BlockWriter::Failed, this, refuse);
    writer->Start();
}

// The message is shown before Finished hands the status to the caller.
void ControlCheck::End(const QString& message, ControlSystem::MessageKind kind, ExitStatus status) {
    system_.ShowMessage(message, kind);
    emit Finished(status);
}
