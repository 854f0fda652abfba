#pragma once
// The console's line about the clicker: which button does what, "学习遥控笔…", and, after the
// first press of a button that needs two, what a second press or a hold will do.

#include <QGroupBox>
#include <QPointer>
#include <QTimer>
#include <functional>

#include "console/clicker_keys.h"

class ClickerLearnDialog;
class QLabel;
class QPushButton;
class ScreenNavigator;

class ClickerPanel : public QGroupBox {
    Q_OBJECT
  public:
    // `console`: the window whose keys the clicker shares; `typing` as for ClickerKeys.
    ClickerPanel(const QString& appDir, ScreenNavigator& navigator, QWidget* console,
                 std::function<bool()> typing);

    ClickerKeys& keys() { return *keys_; }
    // Opens the learning; the map it learns is stored and used at once.
    void learn();

  private:
    void showMap();

    QString appDir_;
    ClickerKeys* keys_;
    QLabel* map_;
    QLabel* confirm_;
    QPushButton* learn_;
    QPointer<ClickerLearnDialog> dialog_;
    QTimer confirmShown_;
};
