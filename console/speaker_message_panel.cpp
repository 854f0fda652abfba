/*
 * Builds the speaker-message box and keeps it in step with a MessageToSpeaker it refers to but
 * does not own. Typed text goes out through sendTyped on Return or the send button, each quick
 * button sends its fixed text directly, and clearing and the projector checkbox act on the message
 * object itself. refresh runs on every edit of the line and every changed signal of the message:
 * it enables sending only for non-blank text and clearing only when a message stands, and shows
 * that message in red or a grey placeholder.
 */
#include "console/speaker_message_panel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/message_to_speaker.h"
#include "foundation/widgets/widget_colours.h"

namespace {

// The keys belong to the console: no button of the box takes Space or the arrows.
QPushButton* BoxButton(const QString& caption, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

const QStringList& SpeakerMessagePanel::quickMessages() {
    static const QStringList messages = {QStringLiteral("请注意时间"), QStringLiteral("请尽快总结"),
                                         QStringLiteral("时间到，请停止发言")};
    return messages;
}

SpeakerMessagePanel::SpeakerMessagePanel(MessageToSpeaker& message, QWidget* parent)
    : QGroupBox(QStringLiteral("讲台消息"), parent), message_(message) {
    setObjectName(QStringLiteral("SpeakerMessagePanel"));
    auto* grid = new QGridLayout(this);
    line_ = new QLineEdit(this);
    line_->setObjectName(QStringLiteral("SpeakerMessageLine"));
    line_->setAccessibleName(QStringLiteral("给发言人的消息"));
    line_->setPlaceholderText(QStringLiteral("给发言人的消息"));
    grid->addWidget(line_, 0, 0, 1, 2);
    send_ = BoxButton(QStringLiteral("发送"), QStringLiteral("SpeakerMessageSend"), this);
    grid->addWidget(send_, 0, 2);
    clear_ = BoxButton(QStringLiteral("清除"), QStringLiteral("SpeakerMessageClear"), this);
    grid->addWidget(clear_, 0, 3);
    auto* quick = new QHBoxLayout;
    // Object names run SpeakerMessageQuick1 to SpeakerMessageQuick3, one for each quick message in
    // its order.
    for (int i = 0; i < quickMessages().size(); ++i) {
        const QString text = quickMessages()[i];
        QPushButton* button =
            BoxButton(text, QStringLiteral("SpeakerMessageQuick%1").arg(i + 1), this);
        // The text is captured by value, so each button keeps its own message.
        connect(button, &QPushButton::clicked, this, [this, text] { message_.send(text); });
        quick->addWidget(button);
    }
    grid->addLayout(quick, 1, 0, 1, 4);
    onProjector_ = new QCheckBox(QStringLiteral("同时显示在投影上"), this);
    onProjector_->setObjectName(QStringLiteral("SpeakerMessageOnProjector"));
    onProjector_->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(onProjector_, 2, 0);
    shown_ = new QLabel(this);
    shown_->setObjectName(QStringLiteral("SpeakerMessageShown"));
    shown_->setTextFormat(Qt::PlainText);
    // A long message must not widen the console.
    shown_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    grid->addWidget(shown_, 2, 1, 1, 3);
    grid->setColumnStretch(1, 1);

    connect(line_, &QLineEdit::textChanged, this, &SpeakerMessagePanel::refresh);
    connect(line_, &QLineEdit::returnPressed, this, &SpeakerMessagePanel::sendTyped);
    connect(send_, &QPushButton::clicked, this, &SpeakerMessagePanel::sendTyped);
    connect(clear_, &QPushButton::clicked, &message_, &MessageToSpeaker::clear);
    connect(onProjector_, &QCheckBox::toggled, &message_, &MessageToSpeaker::setOnProjector);
    connect(&message_, &MessageToSpeaker::changed, this, &SpeakerMessagePanel::refresh);
    {
        // The blocker keeps the initial setChecked from emitting toggled, which would call
        // setOnProjector back with the value just read.
        const QSignalBlocker quiet(onProjector_);
        onProjector_->setChecked(message_.onProjector());
    }
    refresh();
}

// Sent, the line is emptied and gives the keys back to the console.
void SpeakerMessagePanel::sendTyped() {
    // A line of only spaces is not sent; otherwise the untrimmed text goes out as typed.
    if (line_->text().trimmed().isEmpty()) {
        return;
    }
    message_.send(line_->text());
    line_->clear();
    line_->clearFocus();
}

void SpeakerMessagePanel::refresh() {
    // This is the same blank test as sendTyped, so the button is enabled exactly when a click
    // would send.
    send_->setEnabled(!line_->text().trimmed().isEmpty());
    const QString text = message_.message().text;
    clear_->setEnabled(!text.isEmpty());
    shown_->setText(text.isEmpty() ? QStringLiteral("（无消息）")
                                   : QStringLiteral("发言人看到：") + text);
    SetTextColour(shown_, text.isEmpty() ? QColor(Qt::gray) : QColor(200, 0, 0));
}
