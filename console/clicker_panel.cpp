/*
 * Builds the clicker group. It makes the ClickerKeys, loads the learned map into it and shows that
 * map as a line of text. While a confirming key waits, it shows in blue what a second press or a
 * hold will do. learn() opens the learning dialog without blocking. Key handling is paused while
 * the dialog is open, and an accepted result is stored in the profile and handed to the keys at
 * once.
 */
#include "console/clicker_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "console/clicker_learn_dialog.h"
#include "foundation/widgets/widget_colours.h"

ClickerPanel::ClickerPanel(const QString& appDir, ScreenNavigator& navigator, QWidget* console,
                           std::function<bool()> typing)
    : QGroupBox(QStringLiteral("遥控笔"), console),
      appDir_(appDir),
      keys_(new ClickerKeys(navigator, console, std::move(typing))) {
    setObjectName(QStringLiteral("ClickerPanel"));
    auto* row = new QHBoxLayout(this);
    map_ = new QLabel(this);
    map_->setObjectName(QStringLiteral("ClickerMap"));
    row->addWidget(map_, 1);
    confirm_ = new QLabel(this);
    confirm_->setObjectName(QStringLiteral("ClickerConfirm"));
    SetTextColour(confirm_, QColor(0, 90, 200));
    row->addWidget(confirm_);
    learn_ = new QPushButton(QStringLiteral("学习遥控笔…"), this);
    learn_->setObjectName(QStringLiteral("ClickerLearn"));
    learn_->setFocusPolicy(Qt::NoFocus);
    row->addWidget(learn_);

    confirmShown_.setSingleShot(true);
    // 1500 ms: half a second past the confirming window, so the prompt is still up when a hold
    // ends right at the limit.
    confirmShown_.setInterval(int(kClickerConfirmMs) + 500);
    connect(&confirmShown_, &QTimer::timeout, confirm_, &QLabel::clear);
    connect(keys_, &ClickerKeys::awaitingConfirmation, this, [this](ClickerRole role) {
        confirm_->setText(QStringLiteral("再按一次或按住一秒：") + ClickerRoleCaption(role));
        confirmShown_.start();
    });
    // A confirmed run clears the prompt at once, and stopping the timer keeps a stale timeout from
    // firing later.
    connect(keys_, &ClickerKeys::ran, this, [this] {
        confirmShown_.stop();
        confirm_->clear();
    });
    connect(learn_, &QPushButton::clicked, this, &ClickerPanel::learn);
    // The map is set after the connections; setMap also drops any half-confirmed press.
    keys_->setMap(LoadClickerMap(appDir_));
    showMap();
}

void ClickerPanel::learn() {
    // A second click raises the dialog already open. The QPointer goes null once WA_DeleteOnClose
    // has deleted it, and then a new one is made.
    if (dialog_) {
        dialog_->raise();
        return;
    }
    dialog_ = new ClickerLearnDialog(window());
    dialog_->setAttribute(Qt::WA_DeleteOnClose);
    // Off while learning, so the buttons pressed to teach are not also run on the audience screen.
    keys_->setActive(false);
    connect(dialog_, &QDialog::finished, this, [this](int result) {
        // Back on for every result, a cancel included.
        keys_->setActive(true);
        if (result == QDialog::Accepted && dialog_) {
            const ClickerMap learned = dialog_->learned();
            StoreClickerMap(appDir_, learned);
            keys_->setMap(learned);
            showMap();
        }
    });
    // open() returns at once, so the result arrives only through finished.
    dialog_->open();
}

void ClickerPanel::showMap() {
    QString text = keys_->map().describe();
    // The hint is added only when one of the two confirming roles actually has a key.
    if (keys_->map().keyOf(ClickerRole::Reset) || keys_->map().keyOf(ClickerRole::Back)) {
        text += QStringLiteral("（初始化、返回：按住一秒或连按两下）");
    }
    map_->setText(text);
}
