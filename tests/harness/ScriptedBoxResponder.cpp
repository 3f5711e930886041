/*
 * Stands in for the program's message boxes during tests. ScriptedBoxResponder installs itself at
 * the seam. It answers each box with the next queued BoxReply and records the kind, title and
 * text. UnexpectedBoxGuard is the process-wide fallback that fails every box. When a responder is
 * destroyed it installs the guard again, or no presenter when no guard exists, so the guard must
 * be made before any responder for it to come back.
 */
#include "ScriptedBoxResponder.h"

#include <gtest/gtest.h>

namespace {
BoxPresenter *fallbackPresenter = nullptr;

const char *kindName(BoxKind kind)
{
    switch (kind) {
    case BoxKind::Information: return "information";
    case BoxKind::Error: return "error";
    case BoxKind::Warning: return "warning";
    case BoxKind::Question: return "question";
    case BoxKind::TextInput: return "text input";
    }
    return "?";
}

// Fails the current test without stopping it, and answers as Cancel: not accepted, with the box's
// default text kept.
BoxReply failUnexpectedBox(const BoxRequest &request)
{
    ADD_FAILURE() << "unexpected " << kindName(request.kind) << " box \"" << request.title.toStdString()
                  << "\": " << request.text.toStdString();
    return {false, request.defaultText};
}
} // namespace

ScriptedBoxResponder::ScriptedBoxResponder()
{
    SetBoxPresenter(this);
}

ScriptedBoxResponder::~ScriptedBoxResponder()
{
    EXPECT_TRUE(answers_.isEmpty()) << answers_.size() << " queued answer(s) never used";
    SetBoxPresenter(fallbackPresenter);
}

void ScriptedBoxResponder::AnswerOk(int count)
{
    for (int i = 0; i < count; ++i)
        answers_.enqueue({true, QString()});
}

void ScriptedBoxResponder::AnswerCancel(int count)
{
    for (int i = 0; i < count; ++i)
        answers_.enqueue({false, QString()});
}

void ScriptedBoxResponder::AnswerText(const QString &text)
{
    answers_.enqueue({true, text});
}

BoxReply ScriptedBoxResponder::Present(const BoxRequest &request)
{
    boxes_.append({request.kind, request.title, request.text});
    if (answers_.isEmpty())
        return failUnexpectedBox(request);
    BoxReply reply = answers_.dequeue();
    // AnswerCancel queues an empty text, so a cancelled text-input box gets its default text back
    // rather than an empty one.
    if (request.kind == BoxKind::TextInput && !reply.accepted)
        reply.text = request.defaultText;
    return reply;
}

UnexpectedBoxGuard::UnexpectedBoxGuard()
{
    fallbackPresenter = this;
    SetBoxPresenter(this);
}

UnexpectedBoxGuard::~UnexpectedBoxGuard()
{
    fallbackPresenter = nullptr;
    SetBoxPresenter(nullptr);
}

BoxReply UnexpectedBoxGuard::Present(const BoxRequest &request)
{
    return failUnexpectedBox(request);
}
