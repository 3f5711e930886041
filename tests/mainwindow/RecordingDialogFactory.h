#pragma once

#include "DialogFactory.h"

#include <QList>
#include <QString>

#include <functional>

// Stands in for the program's dialog factory: records which dialog was
// opened with what, runs an optional action in its place (what the user
// would have done) and answers with its result and what it hands back;
// shows nothing. Installed for its lifetime.
class RecordingDialogFactory : public DialogFactory {
public:
    RecordingDialogFactory() { SetDialogFactory(this); }
    ~RecordingDialogFactory() override { SetDialogFactory(nullptr); }

    int Run(DialogId id, QWidget *, const DialogSetup &setup) override
    {
        Opened << id;
        Setups << setup;
        return Action ? Action(id) : 0;
    }

    int RunForOutcome(DialogId id, QWidget *parent, const DialogSetup &setup, DialogOutcome &outcome) override
    {
        const int result = Run(id, parent, setup);
        outcome = HandBack ? HandBack(id) : DialogOutcome{};
        return result;
    }

    QStringList OpenedClasses() const
    {
        QStringList names;
        for (DialogId id : Opened)
            names << DialogClassName(id);
        return names;
    }

    QList<DialogId> Opened;
    QList<DialogSetup> Setups;
    std::function<int(DialogId)> Action;
    std::function<DialogOutcome(DialogId)> HandBack; // what the dialog hands back
};
