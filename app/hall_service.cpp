/*
 * Keeps a HallServer in step with the remote profile and with the navigator. The profile's enabled
 * key decides whether the server runs, and its port and token keys feed each start. Every audience
 * screen the navigator reports is passed on with its segment. start() reads or makes the token,
 * shows the current screen, finds the hall address and only then opens the port, so problem_ is
 * set only when opening fails. Each change the operator sees (start, switch, new token, client
 * count) goes out through changed().
 */
#include "app/hall_service.h"

#include <QUrl>

#include "app/message_to_speaker.h"
#include "app/screen_navigator.h"
#include "foundation/paths.h"
#include "foundation/profile_store.h"
#include "foundation/remote_access.h"
#include "hall/lan_address.h"
#include "hall/screen_snapshot.h"

HallService::HallService(QString appDir, ScreenNavigator& navigator, QObject* parent)
    : QObject(parent), appDir_(std::move(appDir)), navigator_(navigator) {
    // Connected before any start, so a running server follows every screen change; start() also
    // pushes the current screen for one started later.
    connect(&navigator_, &ScreenNavigator::audienceScreenChanged, this, &HallService::showOnServer);
    connect(&server_, &HallServer::clientsChanged, this, &HallService::changed);
}

void HallService::startIfEnabled() {
    // Only the trimmed text "1" counts as on; anything else leaves the server off and emits
    // nothing.
    if (setting(RemoteKey::Enabled) == QLatin1String("1")) {
        start();
        emit changed();
    }
}

bool HallService::setEnabled(bool on) {
    keep(RemoteKey::Enabled, on ? QStringLiteral("1") : QStringLiteral("0"));
    // Cleared first so a stop leaves no earlier failure; a failed start sets it again through
    // server_.start.
    problem_.clear();
    // Switching off counts as success, so only a failed start returns false.
    bool started = true;
    if (on) {
        started = start();
    } else {
        server_.stop();
    }
    emit changed();
    return started;
}

void HallService::newToken() {
    token_ = NewRemoteToken();
    keep(RemoteKey::Token, token_);
    server_.setToken(token_);
    emit changed();
}

QString HallService::mirrorAddress() const {
    // hallAddress_ is filled only by start(), so before the first start the host part is empty;
    // with port 8080 the rest reads ":8080/".
    return QStringLiteral("http://%1:%2/").arg(hallAddress_).arg(server_.port());
}

void HallService::carry(const MessageToSpeaker& message) {
    // The connection ends when either object is destroyed, since `message` is the sender and this
    // service the context.
    const auto show = [this, &message] { server_.showMessage(message.message()); };
    connect(&message, &MessageToSpeaker::changed, this, show);
    // Shown once at once, so the current message reaches the server without waiting for a change.
    show();
}

QString HallService::speakerAddress() const {
    return mirrorAddress() + QStringLiteral("speaker");
}

QString HallService::remoteAddress() const {
    // Whatever a token holds ("+", "&", "#", "%"), the address carries it as it is.
    return mirrorAddress() + QStringLiteral("remote?token=") +
           QString::fromLatin1(QUrl::toPercentEncoding(token_));
}

QString HallService::setting(const QString& key) const {
    return ReadProfileString(AppPath(appDir_, kRemoteProfile), kConfigSection, key).trimmed();
}

void HallService::keep(const QString& key, const QString& value) const {
    WriteProfileString(AppPath(appDir_, kRemoteProfile), kConfigSection, key, value);
}

// A missing or unusable port is the default one.
quint16 HallService::port() const {
    bool number = false;
    const int port = setting(RemoteKey::Port).toInt(&number);
    // Example: "8080" gives 8080; "0", "70000", "abc" or an empty value give kDefaultRemotePort.
    return number && port > 0 && port <= 65535 ? quint16(port) : kDefaultRemotePort;
}

bool HallService::start() {
    token_ = setting(RemoteKey::Token);
    // A kept token is reused on every start, so addresses handed out earlier keep working; only an
    // empty one is replaced and written back.
    if (token_.isEmpty()) {
        token_ = NewRemoteToken();
        keep(RemoteKey::Token, token_);
    }
    server_.setToken(token_);
    showOnServer(navigator_.audienceScreen());
    hallAddress_ = HallAddress().toString();
    // On failure the token and hall address stay set.
    if (!server_.start(port(), &problem_)) {
        return false;
    }
    problem_.clear();
    return true;
}

void HallService::showOnServer(FullScreenWindow* screen) {
    server_.show(screen, SegmentOnScreen(appDir_, screen));
}
