#pragma once
// "学习遥控笔…": the operator presses the clicker's button for each role in turn. A button
// already given to an earlier role is refused; a role may be skipped. The map is the dialog's
// result; storing it is the caller's.

#include <QDialog>

#include "console/clicker_map.h"

class QLabel;
class QPushButton;

class ClickerLearnDialog : public QDialog {
    Q_OBJECT
  public:
    explicit ClickerLearnDialog(QWidget* parent = nullptr);

    // The keys learned so far; complete once the dialog is accepted.
    const ClickerMap& learned() const { return learned_; }
    // The role asked for now; none once every role has been asked.
    std::optional<ClickerRole> asking() const;

  protected:
    // Every key is a button of the clicker, Esc and Enter too: the dialog's own keys are not
    // used, its buttons are pressed with the mouse.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

  private:
    void next();
    void showStep();

    ClickerMap learned_;
    int step_ = 0;
    QLabel* prompt_;
    QLabel* note_;
    QLabel* sofar_;
    QPushButton* skip_;
};
