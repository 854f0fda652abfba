/*
 * Walks the operator through ClickerRoles() one step at a time. step_ indexes that list, and
 * asking() turns it into the role now wanted. Each learned key or skip calls next(), which
 * advances step_, redraws the prompt and the keys learned so far, and accepts the dialog once
 * step_ has passed the last role. learned_ starts empty, not with the defaults. Every key goes in
 * through ClickerMap::set in its plain form, so the map compares keys just as ClickerKeys later
 * looks them up.
 */
#include "console/clicker_learn_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/widgets/widget_colours.h"

namespace {

// Keys that a person's keyboard sends on its own and no clicker sends alone.
bool IsModifierOnly(int key) {
    // These presses are passed over by keyPressEvent, so a modifier pressed on its own waits for a
    // real key rather than being learned; Key_unknown and 0 stand for keys Qt cannot name.
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
           key == Qt::Key_Meta || key == Qt::Key_AltGr || key == Qt::Key_unknown || key == 0;
}

}  // namespace

ClickerLearnDialog::ClickerLearnDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ClickerLearnDialog"));
    setWindowTitle(QStringLiteral("学习遥控笔"));
    auto* column = new QVBoxLayout(this);
    prompt_ = new QLabel(this);
    prompt_->setObjectName(QStringLiteral("ClickerPrompt"));
    QFont big = prompt_->font();
    big.setPointSize(14);
    big.setBold(true);
    prompt_->setFont(big);
    column->addWidget(prompt_);
    // The same two roles that NeedsConfirming picks out; the operator learns here that a single
    // press of them does nothing.
    auto* rule = new QLabel(QStringLiteral("“初始化”和“返回主界面”用时需按住一秒或连按两下，"
                                           "误按一下不会生效。"),
                            this);
    rule->setObjectName(QStringLiteral("ClickerRule"));
    rule->setWordWrap(true);
    column->addWidget(rule);
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("ClickerNote"));
    // The refusal of a key already in use shows here in red until next() clears it.
    SetTextColour(note_, Qt::red);
    column->addWidget(note_);
    sofar_ = new QLabel(this);
    sofar_->setObjectName(QStringLiteral("ClickerLearned"));
    column->addWidget(sofar_);
    auto* buttons = new QHBoxLayout;
    skip_ = new QPushButton(QStringLiteral("跳过此项"), this);
    skip_->setObjectName(QStringLiteral("ClickerSkip"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("ClickerCancel"));
    // No button takes a key: Space, Enter and Esc may be the clicker's own.
    for (QPushButton* button : {skip_, cancel}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    column->addLayout(buttons);
    connect(skip_, &QPushButton::clicked, this, [this] {
        // The role asked now has no key yet, since only earlier roles have been given one; it
        // stays keyless and next() moves on just as a learned key does.
        if (const auto role = asking()) {
            learned_.clear(*role);
        }
        next();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The buttons take no focus, so the dialog itself must hold it to receive the clicker's
    // presses.
    setFocusPolicy(Qt::StrongFocus);
    // Fills the first prompt while step_ is still 0.
    showStep();
}

std::optional<ClickerRole> ClickerLearnDialog::asking() const {
    const QList<ClickerRole>& roles = ClickerRoles();
    // With five roles, step_ 5 gives none, and that is how next() knows to accept.
    return step_ < roles.size() ? std::optional(roles[step_]) : std::nullopt;
}

void ClickerLearnDialog::keyPressEvent(QKeyEvent* event) {
    // The base handler is never called, so Esc does not reject and Enter presses no button.
    // Accepting keeps the key from going on to the parent.
    event->accept();
    const auto role = asking();
    // Repeats are passed over, so holding a button does not show the next step a refusal of the
    // key just learned.
    if (!role || event->isAutoRepeat() || IsModifierOnly(event->key())) {
        return;
    }
    // Stored plain, so the keypad's Page Down and the main one are refused as one button.
    const QKeyCombination key = PlainKey(event->keyCombination());
    // Only earlier roles have keys, so a hit means an earlier step already took this button.
    if (const auto taken = learned_.roleOf(key)) {
        note_->setText(QStringLiteral("此按钮已用于“%1”，请按另一个按钮，或跳过此项。")
                           .arg(ClickerRoleCaption(*taken)));
        return;
    }
    learned_.set(*role, key);
    next();
}

void ClickerLearnDialog::keyReleaseEvent(QKeyEvent* event) {
    // Releases are taken as well, so none goes on to the console behind the dialog.
    event->accept();
}

void ClickerLearnDialog::next() {
    // A refusal must not stay under the next role's prompt.
    note_->clear();
    ++step_;
    showStep();
    // showStep runs first, so the learned line shows the last key too. After the last step the
    // prompt keeps its old text, since showStep only rewrites it while a role is being asked.
    if (!asking()) {
        accept();
    }
}

void ClickerLearnDialog::showStep() {
    const auto role = asking();
    if (role) {
        prompt_->setText(QStringLiteral("第 %1/%2 步：请按遥控笔上用于“%3”的按钮")
                             .arg(step_ + 1)
                             .arg(ClickerRoles().size())
                             .arg(ClickerRoleCaption(*role)));
    }
    // describe() lists the keys in ClickerRoles() order, or gives its no-buttons text while none
    // is learned.
    sofar_->setText(QStringLiteral("已学到：") + learned_.describe());
}
