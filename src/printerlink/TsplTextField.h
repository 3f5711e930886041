#pragma once

#include <QString>

// A text as it may stand between the double quotes of a TSPL command (TEXT):
// control characters (below 0x20) dropped and '"' written as TSPL's \["], so
// the text can neither close its field nor start a command line.
QString TsplQuotedText(const QString &text);
