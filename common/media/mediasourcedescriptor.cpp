#include "mediasourcedescriptor.h"

#include "event.h"

CMediaSourceDescriptor::CMediaSourceDescriptor(const CMediaSourceDescriptor& other)
    : address(other.address),
      login(other.login),
      password(other.password),
      port(other.port),
      vcuType(other.vcuType),
      channelIndex(other.channelIndex),
      useSpsPpsFromSDP(other.useSpsPpsFromSDP),
      vcuOptions(other.vcuOptions),
      streamIndex(other.streamIndex),
      streamName(other.streamName),
      modelCode(other.modelCode)
{
}

QString CMediaSourceDescriptor::toString() const
{
    CEvent form;
    form.SetValue(QStringLiteral("address"), address);
    form.SetValue(QStringLiteral("login"), login);
    form.SetValue(QStringLiteral("vcuOptions"), vcuOptions);
    form.SetValue(QStringLiteral("port"), QString::number(port));
    form.SetValue(QStringLiteral("vcuType"), QString::number(vcuType));
    form.SetValue(QStringLiteral("channelIndex"), QString::number(channelIndex));
    form.SetValue(QStringLiteral("useSpsPpsFromSDP"), useSpsPpsFromSDP ? QStringLiteral("1") : QStringLiteral("0"));
    return form.ToString(QString(QChar(CEvent::kFieldSeparator)));
}
