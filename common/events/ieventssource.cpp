#include "ieventssource.h"

#include <QtDebug>

bool IEventsSource::PostEvent(CEvent*)
{
    qDebug("IEventSource::PostEvent abstract call !");
    return false;
}

void IEventsSource::Clear() { qDebug("IEventSource::Clear abstract call !"); }

void IEventsSource::processEvents(bool) { qDebug("IEventSource::processEvents abstract call !"); }
