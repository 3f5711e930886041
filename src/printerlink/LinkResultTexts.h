#pragma once

#include <QString>
#include <QStringList>

// What a result of our printer-link library means to a user, in one or two
// sentences of the interface language (language file keys "_LinkResult_*");
// empty for success and for codes the link library does not give.
QString LinkResultText(int code);

// The language keys of those texts, one per distinct text.
QStringList LinkResultTextKeys();
