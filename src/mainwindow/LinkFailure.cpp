/*
 * Builds link-failure messages, e.g. "Open failed:3". When the library has a meaning for the code,
 * that meaning follows on a second line.
 */
#include "LinkFailure.h"

#include "LanguageTexts.h"
#include "LinkResultTexts.h"

QString LinkFailureText(const QString &text, int code)
{
    QString message = text + ":" + QString::number(code);
    const QString meaning = LinkResultText(code);
    if (!meaning.isEmpty())
        message += "\n" + meaning;
    return message;
}

QString LinkFailureTextOf(const char *commonTextKey, int code)
{
    return LinkFailureText(CommonText(QString::fromLatin1(commonTextKey)), code);
}
