/*
 * QtPlatform bundles the Qt services: long-lived ones are members handed out by reference, and the
 * rest are made new by factory methods. Member order carries the wiring: outputs_ is built first,
 * route_ is built over it, and wave_ holds a pointer to route_. Members are destroyed in the
 * reverse order, so the wave player goes before the route it reads.
 */
#pragma once

#include <memory>

#include "foundation/platform/platform.h"
#include "foundation/platform/qt_audio_outputs.h"
#include "foundation/platform/qt_desktop.h"
#include "foundation/platform/qt_message_boxes.h"
#include "foundation/platform/wave_player.h"

// The machine's own services, for the program.
class QtPlatform : public Platform {
  public:
    // Sets up the instance lock for appDir and loads the saved audio route from there.
    explicit QtPlatform(const QString& appDir);
    ~QtPlatform() override;

    // wave_ is set in the constructor from a make_unique, so this dereference has an object.
    WavePlayer& Wave() override { return *wave_; }
    MessageBoxes& Messages() override { return messages_; }
    DesktopOpener& Desktop() override { return desktop_; }
    Clipboard& ClipboardText() override { return clipboard_; }
    InstanceLock& Instance() override { return instance_; }
    AudioRoute& Audio() override { return route_; }

    MediaPlayer* NewMediaPlayer(QObject* parent) override;
    void WarmUpMedia() override;
    PageFetcher* NewPageFetcher(QObject* parent) override;
    bool Online() override;
    std::unique_ptr<FileOpenDialog> NewFileOpenDialog(QWidget* owner) override;
    std::unique_ptr<SaveFileDialog> NewSaveFileDialog(QWidget* owner) override;
    std::unique_ptr<ColourDialog> NewColourDialog(QWidget* owner) override;
    std::unique_ptr<FontDialog> NewFontDialog(QWidget* owner) override;

  private:
    // Before the players, which follow the route.
    QtAudioOutputs outputs_;
    // Built from outputs_, which is declared just above and so already constructed.
    AudioRoute route_{outputs_};
    // Points at route_; declared after it, so it is destroyed first.
    std::unique_ptr<WavePlayer> wave_;
    QtMessageBoxes messages_;
    QtDesktopOpener desktop_;
    QtClipboard clipboard_;
    QtInstanceLock instance_;
};
