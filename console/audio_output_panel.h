#pragma once
// "声音输出": which of the machine's outputs the cues, bells and music go to, kept for this
// machine. While the chosen output is not attached, the sound is on the system's default and
// the panel says so in red; when it is back, the sound goes back to it.

#include <QGroupBox>

struct AppContext;
class AudioRoute;
class QComboBox;
class QLabel;

class AudioOutputPanel : public QGroupBox {
    Q_OBJECT
  public:
    explicit AudioOutputPanel(AppContext& context, QWidget* parent = nullptr);
    // The red note is up: the console marks the panel's page, which may not be in view.
    bool saysSomethingIsWrong() const;

  signals:
    void noteChanged();

  private:
    void fill();
    void choose(int index);
    void showRoute();

    QString appDir_;
    AudioRoute& route_;
    QComboBox* choice_;
    QLabel* note_;
};
