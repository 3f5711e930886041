#pragma once

#include "MessageBoxSeam.h"

#include <QList>
#include <QQueue>

struct RecordedBox {
    BoxKind kind;
    QString title;
    QString text;
};

// Answers every box from a queue and records what the user would have seen.
// A box with no answer queued fails the test and is answered with Cancel, so
// a test never hangs on a modal box. Installed for its lifetime.
class ScriptedBoxResponder : public BoxPresenter {
public:
    ScriptedBoxResponder();
    ~ScriptedBoxResponder() override;

    void AnswerOk(int count = 1);
    void AnswerCancel(int count = 1);
    void AnswerText(const QString &text);

    const QList<RecordedBox> &Boxes() const { return boxes_; }
    BoxReply Present(const BoxRequest &request) override;

private:
    QQueue<BoxReply> answers_;
    QList<RecordedBox> boxes_;
};

// The presenter outside any ScriptedBoxResponder: every box is unexpected.
class UnexpectedBoxGuard : public BoxPresenter {
public:
    UnexpectedBoxGuard();
    ~UnexpectedBoxGuard() override;
    BoxReply Present(const BoxRequest &request) override;
};
