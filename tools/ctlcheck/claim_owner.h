#pragma once

#include <QString>

// Who a claim on one copy belongs to, as part of the claim's file name: each user, the
// administrator included, has claims of their own.
QString ClaimOwner();

// How a user of this system runs `program` with the administrator's rights, as an example the
// refusal can end with.
QString HowToRunAsAdministrator(const QString& program);
