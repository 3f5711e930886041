#pragma once

#include <QString>

// Every message box, question and text input of the program goes through one
// presenter: the real one shows Qt dialogs, a test installs a scripted one.
enum class BoxKind { Information, Error, Warning, Question, TextInput };

struct BoxRequest {
    BoxKind kind = BoxKind::Information;
    QString title;
    QString text;        // shown as plain text
    QString defaultText; // text inputs only
};

struct BoxReply {
    bool accepted = false; // OK (or the only button) pressed
    QString text;          // text inputs only
};

class BoxPresenter {
public:
    virtual ~BoxPresenter() = default;
    virtual BoxReply Present(const BoxRequest &request) = 0;
};

// Installs a presenter (not owned); nullptr removes it. Without a presenter a
// box is written to standard error and answered with Cancel.
void SetBoxPresenter(BoxPresenter *presenter);
BoxReply PresentBox(const BoxRequest &request);
