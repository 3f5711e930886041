#pragma once

#include "TextVarModel.h"

#include <QString>
#include <QStringList>

// What both text-variable dialogs set up alike for the selected printer:
// the fixed item lists, the edits with their key filters, the command-set
// items and the model-type file's conditions.

// Item lists and edits the two dialogs share; radio items are caption keys'
// texts. The tear-off edit is held to -tearOffRange ... tearOffRange.
void PrepareSharedControls(TextVarModel &model, int tearOffRange);

// The command-set items: the words of [ParameterSet] JolmParaSetProList when
// it has any, else "TSC", "ZPL"; then the items asked for.
QStringList CommandSetItems(const QStringList &added);

// A [ParameterSet] list of the model-type file.
QString ModelTypeList(const QString &key);

// The anti-stick row: items, the note, greyed out unless active.
void PrepareReleasePaper(TextVarModel &model, bool active);

// Caption texts of a radio group's items.
QStringList CaptionTexts(const QStringList &keys);
