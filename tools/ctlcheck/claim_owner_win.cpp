#include "claim_owner.h"

#include <QDir>

// Windows gives each user a temporary folder of their own, so the claim's folder already
// tells users apart; the name only keeps the file names alike.
QString ClaimOwner() {
    return qEnvironmentVariable("USERNAME");
}

QString HowToRunAsAdministrator(const QString& program) {
    return QStringLiteral("右键点击 %1，选择“以管理员身份运行”")
        .arg(QDir::toNativeSeparators(program));
}
