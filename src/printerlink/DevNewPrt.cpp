/*
 * Holds the selected printer's port settings and one port object picked by protocol type, and
 * builds the open, close and do-command steps on top of it. OpenPort and ClosePort share
 * OpenState, so a second open or a close of a closed port does nothing. DoCommand can wrap a
 * single write in that open and close pair. Methods that use the port object check for its absence
 * first and give an empty value, an error code or no action.
 */
#include "DevNewPrt.h"

#include "CodePage.h"
#include "CommandChannel.h"
#include "ConstLangVar.h"
#include "DevBaseCpclPrt.h"
#include "DevBaseEscPrt.h"
#include "DevBaseTsplTscPrt.h"
#include "LinkResultTexts.h"
#include "LinkResults.h"
#include "MessageBoxSeam.h"

QString TDevNewPrt::SelectedBaseModel() const
{
    return portObject_ ? portObject_->BaseModel : QString();
}

void TDevNewPrt::SetProtocol(int protocolType)
{
    portObject_.reset();
    switch (protocolType) {
    case 0:
        portObject_ = std::make_unique<TDevBaseEscPrt>();
        break;
    case 3:
        portObject_ = std::make_unique<TDevBaseCpclPrt>();
        break;
    // Every protocol type other than 0 and 3, negative values included, ends up with the TSPL
    // object.
    default:
        portObject_ = std::make_unique<TDevBaseTsplTscPrt>();
        break;
    }
}

int TDevNewPrt::GetPortTypeCode(const QString &portTypeText)
{
    static const char *const Texts[] = {"USB", "COM", "LPT", "NET"};
    // The code is the array index plus one, so "NET" at index 3 gives 4, while lower-case "net"
    // matches nothing and gives 0.
    for (int code = 1; code <= 4; ++code)
        if (portTypeText == QLatin1String(Texts[code - 1]))
            return code;
    return 0;
}

int TDevNewPrt::OpenPort(bool showBox, QString &message)
{
    message.clear();
    // An open held by this object counts as success, and the library is not asked again.
    if (OpenState != 0)
        return 1;
    // Before the first selection there is no port object: as with a null handle.
    LastOpenResult = portObject_ ? portObject_->Open(PortString) : LinkCode::NoPrinterObject;
    if (LastOpenResult == 0) {
        // -1 marks the port as held by OpenPort, which is what ClosePort checks before closing.
        OpenState = -1;
        return 1;
    }
    const TConstLangV *words = ConstLangVInstance;
    // Without the language words the message starts with the colon alone, for example ":7" for a
    // result of 7.
    message = (words != nullptr ? words->OpenPortErrorWord : QString()) + ":" + QString::number(LastOpenResult);
    const QString meaning = LinkResultText(LastOpenResult);
    // The meaning line is added only when LinkResultText knows the code.
    if (!meaning.isEmpty())
        message += "\n" + meaning;
    if (showBox)
        PresentBox({BoxKind::Error, words != nullptr ? words->ErrorTitleWord : QString(), message, QString()});
    return 0;
}

int TDevNewPrt::OpenPortShowError()
{
    QString message;
    return OpenPort(true, message);
}

void TDevNewPrt::ClosePort()
{
    if (OpenState == 0)
        return;
    if (portObject_)
        portObject_->Close();
    OpenState = 0;
}

void TDevNewPrt::BuildDoCommand(const QString &name, QByteArray &frame) const
{
    const QByteArray prefix = portObject_ ? portObject_->CommandPrefix : QByteArray();
    // Without a port object the frame has no prefix but still ends in CR LF.
    const QByteArray lineEnd = portObject_ ? portObject_->CrLf : QByteArray("\r\n");
    frame = prefix + ToAnsi("do " + name) + lineEnd;
}

int TDevNewPrt::WriteDoCommand(const QString &name)
{
    if (!portObject_)
        return -1;
    QByteArray frame;
    BuildDoCommand(name, frame);
    // Any non-zero library result becomes -1.
    return portObject_->Write(frame.constData(), static_cast<int>(frame.size())) == 0 ? 0 : -1;
}

int TDevNewPrt::DoCommand(bool openAndClose, const QString &name)
{
    // The write is made whatever the open returned; OpenPortShowError has already shown any error
    // box.
    if (openAndClose)
        OpenPortShowError();
    const int result = WriteDoCommand(name);
    // ClosePort acts only when OpenState shows that this object opened the port.
    if (openAndClose)
        ClosePort();
    return result;
}

void TDevNewPrt::DrainInput()
{
    if (!portObject_)
        return;
    DrainSingleBytes([this](char *buffer, int length, int &count) { return portObject_->Read(buffer, length, count); });
}
