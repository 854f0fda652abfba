/*
 * Shows and drives the HallService. A checkbox turns it on and off; a status line gives its state
 * or problem; three addresses and a QR code of the remote address appear while it runs; and a
 * button asks for a new token. Each change of the service comes back through its changed signal to
 * refresh(), which mirrors the running state into the checkbox with signals blocked, so the mirror
 * never writes back to the service.
 */
#include "console/hall_panel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "app/hall_service.h"
#include "foundation/widgets/widget_colours.h"
#include "hall/qr_code.h"

namespace {
constexpr int kCodeSide = 132;
}

HallPanel::HallPanel(HallService& service, QWidget* parent)
    : QGroupBox(QStringLiteral("局域网：手机、平板看时钟和遥控"), parent), service_(service) {
    auto* grid = new QGridLayout(this);
    enabled_ = new QCheckBox(QStringLiteral("开启"), this);
    enabled_->setObjectName(QStringLiteral("RemoteEnabled"));
    enabled_->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(enabled_, 0, 0);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("RemoteStatus"));
    grid->addWidget(status_, 0, 1);
    addresses_ = new QLabel(this);
    addresses_->setObjectName(QStringLiteral("RemoteAddress"));
    addresses_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(addresses_, 1, 0, 1, 2);
    newToken_ = new QPushButton(QStringLiteral("换新口令"), this);
    newToken_->setObjectName(QStringLiteral("RemoteNewToken"));
    newToken_->setFocusPolicy(Qt::NoFocus);
    newToken_->setToolTip(QStringLiteral("已打开的遥控页面随即失效，需重新扫码"));
    grid->addWidget(newToken_, 2, 0, Qt::AlignLeft);
    code_ = new QLabel(this);
    code_->setObjectName(QStringLiteral("RemoteQr"));
    // A fixed square; refresh() scales the code by whole steps to fit inside it.
    code_->setFixedSize(kCodeSide, kCodeSide);
    code_->setAccessibleName(QStringLiteral("遥控页面地址的二维码"));
    grid->addWidget(code_, 0, 2, 3, 1);
    grid->setColumnStretch(1, 1);

    connect(enabled_, &QCheckBox::toggled, this, [this](bool on) {
        // Only a real change of state is passed on to the service.
        if (on != service_.isRunning()) {
            service_.setEnabled(on);
        }
    });
    // The service's own changed signal then leads to refresh(), which redraws the code only if the
    // remote address differs.
    connect(newToken_, &QPushButton::clicked, &service_, &HallService::newToken);
    connect(&service_, &HallService::changed, this, &HallPanel::refresh);
    refresh();
}

void HallPanel::refresh() {
    const bool running = service_.isRunning();
    {
        // Blocked, so mirroring the state does not run the toggled handler.
        const QSignalBlocker quiet(enabled_);
        enabled_->setChecked(running);
    }
    // Off, the panel is one line, and the console keeps its room for the clocks.
    for (QWidget* detail : {static_cast<QWidget*>(addresses_), static_cast<QWidget*>(code_),
                            static_cast<QWidget*>(newToken_)}) {
        detail->setVisible(running);
    }
    // A problem shows in red whether or not the service is running, with the hint to change the
    // port.
    if (!service_.problem().isEmpty()) {
        status_->setText(QStringLiteral("无法开启：") + service_.problem() +
                         QStringLiteral("。请在 config\\remote.ini 中换一个“端口”。"));
        SetTextColour(status_, Qt::red);
    } else {
        status_->setText(running
                             ? QStringLiteral("已开启，%1 个页面已连接").arg(service_.clientCount())
                             : QStringLiteral("未开启"));
        // Set back to the palette's text colour, so the red does not outlast the problem.
        SetTextColour(status_, palette().color(QPalette::WindowText));
    }
    // Empty while off, so turning the service off differs from the address shown and clears it.
    const QString remote = running ? service_.remoteAddress() : QString();
    // A changed client count alone leaves remote as it was, and the code is not drawn again.
    if (remote == shownAddress_) {
        return;  // a client came or went: the addresses stay
    }
    shownAddress_ = remote;
    if (!running) {
        addresses_->clear();
        code_->clear();
        return;
    }
    addresses_->setText(QStringLiteral("时钟：%1\n讲台：%2\n遥控：%3")
                            .arg(service_.mirrorAddress(), service_.speakerAddress(), remote));
    // Whole pixels per module, so every module is as wide as the next for the camera.
    const QImage code = QrCodeImage(remote);
    // For example, a code image 33 wide is scaled by 132/33 = 4 to 132; one 45 wide by 2 to 90.
    // Anything wider than 132, or a null image, gets 1.
    const int pixels = code.isNull() ? 1 : std::max(1, kCodeSide / code.width());
    // scaled() defaults to no smoothing, so the modules keep hard edges.
    code_->setPixmap(QPixmap::fromImage(code.scaled(code.size() * pixels)));
}
