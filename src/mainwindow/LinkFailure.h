#pragma once

#include <QString>

// A failure of the printer link as the main window and its functions show
// it: the language text, ":" and the code, and on a second line what the code
// means to the user (when the link library has a text for it).
QString LinkFailureText(const QString &text, int code);
// The same with the text of a common-text key.
QString LinkFailureTextOf(const char *commonTextKey, int code);
