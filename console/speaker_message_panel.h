#pragma once
// The console's "讲台消息" box: a line for the operator's own words, three messages a speaker
// hears most, "清除", and whether the message shows on the projected screen too. What is
// shown now stands under them, as plain text.

#include <QGroupBox>

class MessageToSpeaker;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class SpeakerMessagePanel : public QGroupBox {
    Q_OBJECT
  public:
    // The quick messages, in their order on the box.
    static const QStringList& quickMessages();

    explicit SpeakerMessagePanel(MessageToSpeaker& message, QWidget* parent = nullptr);

  private:
    void sendTyped();
    void refresh();

    MessageToSpeaker& message_;
    QLineEdit* line_;
    QPushButton* send_;
    QPushButton* clear_;
    QCheckBox* onProjector_;
    QLabel* shown_;
};
